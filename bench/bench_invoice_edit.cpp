// Times opening a saved invoice for editing on the invoice window, on the
// database of bench_recompute:
//
//   bench_invoice_edit [--scale F] [--keep DIR]
//
// open_invoice is the whole path of Enter in the number box without its
// widgets: the window cleared for a new invoice (all but the repair of
// missing ledger rows, which bench_recompute times), the header, customer,
// lines and ledger rows read into the window's invoice, and the autosave
// that follows at once. step_invoice is the same path taken by Up in the
// number box, averaged over consecutive numbers. reads_on_their_index
// counts the header, line and ledger reads whose query plan on this
// database goes straight to their index.

#include "BenchData.h"

#include "invoice/InvoiceEditLogic.h"
#include "invoice/InvoiceEditing.h"
#include "invoice/InvoiceModel.h"
#include "invoice/InvoiceSaveLogic.h"

#include <QCoreApplication>

using namespace cnorda;
using namespace cnorda::bench;

namespace {

// One invoice window without its widgets.
struct Window
{
    InvoiceModel model;
    InvoiceSaveLogic save;
    InvoiceEditLogic edit;
    explicit Window(const Database &db) : save(db, model), edit(db, model) {}

    bool open(qint64 invNo)
    {
        save.reset();
        save.startNew();
        const OpenedInvoice o = edit.open(invNo);
        if (o.hasLines)
            save.setInvNo(invNo);
        edit.autosaveTick(o.header.accNo);
        return o.hasLines;
    }
};

int readsOnTheirIndex(const Database &db)
{
    const struct { const char *sql; const char *index; } reads[] = {
        {InvoiceEditing::kHeaderSql, "USING INDEX ux_InvPar_InvNo (InvNo=?)"},
        {InvoiceEditing::kLinesSql, "USING INDEX ix_Invoice_InvNo (InvNo=?)"},
        {InvoiceEditing::kLedgerSql, "USING INDEX ix_AccDet_Invno (Invno=?)"},
    };
    int onIndex = 0;
    for (const auto &r : reads) {
        QString plan;
        for (const Row &row : db.rows(QStringLiteral("EXPLAIN QUERY PLAN ") + QString::fromLatin1(r.sql), {1}))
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

    Window w(db);
    const qint64 middle = s.invoices / 2;
    w.open(middle + 1); // the first opening fills the caches
    bool opened = false;
    print("open_invoice", timeMs([&] { opened = w.open(middle); }), "ms");
    if (!opened) {
        std::fprintf(stderr, "invoice %lld did not open\n", middle);
        return 1;
    }
    print("open_invoice_lines", w.model.count(), "lines");

    // Up from the middle, one number at a time.
    const int steps = qMin<qint64>(50, middle - 1);
    w.edit.setBrowseLimit(middle);
    const double stepping = timeMs([&] {
        for (int i = 0; i < steps; ++i)
            w.open(w.edit.browseUp());
    });
    print("step_invoice", stepping / steps, "ms");
    print("reads_on_their_index", readsOnTheirIndex(db), "of 3");
    return 0;
}
