/*
 * Prepares statements, supplier balance lists and invoice ledgers by direct calls, without a
 * screen, and checks both the prepared rows and the rendered page. init() lays down the same two
 * ledgers for every test, customer 10 and supplier 6, each with one row entered out of date order,
 * and recomputes their balances. Stored balances run in entry order while the From date selects by
 * date, and the expected openings rest on that difference. Further tests look at the query plans,
 * the making of missing indexes and the choice of layout.
 */
#include "LedgerFixture.h"

#include "accounts/AccountStatements.h"
#include "accounts/InvoiceLedgerPrint.h"

#include "core/Numbers.h"
#include "core/Recompute.h"
#include "core/SchemaUpgrade.h"
#include "platform/report/ReportRenderer.h"
#include "support/TestDb.h"

#include <QtTest>

using namespace cnorda;
using cnorda::test::TestDb;
using namespace ledgerfixture;

namespace {
// Serves as the To date and as the date of rendering, so no expected text depends on the day the
// tests run.
const QDate kToday(2024, 6, 10);

// Turns a prepared report into its page. The layout and the data come from the same Prepared, and
// the date is handed in instead of being read from the clock.
RenderedReport render(const CoreReports::Prepared &p)
{
    return ReportRenderer::render(p.layout, p.data, kToday);
}

// The detail rows' reference column (NBR or voucher number), in order.
QStringList references(const CoreReports::Prepared &p, const QString &column)
{
    QStringList out;
    // The position is looked up once, by name, because the statements and layouts differ in their
    // columns. value() gives an empty entry for a position outside the row.
    const int c = p.data.rows.column(column);
    for (const QVariantList &row : p.data.rows.rows)
        out << row.value(c).toString();
    return out;
}

// What the listed rows add up to by the running-balance rule.
double movement(const CoreReports::Prepared &p, bool customer)
{
    // Works from the three amount columns and leaves Bal alone, which makes it an independent
    // check on the stored balances. It does not round.
    const ReportTable &t = p.data.rows;
    double total = 0;
    for (int i = 0; i < t.rows.size(); ++i) {
        const double curr = Numbers::toDouble(t.value(i, "CurrAmt"));
        const double credit = Numbers::toDouble(t.value(i, "Credit"));
        const double debit = Numbers::toDouble(t.value(i, "Debit"));
        // A positive CurrAmt replaces the column that raises the balance: Credit for a customer,
        // Debit for a supplier. Customer row 3 has CurrAmt 500, Credit 400 and Debit 100, so it
        // adds 500 - 100 = 400. Supplier entry 7 has nothing but a Credit of 400, so it takes 400
        // off.
        total += customer ? (curr > 0 ? curr : credit) - debit : (curr > 0 ? curr : debit) - credit;
    }
    return total;
}
} // namespace

// A slot ending in _data supplies the rows for the test of the same name. init() and cleanup() run
// around every such row, so changes made by one row are gone before the next.
class TstStatements : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup() { m_t.reset(); }

    void customerStatement_data();
    void customerStatement();
    void customerStatementHeading();
    void supplierStatement_data();
    void supplierStatement();
    void supplierBalances_data();
    void supplierBalances();
    void statementsReadCoveringIndexes();
    void ledgerIndexesMadeForOlderFiles();
    void invoiceLedgerAccount_data();
    void invoiceLedgerAccount();
    void invoiceLedgerLayout_data();
    void invoiceLedgerLayout();
    void invoiceLedgerOnThePage();

private:
    Database &db() { return m_t->db(); }
    std::unique_ptr<TestDb> m_t;
};

