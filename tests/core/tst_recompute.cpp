/*
 * Runs the recounts and balance walks of Recompute on small hand-built databases and checks the
 * figures they store. The tests insert source rows such as invoice lines, ledger rows or cash
 * entries, often with the derived figures left empty or wrong, call one of the functions, and read
 * the tables back. Stock, customer, supplier and cash figures come first, then the month summary
 * and the repair of missing ledger rows. The fixed clock and the old-data flag are shared by the
 * whole process, so they are put back after each test.
 */
#include "core/Recompute.h"
#include "core/Session.h"
#include "platform/Clock.h"
#include "support/TestDb.h"

#include <QtTest>

using namespace cnorda;
using cnorda::test::TestDb;
namespace RC = cnorda::Recompute;

class TstRecompute : public QObject
{
    Q_OBJECT
private slots:
    // QtTest calls this after each test, a failed one included, so a fixed date or the old-data
    // flag cannot leak into the next.
    void cleanup() { Clock::reset(); Session::setOldData(false); }
    void stockRecountAgreesWithNetStock();
    void stockRecountOfSomeItemsOnly();
    void customerRunningBalanceAndAllocation();
    void allocationCoversLowestInvoicesFirst();
    void customerMissingIsAnError();
    void addedRowsWalkAsTheWholeLedger_data();
    void addedRowsWalkAsTheWholeLedger();
    void supplierBalanceInWholeUnits_data();
    void supplierBalanceInWholeUnits();
    void supplierRowMadeWhenMissing();
    void supplierBalanceGivenAsStored();
    void cashBookRunningBalance();
    void postCashReplacesSameSource();
    void monthSummary();
    void monthSummaryWritesNothingOnOldData();
    void monthSummaryLeavesDoubledMonthAlone();
    void missingLedgerRowsRepaired();
};

namespace {
// Stock and Bonus start at 999, a figure no recount here arrives at, so an item that was skipped
// can be told from one that was counted.
void item(Database &db, const QString &code, double op, double perpr = 0)
{
    db.exec("INSERT INTO Stock (Itemcode, ItemName, OpStock, OpBonus, Stock, Bonus, Perpr) "
            "VALUES (?, ?, ?, 0, 999, 999, ?)", {code, code, op, perpr});
}
// The line number is fixed at 1, so a test that wants a second line on an invoice inserts it
// itself. Where the header insert conflicts with an existing one, that header stays and the
// account, date and receipt given here are not applied.
void line(Database &db, int inv, int acc, const QString &code, double qty, double net,
          double profit = 0, const QString &dat = "2026-03-10", double rec = 0)
{
    db.exec("INSERT OR IGNORE INTO InvPar (InvNo, AccNo, Dat, Rec) VALUES (?, ?, ?, ?)", {inv, acc, dat, rec});
    db.exec("INSERT INTO Invoice (InvNo, Nbr, Itemcode, Qty, Bonus, Net, Profit) VALUES (?, 1, ?, ?, 0, ?, ?)",
            {inv, code, qty, net, profit});
}
void customer(Database &db, int acc)
{
    db.exec("INSERT INTO Customer (AccNo, Name, BALANCE) VALUES (?, ?, 0)", {acc, QString("C%1").arg(acc)});
}
} // namespace

// Checks the recount against the QNetStock view and also against figures worked out by hand, so
// that a mistake shared by both would still show.
void TstRecompute::stockRecountAgreesWithNetStock()
{
    TestDb t;
    auto &db = t.db();
    item(db, "A", 10);
    item(db, "B", 4);
    item(db, "C", 0);
    db.exec("INSERT INTO PurchM (CRD, SID) VALUES (1, 0)");
    db.exec("INSERT INTO StCard (CRD, Itemcode, Stock, Bonus) VALUES (1, 'A', 5, 1)");
    line(db, 1, 1, "A", 3, 30);
    line(db, 2, 1, "B", 1, 10);
    QVERIFY(RC::updAllStock(db));
    const Rows diff = db.rows("SELECT s.Itemcode FROM Stock s JOIN QNetStock q ON q.Itemcode = s.Itemcode "
                              "WHERE s.Stock <> q.NQTy OR s.Bonus <> q.NBon");
    QVERIFY(diff.isEmpty());
    // Opening 10 plus 5 bought less 3 sold gives 12; the bonus of 1 comes from the purchase card
    // alone.
    QCOMPARE(db.scalar("SELECT Stock || '/' || Bonus FROM Stock WHERE Itemcode = 'A'").toString(),
             QString("12.0/1.0"));
    // C has no purchases or sales, yet its 999 must still be replaced by its opening stock of 0.
    QCOMPARE(db.scalar("SELECT Stock FROM Stock WHERE Itemcode = 'C'").toDouble(), 0.0);
}

