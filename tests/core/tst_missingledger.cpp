// The check for credit invoices saved without their ledger row: what it
// repairs when another workstation (or an older program, which stores an
// invoice without a transaction) left one out, what it never touches, that
// it writes nothing and waits for nobody when nothing is missing, and how
// far the check before a new invoice looks.

#include "core/Database.h"
#include "core/Recompute.h"
#include "core/WriteTransaction.h"
#include "support/BusyCount.h"
#include "support/StatementTrace.h"
#include "support/TestDb.h"

#include <QtTest>

using namespace cnorda;
using cnorda::test::BusyCount;
using cnorda::test::StatementTrace;
using cnorda::test::TestDb;
namespace RC = cnorda::Recompute;

namespace {

void customer(const Database &db, int acc)
{
    db.exec("INSERT INTO Customer (AccNo, Name, BALANCE) VALUES (?, ?, 0)", {acc, QString("C%1").arg(acc)});
}

// An invoice as an older program stores it: the header first, then the lines.
void header(const Database &db, qint64 inv, int acc, double rec = 0)
{
    db.exec("INSERT INTO InvPar (InvNo, AccNo, Dat, Rec) VALUES (?, ?, '2026-03-10', ?)", {inv, acc, rec});
}
void lineOf(const Database &db, qint64 inv, int nbr, double net)
{
    db.exec("INSERT INTO Invoice (InvNo, Nbr, Itemcode, Qty, Bonus, Net) VALUES (?, ?, 'A', 1, 0, ?)", {inv, nbr, net});
}

// A sale invoice of one line as this program saves it: with its ledger row.
void postedInvoice(const Database &db, qint64 inv, int acc, double net)
{
    header(db, inv, acc);
    lineOf(db, inv, 1, net);
    const qint64 nbr = db.scalar("SELECT COALESCE(MAX(NBR), 0) + 1 FROM AccDet WHERE AccNo = ?", {acc}).toLongLong();
    const qint64 entry = db.scalar("SELECT COALESCE(MAX(Entry), 0) + 1 FROM AccDet").toLongLong();
    db.exec("INSERT INTO AccDet (NBR, AccNo, Dat, Invno, Detail, CurrAmt, Debit, Credit, Bal, Loc, Entry) "
            "VALUES (?, ?, '2026-03-10', ?, 'Invoice No', ?, 0, ?, 0, 1, ?)",
            {nbr, acc, inv, net, net, entry});
}

// Invoices 1 to last of customer 9, posted.
void postedInvoices(const Database &db, qint64 last)
{
    WriteTransaction tx(db);
    for (qint64 inv = 1; inv <= last; ++inv)
        postedInvoice(db, inv, 9, 1);
    tx.commit();
}

int ledgerRows(const Database &db, qint64 inv)
{
    return db.scalar("SELECT count(*) FROM AccDet WHERE Invno = ?", {inv}).toInt();
}

} // namespace

class TstMissingLedger : public QObject
{
    Q_OBJECT
private slots:
    void invoiceOfAnotherWorkstationRepaired_data();
    void invoiceOfAnotherWorkstationRepaired();
    void returnCounterSaleAndEmptyInvoicesUntouched();
    void nothingWrittenWhenNothingIsMissing();
    void noWaitForAnotherWorkstation_data();
    void noWaitForAnotherWorkstation();
    void halfStoredInvoiceLookedAtAgain();
    void newInvoiceCheckIsBounded();
    void firstCheckOfAConnectionReadsEveryInvoice();
    void firstCheckTakesTheStartsCheckOver();
};

void TstMissingLedger::invoiceOfAnotherWorkstationRepaired_data()
{
    QTest::addColumn<bool>("full");
    QTest::newRow("check of new invoices") << false;
    QTest::newRow("check of every invoice") << true;
}