// The expected figures in the data tables below are worked from these rows; a changed amount or
// date here has to be followed through there.
void TstStatements::init()
{
    m_t = std::make_unique<TestDb>();
    QVERIFY2(m_t->ok(), qPrintable(m_t->error()));
    seed(db());
    // Customer 10: NBR 4 was entered after NBR 3 but dated before it.
    db().exec("INSERT INTO AccDet (NBR, AccNo, Dat, Detail, CurrAmt, Debit, Credit, Bal) VALUES "
              "(1, 10, '2024-04-10', 'Invoice No : 1', 1000, 0, 1000, 0), "
              "(2, 10, '2024-04-20 16:30:00', 'General Transaction', 0, 300, 0, 0), "
              "(3, 10, '2024-05-05', 'Invoice No : 3', 500, 100, 400, 0), "
              "(4, 10, '2024-04-25', 'General Transaction', 0, 0, 200, 0), "
              "(5, 10, '2024-05-15', 'General Transaction', 0, 250, 0, 0)");
    // Walks the rows by NBR and not by date: 1000, less 300 is 700, plus 500 - 100 is 1100, plus
    // 200 is 1300, less 250 is 1050. NBR 4 therefore builds on NBR 3 although its date is earlier.
    Recompute::recalcCustBal(db(), 10);
    // Supplier 6: card 2 of 1000.40 and card 3 of 99.70 round at each row.
    db().exec("DELETE FROM PartyDet");
    // The seeded supplier rows have just been deleted, so these five are the whole table and their
    // SNO values cannot clash.
    db().exec("INSERT INTO PartyDet (SNO, AccNo, Dat, NBR, Detail, CurrAmt, Debit, Credit, Bal, Entry) VALUES "
              "(1, 6, '2024-04-02', 2, 'Card No : 2', 1000.4, 0, 0, 0, 0), "
              "(2, 6, '2024-04-20', 3, 'Card No : 3', 99.7, 0, 0, 0, 0), "
              "(3, 6, '2024-05-03', 0, 'General Transaction', 0, 0, 400, 0, 7), "
              "(4, 6, '2024-04-28', 0, 'General Transaction', 0, 50, 0, 0, 8), "
              "(5, 6, '2024-05-20', 0, 'General Transaction', 0, 0, 100.6, 0, 9)");
    // Rounding at each row gives 1000, 1099.7 as 1100, 700, 750 and 649.4 as 649. Adding
    // everything first would give 649.5, so the closing of 649 shows that the rounding happens on
    // the way.
    Recompute::recalcSuppBal(db(), 6);
}

void TstStatements::customerStatement_data()
{
    QTest::addColumn<QDate>("from");
    QTest::addColumn<QString>("opening");
    QTest::addColumn<QStringList>("rows");
    // Balances by NBR: 1000, 700, 1100, 1300, 1050.
    QTest::newRow("no row before") << QDate(2024, 4, 1) << "OPENING BALANCE :  0.00"
                                   << QStringList{"1", "2", "3", "4", "5"};
    // Row 2 carries the time 16:30 on 20 April and must still count as before 21 April: 1000 - 300
    // = 700.
    QTest::newRow("a row on the day before, with a time")
        << QDate(2024, 4, 21) << "OPENING BALANCE : 700.00" << QStringList{"3", "4", "5"};
    // Rows 1, 2 and 4 lie before 1 May: 1000 - 300 + 200 = 900. No row has 900 as its stored
    // balance, since the balance of row 4 already includes row 3, so the opening has to be summed
    // from the earlier rows.
    QTest::newRow("a re-dated row counts before") << QDate(2024, 5, 1) << "OPENING BALANCE : 900.00"
                                                  << QStringList{"3", "5"};
    // All five rows are earlier, so the opening equals the closing and the list is empty.
    QTest::newRow("none after") << QDate(2024, 6, 1) << "OPENING BALANCE : 1050.00" << QStringList{};
}

