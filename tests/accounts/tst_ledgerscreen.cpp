/*
 * Opens the ledger, statement and supplier report screens on a newly seeded database, works them
 * by keys and mouse, and compares the widgets, dialogs and reports that result. Before a test
 * runs, init() builds the database and pins the clock, so default dates and figures can be written
 * out as constants; cleanup() closes the reports, frees the clock and drops the database. A test
 * opens a screen by its registered name, reaches its widgets through the names in L, S and R, and
 * reads a printed report back from ReportViewer. Tests that need ledger rows insert them and
 * recompute the balances before opening the screen.
 */
#include "LedgerFixture.h"

#include "support/ScreenFixture.h"

#include "accounts/AccountsScreens.h"
#include "accounts/LedgerControls.h"
#include "accounts/StatementControls.h"
#include "accounts/SupplierAccountReportsControls.h"

#include "core/Recompute.h"
#include "platform/Clock.h"
#include "support/ScriptedDialogs.h"
#include "platform/widgets/ReportViewer.h"
#include "support/DatabaseFaults.h"
#include "support/TestDb.h"
#include "ui/ScreenRegistry.h"

#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <QtTest>

using namespace cnorda;
using namespace screenfixture;
using cnorda::test::TestDb;
using namespace ledgerfixture;

namespace L = cnorda::LedgerControls;
namespace S = cnorda::StatementControls;
namespace R = cnorda::SupplierAccountReportsControls;

namespace {

// The pointer is used without a check, so the name must belong to a label inside w.
QString text(QWidget &w, const char *label) { return child<QLabel>(w, label)->text(); }

// A popup row's box of one column: named by the column's prefix and the
// row's number.
QString rowBoxName(const char *prefix, int row) { return QLatin1String(prefix) + QString::number(row); }
// With no type argument child() yields a line edit. The temporary name lives until the call
// returns, which is as long as the pointer from qPrintable is needed.
QLineEdit *popupCode(QWidget &w, int row) { return child(w, qPrintable(rowBoxName(L::popupCode, row))); }

// The four texts of a popup row.
QStringList popupRow(QWidget &w, int row)
{
    // The code is an edit box and the other three texts are labels, so the code is read apart and
    // comes first in the list.
    QStringList out{popupCode(w, row)->text()};
    for (const char *l : {L::popupName, L::popupThird, L::popupFourth})
        out << text(w, qPrintable(rowBoxName(l, row)));
    return out;
}

// Counts what the model holds, so rows scrolled out of sight and grids on a tab that is not in
// front count too.
int rows(QWidget &w, const char *grid) { return child<QTableView>(w, grid)->model()->rowCount(); }
// Reads the display text as the user would see it. An invalid index gives an empty string rather
// than a failure, so compare rows() first where a missing row matters.
QString cell(QWidget &w, const char *grid, int row, int column)
{
    return child<QTableView>(w, grid)->model()->index(row, column).data().toString();
}

} // namespace

// Qt Test runs the private slots in the order declared, with init() before and cleanup() after a
// test. The slots are found through Q_OBJECT, so a new test has to be declared here to run.
class TstLedgerScreen : public QObject
{
    Q_OBJECT
private slots:
    // Runs once, ahead of the first init(); the tests open their screens by name and count on this
    // registration.
    void initTestCase() { registerAccountsScreens(); }
    void init();
    void cleanup();

    void popupOfNineMatchesScrollsAndEscKeepsTheText();
    void pickedItemFillsItsTabs();
    void backwardsDatesAreSaid();
    void customerTabsAndLedgerReport();
    void customerFailureSaysWait();
    void customerStatementByKeys();
    void supplierStatementFromTheDate();
    void supplierBalanceReportByOption();

private:
    // Valid from init() to cleanup(); outside them m_t is null.
    Database &db() { return m_t->db(); }
    // Owns the database of the running test, so rows inserted by one test do not reach the next.
    std::unique_ptr<TestDb> m_t;
};

void TstLedgerScreen::init()
{
    m_t = std::make_unique<TestDb>();
    // On failure QVERIFY2 returns from init() at once, so seed() does not run on a database that
    // did not open, and Qt Test passes over the test itself.
    QVERIFY2(m_t->ok(), qPrintable(m_t->error()));
    seed(db());
    // The screens take their default dates from this day: the ledger opens on 1 May to 20 May, and
    // the customer statement starts two months back, on 20 March.
    Clock::setFixed(QDateTime(QDate(2024, 5, 20), QTime(10, 0)));
}