void TstMissingLedger::invoiceOfAnotherWorkstationRepaired()
{
    QFETCH(bool, full);
    TestDb t;
    auto &db = t.db();
    customer(db, 9);
    postedInvoice(db, 1, 9, 200);
    RC::recalcCustBal(db, 9);
    QCOMPARE(RC::fixMissingInvOfNewInvoices(db), 0);

    // Another workstation stores invoice 2 and dies before its ledger row.
    auto other = t.openSecond();
    QVERIFY(other);
    header(*other, 2, 9, 30);
    lineOf(*other, 2, 1, 100.4); // 100 posted
    lineOf(*other, 2, 2, 20.5);  // 21 posted

    QCOMPARE(full ? RC::fixMissingInv(db) : RC::fixMissingInvOfNewInvoices(db), 1);
    const Rows r = db.rows("SELECT NBR, Dat, CurrAmt, Debit, Credit, Loc, Entry, Detail, Bal FROM AccDet WHERE Invno = 2");
    QCOMPARE(r.size(), 1);
    QCOMPARE(r[0][0].toInt(), 2);
    QCOMPARE(r[0][1].toString(), QString("2026-03-10"));
    QCOMPARE(r[0][2].toDouble(), 121.0);
    QCOMPARE(r[0][3].toDouble(), 30.0);
    QCOMPARE(r[0][4].toDouble(), 91.0);
    QCOMPARE(r[0][5].toInt(), 1);
    QCOMPARE(r[0][6].toInt(), 2);
    QCOMPARE(r[0][7].toString(), QString("Invoice No : 2"));
    QCOMPARE(r[0][8].toDouble(), 200.0 + 91.0);
    QCOMPARE(db.scalar("SELECT BALANCE FROM Customer WHERE AccNo = 9").toDouble(), 291.0);
    // Once only.
    QCOMPARE(RC::fixMissingInvOfNewInvoices(db), 0);
    QCOMPARE(RC::fixMissingInv(db), 0);
    QCOMPARE(ledgerRows(db, 2), 1);
}

void TstMissingLedger::returnCounterSaleAndEmptyInvoicesUntouched()
{
    TestDb t;
    auto &db = t.db();
    customer(db, 9);
    QCOMPARE(RC::fixMissingInvOfNewInvoices(db), 0);
    auto other = t.openSecond();
    QVERIFY(other);
    header(*other, -1, 9);      // a return settled directly: no ledger row on purpose
    lineOf(*other, -1, 1, 80);
    header(*other, 1, 2);       // a counter sale keeps no ledger
    lineOf(*other, 1, 1, 70);
    header(*other, 2, 9);       // a header without lines
    header(*other, 3, 9, 5);    // the one to repair
    lineOf(*other, 3, 1, 40);

    QCOMPARE(RC::fixMissingInvOfNewInvoices(db), 1);
    QCOMPARE(RC::fixMissingInv(db), 0);
    QCOMPARE(ledgerRows(db, -1), 0);
    QCOMPARE(ledgerRows(db, 1), 0);
    QCOMPARE(ledgerRows(db, 2), 0);
    QCOMPARE(ledgerRows(db, 3), 1);
    QCOMPARE(db.scalar("SELECT count(*) FROM AccDet").toInt(), 1);
    QCOMPARE(db.scalar("SELECT BALANCE FROM Customer WHERE AccNo = 9").toDouble(), 35.0);
}

void TstMissingLedger::nothingWrittenWhenNothingIsMissing()
{
    TestDb t;
    auto &db = t.db();
    customer(db, 9);
    for (int inv = 1; inv <= 5; ++inv)
        postedInvoice(db, inv, 9, 10 * inv);
    {
        StatementTrace trace(db);
        QCOMPARE(RC::fixMissingInv(db), 0);
        QCOMPARE(RC::fixMissingInvOfNewInvoices(db), 0);
        postedInvoice(db, 6, 9, 60);
        trace.clear();
        QCOMPARE(RC::fixMissingInvOfNewInvoices(db), 0);
        QVERIFY(!trace.seen().isEmpty());
        QCOMPARE(trace.writes(), QStringList());
    }
    // With a row missing, the repair writes (and only then).
    db.exec("DELETE FROM AccDet WHERE Invno = 6");
    StatementTrace trace(db);
    QCOMPARE(RC::fixMissingInvOfNewInvoices(db), 1);
    QVERIFY(!trace.writes().isEmpty());
}

void TstMissingLedger::noWaitForAnotherWorkstation_data()
{
    QTest::addColumn<QString>("held");
    QTest::newRow("a read") << "read";
    QTest::newRow("a save") << "write";
}

void TstMissingLedger::noWaitForAnotherWorkstation()
{
    QFETCH(QString, held);
    TestDb t;
    auto &db = t.db();
    customer(db, 9);
    postedInvoice(db, 1, 9, 10);
    QCOMPARE(RC::fixMissingInvOfNewInvoices(db), 0);
    postedInvoice(db, 2, 9, 20);

    // The other workstation sits in the middle of a read, or of a save that
    // has written already and holds the write lock.
    auto other = t.openSecond();
    QVERIFY(other);
    other->exec(held == "read" ? "BEGIN" : "BEGIN IMMEDIATE");
    QCOMPARE(other->scalar("SELECT count(*) FROM InvPar").toInt(), 2);
    if (held == "write")
        other->exec("UPDATE Customer SET Name = 'Changed' WHERE AccNo = 9");

    BusyCount busy(db);
    QCOMPARE(RC::fixMissingInvOfNewInvoices(db), 0);
    QCOMPARE(RC::fixMissingInv(db), 0);
    QCOMPARE(busy.calls, 0);
    other->exec("COMMIT");
}

