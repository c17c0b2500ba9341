/*
 * Checks what the ledger screens show for items, customers and suppliers: the search and its popup
 * list, the net stock of an item, the grids behind each tab and the printed reports. init() seeds
 * a new database before each test, and tests that need further invoices, cards or ledger entries
 * add them with SQL before asking LedgerFigures. Grids and report bands are flattened to text, so
 * one comparison covers values, formats and row order together. Most queries run over May 2024,
 * given by kFrom and kTo.
 */
#include "LedgerFixture.h"

#include "accounts/LedgerFigures.h"
#include "accounts/LedgerSearch.h"
#include "accounts/LedgerSearchList.h"

#include "core/Numbers.h"
#include "core/Recompute.h"
#include "platform/report/ReportRenderer.h"
#include "support/TestDb.h"

#include <QtTest>

using namespace cnorda;
using cnorda::test::TestDb;
using namespace ledgerfixture;

namespace {
// The period shared by the grid and report tests. The seed also has a sale dated the day after
// kTo, so a range that runs one day too far shows up in the totals.
const QDate kFrom(2024, 5, 1);
const QDate kTo(2024, 5, 31);
using Item = LedgerFigures::ItemTab;
using Cust = LedgerFigures::CustomerTab;
using Supp = LedgerFigures::SupplierTab;
} // namespace

// Each test, and each row of search_data(), runs between its own init() and cleanup(). That is why
// several tests can insert the same AccDet or InvPar numbers without meeting each other's rows.
class TstLedgerFigures : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup() { m_t.reset(); }

    void search_data();
    void search();
    void searchCaptions();
    void popupScrollsOverNineMatches();
    void netPositionMatchesTheRecount();
    void itemGrids();
    void customerSaleProfitAndTotal();
    void ledgerTabsOverTheirDates();
    void accountTextThatIsNoNumber();
    void itemSaleReport();
    void customerLedgerReportFromTheScreen();

private:
    // Usable only between init() and cleanup(); outside them m_t is null.
    Database &db() { return m_t->db(); }
    std::unique_ptr<TestDb> m_t;
};

void TstLedgerFigures::init()
{
    m_t = std::make_unique<TestDb>();
    // Returns on failure, so seed() does not run on a database that failed to open.
    QVERIFY2(m_t->ok(), qPrintable(m_t->error()));
    seed(db());
}

void TstLedgerFigures::search_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("found");
    // The kind is carried as an int, which needs no metatype for the enum, and search() casts it
    // back.
    const int items = int(LedgerKind::Items), customers = int(LedgerKind::Customers),
              suppliers = int(LedgerKind::Suppliers);
    // Lower case finds the code IT3. Expected texts are the four fields joined by a bar, and the
    // blanks belong to the fields: the name begins with one, and the last two fields end with one.
    QTest::newRow("item by its code") << items << "it3" << QStringList{"IT3| BRUFEN|30 |0 "};
    // SYP sorts before TAB, so IT2 precedes IT1; ordering by code would turn them round.
    QTest::newRow("items by name, ordered by name")
        << items << "panadol" << QStringList{"IT2| PANADOL SYP|40 |0 ", "IT1| PANADOL TAB|12.5 |0 "};
    // Taken as an SQL wildcard, the percent sign would list every item.
    QTest::newRow("a wildcard matches only itself") << items << "%" << QStringList{};
    // Typing the number finds customer 11 alone, although 10 shares its first name.
    QTest::newRow("customer by number") << customers << "11" << QStringList{"11| AHMED MEDICOS|Canal Road |0 "};
    QTest::newRow("customers by name")
        << customers << "ahmed" << QStringList{"11| AHMED MEDICOS|Canal Road |0 ", "10| AHMED TRADERS|Mall Road |0 "};
    QTest::newRow("supplier by name, third column a space")
        << suppliers << "karim" << QStringList{"5| KARIM SONS|  |2000 "};
    // A name that matches nothing no longer picks the "General" supplier 0.
    QTest::newRow("unmatched supplier name") << suppliers << "zz" << QStringList{};
    // Supplier 0 is a real account and must stay reachable by its number, so 0 cannot double as
    // the value for "not found".
    QTest::newRow("supplier 0 by its number") << suppliers << "0" << QStringList{"0| General|  |0 "};
    // As a wildcard the underscore would stand for the A and find KARIM SONS.
    QTest::newRow("underscore is no wildcard") << suppliers << "K_R" << QStringList{};
}