void TstLedgerScreen::cleanup()
{
    // A report left open would still answer isShown() in the next test, which could then pass
    // without having printed anything.
    ReportViewer::closeAll();
    Clock::reset();
    m_t.reset();
}

// The popup shows eight rows, numbered 0 to 7, so nine matches are the smallest number that makes
// it scroll.
void TstLedgerScreen::popupOfNineMatchesScrollsAndEscKeepsTheText()
{
    // With IT1 and IT2, nine items whose names begin "PANADOL".
    for (int i = 1; i <= 7; ++i)
        db().exec("INSERT INTO Stock (Itemcode, ItemName, Tradeprice, Stock) VALUES (?, ?, 1, ?)",
                  {QStringLiteral("P%1").arg(i), QStringLiteral("PANADOL %1").arg(i), i});
    auto w = open("LGR");
    QVERIFY(w);
    QCOMPARE(w->windowTitle(), QStringLiteral("Ledger"));
    QCOMPARE(child<QDateEdit>(*w, L::from)->date(), QDate(2024, 5, 1));
    QCOMPARE(child<QDateEdit>(*w, L::to)->date(), QDate(2024, 5, 20));
    QLineEdit *code = child(*w, L::code);
    QCOMPARE(focused(), code);
    // Lower-case letters find the names stored in capitals.
    QTest::keyClicks(code, "pan;");
    QCOMPARE(code->text(), QStringLiteral("pan")); // ";" is refused
    key(code, Qt::Key_Return);
    auto *pan = child<QFrame>(*w, L::popup);
    QVERIFY(pan->isVisible());
    // Whole-number division: 2815 / 15 gives 187 and drops the remainder of 10.
    QCOMPARE(pan->height(), 2815 / 15);
    QVERIFY(text(*w, L::popupCaption).startsWith(" Code         Item Name"));
    // The blanks are part of the label texts, one before the name and one after the numbers. The
    // last text is the stock, which the loop above set to i, so 1 for P1.
    QCOMPARE(popupRow(*w, 0), (QStringList{"P1", " PANADOL 1", "1 ", "1 "}));
    QVERIFY(popupCode(*w, 7)->isVisible());
    QCOMPARE(focused(), popupCode(*w, 0));
    // Seven presses take the focus from row 0 to row 7; the eighth leaves it there and moves the
    // window. focused() is asked again on every pass because the receiving box changes.
    for (int i = 0; i < 8; ++i)
        key(focused(), Qt::Key_Down);
    // The ninth match in the last row; the window moved down by one.
    QCOMPARE(focused(), popupCode(*w, 7));
    QCOMPARE(popupRow(*w, 0), (QStringList{"P2", " PANADOL 2", "1 ", "2 "}));
    // Digits sort before letters, so P1 to P7 come ahead of PANADOL TAB, which is the ninth and
    // last match.
    QCOMPARE(popupRow(*w, 7), (QStringList{"IT1", " PANADOL TAB", "12.5 ", "0 "}));
    // At the end of the matches a further Down changes nothing: the last row still holds IT1.
    key(focused(), Qt::Key_Down);
    QCOMPARE(popupRow(*w, 7).value(0), QStringLiteral("IT1"));
    key(focused(), Qt::Key_Escape);
    QVERIFY(!pan->isVisible());
    QVERIFY(!child<QFrame>(*w, L::popupHeader)->isVisible());
    QCOMPARE(code->text(), QStringLiteral("pan"));
    QCOMPARE(focused(), code);
    // Typed text alone is not a pick, so Find stays disabled until an item has been taken.
    QVERIFY(!child<QPushButton>(*w, L::find)->isEnabled());
}