void TstRecompute::stockRecountOfSomeItemsOnly()
{
    TestDb t;
    auto &db = t.db();
    item(db, "A", 10);
    item(db, "B", 4);
    item(db, "C", 6);
    line(db, 1, 1, "A", 3, 30);
    // The code is given in lower case on purpose: it has to find item B. A and C must keep their
    // 999.
    QVERIFY(RC::updStockOf(db, {"b"}));
    // The ordered subquery fixes the order of the joined values, which group_concat alone does not
    // promise.
    QCOMPARE(db.scalar("SELECT group_concat(Stock) FROM (SELECT Stock FROM Stock ORDER BY Itemcode)").toString(),
             QString("999.0,4.0,999.0"));
    // The items are taken from the lines of invoice 1, which holds only A: 10 less 3 sold leaves
    // 7.
    QVERIFY(RC::updStockOfInvoice(db, 1));
    QCOMPARE(db.scalar("SELECT Stock FROM Stock WHERE Itemcode = 'A'").toDouble(), 7.0);
    QVERIFY(RC::updItemStock(db, "C"));
    QCOMPARE(db.scalar("SELECT Stock FROM Stock WHERE Itemcode = 'C'").toDouble(), 6.0);
    QVERIFY(RC::updItemStock(db, "NOPE")); // nothing to change
}

// A credit raises the running balance and a debit lowers it: 70, then 70 - 50 = 20, and the last
// figure becomes the customer's balance.
void TstRecompute::customerRunningBalanceAndAllocation()
{
    TestDb t;
    auto &db = t.db();
    customer(db, 5);
    db.exec("INSERT INTO AccDet (NBR, AccNo, Invno, CurrAmt, Debit, Credit) VALUES (1, 5, 12, 100, 30, 70)");
    db.exec("INSERT INTO AccDet (NBR, AccNo, Invno, CurrAmt, Debit, Credit) VALUES (2, 5, 0, 0, 50, 0)");
    RC::recalcCustBal(db, 5);
    QCOMPARE(db.scalar("SELECT group_concat(Bal) FROM (SELECT Bal FROM AccDet WHERE AccNo = 5 ORDER BY NBR)").toString(),
             QString("70.0,20.0"));
    QCOMPARE(db.scalar("SELECT BALANCE FROM Customer WHERE AccNo = 5").toDouble(), 20.0);
    // InvBal is the part of the invoice that has been paid, not what is left of it: 30 paid on the
    // invoice itself plus the later 50 gives 80 of 100.
    QCOMPARE(db.scalar("SELECT InvBal FROM AccDet WHERE AccNo = 5 AND NBR = 1").toDouble(), 80.0);

    // A counter-sale account has no ledger rows and keeps a balance of 0.
    db.exec("UPDATE Customer SET BALANCE = 55 WHERE AccNo = 2");
    // With no rows to walk, the balance must still be written, or the planted 55 would stay.
    RC::recalcCustBal(db, 2);
    QCOMPARE(db.scalar("SELECT BALANCE FROM Customer WHERE AccNo = 2").toDouble(), 0.0);
}

