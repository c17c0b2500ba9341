// Times the distribution reports on the benchmarks' five-year database:
// the area-wise item pivot, the unit-wise stock and sale table and the
// stock sale command, and the principal export files, each for one company
// over one month; the exports screen's opening re-stamp with nothing to
// change; the month's sale summary; a recovery slip over 1,000 invoices of
// five areas.
//
//   bench_distribution [--scale F] [--keep DIR]
//
// The shared generator writes no companies, areas, invoice areas or line
// companies, item groups, packs, purchase returns or ledger balances: a
// completing step of this benchmark adds them (the other benchmarks keep
// their data).

#include "BenchData.h"

#include "distribution/AreaSaleReport.h"
#include "distribution/DsrExport.h"
#include "distribution/ExportSelection.h"
#include "distribution/ExportWriter.h"
#include "distribution/PrincipalExports.h"
#include "distribution/RecoverySlips.h"
#include "distribution/SaleSummaryReport.h"
#include "distribution/SasExport.h"
#include "distribution/InvoiceSummaries.h"
#include "distribution/SaleListings.h"
#include "distribution/UnitSaleTable.h"
#include "reports/ReportCommand.h"
#include "reports/ReportEnvironment.h"

#include <QCoreApplication>

#include <algorithm>
#include <vector>

using namespace cnorda;
using namespace cnorda::bench;

