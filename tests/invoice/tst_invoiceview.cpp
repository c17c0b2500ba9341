/*
 * Exercises a view of saved invoices: moving between numbers, showing what is left after returns,
 * scrolling its rows and handing its contents to printing. The view tests save headers and lines
 * into their own TestDb, open() an InvoiceView, drive it through its entry and key methods, and
 * compare the texts it would display. Stepping and continuous printing are table driven and share
 * the numbers that addNumbers saves. The clock and the print routine live outside the view, so
 * init fixes the one and cleanup resets both between tests. A last test asks SQLite for the query
 * plans behind the reads.
 */
#include "InvoiceViewFixture.h"

#include "invoice/ContinuousPrinting.h"
#include "invoice/InvoiceView.h"
#include "invoice/InvoiceViewPrinting.h"
#include "platform/Clock.h"
#include "support/ScriptedDialogs.h"
#include "support/TestDb.h"

#include <QtTest>

using namespace cnorda;
using namespace cnorda::test;

namespace {

// The fixed "today" of these tests. The expected date texts, such as 17-12-2026 and 14-12-2026
// (three days earlier), and the range of today's invoices depend on it.
const QDate kDay(2026, 12, 17);

SavedLine sold(const QString &code, double qty, double net, double ret = 0)
{
    SavedLine l;
    l.code = code;
    l.qty = qty;
    l.ret = ret;
    l.net = net;
    l.price = 10;
    return l;
}

// Sale invoices 1 to 8 and return invoices -1 to -3:
//   2 and 6 fully returned, 4 a header without lines, the others one line
//   each (30.00; 12.56 on 5); -2 a header without lines.
void addNumbers(const Database &db)
{
    // Dates run up to kDay: invoice 1 falls seven days before it and only invoice 8 on the day
    // itself. That makes 8 the first of today's sales in this set.
    for (qint64 n = 1; n <= 8; ++n) {
        addHeader(db, n, 9, QStringLiteral("Zain Traders"), kDay.addDays(n - 8));
        if (n == 4)
            continue;
        // A line counts as fully returned when ret equals qty, here 3 of 3 on numbers 2 and 6. The
        // item code carries the invoice number (A5 on invoice 5), so a test can tell from the code
        // which invoice was loaded.
        addLine(db, n, 1, sold(QStringLiteral("A%1").arg(n), 3, n == 5 ? 12.56 : 30, n == 2 || n == 6 ? 3 : 0));
    }
    for (qint64 n = -1; n >= -3; --n) {
        addHeader(db, n, 9, QStringLiteral("Zain Traders"), kDay);
        if (n == -2)
            continue;
        // A return line has nothing sold: qty is 0 and the returned pieces are in ret (2) and
        // bonRet (1). Sold less returned would give -2 here, so a return invoice has to be read by
        // other rules than a sale.
        SavedLine l = sold(QStringLiteral("R%1").arg(-n), 0, 20, 2);
        l.bonRet = 1;
        addLine(db, n, 1, l);
    }
}

// Runs a line of steps: "E<text>" types the text into the number box and
// presses Enter, "U" and "D" are the arrow keys in the number box, "T" and
// "t" tick and untick "Show Return Invoice".
void run(InvoiceView &v, const QString &steps)
{
    // Steps are split at spaces and empty parts are dropped, so an empty string runs nothing and
    // tests the state right after open(). A typed text can therefore hold no space.
    for (const QString &s : steps.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        if (s.startsWith(QLatin1Char('E')))
            v.enterNumber(s.mid(1));
        else if (s == QLatin1String("U"))
            v.up();
        else if (s == QLatin1String("D"))
            v.down();
        else
            v.setShowReturns(s == QLatin1String("T"));
    }
}

QStringList shownCodes(const InvoiceView &v)
{
    QStringList out;
    for (const ViewLine &l : v.lines())
        out << l.code;
    return out;
}

} // namespace

