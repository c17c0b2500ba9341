/*
 * Runs the report commands by name on a small set of hand-worked data and compares their columns,
 * row order, grouping and sums. Before each test a new database is opened and filled by
 * buildFixture; the test then reaches the commands through the one shared ReportEnvironment, and
 * cleanup closes them before the database goes. Flat reports are read from rows(), grouped ones
 * from data(), where each group pairs its parent values with a table of children. The tests share
 * the fixture's figures, so changing one inserted row can move the expected numbers of several
 * reports.
 */
#include "platform/Workstation.h"
#include "reports/ReportEnvironment.h"
#include "support/TestDb.h"

#include "platform/report/ReportFormat.h"

#include <QtTest>

using namespace cnorda;
using cnorda::test::TestDb;

namespace {

// A small business: two companies, two areas, three customers, three items,
// three sale invoices and one return invoice, a year summary, the group,
// recovery and label work tables.
void buildFixture(Database &db)
{
    db.exec("INSERT INTO Company (Sno, Name) VALUES (1, 'Alpha Co'), (2, 'Beta Co')");
    db.exec("INSERT INTO Terr (SNO, Area) VALUES (1, 'North'), (2, 'South')");
    // Lahore is spelled in two ways on purpose: custArea expects both customers in one group. The
    // balances 500, 0 and 120 are the figures from which prs works back to the earlier balance.
    db.exec("INSERT INTO Customer (AccNo, Name, Address, City, Terr, BALANCE) VALUES "
            "(10, 'Khan Traders', 'Mall Rd', 'Lahore', 1, 500), "
            "(11, 'Ali Store', 'Bazar', 'Multan', 1, 0), "
            "(12, 'Zed Mart', 'Canal', 'lahore', 2, 120)");
    // Stock, Bonus, Perpr and Stax feed the compStock totals, while STP, not Tradeprice, values
    // the net units in areaWise. Keep the two prices different, or that test could not tell which
    // one was used.
    db.exec("INSERT INTO Stock (Itemcode, ItemName, Cmp, Tradeprice, STP, Perpr, Stax, Stock, Bonus) VALUES "
            "('A1', 'Soap', 1, 12, 13, 10, 1, 5, 1), "
            "('A2', 'Brush', 1, 25, 26, 20, 0, 2, 0), "
            "('B1', 'Cream', 2, 40, 42, 30, 2, 1, 0)");
    // The dates sit on the edges that the reports must get right: one on the last day of March
    // with a time of day, one on the first of April. The negative number marks the return invoice,
    // dated between the two March sales.
    db.exec("INSERT INTO InvPar (InvNo, AccNo, Name, Address, City, Terr, Dat, Rec) VALUES "
            "(1, 10, 'Khan Traders', 'Mall Rd', 'Lahore', 1, '2024-03-05', 100), "
            "(2, 11, 'Ali Store', 'Bazar', 'Multan', 1, '2024-03-31 17:00:00', 0), "
            "(3, 12, 'Zed Mart', 'Canal', 'lahore', 2, '2024-04-01', 50), "
            "(-1, 10, 'Khan Traders', 'Mall Rd', 'Lahore', 1, '2024-03-20', 0)");
    // Net is stored, not worked out here, so each row must agree with itself: (Qty - Ret) x
    // TradePrice less Disc percent. For the first soap line that is 10 x 12 less 5 % = 114.
    const char *line = "INSERT INTO Invoice (InvNo, Nbr, Itemcode, ItemName, Qty, Bonus, TradePrice, Disc, Net, "
                       "Profit, Per, Cmp, Ret, BonRet, AdvTx) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)";
    // The same soap line twice on invoice 1: two claims, not one.
    db.exec(line, {1, 1, "A1", "Soap", 10, 1, 12, 5, 114, 14, 100, 1, 0, 0, 1});
    // The only line of company 2. It gives invoice 1 lines of two companies, which the Cmp report
    // splits into two groups.
    db.exec(line, {1, 2, "B1", "Cream", 2, 0, 40, 0, 80, 16, 60, 2, 0, 0, 0});
    db.exec(line, {1, 3, "A1", "Soap", 10, 1, 12, 5, 114, 14, 100, 1, 0, 0, 0});
    // Brushes sold and all returned.
    db.exec(line, {2, 1, "A2", "Brush", 4, 0, 25, 10, 0, 0, 0, 1, 4, 0, 0});
    // One of three soaps came back on the sale invoice itself, so the net covers two: 2 x 12 less
    // 8 % = 22.08. Returns thus exist in two forms, here in Ret of a sale and below as an invoice
    // of its own.
    db.exec(line, {2, 2, "A1", "Soap", 3, 0, 12, 8, 22.08, 4, 20, 1, 1, 0, 0});
    db.exec(line, {3, 1, "A1", "Soap", 5, 0, 12, 6, 56.4, 6, 50, 1, 0, 0, 0});
    // A return invoice stores its amounts positive, as the return screen saves them.
    db.exec(line, {-1, 1, "A1", "Soap", 0, 0, 12, 6, 22.56, 2, 0, 1, 2, 0, 0});

    // The months of 2024 go in as 2, then 1, so that yearRep proves the report sorts them rather
    // than passing on the order of insertion.
    db.exec("INSERT INTO YearRep (Yr, Mont, Sale, Csale, Profit, Cprofit, Exp, Assets, Liab) VALUES "
            "(2023, 12, 100, 50, 20, 5, 3, 1000, 400), "
            "(2024, 2, 200, 0, 30, 0, 10, 1100, 300), "
            "(2024, 1, 150, 10, 25, 1, 6, 900, 200)");
    // The balances are texts here, and '4/2' is one that is not a plain number; grpG checks how it
    // is read. The item names are in small letters because the reports are expected to return
    // capitals.
    db.exec("INSERT INTO GRP (Itemcode, itemName, Grop, OpBal, TP, RecS, SaleU, Ret, Nets, CBal, OpVal, RecVal, "
            "NSalVal, BalVal, PrRet, BonRet) VALUES "
            "('A1', 'soap', 'A', '10', 12, '5', '3', '1', '2', '12', 120, 60, 24, 144, 0, 0), "
            "('A2', 'brush', 'A', '4/2', 25, '1', '0', '0', '0', '5', 100, 25, 0, 125, 0, 0), "
            "('B1', 'cream', 'B', '1', 40, '0', '0', '0', '1', '1', 40, 0, 40, 40, 0, 0)");
    // In these rows Profit carries the number that recoverySlip groups by, matched to the area: 2,
    // 1, 2 and 9. No area 9 exists, which tests a group without a name.
    db.exec("INSERT INTO SaleSummary (SNO, InvNo, Name, Profit) VALUES "
            "(1, 5, 'X', 2), (2, 6, 'Y', 1), (3, 7, 'Z', 2), (4, 8, 'W', 9)");
    // The work table is shared between workstations and CompN tells their rows apart. Three rows
    // get this machine's tag, taken at run time, and the fourth a foreign one that compGr must not
    // see.
    const QString me = Workstation::tag();
    db.exec("INSERT INTO General1 (SNO, A1, A2, B1, B2, C1, C2, D1, D2, E2, F2, G2, CompN) VALUES "
            "(1, 'Alpha', '1', 'b1', 'b2', 'c1', 'c2', 'd1', 'd2', 'e2', 'f2', 'g2', ?), "
            "(2, 'Alpha', '1', 'x', 'y', '', '', '', '', '', '', '', ?), "
            "(3, 'Beta', '2', '', '', '', '', '', '', '', '', '', ?), "
            "(4, 'Gamma', '3', '', '', '', '', '', '', '', '', '', '[ ELSEWHERE ]')",
            {me, me, me});
}

QVariantList column(const ReportTable &t, const QString &name)
{
    // Values are looked up by column name, so a test does not depend on a column's position; where
    // the order matters, the test compares the columns list as well.
    QVariantList out;
    for (int r = 0; r < t.rows.size(); ++r)
        out << t.value(r, name);
    return out;
}

QList<double> numbers(const ReportTable &t, const QString &name)
{
    QList<double> out;
    for (const QVariant &v : column(t, name))
        out << v.toDouble();
    return out;
}

bool near(const QList<double> &a, const QList<double> &b)
{
    // The sizes are compared first, so a missing or extra row fails and the loop below never reads
    // past the end of the shorter list.
    if (a.size() != b.size())
        return false;
    // qFuzzyCompare measures the difference relative to the values and so fails to match a zero
    // with a tiny rounding remainder; adding 1 to both sides moves zeros away from that point. A
    // value of -1 becomes 0 instead and needs an exact match, which whole invoice numbers give.
    for (int i = 0; i < a.size(); ++i)
        if (!qFuzzyCompare(1.0 + a[i], 1.0 + b[i]))
            return false;
    return true;
}

// The expected list is variadic because the preprocessor splits a braced list at its commas;
// __VA_ARGS__ joins it again. It has to be a macro, since QFAIL returns from the function it is
// written in and must end the test itself. The trailing underscores keep its names clear of a
// caller's variables, such as the table a in grpG.
#define CHECK_NUMBERS(actual, ...)                                                             \
    do {                                                                                       \
        const QList<double> a_ = (actual);                                                     \
        const QList<double> e_ = __VA_ARGS__;                                                  \
        if (!near(a_, e_)) {                                                                   \
            QString m_;                                                                        \
            for (double n_ : a_)                                                               \
                m_ += QString::number(n_) + " ";                                               \
            QFAIL(qPrintable("got " + m_));                                                    \
        }                                                                                      \
    } while (false)

} // namespace

