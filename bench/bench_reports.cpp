// Times the report screens' heaviest reads on the benchmark database:
//
//   bench_reports [--scale F] [--fresh]
//
// Both databases are made once and kept in build/bench-data (by scale and
// schema version); --fresh makes them again.
//
// daily_report_day is the daily report's "&Todays Total" search (figures,
// status line and both grids) for one day; monthly_report the command
// Monthly for one month; sale_report_month the sale report's month with
// the detailed and the grouped list and the totals, and sale_report_day
// the same for one day; stock_summary the stock summary of every item
// printed as text to a file port; stock_export_xlsx the workbook Stock.xlsx
// of every item.
//
// Floors measured side by side in this run: sale_report_month_statements
// is the sale report's three statements alone (their rows read, nothing
// shaped), sale_report_month_shaping the report over it; the period
// figures are taken again on the same business with half its history (as
// many rows a day, half the file), and <name>_growth is the five-year
// figure over that, about 1 for a report that reads its period's rows only.

#include "BenchData.h"

#include "reports/ReportEnvironment.h"
#include "reportscreens/DailyReport.h"
#include "reportscreens/SaleReport.h"
#include "reportscreens/StockExport.h"
#include "reportscreens/StockSummary.h"
#include "platform/RawPrinter.h"
#include "core/Schema.h"

#include <QCoreApplication>

#include <algorithm>
#include <vector>

using namespace cnorda;
using namespace cnorda::bench;

namespace {

double median(const std::function<void()> &f)
{
    std::vector<double> runs;
    for (int i = 0; i < 5; ++i)
        runs.push_back(timeMs(f));
    std::sort(runs.begin(), runs.end());
    return runs[runs.size() / 2];
}

SaleReport::Criteria saleCriteria(const QDate &from, const QDate &to)
{
    SaleReport::Criteria c;
    c.dateOn = true;
    c.from = from;
    c.to = to;
    return c;
}

void saleReport(const Database &db, const SaleReport::Criteria &c)
{
    ScreenQuery::run(db, SaleReport::list(c));
    SaleReport::totals(db, c);
    SaleReport::Criteria grouped = c;
    grouped.detailed = false;
    ScreenQuery::run(db, SaleReport::list(grouped));
}

// The report's statements alone: every row read, nothing shaped.
void saleStatements(const Database &db, const SaleReport::Criteria &c)
{
    const ScreenQuery::Query detailed = SaleReport::list(c);
    db.rows(detailed.sql, detailed.binds);
    SaleReport::totals(db, c);
    SaleReport::Criteria g = c;
    g.detailed = false;
    const ScreenQuery::Query grouped = SaleReport::list(g);
    db.rows(grouped.sql, grouped.binds);
}

struct PeriodFigures {
    double dailyDay = 0, monthly = 0, saleMonth = 0, saleDay = 0;
};

// The figures on the five-year file and on its half-history floor, the
// two files' runs of each figure taken in turns (nine each, the median).
QPair<PeriodFigures, PeriodFigures> periodFigures(Database &full, Database &half, const QDate &day)
{
    const auto inTurns = [&](const std::function<void(Database &)> &f) {
        Samples a, b;
        for (int i = 0; i < 9; ++i) {
            Database::setShared(&full);
            a.add(timeMs([&] { f(full); }));
            Database::setShared(&half);
            b.add(timeMs([&] { f(half); }));
        }
        return QPair<double, double>(a.median(), b.median());
    };
    QPair<PeriodFigures, PeriodFigures> out;
    const auto put = [&](double PeriodFigures::*field, const QPair<double, double> &ms) {
        out.first.*field = ms.first;
        out.second.*field = ms.second;
    };
    put(&PeriodFigures::dailyDay, inTurns([&](Database &db) {
        const DailyReport::Result r = DailyReport::run(db, {DailyReport::Mode::TodaysTotal, DailyReport::dayText(day), {}});
        ScreenQuery::run(db, r.sale);
        ScreenQuery::run(db, r.returns);
    }));
    ReportEnvironment env;
    put(&PeriodFigures::monthly,
        inTurns([&](Database &) { env.run(QStringLiteral("Monthly"), {day.month(), day.year()}); }));
    const QDate first(day.year(), day.month(), 1);
    put(&PeriodFigures::saleMonth,
        inTurns([&](Database &db) { saleReport(db, saleCriteria(first, first.addMonths(1).addDays(-1))); }));
    put(&PeriodFigures::saleDay, inTurns([&](Database &db) { saleReport(db, saleCriteria(day, day)); }));
    Database::setShared(&full);
    return out;
}

void ratio(const char *name, double value, double floor)
{
    std::printf("%s: %.2f x\n", name, value / qMax(0.001, floor));
    std::fflush(stdout);
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const BenchArgs args = parseArgs(app.arguments());
    const Sizes s = sizesAt(args.scale);

    const bool fresh = app.arguments().contains(QStringLiteral("--fresh"));
    QFile loadAvg(QStringLiteral("/proc/loadavg"));
    if (loadAvg.open(QIODevice::ReadOnly))
        print("load_average", loadAvg.readAll().split(' ').value(0).toDouble(), "processes");

    QTemporaryDir dir;
    QTemporaryDir halfDir;
    qputenv("CNORDA_HOME", dir.path().toUtf8()); // where the stock workbook is written
    const auto cache = [&](const char *kind) {
        return QCoreApplication::applicationDirPath() + QStringLiteral("/bench-data/reports-%1-%2-v%3.db")
            .arg(QLatin1String(kind), QString::number(args.scale), QString::number(Schema::kCurrentVersion));
    };
    Database db;
    if (!prepare(cache("five-year"), dir.path(), s, fresh) || !openDatabase(db, dir.path()))
        return 1;
    Database half(QStringLiteral("half-history"));
    if (!prepare(cache("half-history"), halfDir.path(), halfHistory(s), fresh) || !openDatabase(half, halfDir.path()))
        return 1;

    const QDate day(2023, 6, 14);
    const auto [full, floor] = periodFigures(db, half, day);
    print("daily_report_day", full.dailyDay, "ms");
    print("monthly_report", full.monthly, "ms");
    print("sale_report_month", full.saleMonth, "ms");
    print("sale_report_day", full.saleDay, "ms");
    ratio("daily_report_day_growth", full.dailyDay, floor.dailyDay);
    ratio("monthly_report_growth", full.monthly, floor.monthly);
    ratio("sale_report_month_growth", full.saleMonth, floor.saleMonth);
    ratio("sale_report_day_growth", full.saleDay, floor.saleDay);

    const SaleReport::Criteria month = saleCriteria(QDate(2023, 6, 1), QDate(2023, 6, 30));
    const double statements = median([&] { saleStatements(db, month); });
    const double report = median([&] { saleReport(db, month); });
    print("sale_report_month_statements", statements, "ms");
    ratio("sale_report_month_shaping", report, statements);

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
