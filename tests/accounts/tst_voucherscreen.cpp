#include "VoucherFixture.h"

#include "support/ScreenFixture.h"

#include "accounts/AccountsScreens.h"
#include "accounts/VoucherScreen.h"

#include "platform/Clock.h"
#include "support/ScriptedDialogs.h"
#include "support/TestDb.h"
#include "ui/ScreenRegistry.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QtTest>

using namespace cnorda;
using namespace screenfixture;
using cnorda::test::TestDb;

class TstVoucherScreen : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { registerAccountsScreens(); }
    void init();
    void cleanup();

    void customerLineByKeys();
    void pickListEnterAndEsc();
    void saveThenClear();
    void supplierScreenHasNoSalesman();
    void tabWalksTheBoxesToSave_data();
    void tabWalksTheBoxesToSave();

private:
    std::unique_ptr<TestDb> m_t;
};

void TstVoucherScreen::init()
{
    m_t = std::make_unique<TestDb>();
    QVERIFY2(m_t->ok(), qPrintable(m_t->error()));
    voucherfixture::seed(m_t->db());
    Clock::setFixed(QDateTime(QDate(2024, 5, 10), QTime(10, 0)));
}

void TstVoucherScreen::cleanup()
{
    Clock::reset();
    m_t.reset();
}

void TstVoucherScreen::customerLineByKeys()
{
    ScriptedDialogs dialogs;
    auto w = open("frmCRDN");
    QVERIFY(w);
    QCOMPARE(w->objectName(), QStringLiteral("frmCRDN"));
    QCOMPARE(w->windowTitle(), QStringLiteral("Customer Acc"));
    QLineEdit *code = child(*w, "Text3");
    auto *salesman = child<QComboBox>(*w, "Combo1");
    QCOMPARE(child(*w, "Text2")->text(), QStringLiteral("4"));
    QCOMPARE(salesman->currentText(), QStringLiteral("0      General"));

    code->setFocus();
    QTest::keyClicks(code, "10");
    key(code, Qt::Key_Return);
    QCOMPARE(child(*w, "Text4")->text(), QStringLiteral("AHMED TRADERS"));
    QCOMPARE(child(*w, "Text5")->text(), QStringLiteral("1500"));
    QCOMPARE(focused(), salesman);
    // Typing does not choose a salesman; the arrow keys do.
    QTest::keyClicks(salesman, "b");
    QCOMPARE(salesman->currentIndex(), 0);
    key(salesman, Qt::Key_Down);
    QCOMPARE(salesman->currentText(), QStringLiteral("1      ALI"));
    key(salesman, Qt::Key_Left);
    QCOMPARE(focused(), code);
    salesman->setFocus();
    key(salesman, Qt::Key_Return);
    QLineEdit *details = child(*w, "Text6");
    QCOMPARE(focused(), details);
    key(details, Qt::Key_Return);
    QLineEdit *due = child(*w, "Text7");
    QCOMPARE(focused(), due);
    key(due, Qt::Key_Left);
    QCOMPARE(focused(), details);
    due->setFocus();
    QApplication::processEvents();
    QTest::keyClicks(due, "2x5");
    QCOMPARE(due->text(), QStringLiteral("25"));
    QCOMPARE(child(*w, "Text9")->text(), QStringLiteral("1525"));
    key(due, Qt::Key_Return);
    QLineEdit *paid = child(*w, "Text8");
    QCOMPARE(focused(), paid);
    QTest::keyClicks(paid, "525");
    QCOMPARE(child(*w, "Text9")->text(), QStringLiteral("1000"));
    key(paid, Qt::Key_Return);

    QVERIFY(dialogs.shown().isEmpty());
    QCOMPARE(focused(), code);
    auto *grid = child<QTableView>(*w, "MSCA");
    QCOMPARE(grid->model()->rowCount(), 1);
    QCOMPARE(grid->model()->index(0, 3).data().toString(), QStringLiteral("AHMED TRADERS"));
    QCOMPARE(child<QLabel>(*w, "Label3")->text(), QStringLiteral("25"));
    QCOMPARE(child<QLabel>(*w, "Label4")->text(), QStringLiteral("525"));
    QCOMPARE(child(*w, "Text1")->text(), QStringLiteral("2"));
    QCOMPARE(child(*w, "Text6")->text(), QString());
    QCOMPARE(child(*w, "Text9")->text(), QStringLiteral("0"));

    // The same customer again: refused at the lookup.
    QTest::keyClicks(code, "10");
    key(code, Qt::Key_Return);
    QCOMPARE(dialogs.last().text, QStringLiteral("This customer is already entered. Plz edit the record."));
    QCOMPARE(focused(), code);
}

void TstVoucherScreen::pickListEnterAndEsc()
{
    ScriptedDialogs dialogs;
    auto w = open("frmCRDN");
    QVERIFY(w);
    QLineEdit *code = child(*w, "Text3");
    auto *pick = child<QTableView>(*w, "MsSrc");
    QVERIFY(!pick->isVisible());
    code->setFocus();
    QTest::keyClicks(code, "ahmed");
    key(code, Qt::Key_Return);
    QVERIFY(pick->isVisible());
    QCOMPARE(focused(), pick);
    QCOMPARE(pick->model()->rowCount(), 2);
    key(pick, Qt::Key_Escape);
    QVERIFY(!pick->isVisible());
    QCOMPARE(focused(), code);
    QCOMPARE(child(*w, "Text4")->text(), QString());

    key(code, Qt::Key_Return);
    QVERIFY(pick->isVisible());
    key(pick, Qt::Key_Down);
    key(pick, Qt::Key_Return);
    QVERIFY(!pick->isVisible());
    QCOMPARE(code->text(), QStringLiteral("10"));
    QCOMPARE(child(*w, "Text4")->text(), QStringLiteral("AHMED TRADERS"));
    QCOMPARE(child(*w, "Text5")->text(), QStringLiteral("1500"));
    QCOMPARE(focused(), child<QComboBox>(*w, "Combo1"));
}