// Each private slot is a test that Qt Test finds and runs by itself, with init before and cleanup
// after it, so no test may count on rows left by another.
class TstReportEnvironment : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void seventeenCommands();
    void compStock();
    void yearRep();
    void custArea();
    void monthly();
    void grpG();
    void grpGP();
    void todyCust();
    void clmComp();
    void stockSale();
    void prs();
    void posting();
    void comCust();
    void invDetailsAndFilters();
    void areaWise();
    void cmp();
    void recoverySlip();
    void compGr();
    void failures();
    void followsTheSharedConnection();

private:
    // Empty between tests; init fills it and cleanup resets it.
    std::unique_ptr<TestDb> m_t;
    ReportEnvironment &env() { return ReportEnvironment::shared(); }
};

void TstReportEnvironment::init()
{
    // A new database for each test lets failures drop a table and clmComp add invoices without
    // touching the others. If it cannot be opened, QVERIFY2 fails init and the test body is not
    // run.
    m_t = std::make_unique<TestDb>();
    QVERIFY2(m_t->ok(), qPrintable(m_t->error()));
    buildFixture(m_t->db());
}

void TstReportEnvironment::cleanup()
{
    // The environment outlives the test database, so its open commands are closed first; the
    // reverse order would leave them open on a connection that is gone.
    env().closeAll();
    m_t.reset();
}

