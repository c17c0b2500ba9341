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

#include "BenchData.h"

#include "core/Recompute.h"
#include "platform/Clock.h"

#include <QCoreApplication>

using namespace cnorda;
using namespace cnorda::bench;

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const BenchArgs args = parseArgs(app.arguments());
    const Sizes s = sizesAt(args.scale);

    QTemporaryDir dir;
    Database db;
    if (!openGenerated(db, args.folder(dir), s))
        return 1;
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