void TstMissingLedger::halfStoredInvoiceLookedAtAgain()
{
    TestDb t;
    auto &db = t.db();
    customer(db, 9);
    QCOMPARE(RC::fixMissingInvOfNewInvoices(db), 0);
    auto other = t.openSecond();
    QVERIFY(other);
    // An older program has stored the header of invoice 1 when the check
    // runs, and its lines after it; then it dies before the ledger row.
    header(*other, 1, 9);
    QCOMPARE(RC::fixMissingInvOfNewInvoices(db), 0);
    lineOf(*other, 1, 1, 75);
    postedInvoice(*other, 2, 9, 10);
    QCOMPARE(RC::fixMissingInvOfNewInvoices(db), 1);
    QCOMPARE(db.scalar("SELECT CurrAmt FROM AccDet WHERE Invno = 1").toDouble(), 75.0);
}

void TstMissingLedger::newInvoiceCheckIsBounded()
{
    TestDb t;
    auto &db = t.db();
    customer(db, 9);
    const qint64 last = RC::kRecheckedInvoices + 20;
    postedInvoices(db, last);
    QCOMPARE(RC::fixMissingInvOfNewInvoices(db), 0);

    // Ledger rows lost below the numbers looked at again, and within them.
    const qint64 old = last - RC::kRecheckedInvoices - 1;
    const qint64 recent = last - RC::kRecheckedInvoices + 1;
    db.exec("DELETE FROM AccDet WHERE Invno IN (?, ?)", {old, recent});
    QCOMPARE(RC::fixMissingInvOfNewInvoices(db), 1);
    QCOMPARE(ledgerRows(db, recent), 1);
    QCOMPARE(ledgerRows(db, old), 0);
    // The check of every invoice (at the start of the program) finds it.
    QCOMPARE(RC::fixMissingInv(db), 1);
    QCOMPARE(ledgerRows(db, old), 1);
}

void TstMissingLedger::firstCheckOfAConnectionReadsEveryInvoice()
{
    TestDb t;
    auto &db = t.db();
    customer(db, 9);
    postedInvoices(db, RC::kRecheckedInvoices + 10);
    QCOMPARE(RC::fixMissingInvOfNewInvoices(db), 0);
    db.exec("DELETE FROM AccDet WHERE Invno = 1");

    // Another connection (another workstation, or this one after a start)
    // has checked nothing yet.
    auto other = t.openSecond();
    QVERIFY(other);
    QCOMPARE(RC::fixMissingInvOfNewInvoices(*other), 1);
    QCOMPARE(ledgerRows(db, 1), 1);

    // A file with fewer invoices than were checked (a copy put back) is
    // checked whole again.
    db.exec("DELETE FROM AccDet WHERE Invno = 2");
    db.exec("DELETE FROM Invoice WHERE InvNo > 5");
    db.exec("DELETE FROM InvPar WHERE InvNo > 5");
    QCOMPARE(RC::fixMissingInvOfNewInvoices(db), 1);
    QCOMPARE(ledgerRows(db, 2), 1);
}

// While the start checks every invoice on a connection of its own, the
// screens' connection leaves the older invoices to it and looks only at
// the newest ones; once the start's check is handed over (or has failed),
// a connection's first check reads every invoice again.
void TstMissingLedger::firstCheckTakesTheStartsCheckOver()
{
    TestDb t;
    auto &db = t.db();
    customer(db, 9);
    const qint64 last = RC::kRecheckedInvoices + 20;
    postedInvoices(db, last);
    db.exec("DELETE FROM AccDet WHERE Invno IN (1, ?)", {last});

    auto start = t.openSecond();
    QVERIFY(start);
    RC::startCheckBegins(*start);
    QCOMPARE(RC::fixMissingInvOfNewInvoices(db), 1);
    QCOMPARE(ledgerRows(db, last), 1);
    QCOMPARE(ledgerRows(db, 1), 0); // the start's check covers it
    QCOMPARE(RC::missingLedgerCheckedUpTo(db), last);
    QCOMPARE(RC::fixMissingInv(*start), 1);
    QCOMPARE(ledgerRows(db, 1), 1);
    RC::startCheckEnds(db.fileName());

    db.exec("DELETE FROM AccDet WHERE Invno = 2");
    auto later = t.openSecond();
    QVERIFY(later);
    QCOMPARE(RC::fixMissingInvOfNewInvoices(*later), 1);
    QCOMPARE(ledgerRows(db, 2), 1);
}

CNORDA_TEST_GUILESS_MAIN(TstMissingLedger)
#include "tst_missingledger.moc"
