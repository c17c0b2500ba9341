// Times the distribution reports on the benchmarks' five-year database:
// the area-wise item pivot, the unit-wise stock and sale table and the
// stock sale command, and the principal export files, each for one company
// over one month (<name>_month) and over one day (<name>_day); the exports
// screen's opening re-stamp with nothing to change; the sale summary; a
// recovery slip over 1,000 invoices of five areas.
//
// The day's figures are also taken on the same business with half its
// history (the same rows a day, half the file), side by side in this run,
// the two files' runs taken in turns: <name>_day_growth is the five-year
// figure over that floor, about 1 for a report that reads its period's
// rows only.
//
//   bench_distribution [--scale F] [--fresh]
//
// Both databases are made once and kept in build/bench-data (by scale and
// schema version); --fresh makes them again.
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
#include "core/Schema.h"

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

// Runs of each figure: the median is what is printed.
constexpr int kRuns = 9;

// The median of the runs.
double timed(const std::function<void()> &f)
{
    Samples runs;
    for (int i = 0; i < kRuns; ++i)
        runs.add(timeMs(f));
    return runs.median();
}

// The median of the runs on each database, the databases' runs in turns
// so a change of the machine's load falls on all of them alike.
QList<double> timed(const QList<const Database *> &dbs, const std::function<void(const Database &)> &f)
{
    QList<Samples> runs(dbs.size());
    for (int i = 0; i < kRuns; ++i)
        for (qsizetype d = 0; d < dbs.size(); ++d)
            runs[d].add(timeMs([&] { f(*dbs[d]); }));
    QList<double> out;
    for (Samples &r : runs)
        out.append(r.median());
    return out;
}

// The figures of one period on one file, by name.
struct Figures {
    QList<QByteArray> names;
    QHash<QByteArray, double> ms, counts;
    QHash<QByteArray, QByteArray> countNames;
};

// The figures of one period on each database. A figure's count is the
// rows of its last run on each database.
QList<Figures> periodFigures(const QList<const Database *> &dbs, const QDate &from, const QDate &to,
                             const QString &exportFile)
{
    QList<Figures> out(dbs.size());
    using Run = std::function<int(const Database &)>;
    auto add = [&](const QByteArray &name, const QByteArray &countName, const Run &run) {
        QHash<const Database *, int> counts;
        const QList<double> ms = timed(dbs, [&](const Database &db) { counts[&db] = run(db); });
        for (qsizetype d = 0; d < dbs.size(); ++d) {
            out[d].names.append(name);
            out[d].ms.insert(name, ms[d]);
            out[d].countNames.insert(name, countName);
            out[d].counts.insert(name, counts.value(dbs[d]));
        }
    };
    const qint64 company = 7;
    const QString fromText = from.toString(Qt::ISODate), toText = to.toString(Qt::ISODate);
    add("area_item_sale", "area_item_sale_items", [&](const Database &db) {
        return AreaSaleReport::build(db, company, "A", "Z", from, to).items;
    });

    UnitSaleTable::Request r;
    r.company = company;
    r.fromGroup = "A";
    r.toGroup = "Z";
    r.from = from;
    r.to = to;
    add("unit_wise", "unit_wise_items", [&](const Database &db) { return int(UnitSaleTable::build(db, r).size()); });

    // The command takes the day after the period's last, as the screen
    // gives it.
    ReportCommand &stockSale = ReportEnvironment::shared().command("StockSale");
    add("stock_sale", "stock_sale_items", [&](const Database &db) {
        stockSale.close();
        stockSale.open(db, {company, fromText, to.addDays(1).toString(Qt::ISODate)});
        return int(stockSale.rows().rows.size());
    });

    add("sale_summary", "sale_summary_lines", [&](const Database &db) {
        const int lines = SaleSummaryReport::refresh(db, from, to);
        SaleSummaryReport::figures(db, from, to);
        return lines;
    });

    ExportSelection sel;
    sel.from = from;
    sel.to = to;
    sel.companyEntry = QStringLiteral("7      Company 7");
    sel.codeText = QStringLiteral("115");
    using Write = std::function<int(const Database &, ExportWriter &)>;
    auto exportFigure = [&](const char *name, const Write &write) {
        add(name, QByteArray(name) + "_records", [&](const Database &db) {
            ExportWriter w(exportFile);
            const int records = write(db, w);
            w.finish();
            return records;
        });
    };
    exportFigure("export_sas_inv", [&](const Database &db, ExportWriter &w) {
        return SasExport::invoiceRecords(db, sel, w, SasExport::Dstbid::Sas);
    });
    exportFigure("export_sas_cust", [&](const Database &db, ExportWriter &w) {
        return SasExport::customerRecords(db, sel, w, SasExport::Dstbid::Sas);
    });
    exportFigure("export_sas_dollar_inv",
                 [&](const Database &db, ExportWriter &w) { return SasExport::invoiceLines(db, sel, w); });
    exportFigure("export_jm_stock", [&](const Database &db, ExportWriter &w) { return SasExport::stockRecords(db, sel, w); });
    exportFigure("export_dsr_cust", [&](const Database &db, ExportWriter &w) { return DsrExport::customers(db, sel, w); });
    exportFigure("export_dsr_tran",
                 [&](const Database &db, ExportWriter &w) { return DsrExport::fixedTransactions(db, sel, w); });
    exportFigure("export_dsr_stock", [&](const Database &db, ExportWriter &w) { return DsrExport::stock(db, sel, w); });
    exportFigure("export_dsr_batch", [&](const Database &db, ExportWriter &w) { return DsrExport::batches(db, sel, w); });

    ReportCommand &claim = ReportEnvironment::shared().command("ClmComp");
    add("discount_claim", "discount_claim_lines", [&](const Database &db) {
        claim.close();
        claim.open(db, {3, fromText, toText, company, 10});
        return int(claim.rows().rows.size());
    });

    add("date_wise_sale", "date_wise_sale_lines", [&](const Database &db) {
        return int(db.rows(SaleListings::dateSaleSql(), SaleListings::areaBinds(company, 3, from, to)).size());
    });
    return out;
}

