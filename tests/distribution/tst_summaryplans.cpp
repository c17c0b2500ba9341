// The plans of the invoice summaries', claims' and listings' statements on
// a five-year file's statistics: invoice lines are always reached through
// an index (by invoice number or item), never by a walk over every line.

#include "DistFixture.h"

#include "distribution/ClaimReports.h"
#include "distribution/DsrExport.h"
#include "distribution/ExportSelection.h"
#include "distribution/ExportWriter.h"
#include "distribution/ItemMovements.h"
#include "distribution/SasExport.h"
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
    void periodCommandsReadTheirDaysFirst_data();
    void periodCommandsReadTheirDaysFirst();
    void stockFiguresReadTheirItemsEntriesOnly_data();
    void stockFiguresReadTheirItemsEntriesOnly();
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

void TstSummaryPlans::periodCommandsReadTheirDaysFirst_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("parts");
    QTest::newRow("stock sale") << "StockSale" << 1;
    QTest::newRow("discount claim, sales and returns") << "ClmComp" << 2;
}

// The stock sale and the discount claim read the period's invoices by date,
// then their lines and items: a company's items hold lines of every year.
void TstSummaryPlans::periodCommandsReadTheirDaysFirst()
{
    QFETCH(QString, name);
    QFETCH(int, parts);
    TestDb t;
    QVERIFY2(t.ok(), qPrintable(t.error()));
    fiveYearStatistics(t.db());
    const auto [sql, binds] = commandSql(name);
    const QStringList plan = planOf(t.db(), sql, binds);
    const QString all = plan.join('\n');
    QCOMPARE(plan.filter("SEARCH p USING INDEX ix_InvPar_Dat (Dat>? AND Dat<?)").size(), parts);
    QCOMPARE(plan.filter("SEARCH i USING INDEX ix_Invoice_InvNo (InvNo=?)").size(), parts);
    QVERIFY2(!all.contains("ix_Invoice_NetStock"), qPrintable(all));
    QVERIFY2(!QRegularExpression("SCAN (p|i|s)\\b").match(all).hasMatch(), qPrintable(all));
}

void TstSummaryPlans::stockFiguresReadTheirItemsEntriesOnly_data()
{
    QTest::addColumn<int>("which");
    QTest::newRow("item movements") << 0;
    QTest::newRow("stock export") << 1;
    QTest::newRow("stock records") << 2;
}

// The stock figures of a company's items as of a day count back from the
// stock in hand over every movement since: they read the company's items'
// entries through covering indexes (the item's lines, each line's invoice
// date by number, the purchase lines with their card and date), never a
// walk of a whole table or a row of a line.
void TstSummaryPlans::stockFiguresReadTheirItemsEntriesOnly()
{
    QFETCH(int, which);
    TestDb t;
    QVERIFY2(t.ok(), qPrintable(t.error()));
    const Database &db = t.db();
    distributionShop(db);
    fiveYearStatistics(db);
    ExportSelection sel;
    sel.from = sel.to = QDate(2024, 3, 5);
    sel.companyEntry = QStringLiteral("1      Alpha Pharma");
    sel.codeText = QStringLiteral("115");
    QTemporaryDir dir;
    StatementTrace trace(db);
    if (which == 0) {
        QCOMPARE(ItemMovements::ofCompany(db, 1, sel.from, sel.to).value("P1").purFrom, 38.0);
    } else {
        ExportWriter w(dir.filePath("stock.txt"));
        QVERIFY((which == 1 ? DsrExport::stock(db, sel, w) : SasExport::stockRecords(db, sel, w)) > 0);
        w.finish();
    }
    // The fragment of each statement read and what its plan must hold.
    const QList<QPair<QString, QStringList>> expected = {
        {"JOIN Invoice l",
         {"SEARCH s USING COVERING INDEX ix_Stock_Cmp_Item (Cmp=?)",
          "SEARCH l USING COVERING INDEX ix_Invoice_NetStock (Itemcode=?)",
          "SEARCH h USING COVERING INDEX ix_InvPar_InvNo_Dat (InvNo=? AND Dat>?)"}},
        {"JOIN StCard l",
         {"SEARCH s USING COVERING INDEX ix_Stock_Cmp_Item (Cmp=?)",
          "SEARCH l USING COVERING INDEX ix_StCard_Item_Dat (Itemcode=?)"}},
        {"FROM StCard c WHERE c.Itemcode", {"SEARCH c USING COVERING INDEX ix_StCard_Item_Dat (Itemcode=? AND Dat>? AND Dat<?)"}},
    };
    int read = 0;
    for (const StatementTrace::Seen &seen : trace.seen()) {
        for (const auto &[fragment, lines] : expected) {
            if (!seen.sql.contains(fragment) || seen.sql.startsWith("EXPLAIN"))
                continue;
            ++read;
            const QStringList plan = planOf(db, seen.sql);
            for (const QString &line : lines)
                QVERIFY2(plan.contains(line), qPrintable(seen.sql + "\n" + plan.join('\n')));
            QVERIFY2(plan.filter(QRegularExpression("^SCAN (s|l|h|c)$")).isEmpty(), qPrintable(plan.join('\n')));
        }
    }
    QCOMPARE(read, which == 2 ? 1 : 2);
}

CNORDA_TEST_MAIN(TstSummaryPlans)
#include "tst_summaryplans.moc"
