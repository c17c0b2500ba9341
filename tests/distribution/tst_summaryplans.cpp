// The plans of the invoice summaries', claims' and listings' statements on
// a five-year file's statistics: invoice lines are always reached through
// an index (by invoice number or item), never by a walk over every line.

#include "DistFixture.h"

#include "distribution/ClaimReports.h"
#include "distribution/InvoiceSummaries.h"
#include "distribution/SaleListings.h"
#include "reports/ReportEnvironment.h"
#include "support/StatementTrace.h"
#include "support/TestDb.h"

#include <QRegularExpression>
#include <QtTest>

using namespace cnorda;
using namespace cnorda::test;

namespace {

// A command's statement with one value per placeholder.
QPair<QString, QVariantList> commandSql(const QString &name, bool child = false)
{
    for (const ReportCommandSpec &s : ReportEnvironment::specs()) {
        if (s.name == name) {
            const QString sql = child ? s.childSql : s.sql;
            return {sql, QVariantList(sql.count(u'?'), QVariant(1))};
        }
    }
    return {};
}

} // namespace

class TstSummaryPlans : public QObject
{
    Q_OBJECT
private slots:
    void noWalkOverTheLines_data();
    void noWalkOverTheLines();
    void textPostingReadsTheRangeOnly();
};

void TstSummaryPlans::noWalkOverTheLines_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QVariantList>("binds");
    const QDate from(2025, 6, 1), to(2025, 6, 30);
    QTest::newRow("bonus claim") << ClaimReports::bonusSql() << ClaimReports::binds(7, from, to);
    QTest::newRow("trade-price claim") << ClaimReports::tradePriceSql() << ClaimReports::binds(7, from, to);
    QTest::newRow("date-wise sale") << SaleListings::dateSaleSql() << SaleListings::areaBinds(7, 3, from, to);
    QTest::newRow("customer summary") << SaleListings::customerSummarySql()
                                      << SaleListings::areaBinds(7, 3, from, to);
    QTest::newRow("salesman") << SaleListings::salesmanSql() << SaleListings::salesmanBinds(2, from, to);
    for (const char *name : {"Posting", "ClmComp", "ComCust"}) {
        const auto [sql, binds] = commandSql(name);
        QTest::newRow(name) << sql << binds;
    }
    const auto [child, childBinds] = commandSql("TodyCust", true);
    QTest::newRow("TodyCust") << child << childBinds;
}

void TstSummaryPlans::noWalkOverTheLines()
{
    QFETCH(QString, sql);
    QFETCH(QVariantList, binds);
    TestDb t;
    QVERIFY2(t.ok(), qPrintable(t.error()));
    fiveYearStatistics(t.db());
    const QString plan = planOf(t.db(), sql, binds).join('\n');
    QVERIFY2(plan.contains(QRegularExpression("SEARCH i USING (COVERING )?INDEX ix_Invoice_")), qPrintable(plan));
    QVERIFY2(!QRegularExpression("SCAN (i|Invoice)\\b").match(plan).hasMatch(), qPrintable(plan));
}

// The text posting and the stock invoice summary read the lines of the
// range by invoice number, with and without an area.
void TstSummaryPlans::textPostingReadsTheRangeOnly()
{
    TestDb t;
    QVERIFY2(t.ok(), qPrintable(t.error()));
    distributionShop(t.db());
    fiveYearStatistics(t.db());
    StatementTrace trace(t.db());
    InvoiceSummaries::postingRows(t.db(), {1, 200, std::nullopt});
    InvoiceSummaries::postingRows(t.db(), {1, 200, 3});
    InvoiceSummaries::stockSummaryText(t.db(), {1, 200, 3}, 1, QDate(2024, 3, 20));
    int read = 0;
    for (const StatementTrace::Seen &seen : trace.seen()) {
        const QString &sql = seen.sql;
        if (!sql.contains("Invoice i") || sql.startsWith("EXPLAIN"))
            continue;
        ++read;
        const QString plan = planOf(t.db(), sql).join('\n');
        QVERIFY2(plan.contains("USING INDEX ix_Invoice_InvNo") || plan.contains("USING COVERING INDEX ix_Invoice_InvNo"),
                 qPrintable(sql + "\n" + plan));
        QVERIFY2(!QRegularExpression("SCAN (i|Invoice)\\b").match(plan).hasMatch(), qPrintable(plan));
    }
    QCOMPARE(read, 4); // two postings, the companies of the range, the chosen company's items
}

CNORDA_TEST_MAIN(TstSummaryPlans)
#include "tst_summaryplans.moc"