void TstStatements::customerStatement()
{
    QFETCH(QDate, from);
    QFETCH(QString, opening);
    QFETCH(QStringList, rows);
    const AccountStatements::Statement s =
        AccountStatements::customerStatement(db(), 10, QStringLiteral("Ahmed Traders"), from, kToday);
    // The rows keep their NBR order even where the dates run the other way, as with 3 and 4.
    QCOMPARE(references(s.report, "NBR"), rows);
    const RenderedReport r = render(s.report);
    QCOMPARE(r.textOf("Label6"), opening);
    QCOMPARE(r.textOf("Label12"), QStringLiteral("1050"));
    // The closing is the same for every From date: moving the date shifts amounts between the
    // opening and the list.
    QCOMPARE(s.closing, QStringLiteral("1050"));
    // Opening and listed rows must meet the closing. From 1 May that is 900 + 400 - 250 = 1050.
    // The opening may be absent and then counts as 0.
    QCOMPARE(s.opening.value_or(0) + movement(s.report, true), 1050.0);
}

void TstStatements::customerStatementHeading()
{
    const AccountStatements::Statement s =
        AccountStatements::customerStatement(db(), 10, QStringLiteral("Ahmed Traders"), QDate(2024, 5, 1), kToday);
    const RenderedReport r = render(s.report);
    QCOMPARE(r.name, QStringLiteral("AccDetail"));
    // band() gives the boxes of one band as name and text, in order, so a moved or added box fails
    // here as well. The customer's name was passed in mixed case and prints in capitals.
    QCOMPARE(band(r, BandKind::ReportHeader),
             (QStringList{"Lbcomp CITY TRADERS", "Lbadd Main Bazar", "LbTel 042-111", "Label1 CUSTOMER ACCOUNT DETAILS",
                          "Label11 CUSTOMER NAME : AHMED TRADERS", "lblDate Reporting Date :    10 June 2024",
                          "Label15 From Date : 01 - May - 2024      To : 10 - Jun - 2024",
                          "Label6 OPENING BALANCE : 900.00"}));
    // Seven boxes make one row, so this is the first listed row, NBR 3. Text5 is its stored
    // balance of 1100, reached in NBR order, while the opening of 900 above already includes NBR 4
    // by its date.
    QCOMPARE(band(r, BandKind::Detail).mid(0, 7),
             (QStringList{"Text1 05 - May - 2024", "Text2 Invoice No : 3", "Text3 500.00", "Text4 400.00",
                          "Text5 1100.00", "Text6 100.00", "Text7 3"}));
    // A later To date changes the heading line only.
    const AccountStatements::Statement later =
        AccountStatements::customerStatement(db(), 10, QStringLiteral("x"), QDate(2024, 5, 1), QDate(2024, 5, 2));
    // The listed rows are dated 5 and 15 May, both after this To date of 2 May, and they stay in
    // the statement.
    QCOMPARE(references(later.report, "NBR"), references(s.report, "NBR"));
    QCOMPARE(render(later.report).textOf("Label15"), QStringLiteral("From Date : 01 - May - 2024      To : 02 - May - 2024"));
    // An account with no customer: no balance to show.
    QCOMPARE(AccountStatements::customerStatement(db(), 99, QString(), QDate(2024, 5, 1), kToday).closing, QString());
}

void TstStatements::supplierStatement_data()
{
    QTest::addColumn<QDate>("from");
    QTest::addColumn<QString>("opening");
    // Card rows have Entry 0, so the two of them show as "0", while the general transactions show
    // their own numbers.
    QTest::addColumn<QStringList>("entries");
    // Balances by SNO, whole units at each row: 1000, 1100, 700, 750, 649.
    QTest::newRow("no row before") << QDate(2024, 4, 1) << "OPENING BALANCE :  0.00"
                                   << QStringList{"0", "0", "7", "8", "9"};
    // 1000.4 becomes 1000, then 1000 + 99.7 becomes 1100. A plain sum would print 1100.10.
    QTest::newRow("rounded at every row") << QDate(2024, 4, 21) << "OPENING BALANCE : 1100.00"
                                          << QStringList{"7", "8", "9"};
    // The row of 28 April, entry 8, counts as earlier although it was entered after entry 7: 1100
    // + 50 = 1150.
    QTest::newRow("a re-dated row counts before") << QDate(2024, 5, 1) << "OPENING BALANCE : 1150.00"
                                                  << QStringList{"7", "9"};
    // No row from the From date: a statement without rows, not an error.
    QTest::newRow("none after") << QDate(2024, 6, 1) << "OPENING BALANCE : 649.00" << QStringList{};
}