// Qt Test runs the private slots as tests, except init and cleanup, which it calls around them,
// and the _data slots, which fill the table for the test of the same name.
class TstInvoiceView : public QObject
{
    Q_OBJECT
private slots:
    // Runs before each test and, for the table-driven ones, before each row, so every row starts
    // at the same moment.
    void init() { Clock::setFixed(QDateTime(kDay, QTime(9, 30))); }
    void cleanup()
    {
        // The tests install lambdas that capture their local lists by reference. Clearing the
        // routine here keeps a later print from calling into a list that is gone, and gives
        // printWithoutRoutineSaysSo the empty routine it starts from.
        Clock::reset();
        InvoiceViewPrinting::setRoutine({});
    }
    void stepping_data();
    void stepping();
    void highestFullyReturnedOpensEmpty();
    void saleLinesLessReturnsAndTotals();
    void returnInvoiceShowsWhatItReturned();
    void headerFallbacks();
    void elevenRowWindow();
    void printJobCarriesWhatTheViewShows();
    void printWithoutRoutineSaysSo();
    void continuousPrinting_data();
    void continuousPrinting();
    void readsGoToTheirIndex();
};

void TstInvoiceView::stepping_data()
{
    QTest::addColumn<QString>("steps");
    QTest::addColumn<QString>("label"); // number label; empty: nothing shown
    QTest::addColumn<QString>("box");   // number box
    // The column types must match the QFETCH types in stepping(), and the row values must match
    // the columns. That is why the numbers below are written as qint64(...) and not as plain ints.
    QTest::addColumn<qint64>("invNo");
    QTest::addColumn<QString>("total"); // the TOTAL label

    QTest::newRow("opening shows the highest") << "" << "8" << "8" << qint64(8) << "30.00";
    QTest::newRow("Down at the edge") << "D" << "8" << "8" << qint64(8) << "30.00";
    // From 8 the first Up shows 7 and the second passes 6 and lands on 5. Its 12.56 appears as
    // 13.00, and the number box is empty after a step that moved.
    QTest::newRow("Up over a fully returned invoice") << "U U" << "5" << "" << qint64(5) << "13.00";
    QTest::newRow("Up over a number without lines") << "E5 U" << "3" << "" << qint64(3) << "30.00";
    QTest::newRow("Up to 1 over a returned 2") << "E3 U" << "1" << "" << qint64(1) << "30.00";
    QTest::newRow("Up at 1") << "E1 U" << "1" << "1" << qint64(1) << "30.00";
    QTest::newRow("Down over a returned 2") << "E1 D" << "3" << "" << qint64(3) << "30.00";
    QTest::newRow("Down over a returned 6") << "E5 D" << "7" << "" << qint64(7) << "30.00";
    // Enter on a fully returned number falls back to the next lower one that has something to
    // show, and the box is rewritten from 6 to 5.
    QTest::newRow("Enter on a returned number") << "E6" << "5" << "5" << qint64(5) << "13.00";
    // Above the highest number nothing is shown and the total is 0.00, but invNo and the box keep
    // the 12 that was typed.
    QTest::newRow("Enter above the edge") << "E12" << "" << "12" << qint64(12) << "0.00";
    QTest::newRow("Enter on text") << "E8 Eabc" << "8" << "8" << qint64(8) << "30.00";
    QTest::newRow("-3 typed") << "E-3" << "-3" << "-3" << qint64(-3) << "20.00";
    // With the box unticked, a step from a return invoice goes to the sales: Down from -3 shows 1,
    // the lowest sale, and not another negative number.
    QTest::newRow("Up and Down unticked leave return invoices") << "E-3 D" << "1" << "" << qint64(1) << "30.00";
    // Ticking changes the number box and invNo to -3 while the label and the total still belong to
    // invoice 5. Until the next load, the number to open and the invoice on show differ.
    QTest::newRow("ticking loads nothing") << "E5 T" << "5" << "-3" << qint64(-3) << "13.00";
    QTest::newRow("ticked Enter") << "T E-3" << "-3" << "-3" << qint64(-3) << "20.00";
    // Header -2 has no lines, so Up goes from -3 straight to -1. Unlike unticked stepping, the box
    // follows the number shown.
    QTest::newRow("ticked Up over a number without lines") << "T E-3 U" << "-1" << "-1" << qint64(-1) << "20.00";
    QTest::newRow("ticked Up at -1") << "T E-3 U U" << "-1" << "-1" << qint64(-1) << "20.00";
    QTest::newRow("ticked Down") << "T E-1 D" << "-3" << "-3" << qint64(-3) << "20.00";
    QTest::newRow("ticked Down at the edge") << "T E-3 D" << "-3" << "-3" << qint64(-3) << "20.00";
    QTest::newRow("unticking shows the newest sale") << "T E-3 t" << "8" << "8" << qint64(8) << "30.00";
}

