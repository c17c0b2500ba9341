// The query plans of the report screens' day and month reads: the
// invoice headers through their date index, the lines through the invoice
// number index, neither table walked whole; with the statistics of a
// five-year file.

#include "ReportShop.h"

#include "reports/ReportEnvironment.h"
#include "reportscreens/DailyReport.h"
#include "reportscreens/SaleReport.h"
#include "reportscreens/ShortDailySale.h"
#include "support/StatementTrace.h"
#include "support/TestDb.h"

#include <QtTest>

using namespace cnorda;
using namespace cnorda::test;

namespace {

// Stages the planner's view of a large file while the tables hold a row or two. ANALYZE comes
// first because it creates sqlite_stat1, which cannot be made by hand; its own figures are then
// replaced. In a stat string the first number is the index's row count and the next the average
// rows per distinct key, so "200000 110" means about 110 invoices share a date.
void fiveYearStatistics(const Database &db)
{
    db.exec("ANALYZE");
    db.exec("DELETE FROM sqlite_stat1");
    const char *const stats[][3] = {
        {"InvPar", "ix_InvPar_AccNo", "200000 100"},   {"InvPar", "ix_InvPar_Dat", "200000 110"},
        {"InvPar", "ix_InvPar_srl", "200000 110"},     {"InvPar", "ux_InvPar_InvNo", "200000 1"},
        {"Invoice", "ix_Invoice_InvNo", "1000000 5 1"}, {"Invoice", "ix_Invoice_NetStock", "1000000 100 1 1 1 1 1"},
        {"Stock", "ux_Stock_Itemcode", "10000 1"},     {"StCard", "ix_StCard_CRD", "200000 10 1"},
    };
    for (const auto &s : stats)
        db.exec("INSERT INTO sqlite_stat1 (tbl, idx, stat) VALUES (?, ?, ?)", {s[0], s[1], s[2]});
    // Makes the connection load the rows just written; without it the planner would go on using
    // the figures it read earlier.
    db.exec("ANALYZE sqlite_schema");
}

// Joins the detail texts, column 3 of each EXPLAIN QUERY PLAN row, one per line. The statement is
// explained and not run, so no values are bound.
QString planOf(const Database &db, const QString &sql)
{
    QString plan;
    for (const Row &r : db.rows("EXPLAIN QUERY PLAN " + sql))
        plan += r.value(3).toString() + '\n';
    return plan;
}

} // namespace

class TstReportPlans : public QObject
{
    Q_OBJECT
private slots:
    void dayAndMonthReads_data();
    void dayAndMonthReads();
};

void TstReportPlans::dayAndMonthReads_data()
{
    // The number picks a branch of the switch in dayAndMonthReads. A row without a branch runs
    // nothing and fails on the empty trace.
    QTest::addColumn<int>("which");
    QTest::newRow("daily report, today's total") << 0;
    QTest::newRow("daily report, month") << 1;
    QTest::newRow("monthly report") << 2;
    QTest::newRow("sale report, a month") << 3;
    QTest::newRow("short daily sale, today") << 4;
}

void TstReportPlans::dayAndMonthReads()
{
    QFETCH(int, which);
    TestDb t;
    const Database &db = t.db();
    addInvoice(db, 1, 10, "2024-03-05");
    addLine(db, 1, 1, {"A1", 1, 0, 0, 0, 100, 0, 0, 80, 100, 20});
    fiveYearStatistics(db);
    // Set up after the rows and statistics are in, so that the statements looked at below are
    // those of the report alone.
    StatementTrace trace(db);
    switch (which) {
    case 0:
    case 1: {
        const DailyReport::Result r = DailyReport::run(
            db, {which == 0 ? DailyReport::Mode::TodaysTotal : DailyReport::Mode::MonthWise, "05 - March - 2024",
                 DailyReport::monthText(2024, 3)});
        ScreenQuery::run(db, r.sale);
        ScreenQuery::run(db, r.returns);
        break;
    }
    case 2:
        ReportEnvironment().run("Monthly", {3, 2024});
        break;
    // Both forms of the list are read, the detailed one and then the grouped one, since each may
    // build a different statement.
    case 3: {
        SaleReport::Criteria c;
        c.dateOn = true;
        c.from = QDate(2024, 3, 1);
        c.to = QDate(2024, 3, 31);
        ScreenQuery::run(db, SaleReport::list(c));
        SaleReport::totals(db, c);
        c.detailed = false;
        ScreenQuery::run(db, SaleReport::list(c));
        break;
    }
    case 4: {
        const ShortDailySale::Request r{ShortDailySale::Period::Today, QDate(2024, 3, 5), {}, {}, false};
        ShortDailySale::figures(db, r);
        ScreenQuery::run(db, ShortDailySale::grids(r).sale);
        ScreenQuery::run(db, ShortDailySale::grids(r).saleReturn);
        break;
    }
    }
    // An empty trace would let the loop pass without checking anything.
    QVERIFY(!trace.seen().isEmpty());
    int onDate = 0;
    for (const auto &s : trace.seen()) {
        // A statement on the view reads the invoice tables without having to name them, so it is
        // checked as well.
        const bool view = s.sql.contains("QSaleInv");
        if (!s.sql.contains("InvPar") && !view)
            continue;
        const QString plan = planOf(db, s.sql);
        // The single letters cover tables read under an alias. The word boundary keeps "SCAN i"
        // from also matching a longer name that starts with i.
        QVERIFY2(!plan.contains(QRegularExpression("SCAN (InvPar|Invoice|p|i)\\b")), qPrintable(s.sql + "\n" + plan));
        if (plan.contains("USING INDEX ix_InvPar_Dat (Dat>? AND Dat<?)"))
            ++onDate;
        // The pattern stops after the first key column, so a search that narrows the index further
        // passes too.
        if (s.sql.contains("Invoice") || view)
            QVERIFY2(plan.contains(QRegularExpression("ix_Invoice_InvNo \\(InvNo=\\?")), qPrintable(s.sql + "\n" + plan));
    }
    // One date search per case is enough, because other statements may reach the headers by
    // another index.
    QVERIFY(onDate > 0);
}

CNORDA_TEST_MAIN(TstReportPlans)
#include "tst_reportplans.moc"