// Takes the same item twice, first from the popup and then by its code, and follows it through the
// inner tabs until a switch of the main tab drops it.
void TstLedgerScreen::pickedItemFillsItsTabs()
{
    auto w = open("LGR");
    QVERIFY(w);
    QLineEdit *code = child(*w, L::code);
    QTest::keyClicks(code, "panadol");
    key(code, Qt::Key_Return);
    QCOMPARE(popupRow(*w, 1), (QStringList{"IT1", " PANADOL TAB", "12.5 ", "0 "}));
    // Without extra stock rows there are two matches, and the boxes of unused popup rows are
    // hidden.
    QVERIFY(!popupCode(*w, 2)->isVisible());
    // Down moves from row 0 to row 1, which holds IT1, and Return takes the row that has the
    // focus.
    key(focused(), Qt::Key_Down);
    key(focused(), Qt::Key_Return);
    auto *find = child<QPushButton>(*w, L::find);
    QCOMPARE(code->text(), QStringLiteral("IT1"));
    QCOMPARE(text(*w, L::name), QStringLiteral(" PANADOL TAB"));
    QCOMPARE(text(*w, L::netTitle), QStringLiteral(" PANADOL TAB"));
    QVERIFY(find->isEnabled());
    QCOMPARE(focused(), find);
    // A search with one match takes it at once.
    code->setFocus();
    // setText replaces the code left by the first pick, where typed keys would be added to it. The
    // search ignores case and writes the code back as stored.
    code->setText(QStringLiteral("it1"));
    key(code, Qt::Key_Return);
    QCOMPARE(code->text(), QStringLiteral("IT1"));
    // Taken directly, the name has no blank in front; taken from the popup above, it keeps the
    // popup label's leading blank.
    QCOMPARE(text(*w, L::name), QStringLiteral("PANADOL TAB"));

    auto *tabs = child<QTabWidget>(*w, L::itemTabs);
    // Leaves the first tab before Find is pressed, so that the next check shows Find itself going
    // back to it.
    tabs->setCurrentIndex(2);
    key(find, Qt::Key_Space);
    QCOMPARE(tabs->currentIndex(), 0);
    QCOMPARE(rows(*w, L::itemSales), 1);
    QCOMPARE(cell(*w, L::itemSales, 0, 3), QStringLiteral("AHMED TRADERS"));
    QCOMPARE(text(*w, L::total), QStringLiteral("Total :         800.00"));
    QCOMPARE(text(*w, L::profit), QStringLiteral("Profit Total :    80.00"));
    tabs->setCurrentIndex(2);
    QCOMPARE(rows(*w, L::itemReturns), 2);
    // The returns tab has no profit figure, so the label must be emptied and not keep the 80.00 of
    // the sales tab.
    QCOMPARE(text(*w, L::profit), QString());
    tabs->setCurrentIndex(3);
    QVERIFY(child<QFrame>(*w, L::netPosition)->isVisible());
    // Net is opening plus purchases, less sales, plus returns, less purchase returns: 12 + 55 - 14
    // + 6 - 5 = 54.
    QCOMPARE((QStringList{text(*w, L::opening), text(*w, L::purchase), text(*w, L::sale), text(*w, L::returned),
                          text(*w, L::purchaseReturn), text(*w, L::net)}),
             (QStringList{"12", "55", "14", "6", "5", "54"}));
    // A date change finds again on the first tab; June holds invoice 2 only.
    child<QDateEdit>(*w, L::to)->setDate(QDate(2024, 6, 30));
    // The tab moves from 3 to 0 and the list refills although Find was not pressed again.
    QCOMPARE(tabs->currentIndex(), 0);
    QCOMPARE(rows(*w, L::itemSales), 2);
    QVERIFY(child<QFrame>(*w, L::totals)->isVisible());
    // The first switch of the main tab clears the pick and hides the totals.
    child<QTabWidget>(*w, L::tabs)->setCurrentIndex(1);
    QCOMPARE(code->text(), QString());
    QVERIFY(!find->isEnabled());
    QVERIFY(!child<QFrame>(*w, L::totals)->isVisible());
    // Going back does not restore the item: the totals stay hidden and the net position shows its
    // starting texts.
    child<QTabWidget>(*w, L::tabs)->setCurrentIndex(0);
    QVERIFY(!child<QFrame>(*w, L::totals)->isVisible());
    QCOMPARE(text(*w, L::netTitle), QStringLiteral("Item Name"));
    QCOMPARE(text(*w, L::purchase), QStringLiteral("0"));
}