void TstLedgerFigures::search()
{
    QFETCH(int, kind);
    QFETCH(QString, text);
    QFETCH(QStringList, found);
    QStringList got;
    // The matches are collected in the order returned, so the comparison checks the sorting as
    // well.
    for (const LedgerMatch &m : LedgerSearch::find(db(), LedgerKind(kind), text))
        got << QStringList{m.code, m.name, m.third, m.fourth}.join(u'|');
    QCOMPARE(got, found);
}

void TstLedgerFigures::searchCaptions()
{
    // Compared whole because the caption lines up its columns with blanks: one blank more or less
    // would shift "To Pay".
    QCOMPARE(LedgerSearch::caption(LedgerKind::Suppliers),
             QStringLiteral("AccNo              Name") + QString(93, u' ') + QStringLiteral("To Pay"));
    QVERIFY(LedgerSearch::caption(LedgerKind::Items).startsWith(QStringLiteral(" Code         Item Name ")));
    QVERIFY(LedgerSearch::caption(LedgerKind::Customers).endsWith(QStringLiteral("Address                Balance")));
    // The statements' searches list the same way, with their own columns.
    const ReportTable c = LedgerSearch::customers(db(), QStringLiteral("ahmed"));
    QCOMPARE(c.columns, (QStringList{"AccNo", "Name", "Address", "City"}));
    QCOMPARE(c.rows.size(), 2);
    // value() gives an empty default when the row is missing, so a failed search shows as a failed
    // comparison instead of an index out of range.
    QCOMPARE(LedgerSearch::suppliers(db(), QStringLiteral("7")).rows.value(0).value(1).toString(),
             QStringLiteral("LAHORE LABS"));
    QVERIFY(LedgerSearch::suppliers(db(), QStringLiteral("nobody")).rows.isEmpty());
}

// Follows three numbers that must agree after each step: selected() is the index among all
// matches, top() the first match in the window and focusRow() the row within the window, so
// selected = top + focusRow.
void TstLedgerFigures::popupScrollsOverNineMatches()
{
    // Nine is one more than the eight rows shown, the smallest list that has to scroll.
    QList<LedgerMatch> nine;
    for (int i = 0; i < 9; ++i)
        nine << LedgerMatch{QString::number(i), {}, {}, {}};
    LedgerSearchList l;
    l.setMatches(nine);
    QCOMPARE(l.shownRows(), 8);
    // At the first match up() reports false and does not wrap round to the last.
    QVERIFY(!l.up());
    for (int i = 0; i < 7; ++i)
        QVERIFY(l.down());
    // Seven steps move the focus from row 0 to row 7 while the window stays at the top.
    QCOMPARE((QList<int>{l.selected(), l.focusRow(), l.top()}), (QList<int>{7, 7, 0}));
    QVERIFY(l.down());
    // The last row keeps the focus and the window scrolls by one.
    QCOMPARE((QList<int>{l.selected(), l.focusRow(), l.top()}), (QList<int>{8, 7, 1}));
    // At the last match down() reports false and the selection stays on it, as the code "8" below
    // confirms.
    QVERIFY(!l.down());
    QCOMPARE(l.current().code, QStringLiteral("8"));
    for (int i = 0; i < 7; ++i)
        QVERIFY(l.up());
    // From match 8, seven steps up lead to match 1. Only the focus moves, from row 7 to row 0, so
    // the window still begins at 1; the next step up has to scroll it.
    QCOMPARE((QList<int>{l.selected(), l.focusRow(), l.top()}), (QList<int>{1, 0, 1}));
    QVERIFY(l.up());
    QCOMPARE((QList<int>{l.selected(), l.focusRow(), l.top()}), (QList<int>{0, 0, 0}));
    // From one match to eight the panel grows by 2950 - 500 = 2450, which is 350 for each of the
    // seven added rows. Nine matches still show eight rows, so the height does not grow further.
    QCOMPARE(LedgerSearchList::panelHeightTwips(1), 500);
    QCOMPARE(LedgerSearchList::panelHeightTwips(8), 2950);
    QCOMPARE(LedgerSearchList::panelHeightTwips(9), 2815);
}