namespace {

// Companies 0 to 49, areas 0 to 29, each invoice's area from its customer,
// each line's company from its item, groups "A" to "J", packs of 12, and a
// purchase return of two lines for every tenth purchase card.
void complete(Database &db)
{
    WriteTransaction tx(db);
    Statement company(db, "INSERT INTO Company (Sno, Name) VALUES (?, ?)");
    for (int c = 1; c < 50; ++c)
        company.run({c, QStringLiteral("Company %1").arg(c)});
    Statement area(db, "INSERT INTO Terr (SNO, Area) VALUES (?, ?)");
    for (int a = 1; a < 30; ++a)
        area.run({a, QStringLiteral("Area %1").arg(a)});
    db.exec("UPDATE InvPar SET Terr = COALESCE((SELECT c.Terr FROM Customer c WHERE c.AccNo = InvPar.AccNo), 0)");
    db.exec("UPDATE Invoice SET Cmp = (SELECT s.Cmp FROM Stock s WHERE s.Itemcode = Invoice.Itemcode)");
    db.exec("UPDATE Stock SET Grop = substr('ABCDEFGHIJ', 1 + CAST(substr(Itemcode, 3) AS INTEGER) % 10, 1), "
            "Pack = 12, Stock = OpStock, Bonus = 0");
    Statement hdr(db, "INSERT INTO PRetM (CRD, Dat, SID) VALUES (?, ?, 0)");
    Statement line(db, "INSERT INTO StockReturn (CRD, Sno, Itemcode, Stock, Bonus) "
                       "SELECT ?, Sno, Itemcode, 2, 0 FROM StCard WHERE CRD = ? AND Sno <= 2");
    const int cards = db.scalar("SELECT MAX(CRD) FROM PurchM").toInt();
    for (int c = 10, n = 1; c <= cards; c += 10, ++n) {
        hdr.run({n, QDate(2021, 1, 1).addDays(c % 1825).toString(Qt::ISODate)});
        line.run({n, c});
    }
    db.exec("UPDATE PurchM SET Dat = date('2021-01-01', '+' || (CRD % 1825) || ' days')");
    // The recovery slips list invoices still open after them: the part left
    // on credit stands for the customer's balance after the invoice.
    db.exec("UPDATE AccDet SET Bal = COALESCE(Credit, 0)");
    tx.commit();
    db.exec("ANALYZE");
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

double timed(const std::function<void()> &f)
{
    std::vector<double> runs;
    for (int i = 0; i < 5; ++i)
        runs.push_back(timeMs(f));
    return median(runs);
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
    print("complete_database", timeMs([&] { complete(db); }) / 1000.0, "s");

    const qint64 company = 7;
    const QDate from(2025, 6, 1), to(2025, 6, 30);
    print("company_items", db.scalar("SELECT COUNT(*) FROM Stock WHERE Cmp = ?", {company}).toDouble(), "items");

    int items = 0;
    print("area_item_sale_month", timed([&] {
              items = AreaSaleReport::build(db, company, "A", "Z", from, to).items;
          }),
          "ms");
    print("area_item_sale_items", items, "items");

    UnitSaleTable::Request r;
    r.company = company;
    r.fromGroup = "A";
    r.toGroup = "Z";
    r.from = from;
    r.to = to;
    int lines = 0;
    print("unit_wise_month", timed([&] { lines = int(UnitSaleTable::build(db, r).size()); }), "ms");
    print("unit_wise_items", lines, "items");

    ReportCommand &stockSale = ReportEnvironment::shared().command("StockSale");
    int rows = 0;
    print("stock_sale_month", timed([&] {
              stockSale.close();
              stockSale.open(db, {company, from.toString(Qt::ISODate), to.toString(Qt::ISODate)});
              rows = int(stockSale.rows().rows.size());
          }),
          "ms");
    print("stock_sale_items", rows, "items");

    int summaryLines = 0;
    print("sale_summary_month", timed([&] {
              summaryLines = SaleSummaryReport::refresh(db, from, to);
              SaleSummaryReport::figures(db, from, to);
          }),
          "ms");
    print("sale_summary_lines", summaryLines, "lines");

    // 1,000 invoices of the month in five areas.
    const qint64 firstInv = db.scalar("SELECT MIN(InvNo) FROM InvPar WHERE Dat >= ?", {from.toString(Qt::ISODate)})
                                .toLongLong();
    RecoverySlips::Request slip = RecoverySlips::request({"1   AREA 1", "2   AREA 2", "3   AREA 3", "4   AREA 4",
                                                          "5   AREA 5"},
                                                         QString::number(firstInv), QString::number(firstInv + 999));
    slip.today = to;
    int slipLines = 0;
    print("recovery_slip_range", timed([&] {
              const RecoverySlips::Slip found = RecoverySlips::slip(db, slip);
              slipLines = int(found.lines.size());
              RecoverySlips::slipText(db, slip, found);
          }),
          "ms");
    print("recovery_slip_lines", slipLines, "lines");

    ExportSelection sel;
    sel.from = from;
    sel.to = to;
    sel.companyEntry = QStringLiteral("7      Company 7");
    sel.codeText = QStringLiteral("115");
    const QString file = dir.path() + QStringLiteral("/export.txt");
    using Write = std::function<int(ExportWriter &)>;
    auto exportFigure = [&](const char *name, const Write &write) {
        int records = 0;
        print(name, timed([&] {
                  ExportWriter w(file);
                  records = write(w);
                  w.finish();
              }),
              "ms");
        print((QByteArray(name) + "_records").constData(), records, "records");
    };
    exportFigure("export_sas_inv", [&](ExportWriter &w) {
        return SasExport::invoiceRecords(db, sel, w, SasExport::Dstbid::Sas);
    });
    exportFigure("export_sas_cust", [&](ExportWriter &w) {
        return SasExport::customerRecords(db, sel, w, SasExport::Dstbid::Sas);
    });
    exportFigure("export_sas_dollar_inv", [&](ExportWriter &w) { return SasExport::invoiceLines(db, sel, w); });
    exportFigure("export_jm_stock", [&](ExportWriter &w) { return SasExport::stockRecords(db, sel, w); });
    exportFigure("export_dsr_cust", [&](ExportWriter &w) { return DsrExport::customers(db, sel, w); });
    exportFigure("export_dsr_tran", [&](ExportWriter &w) { return DsrExport::fixedTransactions(db, sel, w); });
    exportFigure("export_dsr_stock", [&](ExportWriter &w) { return DsrExport::stock(db, sel, w); });
    exportFigure("export_dsr_batch", [&](ExportWriter &w) { return DsrExport::batches(db, sel, w); });
    print("exports_screen_open", timed([&] { PrincipalExports::restampAreas(db); }), "ms");
    // The posting of 200 invoices of the middle of the file, every area.
    const qint64 firstInvoice = db.scalar("SELECT MAX(InvNo) / 2 FROM InvPar").toLongLong();
    const InvoiceSummaries::Range range{firstInvoice, firstInvoice + 199, std::nullopt};
    ReportCommand &posting = ReportEnvironment::shared().command("Posting");
    const auto [low, high] = InvoiceSummaries::postingAreas(range);
    print("posting_range", timed([&] {
              posting.close();
              posting.open(db, {range.first, range.last, low, high});
              rows = int(posting.rows().rows.size());
          }),
          "ms");
    print("posting_range_items", rows, "items");
    print("posting_text_range", timed([&] { rows = int(InvoiceSummaries::postingRows(db, range).size()); }), "ms");

    ReportCommand &claim = ReportEnvironment::shared().command("ClmComp");
    print("discount_claim_month", timed([&] {
              claim.close();
              claim.open(db, {3, from.toString(Qt::ISODate), to.toString(Qt::ISODate), company, 10});
              rows = int(claim.rows().rows.size());
          }),
          "ms");
    print("discount_claim_lines", rows, "lines");

    print("date_wise_sale_month", timed([&] {
              rows = int(db.rows(SaleListings::dateSaleSql(), SaleListings::areaBinds(company, 3, from, to)).size());
          }),
          "ms");
    print("date_wise_sale_lines", rows, "lines");
    return 0;
}