void TstStatements::supplierStatement()
{
    QFETCH(QDate, from);
    QFETCH(QString, opening);
    QFETCH(QStringList, entries);
    const AccountStatements::Statement s =
        AccountStatements::supplierStatement(db(), 6, QStringLiteral("KARACHI PHARMA"), from, kToday);
    QCOMPARE(references(s.report, "Entry"), entries);
    const RenderedReport r = render(s.report);
    QCOMPARE(r.name, QStringLiteral("PartyDetail"));
    QCOMPARE(r.textOf("Label6"), opening);
    QCOMPARE(r.textOf("Label11"), QStringLiteral("Name : KARACHI PHARMA"));
    QCOMPARE(r.textOf("Label15"), QStringLiteral("Date : 10 - Jun - 2024"));
    QCOMPARE(r.textOf("Label7"), QStringLiteral("Closing Balance  :  649.00"));
    // Topay holds one balance per supplier, and it has to agree with the closing that the
    // statement prints.
    QCOMPARE(db().scalar("SELECT AMT FROM Topay WHERE AccNo = 6").toDouble(), 649.0);
    // Dates as the customer statement prints them, the month in full.
    const QStringList detail = band(r, BandKind::Detail);
    // A statement without rows has no first date to compare.
    if (!entries.isEmpty()) {
        // The expected row is the first by SNO and not the earliest by date: from 21 April it is
        // SNO 3 of 3 May, although SNO 4 is dated 28 April. Ten characters are kept so that a time
        // after the date would not upset the parsing.
        const QDate first = QDate::fromString(
            db().scalar("SELECT Dat FROM PartyDet WHERE AccNo = 6 AND Dat >= ? ORDER BY SNO LIMIT 1",
                        {from.toString(Qt::ISODate)})
                .toString()
                .left(10),
            Qt::ISODate);
        // The English locale fixes the month names whatever the machine's own language is.
        QCOMPARE(detail.value(0), "Text1 " + QLocale(QLocale::English).toString(first, "dd - MMMM - yyyy"));
    }
    // Whole amounts after the From date keep the sum exact; the rounding of
    // 100.60 is the walk's own.
    QVERIFY(qAbs(s.opening.value_or(0) + movement(s.report, false) - 649.0) <= 0.5);
}

void TstStatements::supplierBalances_data()
{
    // The filter travels as an int and is cast back in the test. A column's type must be exactly
    // the type that is streamed in and fetched.
    QTest::addColumn<int>("filter");
    // The accounts are expected in order of name and not of number, which puts KARACHI PHARMA (6)
    // before KARIM SONS (5).
    QTest::addColumn<QStringList>("accounts");
    using F = AccountStatements::BalanceFilter;
    // Supplier 0 "General" 0, 5 KARIM SONS 2000, 6 KARACHI PHARMA 649 after
    // the walk, 7 LAHORE LABS 0; 8 owes the business.
    QTest::newRow("All") << int(F::All) << QStringList{"0", "6", "5", "7", "8"};
    QTest::newRow("Greater than zero") << int(F::Positive) << QStringList{"6", "5"};
    QTest::newRow("Less than zero") << int(F::Negative) << QStringList{"8"};
    QTest::newRow("Zero Only") << int(F::Zero) << QStringList{"0", "7"};
    // Zero belongs to this filter and to the next one, so suppliers 0 and 7 appear in both.
    QTest::newRow("Non Negative") << int(F::NonNegative) << QStringList{"0", "6", "5", "7"};
    QTest::newRow("Non Positive") << int(F::NonPositive) << QStringList{"0", "7", "8"};
}

