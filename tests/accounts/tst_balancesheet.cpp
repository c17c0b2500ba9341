/*
 * Checks the balance sheet's rows, totals and net against rows the test works out with its own SQL
 * over the same tables. sheetFixture loads the data, expectedAssets and expectedLiabilities build
 * the wanted rows, compareRows matches them and runningEven repeats the rounding of the totals.
 * The tests then follow the same figures into the screen's labels and tables, into the printed
 * report and into SQLite's query plans. A BalanceSheetScreen already shows its figures once it is
 * built, so the data has to be loaded before the screen is created.
 */
#include "accounts/BalanceSheet.h"
#include "accounts/BalanceSheetControls.h"
#include "accounts/BalanceSheetScreen.h"

#include "core/Database.h"
#include "platform/report/ReportRenderer.h"
#include "support/TestDb.h"

#include <QLabel>
#include <QTableView>
#include <QtTest>
#include <cmath>

using namespace cnorda;
using cnorda::test::TestDb;

namespace {

// Every threshold: counter-sale accounts, balances of exactly 1 and -1, a
// half to round, a supplier paid in advance, an overdrawn bank whose last
// row is not its first, a bank without rows, negative stock, and a customer
// and a supplier with the same code, name and amount on the liabilities.
void sheetFixture(Database &db)
{
    db.exec("INSERT INTO Bank (Sno, Name, AccNo) VALUES (1, 'HBL', 'a'), (2, 'MCB', 'b'), (3, 'UBL', 'c')");
    // Entries 1 and 5 belong to bank 1, entries 2 and 3 to bank 2, so the last balance has to be
    // picked per bank by the highest Nbr: -120.5 and 1000.5. Bank 3 has no entry and gives no row.
    db.exec("INSERT INTO BStat (Nbr, BSNo, Dat, w_D, Detail, Amount, Bal) VALUES "
            "(1, 1, '2024-03-01', 'Deposite', 'x', 500, 500), (2, 2, '2024-03-01', 'Deposite', 'x', 1000, 1000), "
            "(3, 2, '2024-03-02', 'Deposite', 'x', 0.5, 1000.5), (5, 1, '2024-03-03', 'Withdrawal', 'x', 620.5, -120.5)");
    // The value is Perpr times Stock with Bonus left out: 102.5 - 20 + 3.3 = 85.8, which rounds to
    // 86.
    db.exec("INSERT INTO Stock (Itemcode, ItemName, Perpr, Stock, Bonus) VALUES "
            "('A', 'Soap', 10.25, 10, 5), ('B', 'Cream', 5, -4, 0), ('C', 'Gel', 3.3, 1, 100)");
    // The counter-sale accounts 1 to 3 come with the database.
    db.exec("UPDATE Customer SET BALANCE = CASE AccNo WHEN 1 THEN 500 WHEN 2 THEN -300 ELSE 0 END WHERE AccNo <= 3");
    // The limits are strict, so 1 and -1 give no row while 1.5 and 2.5 do. These two become 2 and
    // 3; rounding halves to even would make both of them 2.
    db.exec("INSERT INTO Customer (AccNo, Name, BALANCE) VALUES (4, 'One', 1), (5, 'Minus One', -1), (6, 'Half', 1.5), (7, 'Two Half', 2.5), (8, 'Owed', -1200.4), "
            "(10, 'Twin', -75)");
    db.exec("INSERT INTO Topay (AccNo, Name, Address, AMT) VALUES (20, 'Advance', '', -40), (21, 'Small', '', 1), "
            "(22, 'Small Minus', '', -1), (23, 'Mill', '', 300.25), (10, 'Twin', '', 75)");
}

// The rows the test expects, from its own statements over the tables
// (ROUND takes halves away from zero).
ReportTable expectedAssets(Database &db)
{
    ReportTable t;
    for (const Row &bank : db.rows("SELECT Sno, Name FROM Bank ORDER BY Sno")) {
        // An overdrawn bank stays among the assets with its minus sign, and bank balances are not
        // rounded, unlike the stock and the customers.
        const Rows last = db.rows("SELECT Bal FROM BStat WHERE BSNo = ? ORDER BY Nbr DESC LIMIT 1", {bank.at(0)});
        if (!last.isEmpty())
            t.rows << QVariantList{bank.at(0), "Bank Balance  (" + bank.at(1).toString() + ") ", last.first().at(0)};
    }
    // Stock is one row with code 0. It is added without a condition because the fixture has stock;
    // emptySheet expects no asset row at all.
    t.rows << QVariantList{0, "Stock In Hand", db.scalar("SELECT ROUND(SUM(Perpr * Stock)) FROM Stock")};
    for (const Row &c : db.rows("SELECT AccNo, Name, ROUND(BALANCE) FROM Customer "
                                "WHERE AccNo >= 4 AND BALANCE > 1 ORDER BY AccNo"))
        t.rows << QVariantList{c.at(0), "Amount Receivable from : " + c.at(1).toString(), c.at(2)};
    // Supplier amounts run opposite to customer balances: a negative AMT is money due back, so the
    // advance of -40 is listed as 40.
    for (const Row &s : db.rows("SELECT AccNo, Name, -AMT FROM Topay WHERE AMT < -1 ORDER BY AccNo"))
        t.rows << QVariantList{s.at(0), "Amount Receivable from  :   " + s.at(1).toString(), s.at(2)};
    return t;
}

ReportTable expectedLiabilities(Database &db)
{
    ReportTable t;
    // Customers come first, then suppliers, each group by its own code. The two Twin rows (code
    // 10, amount 75) therefore stand next to each other and both must stay; merging equal rows
    // would lose 75 from the total.
    for (const Row &c : db.rows("SELECT AccNo, Name, ROUND(-BALANCE) FROM Customer "
                                "WHERE AccNo >= 4 AND BALANCE < -1 ORDER BY AccNo"))
        t.rows << QVariantList{c.at(0), "Amount Payable to : " + c.at(1).toString(), c.at(2)};
    for (const Row &s : db.rows("SELECT AccNo, Name, AMT FROM Topay WHERE AMT > 1 ORDER BY AccNo"))
        t.rows << QVariantList{s.at(0), "Amount Payable to : " + s.at(1).toString(), s.at(2)};
    return t;
}

// Rounds after each addition, not once at the end, with halves going to the even number in the
// default rounding mode. An empty table gives 0.
double runningEven(const ReportTable &t)
{
    double sum = 0;
    for (const QVariantList &r : t.rows)
        sum = std::nearbyint(sum + r.at(2).toDouble());
    return sum;
}

void compareRows(const ReportTable &got, const ReportTable &want)
{
    QCOMPARE(got.columns, QStringList({"Code", "Details", "NTotal"}));
    // The sizes are compared before the loop because a failed QCOMPARE returns from this helper,
    // which keeps index i within both tables. The calling test still runs on after the failure is
    // recorded.
    QCOMPARE(got.rows.size(), want.rows.size());
    for (int i = 0; i < want.rows.size(); ++i) {
        // Cells are converted first, since a literal 0 and a value read from the database may be
        // held as different QVariant types.
        QCOMPARE(got.rows.at(i).at(0).toLongLong(), want.rows.at(i).at(0).toLongLong());
        QCOMPARE(got.rows.at(i).at(1).toString(), want.rows.at(i).at(1).toString());
        QCOMPARE(got.rows.at(i).at(2).toDouble(), want.rows.at(i).at(2).toDouble());
    }
}

} // namespace

