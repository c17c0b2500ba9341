// Times the report screens' heaviest reads on the benchmark database:
//
//   bench_reports [--scale F] [--keep DIR]
//
// daily_report_day is the daily report's "&Todays Total" search (figures,
// status line and both grids) for one day; monthly_report the command
// Monthly for one month; sale_report_month the sale report's month with
// the detailed and the grouped list and the totals.

#include "BenchData.h"

#include "reports/ReportEnvironment.h"
#include "reports/screens/DailyReport.h"
#include "reports/screens/SaleReport.h"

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
    return 0;
}