// Payments are spread by invoice number, not by ledger order. Invoice 4 stands after invoice 9 in
// the ledger but takes its full 100 out of the 150 first, which leaves 50 for invoice 9.
void TstRecompute::allocationCoversLowestInvoicesFirst()
{
    TestDb t;
    auto &db = t.db();
    customer(db, 6);
    db.exec("INSERT INTO AccDet (NBR, AccNo, Invno, CurrAmt, Debit, Credit) VALUES (1, 6, 9, 100, 0, 100)");
    db.exec("INSERT INTO AccDet (NBR, AccNo, Invno, CurrAmt, Debit, Credit) VALUES (2, 6, 4, 100, 0, 100)");
    db.exec("INSERT INTO AccDet (NBR, AccNo, Invno, CurrAmt, Debit, Credit) VALUES (3, 6, 0, 0, 150, 0)");
    RC::recalcCustBal(db, 6);
    QCOMPARE(db.scalar("SELECT InvBal FROM AccDet WHERE AccNo = 6 AND Invno = 4").toDouble(), 100.0);
    QCOMPARE(db.scalar("SELECT InvBal FROM AccDet WHERE AccNo = 6 AND Invno = 9").toDouble(), 50.0);
    QCOMPARE(db.scalar("SELECT BALANCE FROM Customer WHERE AccNo = 6").toDouble(), 50.0);
}

// An account without a Customer row must throw a DbError rather than end quietly with nothing
// written.
void TstRecompute::customerMissingIsAnError()
{
    TestDb t;
    QVERIFY_THROWS_EXCEPTION(DbError, RC::recalcCustBal(t.db(), 404));
}

namespace {

// Ledger rows as "Invno CurrAmt Debit Credit" separated by ';' (an
// invoice charges CurrAmt, a voucher row Credit), numbered on from NBR.
void ledger(Database &db, int acc, const QString &rows, int firstNbr)
{
    int nbr = firstNbr;
    for (const QString &r : rows.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        // simplified() drops the blank after each ';', which would otherwise become an empty first
        // field and shift the others. Each row needs all four fields, as at() has no fallback.
        const QStringList v = r.simplified().split(QLatin1Char(' '));
        db.exec("INSERT INTO AccDet (NBR, AccNo, Invno, CurrAmt, Debit, Credit, Loc) VALUES (?, ?, ?, ?, ?, ?, 1)",
                {nbr++, acc, v.at(0).toLongLong(), v.at(1).toDouble(), v.at(2).toDouble(), v.at(3).toDouble()});
    }
}

// Every figure a walk writes, exactly as stored.
QString figures(Database &db, int acc)
{
    QStringList out;
    for (const Row &r : db.rows("SELECT NBR, Bal, InvBal FROM AccDet WHERE AccNo = ? ORDER BY NBR", {acc}))
        out << QStringLiteral("%1:%2/%3").arg(r.at(0).toString(), r.at(1).toString(), r.at(2).toString());
    // The customer's balance goes last, so one comparison covers the rows and the account
    // together.
    out << db.scalar("SELECT BALANCE FROM Customer WHERE AccNo = ?", {acc}).toString();
    return out.join(QLatin1Char(' '));
}

} // namespace

void TstRecompute::addedRowsWalkAsTheWholeLedger_data()
{
    QTest::addColumn<QString>("history");
    QTest::addColumn<QString>("added");
    QTest::addColumn<bool>("unwalked");      // the history's last row has no balance yet
    QTest::addColumn<bool>("wholeBalance");  // the walk reads the whole ledger
    QTest::addColumn<bool>("wholeSpread");   // the payments are spread over every invoice again

    // The debits come to 43.52 against 350.55 charged, so money is still owed when the new rows
    // arrive. Cents such as 0.1 have no exact binary form, so a different order of adding could
    // show in the last digits.
    const QString owing = "1 100.10 0 100.10; 0 0 33.37 0; 2 250.45 10.05 240.40; 0 0 0.1 0";
    QTest::newRow("credit sale while invoices are owed") << owing << "3 99.99 0 99.99" << false << false << false;
    QTest::newRow("voucher charge added") << owing << "0 0 0 40.25" << false << false << false;
    QTest::newRow("invoice and voucher added") << owing << "3 99.99 0 99.99; 0 0 0 12.5" << false << false << false;
    // The 50.5 paid with the new invoice is new money for the older ones, so the shares are worked
    // out again, while the balance can still go on from the last row.
    QTest::newRow("added invoice pays part") << owing << "3 99.99 50.5 49.49" << false << false << true;
    // Number 1 comes before the existing invoice 2 in the order of payment, so shares already
    // given may change.
    QTest::newRow("added invoice numbered below an earlier one") << owing << "1 99.99 0 99.99" << false << false
                                                                 << true;
    // 450.5 paid against 150.4 charged leaves 300.1 over, which has to reach the new invoice.
    QTest::newRow("every invoice paid, more paid than owed")
        << "1 100.10 0 100.10; 0 0 400.2 0; 2 50.3 50.3 0" << "3 99.99 0 99.99" << false << false << true;
    // With no balance on the last old row there is nothing to go on from, so both parts start at
    // the first row.
    QTest::newRow("ledger never walked") << owing << "3 99.99 0 99.99" << true << true << true;
    // With no history the test returns before it looks at the two whole flags, so only the stored
    // figures are compared here.
    QTest::newRow("first rows of the account") << "" << "1 99.99 0 99.99" << false << true << true;
}