class TstBalanceSheet : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void rowsTotalsAndNet();
    void printNegatesLiabilitiesAndKeepsTheNetShown();
    void emptySheet();
    void readsNoLedgerAndUsesTheBankIndex();

private:
    Database &db() { return m_t->db(); }
    // Lives from init to cleanup, so a reference taken from db() must not be kept beyond one test.
    std::unique_ptr<TestDb> m_t;
};

void TstBalanceSheet::init()
{
    m_t = std::make_unique<TestDb>();
    // When this check fails, Qt Test skips the test function, so no test runs on a database that
    // did not open.
    QVERIFY2(m_t->ok(), qPrintable(m_t->error()));
}

void TstBalanceSheet::cleanup()
{
    m_t.reset();
}

void TstBalanceSheet::rowsTotalsAndNet()
{
    sheetFixture(db());
    const BalanceSheet::Sheet s = BalanceSheet(db()).fill();
    const ReportTable assets = expectedAssets(db()), liabilities = expectedLiabilities(db());
    compareRows(s.assets.rows, assets);
    compareRows(s.liabilities.rows, liabilities);
    QCOMPARE(s.assets.total, runningEven(assets));
    QCOMPARE(s.liabilities.total, runningEven(liabilities));
    QCOMPARE(s.net, s.assets.total - s.liabilities.total);

    // The same figures worked by hand: -120.5 -> -120, +1000.5 -> 880,
    // +86 (stock 85.8) -> 966, +2 (1.5) -> 968, +3 (2.5) -> 971, +40 -> 1011;
    // 1200 + 75 + 75 + 300.25 -> 1650.
    QCOMPARE(s.assets.rows.rows.size(), 6);
    QCOMPARE(s.assets.total, 1011.0);
    QCOMPARE(s.liabilities.rows.rows.size(), 4);
    QCOMPARE(s.liabilities.total, 1650.0);

    BalanceSheetScreen screen(db());
    QCOMPARE(screen.findChild<QLabel *>(BalanceSheetControls::assetsTotal)->text(), QString("Assets : 1011"));
    QCOMPARE(screen.findChild<QLabel *>(BalanceSheetControls::liabilitiesTotal)->text(), QString("Liab : 1650"));
    QCOMPARE(screen.findChild<QLabel *>(BalanceSheetControls::net)->text(), QString("Net : -639"));
    QCOMPARE(screen.findChild<QTableView *>(BalanceSheetControls::assets)->model()->rowCount(), 6);
}

