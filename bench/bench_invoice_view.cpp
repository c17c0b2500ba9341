// Times the invoice view on the database of bench_recompute:
//
//   bench_invoice_view [--scale F] [--keep DIR]
//
// view_open is the opening of the view (today's range, the highest number,
// that invoice's header and lines). view_next and view_prev are Down and Up
// in the number box from the middle of the invoices, averaged over
// consecutive steps. view_skip_1000_returned is one Up over 1,000 invoices
// whose lines are all returned. reads_on_their_index counts the view's
// reads whose query plan goes straight to the header's or the lines' index
// (covering or not).

#include "BenchData.h"

#include "invoice/InvoiceView.h"
#include "invoice/InvoiceViewData.h"

#include <QCoreApplication>

using namespace cnorda;
using namespace cnorda::bench;

namespace {

int readsOnTheirIndex(const Database &db)
{
    namespace D = InvoiceViewData;
    const struct { const char *sql; QVariantList binds; const char *index; } reads[] = {
        {D::kHeaderSql, {1}, "INDEX ux_InvPar_InvNo (InvNo=?)"},
        {D::kSaleLinesSql, {1}, "INDEX ix_Invoice_InvNo (InvNo=?)"},
        {D::kReturnLinesSql, {-1}, "INDEX ix_Invoice_InvNo (InvNo=?)"},
        {D::kOlderSaleSql, {500, 1}, "INDEX ix_Invoice_InvNo (InvNo>? AND InvNo<?)"},
        {D::kNewerSaleSql, {500, 1000}, "INDEX ix_Invoice_InvNo (InvNo>? AND InvNo<?)"},
        {D::kBelowAnySql, {-1, -100}, "INDEX ix_Invoice_InvNo (InvNo>? AND InvNo<?)"},
        {D::kAboveAnySql, {-100, -1}, "INDEX ix_Invoice_InvNo (InvNo>? AND InvNo<?)"},
        {D::kPrintableSql, {500, 600}, "INDEX ix_Invoice_InvNo (InvNo>? AND InvNo<?)"},
    };
    int onIndex = 0;
    for (const auto &r : reads) {
        QString plan;
        for (const Row &row : db.rows(QStringLiteral("EXPLAIN QUERY PLAN ") + QString::fromLatin1(r.sql), r.binds))
            plan += row.value(3).toString() + QLatin1Char('\n');
        if (plan.contains(QString::fromLatin1(r.index)) && !plan.contains(QLatin1String("TEMP B-TREE")))
            ++onIndex;
        else
            std::fprintf(stderr, "plan off its index:\n%s", qPrintable(plan));
    }
    return onIndex;
}

} // namespace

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

    InvoiceView v(db);
    v.open(); // the first opening fills the caches
    print("view_open", timeMs([&] { v.open(); }), "ms");
    if (v.lineCount() == 0) {
        std::fprintf(stderr, "the view opened empty\n");
        return 1;
    }

    const qint64 middle = s.invoices / 2;
    const int steps = int(qMin<qint64>(50, middle - 1));
    v.enterNumber(QString::number(middle));
    print("view_next", timeMs([&] {
              for (int i = 0; i < steps; ++i)
                  v.down();
          }) / steps,
          "ms");
    v.enterNumber(QString::number(middle));
    print("view_prev", timeMs([&] {
              for (int i = 0; i < steps; ++i)
                  v.up();
          }) / steps,
          "ms");

    // 1,000 invoices below the middle with every line returned.
    const qint64 skipped = qMin<qint64>(1000, middle - 2);
    db.exec("UPDATE Invoice SET Ret = Qty, BonRet = Bonus WHERE InvNo >= ? AND InvNo < ?",
            {middle - skipped, middle});
    v.enterNumber(QString::number(middle));
    print("view_skip_1000_returned", timeMs([&] { v.up(); }), "ms");
    if (v.invNo() >= middle - skipped) {
        std::fprintf(stderr, "Up stopped on %lld\n", v.invNo());
        return 1;
    }
    print("reads_on_their_index", readsOnTheirIndex(db), "of 8");
    return 0;
}
