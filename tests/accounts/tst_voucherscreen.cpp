/*
 * Drives the customer and supplier voucher screens as a user would, with keys and mouse clicks on
 * widgets found by their VoucherControls names. The tests follow the focus from box to box and
 * check what the boxes, the grid and the database show after each step. Screens are opened by
 * their registered names, so registration has to come first. Each test gets its own seeded
 * database and a fixed clock, and dialogs are answered by script.
 */
#include "VoucherFixture.h"

#include "support/ScreenFixture.h"

#include "accounts/AccountsScreens.h"
#include "accounts/VoucherControls.h"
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
namespace C = cnorda::VoucherControls;

class TstVoucherScreen : public QObject
{
    Q_OBJECT
private slots:
    // QtTest calls this once before the first test, while init() and cleanup() run around each
    // test and each data row.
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

// The screen is a local of each test and is already destroyed by now, so nothing still uses the
// database when it is released.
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
    QLineEdit *code = child(*w, C::code);
    auto *salesman = child<QComboBox>(*w, C::salesman);
    // The seed leaves 4 as the next customer entry; supplier vouchers are numbered separately and
    // start at 3.
    QCOMPARE(child(*w, C::entryNo)->text(), QStringLiteral("4"));
    QCOMPARE(salesman->currentText(), QStringLiteral("0      General"));

    code->setFocus();
    QTest::keyClicks(code, "10");
    key(code, Qt::Key_Return);
    QCOMPARE(child(*w, C::name)->text(), QStringLiteral("AHMED TRADERS"));
    QCOMPARE(child(*w, C::previous)->text(), QStringLiteral("1500"));
    QCOMPARE(focused(), salesman);
    // Typing does not choose a salesman; the arrow keys do.
    QTest::keyClicks(salesman, "b");
    QCOMPARE(salesman->currentIndex(), 0);
    key(salesman, Qt::Key_Down);
    QCOMPARE(salesman->currentText(), QStringLiteral("1      ALI"));
    // Left is taken as "back to the previous box" and not as a change of selection, which is what
    // a combo box would normally do with it.
    key(salesman, Qt::Key_Left);
    QCOMPARE(focused(), code);
    salesman->setFocus();
    key(salesman, Qt::Key_Return);
    QLineEdit *details = child(*w, C::details);
    QCOMPARE(focused(), details);
    key(details, Qt::Key_Return);
    QLineEdit *due = child(*w, C::due);
    QCOMPARE(focused(), due);
    key(due, Qt::Key_Left);
    QCOMPARE(focused(), details);
    due->setFocus();
    // Lets any work queued by the focus change finish before the typing starts.
    QApplication::processEvents();
    // The letter is rejected while the digits around it are kept. The balance follows as the
    // amount is typed: 1500 + 25 = 1525.
    QTest::keyClicks(due, "2x5");
    QCOMPARE(due->text(), QStringLiteral("25"));
    QCOMPARE(child(*w, C::balance)->text(), QStringLiteral("1525"));
    key(due, Qt::Key_Return);
    QLineEdit *paid = child(*w, C::paid);
    QCOMPARE(focused(), paid);
    QTest::keyClicks(paid, "525");
    // The payment is taken off the running balance: 1525 - 525 = 1000.
    QCOMPARE(child(*w, C::balance)->text(), QStringLiteral("1000"));
    // Enter in the paid box adds the line, empties the boxes and returns to the code for the next
    // customer.
    key(paid, Qt::Key_Return);

    QVERIFY(dialogs.shown().isEmpty());
    QCOMPARE(focused(), code);
    auto *grid = child<QTableView>(*w, C::lines);
    QCOMPARE(grid->model()->rowCount(), 1);
    QCOMPARE(grid->model()->index(0, 3).data().toString(), QStringLiteral("AHMED TRADERS"));
    QCOMPARE(child<QLabel>(*w, C::totalDue)->text(), QStringLiteral("25"));
    QCOMPARE(child<QLabel>(*w, C::totalPaid)->text(), QStringLiteral("525"));
    // The box shows the number of the line to be typed next, not of the one just added.
    QCOMPARE(child(*w, C::lineNo)->text(), QStringLiteral("2"));
    QCOMPARE(child(*w, C::details)->text(), QString());
    QCOMPARE(child(*w, C::balance)->text(), QStringLiteral("0"));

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
    QLineEdit *code = child(*w, C::code);
    auto *pick = child<QTableView>(*w, C::pick);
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
    // Esc chooses nobody, so the name stays empty. The typed text remains in the code box, which
    // is why Enter alone can open the list again below.
    QCOMPARE(child(*w, C::name)->text(), QString());

    key(code, Qt::Key_Return);
    QVERIFY(pick->isVisible());
    // The list opens on its first row, so one Down reaches the second of the two matches, account
    // 10.
    key(pick, Qt::Key_Down);
    key(pick, Qt::Key_Return);
    QVERIFY(!pick->isVisible());
    // The account number replaces the typed "ahmed", leaving the boxes as if 10 had been entered
    // directly.
    QCOMPARE(code->text(), QStringLiteral("10"));
    QCOMPARE(child(*w, C::name)->text(), QStringLiteral("AHMED TRADERS"));
    QCOMPARE(child(*w, C::previous)->text(), QStringLiteral("1500"));
    QCOMPARE(focused(), child<QComboBox>(*w, C::salesman));
}