void TstReportEnvironment::seventeenCommands()
{
    QStringList names = env().names();
    // The environment's own order is not part of the check. Sorting without regard to case puts
    // GRPGP directly after GrpG, as the expected list has it.
    names.sort(Qt::CaseInsensitive);
    QCOMPARE(names, QStringList({"AreaWise", "ClmComp", "Cmp", "ComCust", "CompGr", "CompStock", "CustArea",
                                 "GrpG", "GRPGP", "InvDetails", "Monthly", "Posting", "PRS", "RecoverySlip",
                                 "StockSale", "TodyCust", "YearRep"}));
    int grouped = 0;
    for (const QString &n : names)
        grouped += env().command(n).isGrouped() ? 1 : 0;
    // The ten with a parent and a child level are AreaWise, Cmp, CompGr, CustArea, GrpG, GRPGP,
    // InvDetails, RecoverySlip, TodyCust and YearRep. The other seven are flat.
    QCOMPARE(grouped, 10);
    // A child member is found by its full dotted name too, although names() does not list it.
    QCOMPARE(env().command("YearRep.SubYear").childMember(), QString("YearRep.SubYear"));
}

void TstReportEnvironment::compStock()
{
    ReportCommand &c = env().run("CompStock", {1});
    QVERIFY(c.isOpen());
    QCOMPARE(column(c.rows(), "ItemName"), QVariantList({"Brush", "Soap"}));
    // The totals fit (Perpr + Stax) x (Stock + Bonus): brush 20 x 2 = 40, soap 11 x 6 = 66. The
    // free units in stock are valued like the bought ones.
    CHECK_NUMBERS(numbers(c.rows(), "Total"), {40, 66});
    // All columns of Stock come through, plus the computed Total, so a column added to the table
    // must show up in the report without a change here.
    QCOMPARE(c.rows().columns.size(), m_t->db().columns("Stock").size() + 1);
    // A company without items gives an open, empty result rather than an error. This run comes
    // last because c is a reference to a command, not a copy of its rows.
    QCOMPARE(env().run("CompStock", {7}).rows().rows.size(), 0);
}

void TstReportEnvironment::yearRep()
{
    ReportCommand &c = env().run("YearRep");
    const ReportData d = c.data();
    QVERIFY(d.grouped);
    QCOMPARE(d.groups.size(), 2);
    QCOMPARE(d.groups[0].parent, QVariantList({2023}));
    QCOMPARE(d.groups[1].parent, QVariantList({2024}));
    const ReportTable &y24 = d.groups[1].children;
    QCOMPARE(y24.columns, QStringList({"Yr", "Mont", "Sal", "Prof", "Exp", "NETP", "Assets", "Liab", "NetAss"}));
    CHECK_NUMBERS(numbers(y24, "Mont"), {1, 2});
    // Sale and Csale are added, 150 + 10 for January, and the profits likewise, 25 + 1.
    CHECK_NUMBERS(numbers(y24, "Sal"), {160, 200});
    CHECK_NUMBERS(numbers(y24, "Prof"), {26, 30});
    // Profit less Exp: 26 - 6 and 30 - 10 both make 20. For 2023 it is 25 - 3 = 22.
    CHECK_NUMBERS(numbers(y24, "NETP"), {20, 20});
    // Assets less Liab: 900 - 200 for January and 1100 - 300 for February.
    CHECK_NUMBERS(numbers(y24, "NetAss"), {700, 800});
    CHECK_NUMBERS(numbers(d.groups[0].children, "NETP"), {22});
}