// A walk that reads only from the added rows on stores every figure as the
// walk of the whole ledger does, to the last bit; where it cannot tell, it
// walks the whole ledger. A wrong figure planted on the first row shows
// which rows it read.
void TstRecompute::addedRowsWalkAsTheWholeLedger()
{
    QFETCH(QString, history);
    QFETCH(QString, added);
    QFETCH(bool, unwalked);
    QFETCH(bool, wholeBalance);
    QFETCH(bool, wholeSpread);
    // The ledger is numbered from 1, so this count is also the NBR of the last old row, and the
    // next number is the first added one.
    const int historyRows = int(history.split(';', Qt::SkipEmptyParts).size());

    // Brings each database to the same state: the history already walked, its last balance removed
    // if asked, and the added rows not yet walked. The order matters, since a walk after the added
    // rows would leave the shorter walk nothing to do.
    const auto build = [&](Database &db) {
        customer(db, 5);
        ledger(db, 5, history, 1);
        RC::recalcCustBal(db, 5);
        if (unwalked)
            db.exec("UPDATE AccDet SET Bal = NULL WHERE AccNo = 5 AND NBR = ?", {historyRows});
        ledger(db, 5, added, historyRows + 1);
    };
    TestDb whole;
    build(whole.db());
    RC::recalcCustBal(whole.db(), 5);
    TestDb part;
    build(part.db());
    RC::recalcCustBalAdded(part.db(), 5, historyRows + 1);
    QCOMPARE(figures(part.db(), 5), figures(whole.db(), 5));

    // A single old row would be the very one the shorter walk starts from, and with none the first
    // row is an added one; a figure planted there would tell nothing.
    if (historyRows < 2)
        return;
    TestDb planted;
    build(planted.db());
    // The planted share is more than the invoice: it never makes an
    // invoice look unpaid.
    planted.db().exec("UPDATE AccDet SET Bal = -7, InvBal = CurrAmt + 0.5 WHERE AccNo = 5 AND NBR = 1");
    RC::recalcCustBalAdded(planted.db(), 5, historyRows + 1);
    const Row first =
        planted.db().rows("SELECT Bal, InvBal = CurrAmt + 0.5 FROM AccDet WHERE AccNo = 5 AND NBR = 1").value(0);
    // A -7 that survives means the first row's balance was not written again. The planted share is
    // judged apart from it, because a walk may carry the balance on and still spread the payments
    // anew, as in the row "added invoice pays part".
    QCOMPARE(first.at(0).toDouble() != -7.0, wholeBalance);
    QCOMPARE(first.at(1).toInt() == 0, wholeSpread);
}

// Halves round away from zero: 10.5 gives 11 and -2.5 gives -3, where rounding to even would give
// 10 and -2. In the last row the balance is 50 - 10 = 40; the debit of 20 is not added to the card
// total.
void TstRecompute::supplierBalanceInWholeUnits_data()
{
    QTest::addColumn<double>("curr");
    QTest::addColumn<double>("debit");
    QTest::addColumn<double>("credit");
    QTest::addColumn<double>("bal");
    QTest::newRow("debit 10.5 rounds away") << 0.0 << 10.5 << 0.0 << 11.0;
    QTest::newRow("card 100.4 paid 0") << 100.4 << 0.0 << 0.0 << 100.0;
    QTest::newRow("overpaid -2.5") << 0.0 << 0.0 << 2.5 << -3.0;
    QTest::newRow("card total beats debit") << 50.0 << 20.0 << 10.0 << 40.0;
}

