// A customer's ledger whose stored balances are not the walk's, however
// they came to be so (an import, a check that filled empty balances with 0,
// an amount changed by hand, an older program's rows), and each save that
// posts to it afterwards: the account's balance and every row's running
// balance are then the walk of the whole ledger, computed here apart from
// the program's own walk.

#include "InvoiceFixture.h"

#include "accounts/VoucherKind.h"
#include "accounts/VoucherSaver.h"
#include "invoice/InvoiceSaver.h"
#include "invoice/InvoiceStamp.h"
#include "invoice/ReturnInvoiceSaver.h"
#include "platform/Clock.h"
#include "support/TestDb.h"

#include <QtTest>

using namespace cnorda;
using namespace cnorda::test;

namespace {

const QDate kDay(2026, 12, 17);
// The voucher line in TempAcc and the call that saves it have to name the same workstation.
const QString kHere = QStringLiteral("[ TILL-1 ]");
// Several SQL texts below write this account as a plain 7, so they have to change along with it.
constexpr qint64 kAcc = 7;

// The states of the ledger before the save under test. None is the control, where stored balances
// and walk agree.
enum class Stale { None, EmptyBalances, ZeroBalances, DebitChanged, CustomerBalance, BackDatedRow, OlderProgramRow };
enum class Save { NewInvoice, Return, Voucher, Edit };

// Each bar costs 50 and earns 10, so 4 bars give a net of 200 and a profit of 40.
InvoiceLine soap(double qty)
{
    InvoiceLine l;
    l.code = QStringLiteral("A1");
    l.name = QStringLiteral("Soap Bar");
    l.qty = qty;
    l.price = 50;
    l.net = qty * 50;
    l.profit = qty * 10;
    return l;
}

// Nothing is received, so the whole total is charged to the account; 10 bars add 500.
InvoiceSaveRequest creditSale(double qty)
{
    InvoiceSaveRequest r;
    r.lines << soap(qty);
    r.accNo = kAcc;
    r.name = QStringLiteral("Zain Traders");
    r.grandTotal = qty * 50;
    r.date = kDay;
    r.workstation = kHere;
    r.received = 0.0;
    return r;
}

// The walk of the whole ledger, row by row in NBR order: an invoice row
// charges its total, any other row its Credit; Debit pays.
QList<double> walk(const Database &db)
{
    QList<double> out;
    double running = 0;
    for (const Row &r : db.rows("SELECT CurrAmt, Credit, Debit FROM AccDet WHERE AccNo = ? ORDER BY NBR", {kAcc})) {
        const double curr = r[0].toDouble();
        // A row with both CurrAmt and Credit counts once: 300 in each adds 300, not 600. The
        // opening row has CurrAmt 0, so its Credit of 1000 is taken, and the receipt takes off its
        // Debit of 100.
        running += (curr > 0 ? curr : r[1].toDouble()) - r[2].toDouble();
        out << running;
    }
    return out;
}

// A missing balance becomes NaN, which matches no number, so a row that was never filled fails the
// comparison and cannot pass for a balance of 0.
QList<double> storedBalances(const Database &db)
{
    QList<double> out;
    for (const Row &r : db.rows("SELECT Bal FROM AccDet WHERE AccNo = ? ORDER BY NBR", {kAcc}))
        out << (r[0].isNull() || r[0].toString().isEmpty() ? qQNaN() : r[0].toDouble());
    return out;
}

} // namespace

class TstStaleBalances : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { Clock::setFixed(QDateTime(kDay, QTime(10, 0))); }
    void cleanupTestCase() { Clock::reset(); }
    void everySaveLeavesTheWalk_data();
    void everySaveLeavesTheWalk();
};

// Seven states and four saves give 28 rows, each named after both parts. A new enum value needs an
// entry in its list here and a case in the test's switch.
void TstStaleBalances::everySaveLeavesTheWalk_data()
{
    QTest::addColumn<Stale>("stale");
    QTest::addColumn<Save>("save");
    const QList<QPair<const char *, Stale>> stales = {
        {"walked", Stale::None},
        {"empty balances", Stale::EmptyBalances},
        {"balances 0 without a walk", Stale::ZeroBalances},
        {"Debit changed without a walk", Stale::DebitChanged},
        {"customer balance wrong", Stale::CustomerBalance},
        {"back-dated row", Stale::BackDatedRow},
        {"older program's row with 0", Stale::OlderProgramRow},
    };
    const QList<QPair<const char *, Save>> saves = {
        {"new invoice", Save::NewInvoice},
        {"return", Save::Return},
        {"voucher", Save::Voucher},
        {"edit", Save::Edit},
    };
    for (const auto &[staleName, stale] : stales) {
        for (const auto &[saveName, save] : saves)
            QTest::addRow("%s, %s", staleName, saveName) << stale << save;
    }
}