void TstBalanceSheet::printNegatesLiabilitiesAndKeepsTheNetShown()
{
    sheetFixture(db());
    BalanceSheetScreen screen(db());
    QCOMPARE(screen.netShown(), -639.0);
    // Changed after the last refresh: printed, while the net label keeps
    // the screen's figure.
    db().exec("UPDATE Topay SET AMT = 1000 WHERE AccNo = 23");
    // print reads the tables again but takes the net as an argument. The printed rows now add up
    // to 1011 - 2350 = -1339 while the label stays at -639.
    const CoreReports::Prepared p = BalanceSheet(db()).print(screen.netShown());
    QCOMPARE(p.data.rows.columns, QStringList({"BType", "Code", "Details", "NTotal"}));
    QCOMPARE(p.data.detailCount(), 10);
    double sum = 0;
    int liabilities = 0;
    for (const QVariantList &r : p.data.rows.rows) {
        if (r.at(0) == "Liability") {
            // Liabilities are printed with a minus sign so that one sum over both groups gives
            // assets less liabilities.
            QVERIFY(r.at(3).toDouble() < 0);
            ++liabilities;
        } else {
            QCOMPARE(r.at(0).toString(), QString("Assets"));
        }
        sum += r.at(3).toDouble();
    }
    QCOMPARE(liabilities, 4);
    QCOMPARE(p.data.rows.rows.last(), QVariantList({"Liability", 23, "Amount Payable to : Mill", -1000.0}));
    const RenderedReport r = ReportRenderer::render(p.layout, p.data, QDate(2024, 3, 15));
    QCOMPARE(r.textOf("Label4"), QString("Net : -639"));
    // The printed sum adds the rows as they are, without the rounding after each step that the
    // totals on the screen get.
    QCOMPARE(r.textOf("Sum1"), QString::number(sum, 'f', 2));
    QCOMPARE(sum, -120.5 + 1000.5 + 86 + 2 + 3 + 40 - 1200 - 75 - 75 - 1000);
}

void TstBalanceSheet::emptySheet()
{
    // Both balances lie within -1 to 1, so neither customer may appear on either side.
    db().exec("INSERT INTO Customer (AccNo, Name, BALANCE) VALUES (4, 'Even', 1), (5, 'Odd', -0.5)");
    BalanceSheetScreen screen(db());
    QCOMPARE(screen.findChild<QTableView *>(BalanceSheetControls::assets)->model()->rowCount(), 0);
    QCOMPARE(screen.findChild<QTableView *>(BalanceSheetControls::liabilities)->model()->rowCount(), 0);
    QCOMPARE(screen.findChild<QLabel *>(BalanceSheetControls::assetsTotal)->text(), QString("Assets : 0"));
    QCOMPARE(screen.findChild<QLabel *>(BalanceSheetControls::liabilitiesTotal)->text(), QString("Liab : 0"));
    QCOMPARE(screen.findChild<QLabel *>(BalanceSheetControls::net)->text(), QString("Net : 0"));
}

void TstBalanceSheet::readsNoLedgerAndUsesTheBankIndex()
{
    sheetFixture(db());
    // Gives the planner statistics about the loaded tables before its plans are examined.
    db().exec("ANALYZE");
    QString plans;
    for (const QString &sql : {BalanceSheet::assetsSql(), BalanceSheet::liabilitiesSql()}) {
        QVERIFY(!sql.contains("AccDet", Qt::CaseInsensitive));
        QVERIFY(!sql.contains("PartyDet", Qt::CaseInsensitive));
        // Column 3 of EXPLAIN QUERY PLAN holds the text of each step. It names the tables that are
        // read, so a ledger reached through a view would show up here even though the SQL text
        // does not mention it.
        for (const Row &r : db().rows("EXPLAIN QUERY PLAN " + sql))
            plans += r.value(3).toString() + "\n";
    }
    QVERIFY2(!plans.contains("AccDet") && !plans.contains("PartyDet"), qPrintable(plans));
    QVERIFY2(plans.contains("ix_BStat_Bank"), qPrintable(plans));
    QVERIFY2(!plans.contains("SCAN b ") && !plans.contains("SCAN x"), qPrintable(plans));
}

// The Q_OBJECT class is declared in a .cpp file, so its moc output has to be included after it.
CNORDA_TEST_MAIN(TstBalanceSheet)
#include "tst_balancesheet.moc"