void TstReportEnvironment::custArea()
{
    const ReportData d = env().run("CustArea").data();
    QCOMPARE(d.groups.size(), 3); // "", Lahore (either spelling), Multan
    QCOMPARE(d.groups[0].parent.value(0).toString(), QString());
    // The fixture inserts only accounts 10 to 12, so accounts 1 to 3, which have no city, must be
    // there without it. They form the first group because the empty text sorts first.
    CHECK_NUMBERS(numbers(d.groups[0].children, "AccNo"), {1, 2, 3});
    // Either spelling may head the merged group, hence the comparison in small letters.
    QCOMPARE(d.groups[1].parent.value(0).toString().toLower(), QString("lahore"));
    CHECK_NUMBERS(numbers(d.groups[1].children, "AccNo"), {10, 12});
    CHECK_NUMBERS(numbers(d.groups[2].children, "AccNo"), {11});
}

void TstReportEnvironment::monthly()
{
    // Month first, then year. The rows are copied into t, so the later run for April cannot change
    // them.
    const ReportTable t = env().run("Monthly", {3, 2024}).rows();
    QCOMPARE(t.columns, QStringList({"Date:", "Name", "Inv No", "Profit", "Total"}));
    // The rows follow the invoice number, not the date: the return of the 20th comes before the
    // sale of the 5th. Invoice 2 shows that a time of day on the last of the month still counts as
    // March.
    QCOMPARE(column(t, "Inv No"), QVariantList({-1, 1, 2}));
    QCOMPARE(column(t, "Date:"), QVariantList({"20-March-2024", "05-March-2024", "31-March-2024"}));
    // The return invoice counts taken back; the sums are figures to the cent.
    QCOMPARE(column(t, "Profit"), QVariantList({ReportFormat::figure(-2, 2), ReportFormat::figure(44, 2), ReportFormat::figure(4, 2)}));
    // Invoice 1 sums its three lines, 114 + 80 + 114 = 308, and its profit is 14 + 16 + 14 = 44.
    QCOMPARE(column(t, "Total"), QVariantList({ReportFormat::figure(-22.56, 2), ReportFormat::figure(308, 2), ReportFormat::figure(22.08, 2)}));
    QCOMPARE(env().run("Monthly", {4, 2024}).rows().rows.size(), 1);
}

void TstReportEnvironment::grpG()
{
    const ReportData d = env().run("GrpG").data();
    QCOMPARE(d.groups.size(), 2);
    QCOMPARE(d.groups[0].parent.value(0).toString(), QString("A"));
    const ReportTable &a = d.groups[0].children;
    QCOMPARE(a.columns, QStringList({"itemcode", "ItemName", "Grop", "TP", "OpVal", "opbal", "RecS", "RecVal",
                                     "saleU", "Ret", "Nets", "Netval", "CBal", "Clval", "PrRet", "Tot", "RetVal",
                                     "BonRet"}));
    QCOMPARE(column(a, "ItemName"), QVariantList({"BRUSH", "SOAP"}));
    CHECK_NUMBERS(numbers(a, "Netval"), {0, 24});
    CHECK_NUMBERS(numbers(a, "Clval"), {125, 144});
    // Opening balance plus receipts: 4 + 1 for the brush and 10 + 5 for the soap.
    CHECK_NUMBERS(numbers(a, "Tot"), {5, 15}); // "4/2" reads as 4
    // Returned units at TP: one soap at 12, no brushes.
    CHECK_NUMBERS(numbers(a, "RetVal"), {0, 12});
    QCOMPARE(d.groups[1].children.rows.size(), 1);
}

void TstReportEnvironment::grpGP()
{
    const ReportData d = env().run("GRPGP").data();
    QCOMPARE(d.groups.size(), 2);
    const ReportTable &a = d.groups[0].children;
    // Close to GrpG but not the same: the values of net sales and balance are called NSalval and
    // Balval here, and the columns from PrRet on are left out. A form bound to one set of names
    // would not find the other.
    QCOMPARE(a.columns, QStringList({"itemcode", "ItemName", "Grop", "TP", "OpVal", "opbal", "RecS", "RecVal",
                                     "saleU", "Ret", "Nets", "NSalval", "CBal", "Balval"}));
    CHECK_NUMBERS(numbers(a, "NSalval"), {0, 24});
    CHECK_NUMBERS(numbers(a, "Balval"), {125, 144});
}

