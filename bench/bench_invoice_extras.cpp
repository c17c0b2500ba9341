// Times the invoice posting screen's listing on the database of
// bench_recompute:
//
//   bench_invoice_extras [--scale F] [--keep DIR]
//
// Every credit invoice there has its ledger row; the rows of 200 of them
// are taken away first, so that the listing has invoices to show.
// posting_list is the whole listing (the query and each listed invoice's
// amount); posting_list_on_its_indexes says whether the query's plan looks
// up the ledger rows on ix_AccDet_Invno and the lines on ix_Invoice_InvNo.
// posting_post is one posting with its balance recount.

#include "BenchData.h"

#include "invoice/InvoicePosting.h"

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
    db.exec("DELETE FROM AccDet WHERE Invno IN (SELECT Invno FROM AccDet WHERE Invno > 0 AND AccNo > 4 "
            "ORDER BY Invno LIMIT 200)");

    InvoicePosting::list(db); // the first listing fills the caches
    Routines::Grid g;
    print("posting_list", timeMs([&] { g = InvoicePosting::list(db); }), "ms");
    print("posting_list_rows", g.rows.size(), "rows");

    QString plan;
    for (const Row &row : db.rows(QStringLiteral("EXPLAIN QUERY PLAN ") + QString::fromLatin1(InvoicePosting::kListSql)))
        plan += row.value(3).toString() + QLatin1Char('\n');
    const bool onIndexes = plan.contains(QLatin1String("ix_AccDet_Invno")) && plan.contains(QLatin1String("ix_Invoice_InvNo"));
    if (!onIndexes)
        std::fprintf(stderr, "plan off its indexes:\n%s", qPrintable(plan));
    print("posting_list_on_its_indexes", onIndexes ? 1 : 0, "of 1");

    if (!g.rows.isEmpty()) {
        const qint64 invNo = g.rows.first().at(1).toLongLong();
        print("posting_post", timeMs([&] { InvoicePosting::post(db, invNo, 0); }), "ms");
    }
    return 0;
}