void TstStatements::supplierBalances()
{
    QFETCH(int, filter);
    QFETCH(QStringList, accounts);
    // Gives the negative filters something to find. The row goes straight into Topay without
    // ledger rows, so the list takes its balances from that table.
    db().exec("INSERT INTO Topay (AccNo, Name, Address, AMT) VALUES (8, 'ZEE SURGICAL', 'Mall', -75.5)");
    const CoreReports::Prepared p = AccountStatements::supplierBalances(db(), AccountStatements::BalanceFilter(filter));
    QCOMPARE(references(p, "AccNo"), accounts);
    const RenderedReport r = render(p);
    QCOMPARE(r.name, QStringLiteral("rptPay"));
    // The total is added up from the prepared rows, so the footer is held to what was listed under
    // the filter. For "All" that is 2000 + 649 - 75.5, printed as 2,573.50 with a thousands
    // separator.
    double total = 0;
    for (const QVariantList &row : p.data.rows.rows)
        total += row.value(3).toDouble();
    QCOMPARE(r.textOf("Sum1"), QLocale(QLocale::English).toString(total, 'f', 2));
    QCOMPARE(r.textOf("Label3"), QStringLiteral("TOTAL"));
}

// Guards the speed of the statements: their reads must be answered from an index alone, already in
// the right order.
void TstStatements::statementsReadCoveringIndexes()
{
    // Gives the SQLite planner statistics on the tables, so the plans below are chosen with those
    // at hand.
    db().exec("ANALYZE");
    const QString from = QStringLiteral("2024-05-01");
    // Joins the plan's steps into one text. In SQLite's plan output the fourth column, index 3,
    // holds the description of the step.
    const auto plan = [&](const QString &sql, const QVariantList &binds) {
        QString text;
        for (const Row &r : db().rows(QStringLiteral("EXPLAIN QUERY PLAN ") + sql, binds))
            text += r.value(3).toString() + QLatin1Char('\n');
        return text;
    };
    // The queries are written out in full here, so if a statement's SQL changes, its copy here has
    // to change with it or the test goes on checking the old text.
    const QStringList customer = {
        "SELECT Dat, Detail, CurrAmt, Credit, Bal AS Balance, Debit, NBR FROM AccDet WHERE AccNo = ? AND Dat >= ? ORDER BY NBR",
        "SELECT Dat, Detail, CurrAmt, Credit, Debit, Bal FROM AccDet WHERE AccNo = ? ORDER BY NBR",
        "SELECT COUNT(*), SUM((CASE WHEN COALESCE(CurrAmt, 0) > 0 THEN CurrAmt ELSE COALESCE(Credit, 0) END) "
        "- COALESCE(Debit, 0)) FROM AccDet WHERE AccNo = ? AND Dat < ?"};
    for (const QString &sql : customer) {
        // The number of placeholders decides the values: two take the account and the date, one
        // takes the account alone.
        const QString p = plan(sql, sql.count('?') == 2 ? QVariantList{10, from} : QVariantList{10});
        // "(AccNo=?)" means the index is entered by account and the date is tested on the entries
        // found. A plan that also sought by date would name Dat inside the brackets and fail.
        QVERIFY2(p.contains("USING COVERING INDEX ix_AccDet_Statement (AccNo=?)"), qPrintable(sql + "\n" + p));
        // A temporary B-tree would mean a separate sort for ORDER BY, and SCAN a walk through all
        // entries instead of those of one account.
        QVERIFY2(!p.contains("TEMP B-TREE") && !p.contains("SCAN"), qPrintable(p));
    }
    const QStringList supplier = {
        "SELECT Dat, Detail, CurrAmt, Credit, Bal AS Balance, Debit, Entry FROM PartyDet WHERE AccNo = ? AND Dat >= ? "
        "ORDER BY SNO",
        "SELECT CurrAmt, Debit, Credit FROM PartyDet WHERE AccNo = ? AND Dat < ? ORDER BY SNO",
        "SELECT Bal FROM PartyDet WHERE AccNo = ? ORDER BY SNO DESC LIMIT 1"};
    for (const QString &sql : supplier) {
        const QString p = plan(sql, sql.count('?') == 2 ? QVariantList{6, from} : QVariantList{6});
        // Here no index is named; a covering one that is entered by account will do.
        QVERIFY2(p.contains("COVERING INDEX") && p.contains("(AccNo=?)"), qPrintable(sql + "\n" + p));
        QVERIFY2(!p.contains("TEMP B-TREE") && !p.contains("SCAN"), qPrintable(p));
    }
}