void TstInvoiceView::stepping()
{
    QFETCH(QString, steps);
    QFETCH(QString, label);
    QFETCH(QString, box);
    QFETCH(qint64, invNo);
    QFETCH(QString, total);
    TestDb t;
    addViewCustomer(t.db());
    addNumbers(t.db());
    InvoiceView v(t.db());
    v.open();
    run(v, steps);
    QCOMPARE(v.numberLabel(), label);
    QCOMPARE(v.numberBox(), box);
    QCOMPARE(v.invNo(), invNo);
    QCOMPARE(v.totalText(), total);
    // The label selects the check: empty means no lines may remain, positive means exactly the one
    // line coded after that number. Return invoices are left to the label and total, since their
    // codes start with R.
    if (label.isEmpty())
        QCOMPARE(v.lineCount(), 0);
    else if (label.toLongLong() > 0)
        QCOMPARE(shownCodes(v), QStringList{"A" + label});
}

void TstInvoiceView::highestFullyReturnedOpensEmpty()
{
    TestDb t;
    addViewCustomer(t.db());
    addNumbers(t.db());
    addHeader(t.db(), 9, 9, QStringLiteral("Zain Traders"), kDay);
    // Both pieces sold are returned, so the highest number has a header and a line but nothing
    // left to show.
    addLine(t.db(), 9, 1, sold("A9", 2, 20, 2));
    InvoiceView v(t.db());
    v.open();
    QCOMPARE(v.numberLabel(), QString());
    QCOMPARE(v.lineCount(), 0);
    QCOMPARE(v.totalText(), QString("0.00"));
    // The edge is the highest saved number even though it shows nothing, so stepping starts from 9
    // and the first Up reaches 8.
    QCOMPARE(v.edge(), 9);
    QVERIFY(v.up());
    QCOMPARE(v.numberLabel(), QString("8"));
    // The continuous-printing range: today's first sale, today's last number.
    QCOMPARE(v.todayFrom(), 8);
    // Invoices 8 and 9 both carry today's date. The return invoices -1 to -3 carry it too but do
    // not pull the start of the range below 8, and 9 still closes the range although it is fully
    // returned.
    QCOMPARE(v.todayTo(), 9);
}