// Two independent routes must give the same stock: netPosition() adds up the movements, and
// Recompute::updItemStock() recounts them into the Stock table.
void TstLedgerFigures::netPositionMatchesTheRecount()
{
    const LedgerFigures f(db());
    const LedgerFigures::NetPosition n = f.netPosition(QStringLiteral("IT1"));
    QCOMPARE(n.opening, 12.0);
    QCOMPARE(n.purchase, 55.0);
    QCOMPARE(n.sale, 14.0);    // 8 + 1 on invoice 1, 5 on invoice 2; none on the return invoice
    QCOMPARE(n.returned, 6.0); // 2 + 1 in the view, 3 on the return invoice
    QCOMPARE(n.purchaseReturn, 5.0);
    // Purchases and customers' returns add to the stock, sales and returns to the supplier reduce
    // it: 12 + 55 - 14 + 6 - 5 = 54.
    QCOMPARE(n.net, n.opening + n.purchase - n.sale + n.returned - n.purchaseReturn);
    // The recount has to run before the Stock row is read, since it writes the values compared
    // next.
    QVERIFY(Recompute::updItemStock(db(), QStringLiteral("IT1")));
    QCOMPARE(Numbers::toDouble(db().scalar("SELECT Stock + Bonus FROM Stock WHERE Itemcode = 'IT1'")), n.net);
    // plain() drops the decimals of a whole number but keeps those of 12.5.
    QCOMPARE(LedgerFigures::plain(n.net), QStringLiteral("54"));
    QCOMPARE(LedgerFigures::plain(12.5), QStringLiteral("12.5"));
    // An item without movements, and no item at all.
    const LedgerFigures::NetPosition none = f.netPosition(QStringLiteral("NOPE"));
    // An unknown code gives zeros throughout rather than an error.
    QCOMPARE((QList<double>{none.opening, none.purchase, none.sale, none.returned, none.purchaseReturn, none.net}),
             (QList<double>{0, 0, 0, 0, 0, 0}));
}

void TstLedgerFigures::itemGrids()
{
    const LedgerFigures f(db());
    const ReportTable sale = f.itemGrid(Item::Sale, QStringLiteral("IT1"), kFrom, kTo);
    QCOMPARE(sale.columns, (QStringList{"S.NO", "Dated", "Inv No", "Name", "Profit", "Qty", "Bonus", "Total"}));
    // Total counts units here, not money: 8 sold + 1 bonus = 9.
    QCOMPARE(lines(sale), QStringList{"1|03-05-2024|1|AHMED TRADERS|80.00|8|1|9"});
    QCOMPARE(lines(f.itemGrid(Item::Purchase, QStringLiteral("IT1"), kFrom, kTo)),
             QStringList{"1|02-05-2024|1|KARIM SONS|50|5|55"});
    const ReportTable ret = f.itemGrid(Item::Return, QStringLiteral("IT1"), kFrom, kTo);
    QCOMPARE(ret.columns, (QStringList{"S.NO", "Dated", "Acc No", "Name", "Qty", "Bonus", "Total", "Amount"}));
    // The grid brings together a return on sale invoice 1 and one on the return invoice, and
    // numbers them in one run. Amount leaves the bonus out: 2 units give 200.00, although 3 came
    // back.
    QCOMPARE(lines(ret), (QStringList{"1|03-05-2024|10|AHMED TRADERS|2|1|3|200.00",
                                      "2|04-05-2024|10|AHMED TRADERS|3|0|3|300.00"}));
    // June's invoice falls outside the period; the return invoice has no sale.
    const LedgerFigures::ItemTotals onSale = f.itemTotals(Item::Sale, QStringLiteral("IT1"), kFrom, kTo);
    QCOMPARE(onSale.profit, QStringLiteral("Profit Total :    80.00"));
    // The total is money, unlike the grid's Total column: 8 units at 100 make 800.00, and the
    // bonus unit is free.
    QCOMPARE(onSale.total, QStringLiteral("Total :         800.00"));
    const LedgerFigures::ItemTotals onReturn = f.itemTotals(Item::Return, QStringLiteral("IT1"), kFrom, kTo);
    // The Return tab has no profit line, so its text is empty rather than a zero.
    QCOMPARE(onReturn.profit, QString());
    QCOMPARE(onReturn.total, QStringLiteral("Total :         800.00"));
    // The one day after the period holds the sale of 5 units at 100, which shows that this sale
    // exists and that only the dates kept it out above.
    QCOMPARE(f.itemTotals(Item::Sale, QStringLiteral("IT1"), kTo.addDays(1), kTo.addDays(1)).total,
             QStringLiteral("Total :         500.00"));
}