void TstStatements::ledgerIndexesMadeForOlderFiles()
{
    // A scalar query that finds no row gives an invalid value, so validity alone says whether the
    // index exists.
    const auto has = [&](const char *name) {
        return db().scalar("SELECT 1 FROM sqlite_master WHERE type = 'index' AND name = ?", {name}).isValid();
    };
    // Both indexes are dropped to put the database in the state of a file made before they
    // existed.
    db().exec("DROP INDEX ix_AccDet_Statement");
    db().exec("DROP INDEX ix_PartyDet_Statement");
    const UpgradeResult r = SchemaUpgrade::dataUpdateGen(db());
    QVERIFY2(r.ok, qPrintable(r.errors.join('\n')));
    QVERIFY(r.changed);
    QVERIFY(has("ix_AccDet_Statement"));
    QVERIFY(has("ix_PartyDet_Statement"));
    // A second run finds both indexes in place and must report no change, so the upgrade can be
    // run again without effect.
    QVERIFY(!SchemaUpgrade::dataUpdateGen(db()).changed);
}

void TstStatements::invoiceLedgerAccount_data()
{
    QTest::addColumn<QString>("box");
    // The values are cast to qint64 because a plain 0 is an int and would not match the column's
    // type.
    QTest::addColumn<qint64>("account");
    QTest::newRow("empty") << "" << qint64(0);
    QTest::newRow("number") << "10" << qint64(10);
    // Blanks in front are skipped and the digits are read up to the first other character, so
    // "12abc" gives 12. Where no digit comes first, the account is 0.
    QTest::newRow("letters after") << "12abc" << qint64(12);
    QTest::newRow("blanks before") << "  7 x" << qint64(7);
    QTest::newRow("letters first") << "abc12" << qint64(0);
    // Reading stops at the quote, so the words after it never become part of the account.
    QTest::newRow("a quote") << "10' OR 1=1" << qint64(10);
}

void TstStatements::invoiceLedgerAccount()
{
    QFETCH(QString, box);
    QFETCH(qint64, account);
    QCOMPARE(InvoiceLedgerPrint::accountOf(box), account);
}

void TstStatements::invoiceLedgerLayout_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("style");
    QTest::addColumn<QString>("layout");
    const int thermal = int(Options::PrinterKind::Thermal);
    QTest::newRow("thermal style 1") << thermal << 1 << "AccDetTh";
    QTest::newRow("thermal style 2") << thermal << 2 << "AccDetTh";
    QTest::newRow("thermal style 3") << thermal << 3 << "AccDetTh";
    // Style 0 on a thermal printer falls back to the page layout; styles 1 to 3 share the roll
    // layout.
    QTest::newRow("thermal without a style") << thermal << 0 << "AccDetail";
    // A style is set here and in the next row to show that it has no effect unless the printer is
    // thermal.
    QTest::newRow("laser") << int(Options::PrinterKind::Laser) << 2 << "AccDetail";
    QTest::newRow("dot matrix") << int(Options::PrinterKind::DotMatrix) << 2 << "AccDetail";
}