void TstInvoiceView::saleLinesLessReturnsAndTotals()
{
    TestDb t;
    Database &db = t.db();
    addViewCustomer(db);
    addHeader(db, 1, 9, QVariant(), kDay.addDays(-3), 5);
    // All 4 pieces and the 1 bonus piece came back, so nothing of this line is left.
    SavedLine gone = sold("A1", 4, 0, 4);
    gone.bonus = 1;
    gone.bonRet = 1;
    // 10 sold less 4 returned leaves 6, and 2 bonus less 1 leaves 1. The profit of 8.004 has a
    // third decimal to show that the panels cut it to two.
    SavedLine part = sold("B2", 10, 6.26, 4);
    part.bonus = 2;
    part.bonRet = 1;
    part.profit = 8.004;
    part.advTax = 0.4;
    part.disc = 5;
    part.stax = 1.25;
    part.batch = "K1";
    // The sold pieces are all returned but the bonus piece is not. Such a line must stay in view
    // with quantity 0, so a filter on qty alone would lose it.
    SavedLine bonusOnly = sold("C3", 2, 6.3, 2);
    bonusOnly.bonus = 1;
    bonusOnly.profit = 4.3;
    addLine(db, 1, 1, gone);
    addLine(db, 1, 2, part);
    addLine(db, 1, 3, bonusOnly);
    addHeader(db, 2, 9, QStringLiteral("Zain Traders"), kDay, 5);
    addLine(db, 2, 1, sold("D4", 1, 10));

    InvoiceView v(db);
    v.open();
    v.enterNumber("1");
    // The fully returned line is left out; the others show what is left.
    QCOMPARE(shownCodes(v), (QStringList{"B2", "C3"}));
    QCOMPARE(v.lines().at(0).nbr, 2);
    QCOMPARE(v.lines().at(0).qty, 6.0);
    QCOMPARE(v.lines().at(0).bonus, 1.0);
    QCOMPARE(v.lines().at(1).qty, 0.0);
    QCOMPARE(v.lines().at(1).bonus, 1.0);
    // The line that goes to printing keeps the saved discount and tax figures as they are; they
    // are not scaled down for the 4 returned pieces.
    const InvoiceLine shown = InvoiceView::invoiceLine(v.lines().at(0));
    QCOMPARE(shown.batch, QString("K1"));
    QCOMPARE(shown.disc, 5.0);
    QCOMPARE(shown.stax, 1.25);

    // Header with a Null name: a counter sale; the salesman "SID  Name".
    QCOMPARE(v.accNoText(), QString("9"));
    QCOMPARE(v.nameText(), QString("counter sale"));
    QCOMPARE(v.addressText(), QString("XXXXXXXXXXXXX"));
    QCOMPARE(v.dateText(), QString("14-12-2026"));
    QCOMPARE(v.timeText(), QString("10:15:00"));
    QCOMPARE(v.salesmanText(), QString("5  Ali"));

    // 12.56 in whole units; the profit keeps its two decimals (8.00 + 4.30).
    QCOMPARE(v.totalText(), QString("13.00"));
    // The nets 6.26 and 6.30 make 12.56, shown as 13.00. The advance tax of 0.4 is also shown in
    // whole units and so reads 0.00.
    QCOMPARE(v.advTaxText(), QString("0.00"));
    QCOMPARE(v.grandTotalText(), QString("13.00"));
    QCOMPARE(v.itemCountText(), QString("2"));
    QCOMPARE(v.profitPanel(), QString("Inv P : 12.30"));
    QCOMPARE(v.linePanel(), QString("This Item : 8.00"));

    // The next invoice starts its totals from nothing.
    QVERIFY(v.down());
    QCOMPARE(v.numberLabel(), QString("2"));
    QCOMPARE(v.totalText(), QString("10.00"));
    QCOMPARE(v.advTaxText(), QString("0.00"));
    QCOMPARE(v.grandTotalText(), QString("10.00"));
    QCOMPARE(v.profitPanel(), QString("Inv P : 0.00"));
    QCOMPARE(v.itemCountText(), QString("1"));
}

void TstInvoiceView::returnInvoiceShowsWhatItReturned()
{
    TestDb t;
    Database &db = t.db();
    addViewCustomer(db);
    addNumbers(db);
    // Removes the batch of one return line to test the Null case: the view gives two spaces for
    // it, not an empty text.
    db.exec("UPDATE Invoice SET Batch = NULL WHERE InvNo = -3");
    InvoiceView v(db);
    v.open();
    // The return box is not ticked here. Typing a negative number is enough to load a return
    // invoice and set returnShown().
    v.enterNumber("-3");
    QCOMPARE(shownCodes(v), QStringList{"R3"});
    QCOMPARE(v.lines().at(0).qty, 2.0);
    QCOMPARE(v.lines().at(0).bonus, 1.0);
    QCOMPARE(v.lines().at(0).batch, QString("  "));
    QCOMPARE(v.totalText(), QString("20.00"));
    QVERIFY(v.returnShown());
}

void TstInvoiceView::headerFallbacks()
{
    TestDb t;
    Database &db = t.db();
    addViewCustomer(db);
    addHeader(db, 1, 9, QStringLiteral("Zain Traders"), kDay, 77,
              QStringLiteral("Shop 4, Hussain Agahi Bazaar, Multan Cantt"));
    addLine(db, 1, 1, sold("A1", 1, 10));
    // The number exists only through its lines, so the view must open it and fill in a header of
    // its own: account 1 and "Counter Sale".
    addLine(db, 2, 1, sold("B2", 1, 10)); // lines without a header
    InvoiceView v(db);
    v.open();
    v.enterNumber("1");
    // The address is cut to its first 30 characters, which here ends with the space after the
    // comma.
    QCOMPARE(v.addressText(), QString("Shop 4, Hussain Agahi Bazaar, "));
    // A salesman number without its row: the number alone.
    QCOMPARE(v.salesmanCode(), QString("77"));
    QCOMPARE(v.salesmanName(), QString());

    // Invoice 1 must be loaded first: its address, date and salesman are what could be left behind
    // when the next number has no header to overwrite them.
    v.enterNumber("2");
    QCOMPARE(v.numberLabel(), QString("2"));
    QCOMPARE(v.accNoText(), QString("1"));
    QCOMPARE(v.nameText(), QString("Counter Sale"));
    // Nothing of invoice 1 stays on the labels a print reads.
    QCOMPARE(v.addressText(), QString());
    QCOMPARE(v.dateText(), QString());
    QCOMPARE(v.salesmanCode(), QString());
    QCOMPARE(v.printJob(true).date, QString());
}