// Dates passing through a backwards range while they are set list quietly;
// Find, Enter in To and the report say it, once for one pair of dates.
void TstLedgerScreen::backwardsDatesAreSaid()
{
    // Collects the messages the screen raises, so that the test can count them and read the last
    // one.
    ScriptedDialogs dialogs;
    auto w = open("LGR");
    QVERIFY(w);
    QLineEdit *code = child(*w, L::code);
    code->setText(QStringLiteral("it1"));
    key(code, Qt::Key_Return);
    key(child<QPushButton>(*w, L::find), Qt::Key_Space);
    QCOMPARE(rows(*w, L::itemSales), 1);
    // Drops whatever was recorded while the item was picked, so the counts below start from zero.
    dialogs.clear();
    auto *from = child<QDateEdit>(*w, L::from);
    auto *to = child<QDateEdit>(*w, L::to);
    to->setDate(QDate(2024, 5, 18));
    // To is now 18 May, still after From; this change to 25 May is what turns the range round. The
    // list empties without a message.
    from->setDate(QDate(2024, 5, 25));
    QVERIFY(dialogs.shown().isEmpty());
    QCOMPARE(rows(*w, L::itemSales), 0);

    key(child<QPushButton>(*w, L::find), Qt::Key_Space);
    QCOMPARE(dialogs.shown().size(), 1);
    QCOMPARE(dialogs.last().text, QStringLiteral("The starting date is after the ending date"));
    QCOMPARE(dialogs.last().title, QStringLiteral("Date"));
    to->setFocus();
    key(to, Qt::Key_Return); // the same pair: said once
    QCOMPARE(dialogs.shown().size(), 1);
    // Enter leaves the focus in To, where the date can be corrected.
    QCOMPARE(QApplication::focusWidget(), to);

    // The range is 1 May to 18 May again. The sale is listed once more and the message count stays
    // at 1.
    from->setDate(QDate(2024, 5, 1));
    key(child<QPushButton>(*w, L::find), Qt::Key_Space);
    QCOMPARE(dialogs.shown().size(), 1);
    QCOMPARE(rows(*w, L::itemSales), 1);
}

// Follows one customer from the pick through the tabs to the printed ledger, then tries a supplier
// search without a match.
void TstLedgerScreen::customerTabsAndLedgerReport()
{
    // The first row is dated before the screen's From date of 1 May, yet the ledger tab below
    // lists both: it is not cut by the dates.
    db().exec("INSERT INTO AccDet (NBR, AccNo, Dat, Detail, CurrAmt, Debit, Credit, Bal) VALUES "
              "(1, 10, '2024-03-01', 'Invoice No : 1', 800, 0, 800, 0), "
              "(2, 10, '2024-05-06', 'General Transaction', 0, 300, 0, 0)");
    // The rows go in with Bal 0. The recompute turns that into running balances, 800 and then 800
    // - 300 = 500, so it has to come before the screen reads them.
    Recompute::recalcCustBal(db(), 10);
    auto w = open("LGR");
    QVERIFY(w);
    child<QTabWidget>(*w, L::tabs)->setCurrentIndex(1);
    QLineEdit *code = child(*w, L::code);
    QCOMPARE(focused(), code);
    QTest::keyClicks(code, "10");
    key(code, Qt::Key_Return);
    QCOMPARE(text(*w, L::name), QStringLiteral("AHMED TRADERS"));
    // The code box and Find are shared by the main tabs, so both pointers still serve after the
    // switch to suppliers below.
    auto *find = child<QPushButton>(*w, L::find);
    key(find, Qt::Key_Space);
    QCOMPARE(rows(*w, L::customerSales), 1);
    QCOMPARE(cell(*w, L::customerSales, 0, 4), QStringLiteral("-10.00"));
    child<QTabWidget>(*w, L::customerTabs)->setCurrentIndex(2);
    QCOMPARE(rows(*w, L::customerLedger), 2);
    QCOMPARE(cell(*w, L::customerLedger, 0, 1), QStringLiteral("01 - March - 2024"));
    QCOMPARE(cell(*w, L::customerLedger, 1, 6), QStringLiteral("500"));
    // Every shown column is as wide as its widest text at the font in use.
    auto *ledger = child<QTableView>(*w, L::customerLedger);
    for (int c = 0; c < ledger->model()->columnCount(); ++c) {
        // Columns that are hidden or have no width show no text, so their width is not measured.
        if (ledger->isColumnHidden(c) || ledger->columnWidth(c) == 0)
            continue;
        for (int r = 0; r < ledger->model()->rowCount(); ++r) {
            const QString shown = cell(*w, L::customerLedger, r, c);
            // The measured text has no cell margins, so this is the least width that avoids
            // clipping. The message names column and text, because all cells fail on the same
            // source line.
            QVERIFY2(ledger->columnWidth(c) >= ledger->fontMetrics().horizontalAdvance(shown),
                     qPrintable(QString("column %1: %2").arg(c).arg(shown)));
        }
    }
    QTest::mouseClick(child<QPushButton>(*w, L::customerReport), Qt::LeftButton);
    QVERIFY(ReportViewer::isShown(QStringLiteral("AccDetail")));
    const RenderedReport r = ReportViewer::shown(QStringLiteral("AccDetail"));
    QCOMPARE(r.textOf("Label11"), QStringLiteral("Name: AHMED TRADERS"));
    // The printed ledger gives the balance two decimals, while the grid shows 500 for the same
    // figure.
    QCOMPARE(r.textOf("Label12"), QStringLiteral("500.00"));
    // A name that matches no supplier picks nobody (not supplier 0).
    child<QTabWidget>(*w, L::tabs)->setCurrentIndex(2);
    // Switching the main tab has emptied the box; otherwise these keys would follow the 10 typed
    // earlier.
    QTest::keyClicks(code, "zz");
    key(code, Qt::Key_Return);
    QCOMPARE(code->text(), QStringLiteral("zz"));
    QCOMPARE(text(*w, L::name), QString());
    QVERIFY(!find->isEnabled());
}