void TstReportEnvironment::todyCust()
{
    // The argument is the area. Customer 12 belongs to area 2 and is absent, which leaves one
    // Lahore account. A group's parent is the pair of city and account number, so two customers of
    // one city stay apart.
    const ReportData d = env().run("TodyCust", {1}).data();
    QCOMPARE(d.groups.size(), 2);
    QCOMPARE(d.groups[0].parent, QVariantList({"Lahore", 10}));
    QCOMPARE(d.groups[1].parent, QVariantList({"Multan", 11}));
    CHECK_NUMBERS(numbers(d.groups[0].children, "InvNo"), {-1, 1});
    CHECK_NUMBERS(numbers(d.groups[0].children, "SM"), {-22.56, 308});
    CHECK_NUMBERS(numbers(d.groups[1].children, "SM"), {22.08});
    QCOMPARE(d.groups[1].children.value(0, "Name").toString(), QString("Ali Store"));
}

void TstReportEnvironment::clmComp()
{
    // The arguments are the lower discount, the two dates, the company and the upper discount. The
    // limits 4 and 9 let in the discounts 5, 6 and 8, but not the brush line at 10.
    const ReportTable t = env().run("ClmComp", {4, QDate(2024, 3, 1), QDate(2024, 3, 31), 1, 9}).rows();
    // One date column: a box reads its column by name without regard to
    // case, so a second one named "dat" is refused.
    QCOMPARE(t.columns, QStringList({"InvNo", "ItemCode", "ItemName", "Qty", "Disc", "Ext", "Expr1008", "City", "Dat",
                                     "Tot", "TP"}));
    CHECK_NUMBERS(numbers(t, "InvNo"), {1, 1, 2, -1});
    // Units kept, not units sold: 3 - 1 = 2 on invoice 2, and the two units of the return invoice
    // count as -2.
    CHECK_NUMBERS(numbers(t, "Qty"), {10, 10, 2, -2});
    // The discount above the lower limit, such as 8 - 4 = 4. It is the part being claimed.
    CHECK_NUMBERS(numbers(t, "Ext"), {1, 1, 4, 2});
    // TradePrice x Qty x Ext percent: 12 x 10 x 1 % = 1.2, 12 x 2 x 4 % = 0.96 and 12 x -2 x 2 % =
    // -0.48.
    CHECK_NUMBERS(numbers(t, "Tot"), {1.2, 1.2, 0.96, -0.48});
    QCOMPARE(column(t, "Expr1008"), QVariantList({"Khan Traders   Lahore", "Khan Traders   Lahore",
                                                  "Ali Store   Multan", "Khan Traders   Mall Rd"}));
    // Discounts outside the open range give no claim.
    QCOMPARE(env().run("ClmComp", {5, QDate(2024, 3, 1), QDate(2024, 3, 31), 1, 8}).rows().rows.size(), 1);
    // An invoice's lines come in their order on the invoice, not in the
    // order of their items' records.
    const Database &db = m_t->db();
    db.exec("INSERT INTO InvPar (InvNo, AccNo, Name, City, Terr, Dat) VALUES (9, 11, 'Ali Store', 'Multan', 1, "
            "'2024-03-06')");
    // Item A2 comes first on the invoice but second in Stock, so the two possible orders give
    // different results. Both discounts are 6 to pass the limits of 4 and 9.
    db.exec("INSERT INTO Invoice (InvNo, Nbr, Itemcode, ItemName, Qty, TradePrice, Disc, Net) VALUES "
            "(9, 1, 'A2', 'Brush', 2, 25, 6, 47), (9, 2, 'A1', 'Soap', 1, 12, 6, 11.28)");
    // Here the same day as start and end does find the invoice, unlike in StockSale, where the end
    // date is left out.
    const ReportTable lines = env().run("ClmComp", {4, QDate(2024, 3, 6), QDate(2024, 3, 6), 1, 9}).rows();
    QCOMPARE(column(lines, "ItemCode"), QVariantList({"A2", "A1"}));
}