void TstInvoiceView::elevenRowWindow()
{
    TestDb t;
    Database &db = t.db();
    addViewCustomer(db);
    addHeader(db, 1, 9, QStringLiteral("Zain Traders"), kDay);
    for (int i = 1; i <= 13; ++i) {
        SavedLine l = sold(QStringLiteral("I%1").arg(i), 1, 10);
        // The profit equals the line number, so the text of the line panel tells which line is
        // selected.
        l.profit = i;
        addLine(db, 1, i, l);
    }
    InvoiceView v(db);
    v.open();
    // 13 lines against 11 rows leave two lines below the window, enough to test scrolling by one
    // line twice.
    QCOMPARE(v.visibleCount(), 11);
    QCOMPARE(v.lineOnRow(10)->code, QString("I11"));
    QVERIFY(!v.lineOnRow(11));
    QVERIFY(!v.rowUp());
    for (int i = 0; i < 10; ++i)
        QVERIFY(v.rowDown());
    QCOMPARE(v.focusRow(), 10);
    QCOMPARE(v.top(), 0);
    // Down on the last visible row moves the window by one line.
    QVERIFY(v.rowDown());
    QCOMPARE(v.focusRow(), 10);
    QCOMPARE(v.row(), 11);
    QCOMPARE(v.lineOnRow(0)->code, QString("I2"));
    QCOMPARE(v.lineOnRow(10)->code, QString("I12"));
    QVERIFY(v.rowDown());
    QVERIFY(!v.rowDown()); // the last line
    QCOMPARE(v.lineOnRow(10)->code, QString("I13"));
    QCOMPARE(v.linePanel(), QString("This Item : 13.00"));
    // Ten steps up move only the focus, from row 10 to row 0. The window stays where it was, with
    // I3 on top.
    for (int i = 0; i < 10; ++i)
        QVERIFY(v.rowUp());
    QCOMPARE(v.focusRow(), 0);
    QCOMPARE(v.lineOnRow(0)->code, QString("I3"));
    // Up on the top visible row moves the window back by one line.
    QVERIFY(v.rowUp());
    QCOMPARE(v.focusRow(), 0);
    QCOMPARE(v.lineOnRow(0)->code, QString("I2"));
    QCOMPARE(v.linePanel(), QString("This Item : 2.00"));
}

void TstInvoiceView::printJobCarriesWhatTheViewShows()
{
    TestDb t;
    Database &db = t.db();
    addViewCustomer(db);
    addHeader(db, 10, 9, QStringLiteral("Zain Traders"), kDay, 5);
    // 10 sold less 4 returned leaves 6 at 20.08333, which makes the net of 120.5. The job must
    // carry the price unrounded, while its total is rounded to 121.00.
    SavedLine a = sold("A1", 10, 120.5, 4);
    a.bonus = 2;
    a.price = 20.08333;
    a.disc = 2.5;
    a.stax = 0.5;
    a.batch = "K1";
    a.advTax = 1.2;
    addLine(db, 10, 1, a);
    addLine(db, 10, 2, sold("B2", 3, 30, 3)); // fully returned
    addNumbers(db);

    InvoiceView v(db);
    v.open();
    v.enterNumber("10");
    const InvoiceViewPrintJob job = v.printJob(true);
    QCOMPARE(job.invNo, 10);
    QCOMPARE(job.accNo, QString("9"));
    QCOMPARE(job.name, QString("Zain Traders"));
    QCOMPARE(job.address, QString("Main Road"));
    QCOMPARE(job.date, QString("17-12-2026"));
    QCOMPARE(job.salesmanCode, QString("5"));
    QCOMPARE(job.salesmanName, QString("Ali"));
    QCOMPARE(job.total, QString("121.00")); // no advance tax
    QVERIFY(!job.returnInvoice);
    QVERIFY(job.singlePrint);
    QCOMPARE(job.lines.size(), 1);
    const InvoiceLine &l = job.lines.first();
    QCOMPARE(l.code, QString("A1"));
    QCOMPARE(l.qty, 6.0);
    QCOMPARE(l.bonus, 2.0);
    QCOMPARE(l.price, 20.08333);
    QCOMPARE(l.net, 120.5);
    QCOMPARE(l.disc, 2.5);
    QCOMPARE(l.stax, 0.5);
    QCOMPARE(l.retail, 21.08);
    QCOMPARE(l.batch, QString("K1"));

    v.enterNumber("-1");
    const InvoiceViewPrintJob ret = v.printJob(false);
    QCOMPARE(ret.invNo, -1);
    QVERIFY(ret.returnInvoice);
    QVERIFY(!ret.singlePrint);
    QCOMPARE(ret.lines.first().qty, 2.0);

    // Nothing shown: number 0 and no lines.
    v.enterNumber("40");
    // The view keeps a typed number even when nothing is found for it, so the job must not take
    // that number over; 0 marks a job without an invoice.
    QCOMPARE(v.printJob(true).invNo, 0);
    QVERIFY(v.printJob(true).lines.isEmpty());
}