void TstLedgerScreen::customerFailureSaysWait()
{
    ScriptedDialogs dialogs;
    auto w = open("LGR");
    QVERIFY(w);
    child<QTabWidget>(*w, L::tabs)->setCurrentIndex(1);
    QLineEdit *code = child(*w, L::code);
    QTest::keyClicks(code, "10");
    key(code, Qt::Key_Return);
    // Set after the customer was picked, so the pick reads normally and the fault meets the reads
    // that Find makes.
    DatabaseFaults::failRead(db(), 1, false);
    key(child<QPushButton>(*w, L::find), Qt::Key_Space);
    // Cleared before the comparisons, since a failing QCOMPARE leaves the function and would skip
    // it.
    DatabaseFaults::clear(db());
    QCOMPARE(dialogs.shown().size(), 1);
    QCOMPARE(dialogs.last().text, QStringLiteral("Your Sale - Return gives 0"));
    QCOMPARE(dialogs.last().title, QStringLiteral("Wait"));
    QCOMPARE(dialogs.last().icon, Dialogs::Icon::Information);
}

void TstLedgerScreen::customerStatementByKeys()
{
    // The default From of 20 March falls between these rows: the first makes the opening balance
    // of 800, the second is listed and brings the closing to 500.
    db().exec("INSERT INTO AccDet (NBR, AccNo, Dat, Detail, CurrAmt, Debit, Credit, Bal) VALUES "
              "(1, 11, '2024-03-01', 'Invoice No : 5', 800, 0, 800, 0), "
              "(2, 11, '2024-04-06', 'General Transaction', 0, 300, 0, 0)");
    Recompute::recalcCustBal(db(), 11);
    auto w = open("AccStatment");
    QVERIFY(w);
    QCOMPARE(w->windowTitle(), QStringLiteral("Customet Statement"));
    QCOMPARE(child<QDateEdit>(*w, S::from)->date(), QDate(2024, 3, 20));
    QLineEdit *account = child(*w, S::account);
    account->setFocus();
    // The text fits both AHMED MEDICOS and AHMED TRADERS, so Return opens the list instead of
    // taking a customer.
    QTest::keyClicks(account, "ahmed");
    key(account, Qt::Key_Return);
    auto *list = child<QTableView>(*w, S::list);
    QVERIFY(list->isVisible());
    QCOMPARE(focused(), list);
    key(list, Qt::Key_Escape);
    QVERIFY(!list->isVisible());
    // Escape moves on to Show, whereas a pick from the list puts the focus back in the account
    // box.
    QCOMPARE(focused(), child<QPushButton>(*w, S::show));
    account->setFocus();
    key(account, Qt::Key_Return);
    // No Down is needed: the list starts on its first row, and MEDICOS sorts before TRADERS.
    key(list, Qt::Key_Return);
    QVERIFY(!list->isVisible());
    QCOMPARE(account->text(), QStringLiteral("11"));
    QCOMPARE(text(*w, S::name), QStringLiteral("AHMED MEDICOS"));
    QCOMPARE(focused(), account);
    QTest::mouseClick(child<QPushButton>(*w, S::show), Qt::LeftButton);
    QVERIFY(ReportViewer::isShown(QStringLiteral("AccDetail")));
    const RenderedReport r = ReportViewer::shown(QStringLiteral("AccDetail"));
    QCOMPARE(r.textOf("Label11"), QStringLiteral("CUSTOMER NAME : AHMED MEDICOS"));
    QCOMPARE(r.textOf("Label6"), QStringLiteral("OPENING BALANCE : 800.00"));
    QCOMPARE(r.textOf("Label12"), QStringLiteral("500"));
    // The statement screen closes itself once its report is shown.
    QVERIFY(!w->isVisible());
}