void TstStatements::invoiceLedgerLayout()
{
    QFETCH(int, kind);
    QFETCH(int, style);
    QFETCH(QString, layout);
    Options o;
    o.printerKind = Options::PrinterKind(kind);
    o.thermalStyle = style;
    // The account goes in as text, as it would stand in an invoice's box.
    const CoreReports::Prepared p = InvoiceLedgerPrint::prepare(db(), "10", "AHMED", o);
    QCOMPARE(p.layout.name, layout);
    // This ledger takes no From date, so all five rows of customer 10 are listed in either layout.
    QCOMPARE(p.data.rows.rows.size(), 5);
    // The thermal roll takes five columns in its own box order.
    const QString expected = layout == "AccDetTh" ? "Dat,Detail,Credit,Debit,Balance"
                                                  : "Dat,Detail,CurrAmt,Credit,Balance,Debit,NBR";
    // Order matters as much as content: the roll leaves out CurrAmt and NBR and puts Debit before
    // Balance, where the page has it after.
    QCOMPARE(p.data.rows.columns.join(','), expected);
}

void TstStatements::invoiceLedgerOnThePage()
{
    // Sets the stored balance half a unit away from the ledger's 1050, so the 1050.50 below can
    // have come from the Customer row alone.
    db().exec("UPDATE Customer SET BALANCE = 1050.5 WHERE AccNo = 10");
    Options o;
    o.printerKind = Options::PrinterKind::Laser;
    // The name as typed over the stored one; address and balance stored.
    const RenderedReport r = render(InvoiceLedgerPrint::prepare(db(), "10abc", "Typed Name", o));
    // "10abc" was read as account 10, and the typed name keeps its case, unlike in the customer
    // statement.
    QCOMPARE(r.textOf("Label11"), QStringLiteral("Name: Typed Name"));
    QCOMPARE(r.textOf("Label15"), QStringLiteral("Address : Mall Road Lahore"));
    QCOMPARE(r.textOf("Label12"), QStringLiteral("1050.50"));
    QCOMPARE(r.textOf("Label6"), QStringLiteral("Opening Bal =  0.00"));
    const QStringList detail = band(r, BandKind::Detail);
    // Five rows of seven boxes.
    QCOMPARE(detail.size(), 35);
    // Text7 holds the NBR, and mid(6) cuts off "Text7 " with its blank. The order shows NBR 4
    // after NBR 3 in spite of its earlier date.
    QStringList order;
    for (const QString &d : detail)
        if (d.startsWith("Text7 "))
            order << d.mid(6);
    QCOMPARE(order, (QStringList{"1", "2", "3", "4", "5"}));
    QCOMPARE(detail.mid(0, 7), (QStringList{"Text1 10 - April - 2024", "Text2 Invoice No : 1", "Text3 1000.00",
                                            "Text4 1000.00", "Text5 1000.00", "Text6 0.00", "Text7 1"}));
    // Credits are 1000 + 400 + 200 = 1600 and debits 300 + 100 + 250 = 650. Their difference is
    // 950 and not the ledger's 1050, because row 3 raises the balance by its CurrAmt of 500 and
    // not by its Credit of 400.
    QCOMPARE(band(r, BandKind::ReportFooter),
             (QStringList{"Label13 Closing Balance ", "Label12 1050.50", "SumCredit 1600.00", "SumDebit 650.00"}));
    // A counter-sale account: the heading and no rows.
    const RenderedReport counter = render(InvoiceLedgerPrint::prepare(db(), "2", "COUNTER SALE", o));
    QVERIFY(band(counter, BandKind::Detail).isEmpty());
    QCOMPARE(counter.textOf("Label11"), QStringLiteral("Name: COUNTER SALE"));
    QCOMPARE(counter.textOf("Label15"), QStringLiteral("Address :  "));
    QCOMPARE(counter.textOf("Label12"), QStringLiteral("0.00"));
}

CNORDA_TEST_MAIN(TstStatements)
#include "tst_statements.moc"
