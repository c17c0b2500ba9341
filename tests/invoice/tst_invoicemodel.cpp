/*
 * Checks the arithmetic and the cursor of an invoice held in memory; no database is opened.
 * Data-driven tests pass the quantities, prices and rates of one line to LineMath and compare the
 * results with figures worked by hand. The others commit lines to an InvoiceModel and read back
 * its totals, balances and scroll position. Each test builds its own model, so no state passes
 * from one to the next and the order in which they run does not matter.
 */
#include "invoice/InvoiceLine.h"
#include "invoice/InvoiceModel.h"

#include <QtTest>

using namespace cnorda;

class TstInvoiceModel : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test runs the slot ending in _data first, then the slot of the same name once per row.
    // The paired names must stay in step, and so must the column names and types in addColumn and
    // QFETCH.
    void lineFigures_data();
    void lineFigures();
    void advTaxRate_data();
    void advTaxRate();
    void totalsFollowCommitsAndChanges();
    void newBalance_data();
    void newBalance();
    void scrollingOverTwentyFiveLines();
    void eleventhCommitScrolls();
    void changeQuantity_data();
    void changeQuantity();

private:
    // Sets the results of a line directly and leaves quantity, price and rates at their defaults.
    // That is enough for sums and cursor moves, but not for changeQuantity, whose test builds its
    // own line.
    static InvoiceLine lineOf(double net, double adv, double profit)
    {
        InvoiceLine l;
        l.code = QStringLiteral("X");
        l.net = net;
        l.advTax = adv;
        l.profit = profit;
        return l;
    }
    // Relies on each commit moving the cursor to the entry row, so that the next one appends
    // instead of replacing. A fresh model ends with n lines and the cursor on row n.
    static void fill(InvoiceModel &m, int n)
    {
        for (int i = 0; i < n; ++i)
            m.commitAtCursor(lineOf(1, 0, 0));
    }
};

// Gross is q x (p + s), net is gross less d percent of q x p, advance tax is a percentage of
// gross, and profit is net - q x s - (q + b) x c. First row: 10 x 26.70 = 267, less 12.75 is
// 254.25, and 254.25 - 12 - 240 leaves 2.25.
void TstInvoiceModel::lineFigures_data()
{
    QTest::addColumn<double>("q");
    QTest::addColumn<double>("b");
    QTest::addColumn<double>("p");
    QTest::addColumn<double>("d");
    QTest::addColumn<double>("s");
    QTest::addColumn<double>("c");
    QTest::addColumn<double>("rate");
    QTest::addColumn<double>("net");
    QTest::addColumn<double>("gross");
    QTest::addColumn<double>("adv");
    QTest::addColumn<double>("profit");

    // The worked example: tax on the sold units only, cost on the free ones.
    QTest::newRow("discount, bonus, tax, 1 %") << 10.0 << 2.0 << 25.50 << 5.0 << 1.20 << 20.0 << 1.0
                                               << 254.25 << 267.0 << 2.67 << 2.25;
    // 0.5 % of 267 is 1.335, which rounds to 1.34. Net and profit match the row above because
    // advance tax enters neither.
    QTest::newRow("filer half percent") << 10.0 << 2.0 << 25.50 << 5.0 << 1.20 << 20.0 << 0.5
                                        << 254.25 << 267.0 << 1.34 << 2.25;
    QTest::newRow("no advance tax") << 10.0 << 2.0 << 25.50 << 5.0 << 1.20 << 20.0 << 0.0
                                    << 254.25 << 267.0 << 0.0 << 2.25;
    QTest::newRow("plain line") << 3.0 << 0.0 << 10.0 << 0.0 << 0.0 << 8.0 << 0.0 << 30.0 << 30.0 << 0.0 << 6.0;
    QTest::newRow("bonus carries cost only") << 5.0 << 1.0 << 10.0 << 0.0 << 0.0 << 8.0 << 0.0
                                             << 50.0 << 50.0 << 0.0 << 2.0;
    // Gross is 4 x 12.50 = 50, and profit is 50 - 10 tax - 6 x 5 cost = 10.
    QTest::newRow("tax not on bonus, not in profit") << 4.0 << 2.0 << 10.0 << 0.0 << 2.5 << 5.0 << 2.0
                                                     << 50.0 << 50.0 << 1.0 << 10.0;
    // The 1 % is taken on the gross of 200, not on the 40 left after the discount.
    QTest::newRow("advance tax before discount") << 2.0 << 0.0 << 100.0 << 80.0 << 0.0 << 10.0 << 1.0
                                                 << 40.0 << 200.0 << 2.0 << 20.0;
    QTest::newRow("loss line") << 1.0 << 0.0 << 10.0 << 10.0 << 0.0 << 9.5 << 0.0 << 9.0 << 10.0 << 0.0 << -0.5;
    // As a double, 2.675 lies slightly below the half, so rounding the raw binary value would give
    // 2.67.
    QTest::newRow("cents round half away") << 1.0 << 0.0 << 2.675 << 0.0 << 0.0 << 0.0 << 0.0
                                           << 2.68 << 2.68 << 0.0 << 2.68;
    QTest::newRow("tax cents round half away") << 1.0 << 0.0 << 133.5 << 0.0 << 0.0 << 0.0 << 1.0
                                               << 133.5 << 133.5 << 1.34 << 133.5;
}

