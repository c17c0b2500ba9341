// The period and number ranges of the screens the menus open, driven by their
// own buttons: a backwards period, a backwards invoice range, text and a
// number beyond 32 bits are refused with the messages every panel gives, and
// nothing is shown or stored.

#include "app/AppSetup.h"
#include "platform/Clock.h"
#include "platform/widgets/ReportViewer.h"
#include "support/LoggedInWindow.h"
#include "support/ScriptedDialogs.h"
#include "support/Snapshot.h"
#include "support/TestDb.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

using namespace cnorda;
using cnorda::test::TestDb;

namespace {

// Shared by the rows titled "Date" and the one titled "Sale Man"; only the title in front of it
// differs.
const QString kBackwards = QStringLiteral("The starting date is after the ending date");

} // namespace

// Qt Test runs refused() once for each row of refused_data(), with init() before and cleanup()
// after it, so a row starts on its own database and main window and nothing carries over from the
// row before.
class TstRangePanels : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { AppSetup::registerAll(); }
    void init();
    void cleanup();
    void refused_data();
    void refused();

private:
    // Declared before the window that is built on its database: members are destroyed in reverse
    // order, so the window goes first even without cleanup().
    std::unique_ptr<TestDb> m_t;
    std::unique_ptr<MainWindow> m_window;
};

void TstRangePanels::init()
{
    // Fixed before the database and the window are made, so both start on 18-Dec-2026, the day the
    // date rows use as their ending date.
    Clock::setFixed(QDateTime(QDate(2026, 12, 18), QTime(10, 0)));
    m_t = std::make_unique<TestDb>();
    QVERIFY2(m_t->ok(), qPrintable(m_t->error()));
    m_window = loggedin::window(m_t->db());
    QVERIFY(m_window);
}

void TstRangePanels::cleanup()
{
    // The order matters: reports and window go while the database is still there, and the events
    // they leave behind are run before it is dropped.
    ReportViewer::closeAll();
    m_window.reset();
    QApplication::processEvents();
    m_t.reset();
    Clock::reset();
}

void TstRangePanels::refused_data()
{
    // Row values are matched to these columns by position, and refused() fetches them by name, so
    // a new column needs a value in the same place of every row.
    QTest::addColumn<QString>("screen");
    QTest::addColumn<QString>("tick");   // a check or radio box that puts the range on; empty: none
    QTest::addColumn<QString>("from");   // the From date box, or the From number box
    QTest::addColumn<QString>("to");
    QTest::addColumn<QString>("fromText"); // empty: a date range, 25-Dec to 18-Dec
    QTest::addColumn<QString>("toText");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("said"); // "title: text"
    QTest::addColumn<QString>("layout"); // the report the button shows otherwise; empty: a list

    const QString dates = QStringLiteral("Date: ") + kBackwards;
    QTest::newRow("cash book") << "CashnHand" << "Option1_2" << "DTP1" << "DTP2" << "" << "" << "Command1" << dates << "Cashtran";
    QTest::newRow("customer voucher period")
        << "frmCRDN" << "" << "DT1" << "Dt2" << "" << "" << "Command7" << dates << "rptEntry";
    QTest::newRow("supplier voucher period")
        << "frmCRDNSup" << "" << "DT1" << "Dt2" << "" << "" << "Command7" << dates << "rptSuppEntry";
    QTest::newRow("bank statement") << "BankSt" << "" << "DT1" << "DT2" << "" << "" << "Command3" << dates << "BStatement";
    // This screen has two rows because two of its buttons read the same period: Command6 fills a
    // list, Command7 shows a report.
    QTest::newRow("expenses list") << "frmExpenses" << "Check1" << "DT1" << "DT2" << "" << "" << "Command6" << dates << "";
    QTest::newRow("expenses report") << "frmExpenses" << "Check1" << "DT1" << "DT2" << "" << "" << "Command7"
                                     << dates << "rptExp";
    QTest::newRow("principal's sale list") << "frmDist2" << "" << "Dt1" << "Dt2" << "" << "" << "Command3" << dates
                                           << "rptSaleDist";
    QTest::newRow("salesman report: dates")
        << "FrmSaleman" << "Check1" << "DTP1" << "DTP2" << "" << "" << "Command4" << "Sale Man: " + kBackwards << "rptSaleman";
    QTest::newRow("salesman report: invoices backwards")
        << "FrmSaleman" << "Check2" << "Text4" << "Text5" << "5" << "1" << "Command4"
        << "Sale Man: The starting invoice number 5 is after the ending invoice number 1" << "rptSaleman";
    // 9223372036854775808 is 2^63, one more than a signed 64-bit number holds, and the message
    // must still quote it digit for digit, not a wrapped value.
    QTest::newRow("salesman report: beyond 32 bits")
        << "FrmSaleman" << "Check2" << "Text4" << "Text5" << "1" << "9223372036854775808" << "Command4"
        << "Sale Man: Inv No 9223372036854775808 is too large. The largest invoice number is 2147483647."
        << "rptSaleman";
}

void TstRangePanels::refused()
{
    QFETCH(QString, screen);
    QFETCH(QString, tick);
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(QString, fromText);
    QFETCH(QString, toText);
    QFETCH(QString, button);
    QFETCH(QString, said);
    QFETCH(QString, layout);
    ScriptedDialogs dialogs;
    QWidget *w = loggedin::openScreen(*m_window, screen);
    QVERIFY2(w, qPrintable(screen));
    if (!tick.isEmpty()) {
        auto *box = w->findChild<QAbstractButton *>(tick);
        QVERIFY2(box, qPrintable(tick));
        // Clicking a check box that is already on would turn it off and take the range out of use.
        if (!box->isChecked())
            box->click();
    }
    // An empty fromText selects the date boxes, so a row cannot use it to test an empty number
    // box.
    if (fromText.isEmpty()) {
        auto *f = w->findChild<QDateEdit *>(from);
        auto *t = w->findChild<QDateEdit *>(to);
        QVERIFY(f && t);
        t->setDate(QDate(2026, 12, 18));
        f->setDate(QDate(2026, 12, 25));
    } else {
        auto *f = w->findChild<QLineEdit *>(from);
        auto *t = w->findChild<QLineEdit *>(to);
        QVERIFY(f && t);
        // setText() sends no key presses, so the text reaches the button's own check without
        // passing a key filter.
        f->setText(fromText);
        t->setText(toText);
    }
    auto *b = w->findChild<QPushButton *>(button);
    QVERIFY2(b, qPrintable(button));
    // Taken after the screen is open and filled in, so the comparison at the end covers only what
    // the button press does.
    const QString before = test::snapshot(m_t->db());
    dialogs.clear();
    b->click();
    QApplication::processEvents();
    QStringList shown;
    for (const ScriptedDialogs::Shown &d : dialogs.shown())
        shown << d.title + QStringLiteral(": ") + d.text;
    // The whole list is compared: no message, a second message or a different title fails the row
    // as surely as a wrong text.
    QCOMPARE(shown, QStringList{said});
    // A row without a layout fills a list on the screen, so it rests on the message and the
    // snapshot alone.
    if (!layout.isEmpty())
        QVERIFY(!ReportViewer::isShown(layout));
    QCOMPARE(test::snapshot(m_t->db()), before);
}

CNORDA_TEST_MAIN(TstRangePanels)
#include "tst_rangepanels.moc"