void TstInvoiceView::printWithoutRoutineSaysSo()
{
    // Records the messages shown from here on, so their count and texts can be compared.
    ScriptedDialogs dialogs;
    InvoiceViewPrinting::print(InvoiceViewPrintJob{});
    QCOMPARE(dialogs.shown().size(), 1);
    QCOMPARE(dialogs.last().text, QString("Printing of invoices is not set up yet. Nothing was printed."));

    QList<qint64> printed;
    InvoiceViewPrinting::setRoutine([&](const InvoiceViewPrintJob &j) { printed << j.invNo; });
    InvoiceViewPrintJob job;
    job.invNo = 4;
    InvoiceViewPrinting::print(job);
    QCOMPARE(printed, QList<qint64>{4});
    // Still the one message from the first call: with a routine set, print() hands over the job
    // and says nothing.
    QCOMPARE(dialogs.shown().size(), 1);
}

void TstInvoiceView::continuousPrinting_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<bool>("ticked");
    QTest::addColumn<bool>("setUp");
    QTest::addColumn<QList<qint64>>("jobs");
    QTest::addColumn<QString>("message"); // the one message shown, or none
    QTest::addColumn<QString>("label");   // what the view shows afterwards

    const QString none;
    // 6 is inside the range but fully returned, so no job is made for it and the run goes on with
    // 7.
    QTest::newRow("5 to 8, 6 returned") << "5" << "8" << false << true << QList<qint64>{5, 7, 8} << none << "8";
    QTest::newRow("To above the highest") << "7" << "30" << false << true << QList<qint64>{7, 8} << none << "8";
    // Only 1 is printed, and the view is left empty. Typing a returned number would instead fall
    // back to a lower invoice.
    QTest::newRow("range ending on a returned number")
        << "1" << "2" << false << true << QList<qint64>{1} << none << "";
    QTest::newRow("To below From") << "8" << "5" << false << true << QList<qint64>{}
                                   << "Starting Inv# is larger than ending inv#" << "8";
    QTest::newRow("From above the highest") << "9" << "12" << false << true << QList<qint64>{}
                                            << "Inv # 9 does not exist" << "8";
    QTest::newRow("a box empty") << " " << "8" << false << true << QList<qint64>{} << none << "8";
    // Twenty digits do not fit in a 64-bit integer either, so the message has to repeat the text
    // as typed and not a converted number.
    QTest::newRow("From beyond any invoice number")
        << "99999999999999999999" << "8" << false << true << QList<qint64>{}
        << "Inv No 99999999999999999999 is too large. The largest invoice number is 2147483647." << "8";
    // One above the largest signed 32-bit value, the smallest number that must be refused.
    QTest::newRow("To beyond any invoice number")
        << "5" << "2147483648" << false << true << QList<qint64>{}
        << "Inv No 2147483648 is too large. The largest invoice number is 2147483647." << "8";
    QTest::newRow("return invoices ticked") << "1" << "8" << true << true << QList<qint64>{} << none << "8";
    // Three invoices in this range could be printed, yet the message may appear only once, so the
    // run must not report it per invoice.
    QTest::newRow("not set up: said once") << "5" << "8" << false << false << QList<qint64>{}
                                           << "Printing of invoices is not set up yet. Nothing was printed." << "8";
}

