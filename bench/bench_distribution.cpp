// Times the distribution reports on the benchmarks' five-year database:
// the area-wise item pivot, the unit-wise stock and sale table and the
// stock sale command, and the principal export files, each for one company
// over one month (<name>_month) and over one day (<name>_day); the exports
// screen's opening re-stamp with nothing to change; the sale summary; a
// recovery slip over 1,000 invoices of five areas.
//
// The day's figures are also taken on the same business with half its
// history (the same rows a day, half the file), side by side in this run:
// <name>_day_growth is the five-year figure over that floor, about 1 for a
// report that reads its period's rows only.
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

#include <QHash>

#include <algorithm>
#include <vector>

using namespace cnorda;
using namespace cnorda::bench;

namespace {

// Companies 0 to 49, areas 0 to 29, each invoice's area from its customer,
// each line's company from its item, groups "A" to "J", packs of 12, a
// purchase return of two lines for every tenth purchase card, and the
// purchase lines dated as their cards, with their item's company and one
// of seven batches.
void complete(Database &db, const Sizes &s)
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
        hdr.run({n, QDate(2021, 1, 1).addDays(c % s.days).toString(Qt::ISODate)});
        line.run({n, c});
    }
    db.exec("UPDATE PurchM SET Dat = date('2021-01-01', '+' || (CRD % ?) || ' days')", {s.days});
    db.exec("UPDATE StCard SET Dat = (SELECT m.Dat FROM PurchM m WHERE m.CRD = StCard.CRD), "
            "Cmp = (SELECT k.Cmp FROM Stock k WHERE k.Itemcode = StCard.Itemcode), Batch = 'B' || (CRD % 7)");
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

// The figures of one period on one file, by name.
struct Figures {
    QList<QByteArray> names;
    QHash<QByteArray, double> ms, counts;
    QHash<QByteArray, QByteArray> countNames;

    // The count by reference: read once the timing (an argument evaluated
    // in any order) has run.
    void add(const QByteArray &name, double t, const QByteArray &countName, const int &count)
    {
        names.append(name);
        ms.insert(name, t);
        countNames.insert(name, countName);
        counts.insert(name, count);
    }
};

Figures periodFigures(const Database &db, const QDate &from, const QDate &to, const QString &exportFile)
{
    Figures out;
    const qint64 company = 7;
    int items = 0;
    out.add("area_item_sale", timed([&] { items = AreaSaleReport::build(db, company, "A", "Z", from, to).items; }),
            "area_item_sale_items", items);

    UnitSaleTable::Request r;
    r.company = company;
    r.fromGroup = "A";
    r.toGroup = "Z";
    r.from = from;
    r.to = to;
    int lines = 0;
    out.add("unit_wise", timed([&] { lines = int(UnitSaleTable::build(db, r).size()); }), "unit_wise_items", lines);

    ReportCommand &stockSale = ReportEnvironment::shared().command("StockSale");
    int rows = 0;
    out.add("stock_sale", timed([&] {
                stockSale.close();
                stockSale.open(db, {company, from.toString(Qt::ISODate), to.toString(Qt::ISODate)});
                rows = int(stockSale.rows().rows.size());
            }),
            "stock_sale_items", rows);

    int summaryLines = 0;
    out.add("sale_summary", timed([&] {
                summaryLines = SaleSummaryReport::refresh(db, from, to);
                SaleSummaryReport::figures(db, from, to);
            }),
            "sale_summary_lines", summaryLines);

    ExportSelection sel;
    sel.from = from;
    sel.to = to;
    sel.companyEntry = QStringLiteral("7      Company 7");
    sel.codeText = QStringLiteral("115");
    using Write = std::function<int(ExportWriter &)>;
    auto exportFigure = [&](const char *name, const Write &write) {
        int records = 0;
        const double t = timed([&] {
            ExportWriter w(exportFile);
            records = write(w);
            w.finish();
        });
        out.add(name, t, QByteArray(name) + "_records", records);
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

    ReportCommand &claim = ReportEnvironment::shared().command("ClmComp");
    out.add("discount_claim", timed([&] {
                claim.close();
                claim.open(db, {3, from.toString(Qt::ISODate), to.toString(Qt::ISODate), company, 10});
                rows = int(claim.rows().rows.size());
            }),
            "discount_claim_lines", rows);

    out.add("date_wise_sale", timed([&] {
                rows = int(db.rows(SaleListings::dateSaleSql(), SaleListings::areaBinds(company, 3, from, to)).size());
            }),
            "date_wise_sale_lines", rows);
    return out;
}

void printFigures(const Figures &f, const char *period)
{
    for (const QByteArray &name : f.names) {
        print((name + "_" + period).constData(), f.ms.value(name), "ms");
        print((f.countNames.value(name) + "_" + period).constData(), f.counts.value(name), "rows");
    }
}

bool makeDatabase(Database &db, const QString &folder, const Sizes &s)
{
    if (!openGenerated(db, folder, s))
        return false;
    print("complete_database", timeMs([&] { complete(db, s); }) / 1000.0, "s");
    return true;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const BenchArgs args = parseArgs(app.arguments());
    const Sizes s = sizesAt(args.scale);
    QTemporaryDir dir;
    QTemporaryDir halfDir;
    Database db;
    if (!makeDatabase(db, args.folder(dir), s))
        return 1;
    Database half(QStringLiteral("half-history"));
    if (!makeDatabase(half, halfDir.path(), halfHistory(s)))
        return 1;
    const QString file = dir.path() + QStringLiteral("/export.txt");

    const qint64 company = 7;
    print("company_items", db.scalar("SELECT COUNT(*) FROM Stock WHERE Cmp = ?", {company}).toDouble(), "items");

    // A month of the last year, on the five-year file.
    printFigures(periodFigures(db, QDate(2025, 6, 1), QDate(2025, 6, 30), file), "month");

    // A day that both files hold, with as many rows in each.
    const QDate day(2022, 6, 15);
    const Figures full = periodFigures(db, day, day, file);
    const Figures floor = periodFigures(half, day, day, file);
    printFigures(full, "day");
    for (const QByteArray &name : full.names) {
        const double base = qMax(0.001, floor.ms.value(name));
        std::printf("%s_day_growth: %.2f x\n", name.constData(), full.ms.value(name) / base);
    }
    std::fflush(stdout);

    // 1,000 invoices of the month in five areas.
    const QDate from(2025, 6, 1), to(2025, 6, 30);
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

    print("exports_screen_open", timed([&] { PrincipalExports::restampAreas(db); }), "ms");
    // The posting of 200 invoices of the middle of the file, every area.
    const qint64 firstInvoice = db.scalar("SELECT MAX(InvNo) / 2 FROM InvPar").toLongLong();
    const InvoiceSummaries::Range range{firstInvoice, firstInvoice + 199, std::nullopt};
    ReportCommand &posting = ReportEnvironment::shared().command("Posting");
    const auto [low, high] = InvoiceSummaries::postingAreas(range);
    int rows = 0;
    print("posting_range", timed([&] {
              posting.close();
              posting.open(db, {range.first, range.last, low, high});
              rows = int(posting.rows().rows.size());
          }),
          "ms");
    print("posting_range_items", rows, "items");
    print("posting_text_range", timed([&] { rows = int(InvoiceSummaries::postingRows(db, range).size()); }), "ms");
    return 0;
}