void TstRecompute::supplierBalanceInWholeUnits()
{
    QFETCH(double, curr);
    QFETCH(double, debit);
    QFETCH(double, credit);
    QFETCH(double, bal);
    TestDb t;
    auto &db = t.db();
    db.exec("INSERT INTO Topay (AccNo, Name, AMT) VALUES (4, 'S', 0)");
    db.exec("INSERT INTO PartyDet (SNO, AccNo, CurrAmt, Debit, Credit) VALUES (1, 4, ?, ?, ?)", {curr, debit, credit});
    // The value returned, the ledger row and the supplier's total must agree, so all three are
    // compared with the same rounded figure.
    QCOMPARE(RC::recalcSuppBal(db, 4), bal);
    QCOMPARE(db.scalar("SELECT Bal FROM PartyDet WHERE AccNo = 4").toDouble(), bal);
    QCOMPARE(db.scalar("SELECT AMT FROM Topay WHERE AccNo = 4").toDouble(), bal);
}

// Account 8 has ledger rows but no Topay row. The walk must make one, with a name that is not
// empty, and store 300 - 100 - 50 = 150 in it.
void TstRecompute::supplierRowMadeWhenMissing()
{
    TestDb t;
    auto &db = t.db();
    db.exec("INSERT INTO PartyDet (SNO, AccNo, CurrAmt, Debit, Credit) VALUES (1, 8, 300, 0, 100)");
    db.exec("INSERT INTO PartyDet (SNO, AccNo, CurrAmt, Debit, Credit) VALUES (2, 8, 0, 0, 50)");
    QCOMPARE(RC::recalcSuppBal(db, 8), 150.0);
    QCOMPARE(db.scalar("SELECT AMT FROM Topay WHERE AccNo = 8").toDouble(), 150.0);
    QVERIFY(!db.scalar("SELECT Name FROM Topay WHERE AccNo = 8").toString().isEmpty());
}

// Text where an amount belongs walks to NaN, which the database keeps as
// NULL: the balance given is the one a read of Topay.AMT gives.
void TstRecompute::supplierBalanceGivenAsStored()
{
    TestDb t;
    auto &db = t.db();
    // The amount starts at 5, so a NULL found afterwards was written by the walk.
    db.exec("INSERT INTO Topay (AccNo, Name, AMT) VALUES (9, 'S', 5)");
    db.exec("INSERT INTO PartyDet (SNO, AccNo, CurrAmt, Debit, Credit) VALUES (1, 9, 0, 0, 'nan')");
    const double given = RC::recalcSuppBal(db, 9);
    QVERIFY(db.scalar("SELECT AMT IS NULL FROM Topay WHERE AccNo = 9").toBool());
    QCOMPARE(given, 0.0);
}

void TstRecompute::cashBookRunningBalance()
{
    TestDb t;
    auto &db = t.db();
    // The rows go in out of order, so the result shows that the walk follows SNO: 1000000.10, less
    // 40, plus 0.25. The different LOC of the third row does not start a balance of its own.
    db.exec("INSERT INTO CashinHand (SNO, LOC, Inc, Out) VALUES (2, 0, NULL, 40)");
    db.exec("INSERT INTO CashinHand (SNO, LOC, Inc, Out) VALUES (1, 0, 1000000.10, 0)");
    db.exec("INSERT INTO CashinHand (SNO, LOC, Inc, Out) VALUES (3, 1, 0.25, NULL)");
    RC::recalcCash(db);
    QCOMPARE(db.scalar("SELECT group_concat(Bal, '|') FROM (SELECT Bal FROM CashinHand ORDER BY SNO)").toString(),
             QString("1000000.1|999960.1|999960.35"));
    // The walk also replaces the missing amounts, so no NULL is left in either column.
    QCOMPARE(db.scalar("SELECT count(*) FROM CashinHand WHERE Inc IS NULL OR Out IS NULL").toInt(), 0);
}