void TstInvoiceView::continuousPrinting()
{
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(bool, ticked);
    QFETCH(bool, setUp);
    QFETCH(QList<qint64>, jobs);
    QFETCH(QString, message);
    QFETCH(QString, label);

    TestDb t;
    addViewCustomer(t.db());
    addNumbers(t.db());
    ScriptedDialogs dialogs;
    QList<InvoiceViewPrintJob> printed;
    if (setUp)
        InvoiceViewPrinting::setRoutine([&](const InvoiceViewPrintJob &j) { printed << j; });
    InvoiceView v(t.db());
    v.open();
    if (ticked)
        v.setShowReturns(true);
    ContinuousPrinting::run(t.db(), v, from, to);

    QList<qint64> numbers;
    for (const InvoiceViewPrintJob &j : std::as_const(printed)) {
        numbers << j.invNo;
        // Jobs of a continuous run are marked as not single, in contrast to printJob(true).
        QVERIFY(!j.singlePrint);
        // Each job is the invoice as loaded into the view.
        QCOMPARE(j.lines.size(), 1);
        QCOMPARE(j.lines.first().code, "A" + QString::number(j.invNo));
    }
    QCOMPARE(numbers, jobs);
    if (message.isEmpty()) {
        QVERIFY(dialogs.shown().isEmpty());
    } else {
        QCOMPARE(dialogs.shown().size(), 1);
        QCOMPARE(dialogs.last().text, message);
        if (message.startsWith("Printing"))
            QCOMPARE(dialogs.last().title, QString("Print"));
        else
            QCOMPARE(dialogs.last().title, QString("Invalid"));
    }
    // The run loads invoices into the same view the user sees, so what it leaves there is part of
    // the result. Refused ranges must leave invoice 8 in place.
    QCOMPARE(v.numberLabel(), label);
}

void TstInvoiceView::readsGoToTheirIndex()
{
    TestDb t;
    addViewCustomer(t.db());
    addNumbers(t.db());
    namespace D = InvoiceViewData;
    // Each entry pairs a statement with values for its placeholders and the index search its plan
    // must contain. SQLite writes > and < in a plan for inclusive bounds as well, so the text says
    // nothing about whether the ends of a range are included.
    const struct { const char *sql; QVariantList binds; const char *index; } reads[] = {
        {D::kHeaderSql, {1}, "ux_InvPar_InvNo (InvNo=?)"},
        {D::kSaleLinesSql, {1}, "ix_Invoice_InvNo (InvNo=?)"},
        {D::kReturnLinesSql, {-1}, "ix_Invoice_InvNo (InvNo=?)"},
        {D::kOlderSaleSql, {5, 1}, "ix_Invoice_InvNo (InvNo>? AND InvNo<?)"},
        {D::kNewerSaleSql, {5, 8}, "ix_Invoice_InvNo (InvNo>? AND InvNo<?)"},
        {D::kBelowAnySql, {-1, -3}, "ix_Invoice_InvNo (InvNo>? AND InvNo<?)"},
        {D::kAboveAnySql, {-3, -1}, "ix_Invoice_InvNo (InvNo>? AND InvNo<?)"},
        {D::kPrintableSql, {5, 8}, "ix_Invoice_InvNo (InvNo>? AND InvNo<?)"},
    };
    for (const auto &r : reads) {
        QString plan;
        // Column 3 of EXPLAIN QUERY PLAN holds the readable description of a step. The steps are
        // joined so that a failure prints the whole plan.
        for (const Row &row : t.db().rows(QStringLiteral("EXPLAIN QUERY PLAN ") + QString::fromLatin1(r.sql), r.binds))
            plan += row.value(3).toString() + QLatin1Char('\n');
        QVERIFY2(plan.contains(QString::fromLatin1(r.index)), qPrintable(plan));
        // SQLite reports a temporary B-tree when it has to sort or group rows itself. Its absence
        // shows that the index already delivers them in the order asked for.
        QVERIFY2(!plan.contains(QLatin1String("TEMP B-TREE")), qPrintable(plan));
    }
}

// The test class is declared in this source file, so the moc output has to be included below it
// for its meta-object to be built.
CNORDA_TEST_GUILESS_MAIN(TstInvoiceView)
#include "tst_invoiceview.moc"