void TstInvoiceModel::lineFigures()
{
    QFETCH(double, q);
    QFETCH(double, b);
    QFETCH(double, p);
    QFETCH(double, d);
    QFETCH(double, s);
    QFETCH(double, c);
    QFETCH(double, rate);
    // All seven arguments are doubles, so a swapped pair would still compile; the order must match
    // the columns.
    const LineFigures f = LineMath::figures(q, b, p, d, s, c, rate);
    QTEST(f.net, "net");
    QTEST(f.gross, "gross");
    QTEST(f.advTax, "adv");
    QTEST(f.profit, "profit");
}

void TstInvoiceModel::advTaxRate_data()
{
    QTest::addColumn<bool>("itemAdvt");
    QTest::addColumn<bool>("filer");
    QTest::addColumn<bool>("on");
    QTest::addColumn<bool>("editing");
    QTest::addColumn<bool>("loadedApplied");
    QTest::addColumn<double>("rate");

    QTest::newRow("filer") << true << true << true << false << false << 0.5;
    QTest::newRow("non-filer") << true << false << true << false << false << 1.0;
    QTest::newRow("item without flag") << false << false << true << false << false << 0.0;
    QTest::newRow("advance tax off") << true << false << false << false << false << 0.0;
    // The rate stored with the invoice wins over both the current 1.0 and the switch being off.
    QTest::newRow("edited invoice keeps its rate") << true << false << false << true << true << 2.0;
    QTest::newRow("edited invoice without advance tax") << true << false << true << true << false << 0.0;
}

void TstInvoiceModel::advTaxRate()
{
    QFETCH(bool, itemAdvt);
    QFETCH(bool, filer);
    QFETCH(bool, on);
    QFETCH(bool, editing);
    QFETCH(bool, loadedApplied);
    AdvTaxTerms t;
    t.advTaxOn = on;
    t.rateFiler = 0.5;
    t.rateNonFiler = 1.0;
    t.editing = editing;
    t.loadedApplied = loadedApplied;
    // Differs from both current rates, so the result shows which source was used.
    t.loadedRate = 2.0;
    QTEST(LineMath::advTaxRate(itemAdvt, filer, t), "rate");
}

void TstInvoiceModel::totalsFollowCommitsAndChanges()
{
    InvoiceModel m;
    QVERIFY(m.saved);
    m.commitAtCursor(lineOf(254.25, 2.67, 2.25));
    m.commitAtCursor(lineOf(30, 0, 6));
    QCOMPARE(m.count(), 2);
    QCOMPARE(m.total(), 284.25);
    QCOMPARE(m.advTax(), 2.67);
    QCOMPARE(m.grandTotal(), 286.92);
    QCOMPARE(m.profit(), 8.25);

    // Changing line 0 (cursor back on it) replaces it; totals are the sums.
    m.toFirstLine();
    m.commitAtCursor(lineOf(100, 1, -5));
    QCOMPARE(m.count(), 2);
    QCOMPARE(m.row(), 1);
    QCOMPARE(m.total(), 130.0);
    QCOMPARE(m.advTax(), 1.0);
    QCOMPARE(m.profit(), 1.0);

    m.setPrevBalance(2500);
    QCOMPARE(m.balanceWithInvoice(), 2631.0);
}

void TstInvoiceModel::newBalance_data()
{
    QTest::addColumn<QList<double>>("nets");
    QTest::addColumn<double>("prev");
    QTest::addColumn<double>("received");
    QTest::addColumn<double>("newBal");

    // Balances round to whole units with halves going to the even neighbour, unlike line figures,
    // whose halves go away from zero.
    QTest::newRow("half goes down to even") << QList<double>{1000.50} << 0.0 << 0.0 << 1000.0;
    QTest::newRow("half goes up to even") << QList<double>{1001.50} << 0.0 << 0.0 << 1002.0;
    // 333.17 + 668.33 is a hair below 1001.5 in binary.
    QTest::newRow("sum of cents is a half") << QList<double>{333.17, 668.33} << 0.0 << 0.0 << 1002.0;
    // 2500 + 900 - 400 = 3000.
    QTest::newRow("previous balance and receipt") << QList<double>{900.0} << 2500.0 << 400.0 << 3000.0;
    QTest::newRow("above a half") << QList<double>{10.51} << 0.0 << 0.0 << 11.0;
}

void TstInvoiceModel::newBalance()
{
    QFETCH(QList<double>, nets);
    QFETCH(double, prev);
    QFETCH(double, received);
    InvoiceModel m;
    for (double n : nets)
        m.commitAtCursor(lineOf(n, 0, 0));
    m.setPrevBalance(prev);
    m.setReceived(received);
    QTEST(m.newBalance(), "newBal");
}