void TstReportEnvironment::stockSale()
{
    const ReportTable t = env().run("StockSale", {1, QDate(2024, 3, 1), QDate(2024, 3, 31)}).rows();
    QCOMPARE(t.columns, QStringList({"ITEMNAME", "Itemcode", "Qs", "BS", "StkR", "NetSm", "Stock", "Bonus", "DiscT"}));
    QCOMPARE(column(t, "ITEMNAME"), QVariantList({"Soap"}));
    // Invoice 2 of the 31st falls outside, which leaves the two soap lines of invoice 1: 10 + 10
    // sold and 1 + 1 free.
    CHECK_NUMBERS(numbers(t, "Qs"), {20});
    CHECK_NUMBERS(numbers(t, "BS"), {2});
    CHECK_NUMBERS(numbers(t, "StkR"), {2});
    // 114 + 114 sold, 22.56 taken back by the return invoice.
    CHECK_NUMBERS(numbers(t, "NetSm"), {205.44});
    CHECK_NUMBERS(numbers(t, "Stock"), {5});
    // Matches the sum of Per over the two soap lines, 100 + 100; it is not worked out from Disc.
    CHECK_NUMBERS(numbers(t, "DiscT"), {200});
    // The second date is left out: the same day twice gives nothing.
    QCOMPARE(env().run("StockSale", {1, QDate(2024, 3, 5), QDate(2024, 3, 5)}).rows().rows.size(), 0);
    const ReportTable april = env().run("StockSale", {1, QDate(2024, 3, 1), QDate(2024, 4, 1)}).rows();
    QCOMPARE(column(april, "ITEMNAME"), QVariantList({"Brush", "Soap"}));
    // With the end moved to April 1, invoice 2 comes in but invoice 3, dated that day, does not.
    // The soap returns are then 2 from the return invoice and 1 from invoice 2.
    CHECK_NUMBERS(numbers(april, "StkR"), {4, 3});
}

void TstReportEnvironment::prs()
{
    const ReportTable t = env().run("PRS", {1, 3}).rows();
    QCOMPARE(t.columns, QStringList({"InvNo", "Net", "Terr", "AccNo", "Name", "PrevBal", "Rec", "bal", "Balance"}));
    // Every invoice of the range: invoice 2 went on credit, nothing received.
    CHECK_NUMBERS(numbers(t, "InvNo"), {1, 2, 3});
    CHECK_NUMBERS(numbers(t, "Net"), {308, 22.08, 56.4});
    CHECK_NUMBERS(numbers(t, "Terr"), {1, 1, 2});
    // The balance before the invoice is worked back from the current one: Balance - Net + Rec, so
    // 500 - 308 + 100 = 292. It turns negative when the customer owes nothing now, as for invoice
    // 2.
    CHECK_NUMBERS(numbers(t, "PrevBal"), {292, -22.08, 113.6});
    CHECK_NUMBERS(numbers(t, "Rec"), {100, 0, 50});
    // What the invoice left unpaid, Net - Rec: 308 - 100 = 208.
    CHECK_NUMBERS(numbers(t, "bal"), {208, 22.08, 6.4});
    CHECK_NUMBERS(numbers(t, "Balance"), {500, 0, 120});
}

void TstReportEnvironment::posting()
{
    // The first pair bounds the invoice numbers and the second the areas. Area 1 leaves out the
    // five soaps of invoice 3, so 10 + 10 + 3 = 23 are sold.
    const ReportTable t = env().run("Posting", {1, 3, 1, 1}).rows();
    QCOMPARE(t.columns, QStringList({"ItemCode", "ItemName", "QS", "BS", "QR", "BR", "NS", "BNS", "Gross", "Aver",
                                     "NetS"}));
    // The brushes were all returned: no line for them.
    QCOMPARE(column(t, "ItemName"), QVariantList({"Cream", "Soap"}));
    CHECK_NUMBERS(numbers(t, "QS"), {2, 23});
    CHECK_NUMBERS(numbers(t, "QR"), {0, 1});
    CHECK_NUMBERS(numbers(t, "NS"), {2, 22});
    CHECK_NUMBERS(numbers(t, "BNS"), {0, 2});
    // Soap: 250.08 + the discount on the units kept: 12 x 20 x 5 % + 12 x 2
    // x 8 % (the unit returned in the view had none).
    CHECK_NUMBERS(numbers(t, "Gross"), {80, 264});
    // Net amount over units kept: the soap's 114 + 114 + 22.08 = 250.08 is shared by 22 units.
    CHECK_NUMBERS(numbers(t, "Aver"), {40, 250.08 / 22});
    CHECK_NUMBERS(numbers(t, "NetS"), {80, 250.08});
    QCOMPARE(env().run("Posting", {1, 3, 2, 2}).rows().rows.size(), 1);
}

void TstReportEnvironment::comCust()
{
    // The arguments are the two dates, the customer and a range of companies; 1 to 2 takes in the
    // cream as well as the soap.
    const ReportTable t = env().run("ComCust", {QDate(2024, 3, 1), QDate(2024, 3, 31), 10, 1, 2}).rows();
    QCOMPARE(t.columns, QStringList({"ItemCode", "ItemName", "QS", "BS", "QR", "BR", "NS", "BNS", "Gross", "Disc",
                                     "NetS"}));
    QCOMPARE(column(t, "ItemName"), QVariantList({"Cream", "Soap"}));
    CHECK_NUMBERS(numbers(t, "QS"), {2, 20});
    CHECK_NUMBERS(numbers(t, "QR"), {0, 2});
    CHECK_NUMBERS(numbers(t, "NS"), {2, 18});
    // The return invoice's 22.56 taken back from 228 sold, and its
    // discount with it: 12 x 20 x 5 % - 12 x 2 x 6 % = 10.56.
    CHECK_NUMBERS(numbers(t, "Gross"), {80, 216});
    CHECK_NUMBERS(numbers(t, "Disc"), {0, 10.56});
    CHECK_NUMBERS(numbers(t, "NetS"), {80, 205.44});
    // Both ends of the dates count: invoice 2 of the 31st belongs to customer 11.
    const ReportTable one = env().run("ComCust", {QDate(2024, 3, 31), QDate(2024, 3, 31), 11, 1, 1}).rows();
    // Brushes that were all returned keep their line here, while Posting drops them.
    QCOMPARE(column(one, "ItemName"), QVariantList({"Brush", "Soap"}));
}