void TstLedgerFigures::customerSaleProfitAndTotal()
{
    // Line 1: 10 at 100 less 10 %, 2 free, cost 70, tax 5 a unit:
    //   profit 0.9 x 1000 - 70 x 12 = 60, total 900 + 50 = 950.
    // Line 3 is the same item again: 1 at 100, cost 70, tax 5: profit 30,
    //   total 105; the two lines make one row. Line 2, another item: 4 at
    //   50, cost 40: profit 40, total 200.
    db().exec("INSERT INTO InvPar (InvNo, AccNo, Name, Dat) VALUES (3, 11, 'AHMED MEDICOS', '2024-05-10 09:30:00')");
    db().exec("INSERT INTO Invoice (InvNo, Nbr, Itemcode, ItemName, Qty, Bonus, TradePrice, Disc, Per, Stax) VALUES "
              "(3, 1, 'IT1', 'PANADOL TAB', 10, 2, 100, 10, 70, 5), "
              "(3, 2, 'IT3', 'BRUFEN', 4, 0, 50, 0, 40, 0), "
              "(3, 3, 'IT1', 'PANADOL TAB', 1, 0, 100, 0, 70, 5)");
    const ReportTable t = LedgerFigures(db()).customerGrid(LedgerFigures::CustomerTab::Sale, QStringLiteral("11"), kFrom, kTo);
    // Total is money in this grid, whereas the item's sale grid uses the same heading for units.
    QCOMPARE(t.columns, (QStringList{"S.NO", "Dated", "Inv No", "ItemName", "Profit", "Total"}));
    QCOMPARE(lines(t), (QStringList{"1|10-05-2024|3|BRUFEN|40.00|200.00", "2|10-05-2024|3|PANADOL TAB|90.00|1055.00"}));
    // Only the customer's sale invoices of the period; the profit is the
    // formula's (800 - 90 x 9), not the line's stored 80.
    QCOMPARE(lines(LedgerFigures(db()).customerGrid(Cust::Sale, QStringLiteral("10"), kFrom, kTo)),
             (QStringList{"1|03-05-2024|1|PANADOL TAB|-10.00|800.00"}));
    // The period ends on 3 May, so the return invoice of 4 May is left out and only the return
    // noted on invoice 1 remains.
    QCOMPARE(lines(LedgerFigures(db()).customerGrid(Cust::Return, QStringLiteral("10"), kFrom, kFrom.addDays(2))),
             (QStringList{"1|03-05-2024|PANADOL TAB|2|1|3|200.00"}));
}