void TstStaleBalances::everySaveLeavesTheWalk()
{
    QFETCH(Stale, stale);
    QFETCH(Save, save);
    TestDb t;
    Database &db = t.db();
    addItem(db, {"A1", "Soap Bar", 0, 50, 55, 50, 40, 0, 1000, 0, false, ""});
    // The two rows inserted below end at 900, so customer and ledger agree at the start.
    addCustomer(db, kAcc, "Zain Traders", 900);
    // An opening balance of 1000 and a receipt of 100 (row 3; row 2 is
    // where a back-dated row goes), then a credit invoice of 500 saved by
    // this program: 1000, 900, 1400.
    db.exec("INSERT INTO AccDet (NBR, AccNo, Dat, Invno, Detail, CurrAmt, Debit, Credit, Bal, Loc) VALUES "
            "(1, 7, '2026-01-01', 0, 'Opening Balance', 0, 0, 1000, 1000, 0), "
            "(3, 7, '2026-02-01', 0, 'Receipt', 0, 100, 0, 900, 0)");
    const qint64 inv = InvoiceSaver::save(db, creditSale(10)).invNo;
    // The starting point is checked before it is spoilt, so a later mismatch comes from the stale
    // state or from the save under test.
    QCOMPARE(storedBalances(db), (QList<double>{1000, 900, 1400}));
    QCOMPARE(db.scalar("SELECT BALANCE FROM Customer WHERE AccNo = 7").toDouble(), 1400.0);

    switch (stale) {
    case Stale::None:
        break;
    case Stale::EmptyBalances:
        db.exec("UPDATE AccDet SET Bal = NULL");
        break;
    case Stale::ZeroBalances:
        db.exec("UPDATE AccDet SET Bal = 0");
        break;
    case Stale::DebitChanged:
        // The walk becomes 1000, 700, 1200 while the rows still hold 1000, 900, 1400.
        db.exec("UPDATE AccDet SET Debit = 300 WHERE NBR = 3");
        break;
    case Stale::CustomerBalance:
        // The ledger itself stays right; a save that simply added to the 5000 would carry the
        // error on.
        db.exec("UPDATE Customer SET BALANCE = 5000 WHERE AccNo = 7");
        break;
    case Stale::BackDatedRow:
        // Row 2 falls between the opening balance and the receipt and lifts every row after it:
        // the walk is now 1000, 1200, 1100, 1600.
        db.exec("INSERT INTO AccDet (NBR, AccNo, Dat, Invno, Detail, CurrAmt, Debit, Credit, Bal, Loc) "
                "VALUES (2, 7, '2026-01-15', 0, 'General Transaction', 0, 0, 200, 0, 0)");
        break;
    case Stale::OlderProgramRow:
        // The invoice brings the end of the walk from 1400 to 1700, while its own Bal says 0.
        db.exec("INSERT INTO AccDet (NBR, AccNo, Dat, Invno, Detail, CurrAmt, Debit, Credit, Bal, Loc) "
                "VALUES (10, 7, '2026-03-01', 990, 'Invoice No : 990', 300, 0, 300, 0, 1)");
        break;
    }

    switch (save) {
    case Save::NewInvoice:
        // Saves twice, 200 and then 100, so the second has to build on the balances the first one
        // left.
        InvoiceSaver::save(db, creditSale(4));
        InvoiceSaver::save(db, creditSale(2));
        break;
    case Save::Return: {
        // Two bars come back for 100, and with adjusted set the amount goes through the ledger.
        ReturnSaveRequest r;
        InvoiceLine l = soap(2);
        r.lines << l;
        r.accNo = kAcc;
        r.name = QStringLiteral("Zain Traders");
        r.grandTotal = 100;
        r.workstation = kHere;
        r.adjusted = true;
        ReturnInvoiceSaver::save(db, r);
        break;
    }
    case Save::Voucher: {
        // The voucher's line is put into TempAcc first, because save() is given only the kind, the
        // workstation and the day, not the lines.
        db.exec("INSERT INTO TempAcc (SNO, AccNo, CName, Details, Due, Rec, CompN) "
                "VALUES (1, 7, 'Zain Traders', 'Cash received', 0, 250, ?)",
                {kHere});
        const VoucherSaver::Result r = VoucherSaver::save(db, VoucherKind::customers(), kHere, std::nullopt, kDay);
        QCOMPARE(r.status, VoucherSaver::Result::Status::Saved);
        break;
    }
    case Save::Edit: {
        // The invoice of 10 bars becomes one of 12, so its total goes from 500 to 600.
        InvoiceSaveRequest r = creditSale(12);
        r.editing = true;
        r.editInvNo = inv;
        r.loadedDate = kDay;
        r.loadedCodes = {QStringLiteral("A1")};
        r.invAccNo = kAcc;
        // Taken after the balances were spoilt and just before the save, so the invoice counts as
        // unchanged since it was loaded and changed must be false.
        r.stamp = InvoiceStamp::of(db, inv);
        r.payment = InvoiceSaveRequest::Payment::Keep;
        QVERIFY(!InvoiceSaver::save(db, r).changed);
        break;
    }
    }

    // The expected list is walked from the ledger as the save left it, so no row needs figures of
    // its own. The amounts are whole numbers, which doubles add exactly, and a missing or extra
    // balance would show as well.
    const QList<double> walked = walk(db);
    QCOMPARE(storedBalances(db), walked);
    QCOMPARE(db.scalar("SELECT BALANCE FROM Customer WHERE AccNo = 7").toDouble(), walked.last());
}

CNORDA_TEST_GUILESS_MAIN(TstStaleBalances)
#include "tst_stalebalances.moc"