void TstVoucherScreen::saveThenClear()
{
    ScriptedDialogs dialogs;
    auto w = open("frmCRDN");
    QVERIFY(w);
    auto *screen = qobject_cast<VoucherScreen *>(w.get());
    QVERIFY(screen);
    QLineEdit *code = child(*w, "Text3");
    code->setFocus();
    QTest::keyClicks(code, "11");
    key(code, Qt::Key_Return);
    child<QComboBox>(*w, "Combo1")->setCurrentIndex(1);
    QTest::keyClicks(child(*w, "Text7"), "90");
    key(child(*w, "Text8"), Qt::Key_Return);
    QCOMPARE(child<QTableView>(*w, "MSCA")->model()->rowCount(), 1);

    auto *save = child<QPushButton>(*w, "Command1");
    dialogs.answer(true);
    QTest::mouseClick(save, Qt::LeftButton);
    QVERIFY(!save->isEnabled());
    QCOMPARE(m_t->db().scalar("SELECT Credit FROM AccDet WHERE AccNo = 11 AND Entry = 4 AND Loc = 0").toDouble(),
             90.0);
    QCOMPARE(child<QTableView>(*w, "MSCA")->model()->rowCount(), 1);

    QTest::mouseClick(child<QPushButton>(*w, "Command3"), Qt::LeftButton);
    QVERIFY(save->isEnabled());
    QCOMPARE(child<QTableView>(*w, "MSCA")->model()->rowCount(), 0);
    QCOMPARE(child(*w, "Text2")->text(), QStringLiteral("5"));

    // "Prev <<" reopens the saved voucher.
    QTest::mouseClick(child<QPushButton>(*w, "Command5"), Qt::LeftButton);
    QCOMPARE(child(*w, "Text10")->text(), QStringLiteral("4"));
    QCOMPARE(child(*w, "Text2")->text(), QStringLiteral("4"));
    QCOMPARE(child<QTableView>(*w, "MSCA")->model()->rowCount(), 1);
    QCOMPARE(screen->entry().reopened(), std::optional<qint64>(4));
}

void TstVoucherScreen::supplierScreenHasNoSalesman()
{
    ScriptedDialogs dialogs;
    auto w = open("frmCRDNSup");
    QVERIFY(w);
    QCOMPARE(w->windowTitle(), QStringLiteral("Supplier Acc"));
    QVERIFY(!child<QComboBox>(*w, "Combo1"));
    QVERIFY(!child<QComboBox>(*w, "Combo2"));
    QCOMPARE(child<QPushButton>(*w, "Command9")->text(), QStringLiteral("Supplier Report"));
    QLineEdit *code = child(*w, "Text3");
    code->setFocus();
    QTest::keyClicks(code, "5");
    key(code, Qt::Key_Return);
    QLineEdit *details = child(*w, "Text6");
    QCOMPARE(focused(), details);
    QCOMPARE(child(*w, "Text5")->text(), QStringLiteral("2000"));
    key(details, Qt::Key_Left);
    QCOMPARE(focused(), child(*w, "Text5"));
    key(child(*w, "Text5"), Qt::Key_Left);
    QCOMPARE(focused(), code);
}

void TstVoucherScreen::tabWalksTheBoxesToSave_data()
{
    QTest::addColumn<QString>("screen");
    QTest::addColumn<QString>("from");
    QTest::addColumn<QStringList>("walk");
    QTest::newRow("customer, from the code") << "frmCRDN" << "Text3"
                                             << QStringList{"Combo1", "Text6", "Text7", "Text8", "Command1"};
    QTest::newRow("customer, from the amounts") << "frmCRDN" << "Text7" << QStringList{"Text8", "Command1"};
    QTest::newRow("supplier, from the code") << "frmCRDNSup" << "Text3"
                                             << QStringList{"Text6", "Text7", "Text8", "Command1"};
    QTest::newRow("out of the lines' grid") << "frmCRDN" << "MSCA" << QStringList{"!MSCA"};
}

void TstVoucherScreen::tabWalksTheBoxesToSave()
{
    QFETCH(QString, screen);
    QFETCH(QString, from);
    QFETCH(QStringList, walk);
    ScriptedDialogs dialogs;
    auto w = open(qPrintable(screen));
    QVERIFY(w);
    QWidget *start = w->findChild<QWidget *>(from);
    QVERIFY(start);
    start->setFocus();
    QApplication::processEvents();
    for (const QString &next : walk) {
        key(focused(), Qt::Key_Tab);
        QVERIFY(focused());
        if (next.startsWith(QLatin1Char('!'))) // anywhere but there
            QVERIFY2(focused()->objectName() != next.mid(1), qPrintable(focused()->objectName()));
        else
            QCOMPARE(focused()->objectName(), next);
    }
}

CNORDA_TEST_MAIN(TstVoucherScreen)
#include "tst_voucherscreen.moc"