void TstLedgerScreen::supplierStatementFromTheDate()
{
    auto w = open("frmPartyDet");
    QVERIFY(w);
    QCOMPARE(w->windowTitle(), QStringLiteral("Supplier Detal Report"));
    QLineEdit *account = child(*w, S::account);
    account->setFocus();
    QTest::keyClicks(account, "karim");
    key(account, Qt::Key_Return);
    QCOMPARE(account->text(), QStringLiteral("5"));
    // One match is taken without a list, and the focus goes straight to Show.
    QCOMPARE(focused(), child<QPushButton>(*w, S::show));
    // Supplier 5 has no ledger row: the statement still shows.
    QTest::mouseClick(child<QPushButton>(*w, S::show), Qt::LeftButton);
    QVERIFY(ReportViewer::isShown(QStringLiteral("PartyDetail")));
    const RenderedReport r = ReportViewer::shown(QStringLiteral("PartyDetail"));
    QCOMPARE(r.textOf("Label11"), QStringLiteral("Name : KARIM SONS"));
    // With no rows to add up, opening and closing print as 0.00 and not as blanks.
    QCOMPARE(r.textOf("Label6"), QStringLiteral("OPENING BALANCE :  0.00"));
    QCOMPARE(r.textOf("Label7"), QStringLiteral("Closing Balance  :  0.00"));
    QVERIFY(!w->isVisible());
}

void TstLedgerScreen::supplierBalanceReportByOption()
{
    auto w = open("frmSuppAccRep");
    QVERIFY(w);
    QCOMPARE(w->windowTitle(), QStringLiteral("Supplier Account Reports"));
    QVERIFY(child<QRadioButton>(*w, R::balance[1])->isChecked());
    QTest::mouseClick(child<QPushButton>(*w, R::report), Qt::LeftButton);
    // Option 1 is the one checked on opening, so this report runs without a choice being made.
    QCOMPARE(ReportViewer::shown(QStringLiteral("rptPay")).textOf("Sum1"), QStringLiteral("2,000.00"));
    // Radio buttons in one group exclude each other, so checking this one releases option 1. It
    // lists the suppliers whose balance is zero.
    child<QRadioButton>(*w, R::balance[3])->setChecked(true);
    QTest::mouseClick(child<QPushButton>(*w, R::report), Qt::LeftButton);
    QStringList accounts;
    // The report is fetched anew, because the second click printed under the same name. A Text1
    // line ends with the account number, which has no blanks, so the part after the last blank is
    // the number.
    for (const QString &line : ReportViewer::shown(QStringLiteral("rptPay")).dump())
        if (line.contains(" Detail Text1 "))
            accounts << line.section(' ', -1);
    QCOMPARE(accounts, (QStringList{"0", "7"}));
    // Unlike the two statement screens, this one stays open, so another option can be printed.
    QVERIFY(w->isVisible());
}

// The moc file is included below because the Q_OBJECT class is defined in this source file and not
// in a header.
CNORDA_TEST_MAIN(TstLedgerScreen)
#include "tst_ledgerscreen.moc"