void TstReportEnvironment::invDetailsAndFilters()
{
    ReportCommand &c = env().run("InvDetails");
    QCOMPARE(column(c.rows(), "Invno"), QVariantList({-1, 1, 2, 3}));
    QCOMPARE(c.rows().columns, QStringList({"Invno", "AccNo", "Name", "Dat", "Address"}));
    ReportData d = c.data();
    QCOMPARE(d.groups[1].children.rows.size(), 3);
    // Net plus AdvTx: only the first line carries an advance of 1, so 114 + 1 = 115.
    CHECK_NUMBERS(numbers(d.groups[1].children, "GTTL"), {115, 80, 114});
    // The return invoice's line lists its amount taken back.
    CHECK_NUMBERS(numbers(d.groups[0].children, "Net"), {-22.56});
    CHECK_NUMBERS(numbers(d.groups[0].children, "GTTL"), {-22.56});
    CHECK_NUMBERS(numbers(d.groups[1].children, "Nbr"), {1, 2, 3});

    // A filter on the open rows narrows them in place.
    c.setFilter({{"Invno", RowCondition::Op::GreaterOrEqual, 1}, {"Invno", RowCondition::Op::LessOrEqual, 2}});
    // The command is already open, so data() must reflect the new filter without another run. The
    // two conditions apply together and leave invoices 1 and 2, with their children.
    d = c.data();
    QCOMPARE(d.groups.size(), 2);
    QCOMPARE(d.groups[0].parent.value(0).toInt(), 1);
    QCOMPARE(d.groups[0].children.rows.size(), 3);
    QCOMPARE(d.groups[1].children.rows.size(), 2);

    // Set before the run, the same filter restricts the queries themselves.
    c.close();
    // Closing drops the filter as well, so a filter meant for the next open has to be set after
    // close(), as is done below.
    QVERIFY(c.filter().isEmpty());
    c.setFilter({{"Invno", RowCondition::Op::Equal, 3}});
    // Opened directly instead of through run(), which shows that the filter set on the closed
    // command is taken along.
    c.open(Database::shared());
    d = c.data();
    QCOMPARE(d.groups.size(), 1);
    CHECK_NUMBERS(numbers(d.groups[0].children, "Net"), {56.4});
    // Requery keeps the filter.
    c.requery(Database::shared());
    QCOMPARE(c.data().groups.size(), 1);
}

void TstReportEnvironment::areaWise()
{
    // The end date counts in this report: invoice 3 of April 1 is what makes the South group.
    const ReportData d = env().run("AreaWise", {1, QDate(2024, 3, 1), QDate(2024, 4, 1)}).data();
    QCOMPARE(d.parentColumns, QStringList({"cmp", "Terr", "Area"}));
    QCOMPARE(d.groups.size(), 2);
    QCOMPARE(d.groups[0].parent, QVariantList({1, 1, "North"}));
    QCOMPARE(d.groups[1].parent, QVariantList({1, 2, "South"}));
    const ReportTable &north = d.groups[0].children;
    QCOMPARE(north.columns, QStringList({"itemcode", "Itemname", "Terr", "STP", "cmp", "GSal", "Ret", "Tot", "Net"}));
    QCOMPARE(column(north, "Itemname"), QVariantList({"Brush", "Soap"}));
    CHECK_NUMBERS(numbers(north, "GSal"), {4, 23});
    // Soap returns add both forms, 1 on invoice 2 and 2 on the return invoice, which leaves 23 - 3
    // = 20.
    CHECK_NUMBERS(numbers(north, "Ret"), {4, 3});
    CHECK_NUMBERS(numbers(north, "Tot"), {0, 20});
    // Net units at the item's sale price (13).
    CHECK_NUMBERS(numbers(north, "Net"), {0, 260});
    // Five soaps of invoice 3 at 13.
    CHECK_NUMBERS(numbers(d.groups[1].children, "Net"), {65});
}