void TstInvoiceModel::scrollingOverTwentyFiveLines()
{
    InvoiceModel m;
    fill(m, 25);
    // The cursor follows the commits to the entry row, at the last visible row.
    QCOMPARE(m.row(), 25);
    QCOMPARE(m.screenRow(), 10);
    QCOMPARE(m.top(), 15);
    QCOMPARE(m.down(), InvoiceModel::Move::None); // entry row: Down does nothing

    m.toFirstLine();
    QCOMPARE(m.top(), 0);
    QCOMPARE(m.screenRow(), 0);
    QCOMPARE(m.up(), InvoiceModel::Move::None); // row 0: Up does nothing

    // Screen rows run from 0 to 10, so ten steps fit before the window itself has to move.
    for (int i = 0; i < 10; ++i)
        QCOMPARE(m.down(), InvoiceModel::Move::Step);
    QCOMPARE(m.screenRow(), 10);
    QCOMPARE(m.down(), InvoiceModel::Move::Scroll); // scrolls by one, cursor stays
    QCOMPARE(m.screenRow(), 10);
    QCOMPARE(m.top(), 1);
    QCOMPARE(m.row(), 11);

    // Going up uses the visible rows first: top stays 1, so screen row 0 is array row 1 and one
    // more Up must scroll.
    for (int i = 0; i < 10; ++i)
        m.up();
    QCOMPARE(m.screenRow(), 0);
    QCOMPARE(m.row(), 1);
    QCOMPARE(m.up(), InvoiceModel::Move::Scroll);
    QCOMPARE(m.top(), 0);
    QCOMPARE(m.row(), 0);

    QCOMPARE(m.toEntryRow(), InvoiceModel::Move::Scroll);
    QCOMPARE(m.top(), 15);
    QCOMPARE(m.screenRow(), 10);
    QCOMPARE(m.row(), 25);
}

void TstInvoiceModel::eleventhCommitScrolls()
{
    InvoiceModel m;
    fill(m, 10);
    QCOMPARE(m.top(), 0);
    QCOMPARE(m.screenRow(), 10);
    // Ten lines still leave the entry row on screen row 10. The eleventh puts it on array row 11,
    // so top becomes 11 - 10 = 1.
    QCOMPARE(m.commitAtCursor(lineOf(1, 0, 0)), InvoiceModel::Move::Scroll);
    // Visible rows 0 to 9 show array rows 1 to 10; row 10 is the entry row.
    QCOMPARE(m.top(), 1);
    QCOMPARE(m.arrayRowAt(10), 11);
    QCOMPARE(m.row(), m.count());

    // With few lines the entry row is where the cursor goes.
    InvoiceModel few;
    fill(few, 3);
    QCOMPARE(few.toEntryRow(), InvoiceModel::Move::Step);
    QCOMPARE(few.screenRow(), 3);
    QCOMPARE(few.top(), 0);
}

void TstInvoiceModel::changeQuantity_data()
{
    QTest::addColumn<double>("oldQty");
    QTest::addColumn<double>("newQty");
    QTest::addColumn<double>("net");
    QTest::addColumn<double>("profit");
    QTest::addColumn<double>("adv");

    // Line: price 25.50, tax 1.20, 5 % off, advance tax 1 %.
    QTest::newRow("ten to five halves") << 10.0 << 5.0 << 127.13 << 1.13 << 1.34;
    // With no old quantity there is nothing to scale from: net becomes 5 x 25.50 and profit stays
    // as it was. Advance tax is 1 % of 5 x 26.70, or 1.335, rounded to 1.34.
    QTest::newRow("from nothing") << 0.0 << 5.0 << 127.5 << 2.25 << 1.34;
}

void TstInvoiceModel::changeQuantity()
{
    QFETCH(double, oldQty);
    QFETCH(double, newQty);
    InvoiceModel m;
    InvoiceLine l;
    l.code = QStringLiteral("A1");
    l.qty = oldQty;
    l.bonus = 2;
    l.price = 25.50;
    l.disc = 5;
    l.stax = 1.20;
    l.advRate = 1.0;
    const LineFigures f = LineMath::figures(oldQty, 2, 25.50, 5, 1.20, 20, 1.0);
    l.net = oldQty ? f.net : 0;
    // For quantity 0 the formula would charge the two bonus units and give -40; 2.25 is set so the
    // test can see profit left alone.
    l.profit = oldQty ? f.profit : 2.25;
    l.advTax = f.advTax;
    m.commitAtCursor(l);
    QVERIFY(m.changeQuantity(0, newQty));
    QCOMPARE(m.line(0).qty, newQty);
    QTEST(m.line(0).net, "net");
    QTEST(m.line(0).profit, "profit");
    QTEST(m.line(0).advTax, "adv");
    // Totals keep matching the lines.
    QCOMPARE(m.total(), m.line(0).net);
    QCOMPARE(m.advTax(), m.line(0).advTax);
    QVERIFY(!m.changeQuantity(1, 3)); // the entry row is not a line
}

CNORDA_TEST_APPLESS_MAIN(TstInvoiceModel)
#include "tst_invoicemodel.moc"
