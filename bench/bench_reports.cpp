// Times the report screens' heaviest reads on the benchmark database:
//
//   bench_reports [--scale F] [--keep DIR]
//
// daily_report_day is the daily report's "&Todays Total" search (figures,
// status line and both grids) for one day; monthly_report the command
// Monthly for one month; sale_report_month the sale report's month with
// the detailed and the grouped list and the totals; stock_summary the
// stock summary of every item printed as text to a file port;
// stock_export_xlsx the workbook Stock.xlsx of every item.

#include "BenchData.h"

#include "reports/ReportEnvironment.h"
#include "reports/screens/DailyReport.h"
#include "reports/screens/SaleReport.h"
#include "reports/screens/StockExport.h"
#include "reports/screens/StockSummary.h"
#include "platform/RawPrinter.h"

#include <QCoreApplication>

using namespace cnorda;
using namespace cnorda::bench;

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const BenchArgs args = parseArgs(app.arguments());
    const Sizes s = sizesAt(args.scale);

    QTemporaryDir dir;
    qputenv("CNORDA_HOME", args.folder(dir).toUtf8()); // where the stock workbook is written
    Database db;
    if (!openGenerated(db, args.folder(dir), s))
        return 1;
    Database::setShared(&db);

    const QDate day(2023, 6, 14);
    const double dayMs = timeMs([&] {
        const DailyReport::Result r = DailyReport::run(db, {DailyReport::Mode::TodaysTotal, DailyReport::dayText(day), {}});
        ScreenQuery::run(db, r.sale);
        ScreenQuery::run(db, r.returns);
    });
    print("daily_report_day", dayMs, "ms");

    ReportEnvironment env;
    const double monthMs = timeMs([&] { env.run(QStringLiteral("Monthly"), {6, 2023}); });
    print("monthly_report", monthMs, "ms");

    SaleReport::Criteria c;
    c.dateOn = true;
    c.from = QDate(2023, 6, 1);
    c.to = QDate(2023, 6, 30);
    const double saleMs = timeMs([&] {
        ScreenQuery::run(db, SaleReport::list(c));
        SaleReport::totals(db, c);
        SaleReport::Criteria grouped = c;
        grouped.detailed = false;
        ScreenQuery::run(db, SaleReport::list(grouped));
    });
    print("sale_report_month", saleMs, "ms");

    // Every item in stock, so the workbook holds all of them; the text
    // print goes to a file port.
    db.exec(QStringLiteral("UPDATE Stock SET Stock = COALESCE(OpStock, 0) + 1"));
    qputenv("CNORDA_PORT_LPT1", (dir.path() + "/lpt1.prn").toUtf8());
    const double summaryMs = timeMs([&] {
        const ReportTable lines = StockSummary::build(db, {});
        RawPrinter::print(RawPrinter::portName(1), StockSummary::text(lines, 0, false));
    });
    print("stock_summary", summaryMs, "ms");
    int exported = 0;
    const double exportMs = timeMs([&] { exported = StockExport::write(db, StockExport::Kind::Stock, 0, day); });
    print("stock_export_xlsx", exportMs, "ms");
    print("stock_export_items", exported, "items");
    return 0;
}