// The two ledger tabs treat the period differently, so each account gets one entry before May and
// one within it.
void TstLedgerFigures::ledgerTabsOverTheirDates()
{
    db().exec("INSERT INTO AccDet (NBR, AccNo, Dat, Detail, CurrAmt, Debit, Credit, Bal) VALUES "
              "(1, 10, '2024-03-01', 'Invoice No : 1', 800, 0, 800, 800), "
              "(2, 10, '2024-05-06', 'General Transaction', 0, 300, 0, 500)");
    // The May entry is stored with SNO 2 but is expected as S.NO 1: the grid counts the rows it
    // shows, and the March entry is not among them.
    db().exec("INSERT INTO PartyDet (SNO, AccNo, Dat, Detail, CurrAmt, Debit, Credit, Bal) VALUES "
              "(1, 5, '2024-03-01', 'Card No : 1', 2500, 0, 0, 2500), "
              "(2, 5, '2024-05-07', 'General Transaction', 0, 0, 500, 2000)");
    const LedgerFigures f(db());
    const ReportTable c = f.customerGrid(Cust::AccountLedger, QStringLiteral("10"), kFrom, kTo);
    // Credit stands before Debit here, the reverse of the insert above, so 800 appears as credit
    // in the first row and 300 as debit in the second.
    QCOMPARE(c.columns, (QStringList{"S.NO", "Date:", "Detail", "CurrAmt", "Credit", "Debit", "Balance"}));
    // Every date on the customer's ledger ...
    QCOMPARE(lines(c), (QStringList{"1|01 - March - 2024|Invoice No : 1|800|800|0|800",
                                    "2|06 - May - 2024|General Transaction|0|0|300|500"}));
    // ... the period only on the supplier's.
    QCOMPARE(lines(f.supplierGrid(Supp::Ledger, QStringLiteral("5"), kFrom, kTo)),
             (QStringList{"1|07 - May - 2024|General Transaction|0|500|0|2000"}));
    const ReportTable cards = f.supplierGrid(Supp::Purchase, QStringLiteral("5"), kFrom, kTo);
    QCOMPARE(cards.columns, (QStringList{"S.NO", "Dated", "Card No", "Code", "Name", "Stock", "Bonus", "Amount"}));
    // Each item on a card has its own row. Amount charges the stock and not the bonus: 2500.00 for
    // 50 units is 50 each, and the return of 4 units below comes to 200.00 at the same price.
    QCOMPARE(lines(cards), (QStringList{"1|02-05-2024|1|IT1|PANADOL TAB|50|5|2500.00",
                                        "2|02-05-2024|1|IT2|PANADOL SYP|10|0|400.00"}));
    QCOMPARE(lines(f.supplierGrid(Supp::Return, QStringLiteral("5"), kFrom, kTo)),
             (QStringList{"1|05-05-2024|1|IT1|PANADOL TAB|4|1|200.00"}));
    // Another supplier's cards are not listed.
    QVERIFY(f.supplierGrid(Supp::Purchase, QStringLiteral("6"), kFrom, kTo).rows.isEmpty());
}

void TstLedgerFigures::accountTextThatIsNoNumber()
{
    // Supplier 0 has a card; a name in the code box is no account at all.
    db().exec("INSERT INTO PurchM (CRD, Dat, SID) VALUES (2, '2024-05-09', 0)");
    // Gives supplier 0 something to list. Without this card, a name wrongly read as account 0
    // would also give an empty grid and go unnoticed.
    db().exec("INSERT INTO StCard (CRD, Sno, Itemcode, Stock, Bonus, Total) VALUES (2, 1, 'IT3', 1, 0, 30)");
    const LedgerFigures f(db());
    QCOMPARE(f.supplierGrid(Supp::Purchase, QStringLiteral("0"), kFrom, kTo).rows.size(), 1);
    // Converting "KARIM" with toInt() would yield 0 and list the card of supplier 0.
    const ReportTable none = f.supplierGrid(Supp::Purchase, QStringLiteral("KARIM"), kFrom, kTo);
    QVERIFY(none.rows.isEmpty());
    // An empty grid keeps its eight columns, so the headings stay in place.
    QCOMPARE(none.columns.size(), 8);
    QVERIFY(f.customerGrid(Cust::Sale, QString(), kFrom, kTo).rows.isEmpty());
    // Blanks around the number are ignored, but the whole text has to be a number: "12abc" gives
    // -1 and not 12.
    QCOMPARE(LedgerFigures::accountOf(QStringLiteral(" 12 ")), 12);
    QCOMPARE(LedgerFigures::accountOf(QStringLiteral("12abc")), -1);
}