void printFigures(const Figures &f, const char *period)
{
    for (const QByteArray &name : f.names) {
        print((name + "_" + period).constData(), f.ms.value(name), "ms");
        print((f.countNames.value(name) + "_" + period).constData(), f.counts.value(name), "rows");
    }
}

// The kept database of sizes s, completed, copied into folder/Data and
// opened on db.
bool makeDatabase(Database &db, const QString &cache, const QString &folder, const Sizes &s, bool fresh)
{
    if (!prepare(cache, folder, s, fresh, [&](Database &made) {
            print("complete_database", timeMs([&] { complete(made, s); }) / 1000.0, "s");
        }))
        return false;
    return openDatabase(db, folder);
}

QString cacheFile(const char *kind, double scale)
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/bench-data/distribution-%1-%2-v%3.db")
        .arg(QLatin1String(kind), QString::number(scale), QString::number(Schema::kCurrentVersion));
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const BenchArgs args = parseArgs(app.arguments());
    const bool fresh = app.arguments().contains(QStringLiteral("--fresh"));
    const Sizes s = sizesAt(args.scale);
    QFile loadAvg(QStringLiteral("/proc/loadavg"));
    if (loadAvg.open(QIODevice::ReadOnly))
        print("load_average", loadAvg.readAll().split(' ').value(0).toDouble(), "processes");
    QTemporaryDir dir;
    QTemporaryDir halfDir;
    Database db;
    if (!makeDatabase(db, cacheFile("five-year", args.scale), dir.path(), s, fresh))
        return 1;
    Database half(QStringLiteral("half-history"));
    if (!makeDatabase(half, cacheFile("half-history", args.scale), halfDir.path(), halfHistory(s), fresh))
        return 1;
    const QString file = dir.path() + QStringLiteral("/export.txt");

    const qint64 company = 7;
    print("company_items", db.scalar("SELECT COUNT(*) FROM Stock WHERE Cmp = ?", {company}).toDouble(), "items");

    // A month of the last year, on the five-year file.
    printFigures(periodFigures({&db}, QDate(2025, 6, 1), QDate(2025, 6, 30), file).first(), "month");

    // A day that both files hold, with as many rows in each.
    const QDate day(2022, 6, 15);
    const QList<Figures> both = periodFigures({&db, &half}, day, day, file);
    const Figures &full = both[0], &floor = both[1];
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