void TstVoucherScreen::saveThenClear()
{
    ScriptedDialogs dialogs;
    auto w = open("frmCRDN");
    QVERIFY(w);
    auto *screen = qobject_cast<VoucherScreen *>(w.get());
    QVERIFY(screen);
    QLineEdit *code = child(*w, C::code);
    code->setFocus();
    QTest::keyClicks(code, "11");
    key(code, Qt::Key_Return);
    child<QComboBox>(*w, C::salesman)->setCurrentIndex(1);
    // keyClicks sends the keys straight to the given widget, so the walk through the boxes in
    // between can be left out here.
    QTest::keyClicks(child(*w, C::due), "90");
    // Nothing was typed in the paid box; a due amount alone is enough for a line.
    key(child(*w, C::paid), Qt::Key_Return);
    QCOMPARE(child<QTableView>(*w, C::lines)->model()->rowCount(), 1);

    auto *save = child<QPushButton>(*w, C::save);
    dialogs.answer(true);
    QTest::mouseClick(save, Qt::LeftButton);
    // The button goes off after a save and stays off until Clear, so a second click cannot save
    // the same voucher again.
    QVERIFY(!save->isEnabled());
    // On the customer side the amount typed as due ends up in the Credit column of AccDet.
    QCOMPARE(m_t->db().scalar("SELECT Credit FROM AccDet WHERE AccNo = 11 AND Entry = 4 AND Loc = 0").toDouble(),
             90.0);
    // The saved lines stay on the screen until Clear is pressed.
    QCOMPARE(child<QTableView>(*w, C::lines)->model()->rowCount(), 1);

    QTest::mouseClick(child<QPushButton>(*w, C::clear), Qt::LeftButton);
    QVERIFY(save->isEnabled());
    QCOMPARE(child<QTableView>(*w, C::lines)->model()->rowCount(), 0);
    QCOMPARE(child(*w, C::entryNo)->text(), QStringLiteral("5"));

    // "Prev <<" reopens the saved voucher.
    QTest::mouseClick(child<QPushButton>(*w, C::previousEntry), Qt::LeftButton);
    // The step back starts from the new number 5 and reaches 4.
    QCOMPARE(child(*w, C::loadNo)->text(), QStringLiteral("4"));
    QCOMPARE(child(*w, C::entryNo)->text(), QStringLiteral("4"));
    QCOMPARE(child<QTableView>(*w, C::lines)->model()->rowCount(), 1);
    // The number boxes alone would not tell a reopened voucher from a new one, so the entry itself
    // is asked.
    QCOMPARE(screen->entry().reopened(), std::optional<qint64>(4));
}

void TstVoucherScreen::supplierScreenHasNoSalesman()
{
    ScriptedDialogs dialogs;
    auto w = open("frmCRDNSup");
    QVERIFY(w);
    QCOMPARE(w->windowTitle(), QStringLiteral("Supplier Acc"));
    // The salesman boxes are absent from this screen, not just hidden, so code shared by both
    // screens must cope without them.
    QVERIFY(!child<QComboBox>(*w, C::salesman));
    QVERIFY(!child<QComboBox>(*w, C::reportSalesman));
    QCOMPARE(child<QPushButton>(*w, C::accountReport)->text(), QStringLiteral("Supplier Report"));
    QLineEdit *code = child(*w, C::code);
    code->setFocus();
    QTest::keyClicks(code, "5");
    key(code, Qt::Key_Return);
    QLineEdit *details = child(*w, C::details);
    // With no salesman to choose, Enter goes from the code straight to the details.
    QCOMPARE(focused(), details);
    QCOMPARE(child(*w, C::previous)->text(), QStringLiteral("2000"));
    key(details, Qt::Key_Left);
    // Going back is not the reverse of Enter: Left stops at the previous balance, which Enter
    // skipped, so it takes two steps to return to the code.
    QCOMPARE(focused(), child(*w, C::previous));
    key(child(*w, C::previous), Qt::Key_Left);
    QCOMPARE(focused(), code);
}

// Each row names a starting widget and the widgets that successive Tabs must reach. A leading "!"
// reverses the check: the focus may land anywhere except on that widget.
void TstVoucherScreen::tabWalksTheBoxesToSave_data()
{
    QTest::addColumn<QString>("screen");
    QTest::addColumn<QString>("from");
    QTest::addColumn<QStringList>("walk");
    QTest::newRow("customer, from the code") << "frmCRDN" << QString(C::code)
                                             << QStringList{C::salesman, C::details, C::due, C::paid, C::save};
    QTest::newRow("customer, from the amounts") << "frmCRDN" << QString(C::due) << QStringList{C::paid, C::save};
    QTest::newRow("supplier, from the code") << "frmCRDNSup" << QString(C::code)
                                             << QStringList{C::details, C::due, C::paid, C::save};
    // A QTableView normally uses Tab to move between its cells, which would trap the focus inside
    // the grid.
    QTest::newRow("out of the lines' grid") << "frmCRDN" << QString(C::lines) << QStringList{"!" + QString(C::lines)};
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
    // Each Tab starts from where the last one landed, so the walk checks the order of the boxes
    // and not just that each can be reached.
    for (const QString &next : walk) {
        key(focused(), Qt::Key_Tab);
        // The focus widget may be null, and the comparisons below dereference it.
        QVERIFY(focused());
        if (next.startsWith(QLatin1Char('!'))) // anywhere but there
            QVERIFY2(focused()->objectName() != next.mid(1), qPrintable(focused()->objectName()));
        else
            QCOMPARE(focused()->objectName(), next);
    }
}

CNORDA_TEST_MAIN(TstVoucherScreen)
#include "tst_voucherscreen.moc"