void TstLedgerFigures::itemSaleReport()
{
    // Adds a second sale in May, to another customer, so the report has two rows to add up.
    db().exec("INSERT INTO InvPar (InvNo, AccNo, Name, SID, Dat) VALUES (4, 11, 'AHMED MEDICOS', 9, '2024-05-20')");
    db().exec("INSERT INTO Invoice (InvNo, Nbr, Itemcode, Qty, Bonus) VALUES (4, 1, 'IT1', 3, 0)");
    const CoreReports::Prepared p =
        LedgerFigures(db()).itemSaleReport(QStringLiteral("IT1"), QStringLiteral("PANADOL TAB"), kFrom, kTo);
    // The date passed to the renderer is the one printed as the reporting date, so the result does
    // not depend on the day the test runs.
    const RenderedReport r = ReportRenderer::render(p.layout, p.data, QDate(2024, 6, 2));
    QCOMPARE(r.name, QStringLiteral("rptSrchSummary"));
    QCOMPARE(r.textOf("Label1"), QStringLiteral("Item : IT1 - PANADOL TAB   ( From : 01-05-2024  To : 31-05-2024"));
    QCOMPARE(r.textOf("Label9"), QStringLiteral("SALES SUMMARY"));
    QCOMPARE(r.textOf("Lbcomp"), QStringLiteral("CITY TRADERS"));
    QCOMPARE(r.textOf("lblDate"), QStringLiteral("Reporting Date :    02 June 2024"));
    // A salesman code with no salesman leaves the name empty.
    QCOMPARE(band(r, BandKind::Detail),
             (QStringList{"Text1 03-05-2024", "Text2 1", "Text3 10", "Text4 AHMED TRADERS", "Text5 8", "Text6 1",
                          "Text7 9", "Text8 ALI", "Text1 20-05-2024", "Text2 4", "Text3 11", "Text4 AHMED MEDICOS",
                          "Text5 3", "Text6 0", "Text7 3", "Text8 "}));
    // The sums run over both invoices: 8 + 3 = 11 sold, 1 + 0 = 1 bonus, 9 + 3 = 12 in all.
    QCOMPARE(band(r, BandKind::ReportFooter),
             (QStringList{"Label11 T O T A L : ", "SumQty 11", "SumBonus 1", "SumTotal 12"}));
    QCOMPARE(band(r, BandKind::PageFooter), QStringList{"Label10 Page # 1 / 1"});
}

void TstLedgerFigures::customerLedgerReportFromTheScreen()
{
    db().exec("INSERT INTO AccDet (NBR, AccNo, Dat, Detail, CurrAmt, Debit, Credit, Bal) VALUES "
              "(1, 10, '2024-03-01', 'Invoice No : 1', 800, 0, 800, 800)");
    // Brings the customer's balance to the 800 on which the ledger entry ends, so the two agree
    // when the report is made.
    db().exec("UPDATE Customer SET BALANCE = 800 WHERE AccNo = 10");
    Options o;
    // The printer kind chooses the layout: thermal with style 1 gives AccDetTh, laser gives
    // AccDetail.
    o.printerKind = Options::PrinterKind::Thermal;
    o.thermalStyle = 1;
    const LedgerFigures f(db());
    CoreReports::Prepared p = f.customerLedgerReport(QStringLiteral("10"), QStringLiteral(" AHMED TRADERS"), o);
    QCOMPARE(p.layout.name, QStringLiteral("AccDetTh"));
    RenderedReport r = ReportRenderer::render(p.layout, p.data, QDate(2024, 6, 2));
    // Two blanks follow the colon because the name is passed with a leading blank, the form in
    // which the search returns it, and is printed untrimmed.
    QCOMPARE(r.textOf("Label11"), QStringLiteral("Name:  AHMED TRADERS"));
    QCOMPARE(r.textOf("Label12"), QStringLiteral("800.00"));
    QCOMPARE(p.data.rows.rows.size(), 1);
    // The same LedgerFigures object serves both calls. The options are passed in each time, so a
    // changed printer takes effect on the next report.
    o.printerKind = Options::PrinterKind::Laser;
    p = f.customerLedgerReport(QStringLiteral("10"), QStringLiteral("AHMED"), o);
    QCOMPARE(p.layout.name, QStringLiteral("AccDetail"));
}

// The moc output is included below because the Q_OBJECT class is declared in this source file and
// not in a header.
CNORDA_TEST_MAIN(TstLedgerFigures)
#include "tst_ledgerfigures.moc"
