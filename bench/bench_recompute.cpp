// Builds a database of a realistic size and times the recomputations that
// run after postings and at start: the stock recount, one item's recount, a
// customer's running-balance walk, the month summary and the repair of
// missing ledger rows.
//
//   bench_recompute [--scale F] [--keep DIR]
//
// --scale 1 (default) makes 10,000 items, 2,000 customers, 200,000 invoices
// with 1,000,000 lines and about 100,000 ledger rows (a credit invoice
// posts one, counter sales none). Figures are printed one per
// line as "name: value unit".

#include "core/DataFile.h"
#include "core/Database.h"
#include "core/Recompute.h"
#include "core/WriteTransaction.h"
#include "platform/Clock.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <sqlite3.h>
#include <cstdio>
#include <functional>

using namespace cnorda;

namespace {

struct Sizes {
    int items, customers, invoices, linesPerInvoice, walkRows, cards;
};

class Stmt
{
public:
    Stmt(sqlite3 *db, const char *sql) { sqlite3_prepare_v2(db, sql, -1, &m_s, nullptr); }
    ~Stmt() { sqlite3_finalize(m_s); }
    Stmt &i(int col, qint64 v) { sqlite3_bind_int64(m_s, col, v); return *this; }
    Stmt &d(int col, double v) { sqlite3_bind_double(m_s, col, v); return *this; }
    Stmt &t(int col, const QByteArray &v) { sqlite3_bind_text(m_s, col, v.constData(), int(v.size()), SQLITE_TRANSIENT); return *this; }
    void run()
    {
        if (sqlite3_step(m_s) != SQLITE_DONE)
            std::fprintf(stderr, "insert failed: %s\n", sqlite3_errmsg(sqlite3_db_handle(m_s)));
        sqlite3_reset(m_s);
    }

private:
    sqlite3_stmt *m_s = nullptr;
};

QByteArray code(int n) { return QByteArray("IT") + QByteArray::number(n).rightJustified(6, '0'); }

void generate(Database &db, const Sizes &s)
{
    sqlite3 *h = db.sqlite();
    QRandomGenerator rng(12345);
    WriteTransaction tx(db);
    {
        Stmt item(h, "INSERT INTO Stock (Itemcode, ItemName, Cmp, Supp, Tradeprice, STP, Perpr, OpStock, OpBonus) "
                     "VALUES (?, ?, ?, 0, ?, ?, ?, ?, 0)");
        for (int n = 1; n <= s.items; ++n) {
            const double tp = 10 + rng.bounded(500);
            item.t(1, code(n)).t(2, "Item " + QByteArray::number(n)).i(3, n % 50)
                .d(4, tp).d(5, tp * 1.1).d(6, tp * 0.9).d(7, rng.bounded(200)).run();
        }
        Stmt cust(h, "INSERT INTO Customer (AccNo, Name, Terr, CellNo, BALANCE) VALUES (?, ?, ?, '000', 0)");
        for (int a = 4; a < 4 + s.customers; ++a)
            cust.i(1, a).t(2, "Customer " + QByteArray::number(a)).i(3, a % 30).run();
        Stmt hdr(h, "INSERT INTO PurchM (CRD, Dat, SID) VALUES (?, '2026-01-05', 0)");
        Stmt card(h, "INSERT INTO StCard (CRD, Sno, Itemcode, Stock, Bonus, TP) VALUES (?, ?, ?, ?, ?, 10)");
        for (int c = 1; c <= s.cards; ++c) {
            hdr.i(1, c).run();
            for (int l = 1; l <= 10; ++l)
                card.i(1, c).i(2, l).t(3, code(1 + int(rng.bounded(s.items)))).d(4, 50).d(5, 5).run();
        }
        // Half of the invoices are counter sales (no ledger row); the others
        // post one ledger row each. Account 4 carries a long history of
        // invoices and receipts for the running-balance walk.
        Stmt inv(h, "INSERT INTO InvPar (InvNo, AccNo, Dat, Rec) VALUES (?, ?, ?, 0)");
        Stmt ln(h, "INSERT INTO Invoice (InvNo, Nbr, Itemcode, Qty, Bonus, TradePrice, Net, Profit, Ret, BonRet) "
                   "VALUES (?, ?, ?, ?, ?, 10, ?, ?, ?, 0)");
        Stmt led(h, "INSERT INTO AccDet (NBR, AccNo, Dat, Invno, CurrAmt, Debit, Credit, Entry, Loc) "
                    "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)");
        QHash<int, int> nbr;
        int entry = 0;
        const QDate start(2021, 1, 1);
        for (int n = 1; n <= s.invoices; ++n) {
            int acc;
            if (n <= s.walkRows / 2)
                acc = 4;
            else if (rng.bounded(2) == 0)
                acc = 1 + int(rng.bounded(3));
            else
                acc = 5 + int(rng.bounded(s.customers - 1));
            const QByteArray day = start.addDays(n * 1825LL / s.invoices).toString(Qt::ISODate).toLatin1();
            inv.i(1, n).i(2, acc).t(3, day).run();
            double total = 0;
            for (int l = 1; l <= s.linesPerInvoice; ++l) {
                const double qty = 1 + rng.bounded(10);
                total += qty * 10;
                ln.i(1, n).i(2, l).t(3, code(1 + int(rng.bounded(s.items)))).d(4, qty).d(5, rng.bounded(2))
                    .d(6, qty * 10).d(7, qty).d(8, rng.bounded(20) == 0 ? 1 : 0).run();
            }
            if (acc < 4)
                continue;
            led.i(1, ++nbr[acc]).i(2, acc).t(3, day).i(4, n).d(5, total).d(6, 0).d(7, total).i(8, ++entry).i(9, 1).run();
            if (acc == 4) // a receipt after every invoice of the long account
                led.i(1, ++nbr[acc]).i(2, acc).t(3, day).i(4, 0).d(5, 0).d(6, total * 0.9).d(7, 0).i(8, ++entry).i(9, 0).run();
        }
    }
    tx.commit();
    db.exec("ANALYZE");
}

double timeMs(const std::function<void()> &f)
{
    QElapsedTimer t;
    t.start();
    f();
    return double(t.nsecsElapsed()) / 1e6;
}

void print(const char *name, double value, const char *unit)
{
    std::printf("%s: %.1f %s\n", name, value, unit);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    double scale = 1.0;
    QString keep;
    const QStringList args = app.arguments();
    for (int i = 1; i < args.size(); ++i) {
        if (args[i] == "--scale" && i + 1 < args.size())
            scale = args[++i].toDouble();
        else if (args[i] == "--keep" && i + 1 < args.size())
            keep = args[++i];
    }
    const auto scaled = [scale](int n) { return qMax(1, int(n * scale)); };
    const Sizes s{scaled(10000), scaled(2000), scaled(200000), 5, qMin(5000, scaled(200000) / 40),
                  scaled(20000)};

    QTemporaryDir dir;
    const QString folder = keep.isEmpty() ? dir.path() : keep;
    Database db;
    QString error;
    if (!DataFile::open(db, folder + "/Data/CNordaData.db", &error)) {
        std::fprintf(stderr, "cannot open database: %s\n", qPrintable(error));
        return 1;
    }
    print("generate_database", timeMs([&] { generate(db, s); }) / 1000.0, "s");
    print("invoice_lines", db.scalar("SELECT count(*) FROM Invoice").toDouble(), "rows");
    print("ledger_rows", db.scalar("SELECT count(*) FROM AccDet").toDouble(), "rows");

    print("full_stock_recount", timeMs([&] { Recompute::updAllStock(db); }), "ms");
    print("one_item_recount", timeMs([&] { Recompute::updItemStock(db, QString::fromLatin1(code(s.items / 2))); }), "ms");
    print("invoice_items_recount", timeMs([&] { Recompute::updStockOfInvoice(db, s.invoices / 2); }), "ms");

    // Worst case of the walk: a change on the first row moves every balance.
    db.exec("UPDATE AccDet SET Debit = Debit + 1 WHERE AccNo = 4 AND NBR = 2");
    print("customer_balance_walk_rows", s.walkRows, "rows");
    print("customer_balance_walk", timeMs([&] { Recompute::recalcCustBal(db, 4); }), "ms");
    print("customer_balance_walk_unchanged", timeMs([&] { Recompute::recalcCustBal(db, 4); }), "ms");

    Clock::setFixed(QDateTime(QDate(2025, 6, 15), QTime(12, 0)));
    print("month_summary", timeMs([&] { Recompute::updYearRep(db); }), "ms");

    // Ledger rows missing for a hundred credit invoices of account customers.
    db.exec("DELETE FROM AccDet WHERE Invno IN (SELECT InvNo FROM InvPar WHERE InvNo > 0 "
            "AND InvNo % ? = 0 LIMIT 100)", {qMax(1, s.invoices / 100)});
    int repaired = 0;
    print("missing_ledger_repair", timeMs([&] { repaired = Recompute::fixMissingInv(db); }), "ms");
    print("missing_ledger_rows_added", repaired, "rows");
    print("missing_ledger_scan_nothing_missing", timeMs([&] { Recompute::fixMissingInv(db); }), "ms");
    return 0;
}