void TstReportEnvironment::cmp()
{
    const ReportData d = env().run("Cmp", {1}).data();
    QCOMPARE(d.groups.size(), 2);
    QCOMPARE(d.groups[0].parent, QVariantList({1, "Alpha Co", 1}));
    QCOMPARE(d.groups[1].parent, QVariantList({2, "Beta Co", 1}));
    CHECK_NUMBERS(numbers(d.groups[0].children, "Nbr"), {1, 3});
    CHECK_NUMBERS(numbers(d.groups[0].children, "Gross"), {120, 120});
    // The discount as an amount: 5 % of 10 x 12 = 6.
    CHECK_NUMBERS(numbers(d.groups[0].children, "DisT"), {6, 6});
    CHECK_NUMBERS(numbers(d.groups[1].children, "Gross"), {80});
    QCOMPARE(env().run("Cmp", {99}).data().groups.size(), 0);
}

void TstReportEnvironment::recoverySlip()
{
    const ReportData d = env().run("RecoverySlip").data();
    QCOMPARE(d.groups.size(), 3);
    QCOMPARE(d.groups[0].parent, QVariantList({1, "NORTH"}));
    QCOMPARE(d.groups[1].parent, QVariantList({2, "SOUTH"}));
    // Number 9 matches no area, yet its row is kept in a group of its own instead of being lost in
    // the join.
    QCOMPARE(d.groups[2].parent.value(0).toInt(), 9);
    QCOMPARE(d.groups[1].children.columns, m_t->db().columns("SaleSummary"));
    CHECK_NUMBERS(numbers(d.groups[1].children, "SNO"), {1, 3});
    CHECK_NUMBERS(numbers(d.groups[2].children, "SNO"), {4});
}

void TstReportEnvironment::compGr()
{
    const ReportData d = env().run("CompGr").data();
    QCOMPARE(d.parentColumns, QStringList({"A1", "A2"}));
    QCOMPARE(d.groups.size(), 2); // the other workstation's rows are not ours
    QCOMPARE(d.groups[0].parent, QVariantList({"Alpha", "1"}));
    const ReportTable &alpha = d.groups[0].children;
    QCOMPARE(alpha.columns, QStringList({"A1", "B2", "D2", "F2", "C2", "E2", "G2", "B1", "C1", "D1"}));
    // Both rows with the pair Alpha and 1 fall into one group, and the row with mostly empty
    // fields is still listed.
    QCOMPARE(alpha.rows.size(), 2);
    QCOMPARE(alpha.rows[0], QVariantList({"Alpha", "b2", "d2", "f2", "c2", "e2", "g2", "b1", "c1", "d1"}));
    QCOMPARE(d.groups[1].children.rows.size(), 1);
}

void TstReportEnvironment::failures()
{
    QVERIFY_THROWS_EXCEPTION(DbError, env().command("Doctor"));
    // Monthly needs a month and a year; a missing value is refused instead of being taken as null.
    QVERIFY_THROWS_EXCEPTION(DbError, env().run("Monthly", {3}));
    // The column name of a condition becomes part of the query text, so a name that is not a plain
    // one is refused when the filter is set, before any query runs.
    QVERIFY_THROWS_EXCEPTION(DbError, env().command("InvDetails").setFilter({{"Invno; DROP", RowCondition::Op::Equal, 1}}));
    m_t->db().exec("DROP TABLE GRP");
    QVERIFY_THROWS_EXCEPTION(DbError, env().run("GrpG"));
    // A run that throws must leave its command closed, so that no caller reads rows of a failed
    // query.
    QVERIFY(!env().command("GrpG").isOpen());
}

void TstReportEnvironment::followsTheSharedConnection()
{
    ReportCommand &c = env().run("YearRep");
    QCOMPARE(c.data().groups.size(), 2);

    // The copy of a closed period: only 2023.
    const QString copyFile = m_t->home() + "/closed.db";
    QVERIFY(QFile::copy(m_t->file(), copyFile));
    Database copy;
    QVERIFY(copy.open(copyFile));
    // The year goes only from the copy, so the number of groups shows which database a run has
    // read: one for the copy, two for the original.
    copy.exec("DELETE FROM YearRep WHERE Yr = 2024");

    Database::setShared(&copy);
    // Replacing the shared pointer does not by itself close anything; this call makes the
    // environment drop what it opened on the old connection.
    env().connectionSwitched();
    QVERIFY(!c.isOpen());
    QCOMPARE(env().run("YearRep").data().groups.size(), 1);
    // The shared pointer must go back before copy leaves its scope, since it would otherwise point
    // at a destroyed object when the next test starts.
    Database::setShared(&m_t->db());
    env().connectionSwitched();
    QCOMPARE(env().rerun("YearRep").data().groups.size(), 2);
}

CNORDA_TEST_MAIN(TstReportEnvironment)
#include "tst_reportenvironment.moc"