void TstRecompute::postCashReplacesSameSource()
{
    TestDb t;
    auto &db = t.db();
    const QDate d(2026, 3, 1);
    RC::postCash(db, 0, 0, "Opening", 500, 0, d, 0, 0);
    const qint64 a = RC::postCash(db, 1, 15, "Inv 15", 100, 0, d, 15, 7);
    // The same source, 1 and 15, is posted again with another amount, text and date. The row keeps
    // its number and its first date, and takes the new amount and text.
    const qint64 b = RC::postCash(db, 1, 15, "Inv 15 again", 120, 0, d.addDays(1), 15, 7);
    QCOMPARE(a, b);
    // Entries with source 0 and 0 are never merged: two identical corrections stay two rows, which
    // makes four rows in all with the opening and the invoice.
    RC::postCash(db, 0, 0, "Correction", 0, 20, d, 0, 0);
    RC::postCash(db, 0, 0, "Correction", 0, 20, d, 0, 0);
    QCOMPARE(db.scalar("SELECT count(*) FROM CashinHand").toInt(), 4);
    QCOMPARE(db.scalar("SELECT Inc || '|' || Detail || '|' || Dat FROM CashinHand WHERE SNO = ?", {a}).toString(),
             QString("120.0|Inv 15 again|2026-03-01"));
    // 500 + 120 - 20 - 20 = 580; the replaced 100 no longer counts in the running balance.
    QCOMPARE(db.scalar("SELECT Bal FROM CashinHand ORDER BY SNO DESC LIMIT 1").toDouble(), 580.0);
}

void TstRecompute::monthSummary()
{
    TestDb t;
    auto &db = t.db();
    // The summary is made for the month of the clock, so it is fixed inside March 2026.
    Clock::setFixed(QDateTime(QDate(2026, 3, 20), QTime(10, 0)));
    item(db, "A", 0, 2.5);
    db.exec("UPDATE Stock SET Stock = 10 WHERE Itemcode = 'A'"); // stock value 25
    line(db, 1, 9, "A", 2, 200, 40);
    // A time on the last day of the month must still count; compared as plain text, this value
    // sorts after "2026-03-31".
    line(db, 2, 9, "A", 1, 100, 20, "2026-03-31 18:00:00");
    // A negative invoice number marks a return, whose figures are taken off: sales 200 + 100 - 50
    // = 250, profit 40 + 20 - 10 = 50.
    line(db, -1, 9, "A", 0, 50, 10);
    line(db, 3, 9, "A", 1, 999, 99, "2026-02-28"); // another month
    db.exec("INSERT INTO Expenses (Sno, Dat, Amount) VALUES (1, '2026-03-05', 30), (2, '2026-04-01', 70)");
    customer(db, 10);
    customer(db, 11);
    db.exec("UPDATE Customer SET BALANCE = 100.4 WHERE AccNo IN (10, 11)"); // both count
    db.exec("UPDATE Customer SET BALANCE = 500 WHERE AccNo = 2");           // counter sale: not an asset
    db.exec("INSERT INTO Topay (AccNo, Name, AMT) VALUES (4, 'S1', 300), (5, 'S2', -50), (6, 'S3', -0.5)");
    db.exec("INSERT INTO Bank (Sno, Name) VALUES (1, 'B')");
    db.exec("INSERT INTO BStat (Nbr, BSNo, Amount, Bal) VALUES (1, 1, 1000, 1000), (2, 1, 400, 600)");

    const double profit = RC::updYearRep(db);
    // The profit returned is the one before expenses; the 30 spent in March has its own column.
    QCOMPARE(profit, 50.0);
    const Rows r = db.rows("SELECT Sale, Profit, Exp, Assets, Liab, Csale, Cprofit FROM YearRep WHERE Yr = 2026 AND Mont = 3");
    QCOMPARE(r.size(), 1);
    QCOMPARE(r[0][0].toDouble(), 250.0);
    QCOMPARE(r[0][1].toDouble(), 50.0);
    QCOMPARE(r[0][2].toDouble(), 30.0);
    // The bank's latest balance 600, stock 10 x 2.5 = 25, customers 200 and the supplier overpaid
    // by 50. The two customer balances of 100.4 add 200, not 200.8, and the supplier at -0.5 adds
    // nothing.
    QCOMPARE(r[0][3].toDouble(), 600.0 + 25.0 + 200.0 + 50.0);
    QCOMPARE(r[0][4].toDouble(), 300.0);
    QCOMPARE(r[0][5].toDouble(), 0.0);

    db.exec("UPDATE Topay SET AMT = 450 WHERE AccNo = 4");
    // A second run in the same month must update the row it finds, not add another, and pick up
    // the changed debt.
    RC::updYearRep(db);
    QCOMPARE(db.scalar("SELECT count(*) FROM YearRep").toInt(), 1);
    QCOMPARE(db.scalar("SELECT Liab FROM YearRep").toDouble(), 450.0);
}

void TstRecompute::monthSummaryWritesNothingOnOldData()
{
    TestDb t;
    Session::setOldData(true);
    // The clock is not fixed here, so the sale is dated today; without the old-data flag there
    // would be something to report for this month.
    line(t.db(), 1, 9, "A", 1, 100, 20, QDate::currentDate().toString(Qt::ISODate));
    QCOMPARE(RC::updYearRep(t.db()), 0.0);
    QCOMPARE(t.db().scalar("SELECT count(*) FROM YearRep").toInt(), 0);
}

// With two rows for the same month neither is changed, but the month's profit of 20 is still
// worked out and returned.
void TstRecompute::monthSummaryLeavesDoubledMonthAlone()
{
    TestDb t;
    Clock::setFixed(QDateTime(QDate(2026, 5, 2), QTime(9, 0)));
    t.db().exec("INSERT INTO YearRep (Yr, Mont, Sale) VALUES (2026, 5, 1), (2026, 5, 2)");
    line(t.db(), 1, 9, "A", 1, 100, 20, "2026-05-01");
    QCOMPARE(RC::updYearRep(t.db()), 20.0);
    QCOMPARE(t.db().scalar("SELECT group_concat(Sale) FROM YearRep").toString(), QString("1.0,2.0"));
}

void TstRecompute::missingLedgerRowsRepaired()
{
    TestDb t;
    auto &db = t.db();
    customer(db, 9);
    customer(db, 12);
    line(db, 1, 9, "A", 1, 100.4, 0, "2026-03-10", 30);  // missing, 100 posted
    db.exec("INSERT INTO Invoice (InvNo, Nbr, Itemcode, Net) VALUES (1, 2, 'B', 20.5)"); // +21
    line(db, 2, 9, "A", 1, 50, 0, "2026-03-11", 0);      // has its row already
    db.exec("INSERT INTO AccDet (NBR, AccNo, Invno, CurrAmt, Debit, Credit, Entry) VALUES (1, 9, 2, 50, 0, 50, 4)");
    line(db, 3, 2, "A", 1, 70);                          // counter sale: no row
    line(db, -1, 12, "A", 0, 80);                        // return invoice: no row
    db.exec("INSERT INTO InvPar (InvNo, AccNo, Dat) VALUES (4, 12, '2026-03-12')"); // no lines: no row

    // Only invoice 1 qualifies, and the value returned is the number of rows added.
    QCOMPARE(RC::fixMissingInv(db), 1);
    const Rows r = db.rows("SELECT NBR, Dat, CurrAmt, Debit, Credit, Loc, Entry, Detail, Bal FROM AccDet WHERE Invno = 1");
    QCOMPARE(r.size(), 1);
    // The new row goes to the end of the account's ledger, after NBR 1, although its invoice
    // number is the lower one.
    QCOMPARE(r[0][0].toInt(), 2);
    QCOMPARE(r[0][1].toString(), QString("2026-03-10"));
    QCOMPARE(r[0][2].toDouble(), 121.0);
    QCOMPARE(r[0][3].toDouble(), 30.0);
    // 121 charged less the 30 received with the invoice.
    QCOMPARE(r[0][4].toDouble(), 91.0);
    QCOMPARE(r[0][5].toInt(), 1);
    QCOMPARE(r[0][6].toInt(), 5);
    QCOMPARE(r[0][7].toString(), QString("Invoice No : 1"));
    // The existing row was inserted without a balance, so the repair must also walk the ledger: 50
    // from the old row, then 91 more.
    QCOMPARE(r[0][8].toDouble(), 50.0 + 91.0);
    QCOMPARE(db.scalar("SELECT BALANCE FROM Customer WHERE AccNo = 9").toDouble(), 141.0);
    QCOMPARE(db.scalar("SELECT count(*) FROM AccDet").toInt(), 2);
    // A second run finds nothing missing, so the repair can be repeated without doubling rows.
    QCOMPARE(RC::fixMissingInv(db), 0);
}

CNORDA_TEST_GUILESS_MAIN(TstRecompute)
#include "tst_recompute.moc"
