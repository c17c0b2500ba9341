// The day's purchases in the short daily sale: a card of every layout is
// counted on the day it is dated, a reopened card stays on its own day, and
// a file whose lines were saved without a date counts them once upgraded.

#include "PurchaseSaveFixture.h"

#include "core/Schema.h"
#include "core/SchemaUpgrade.h"
#include "purchase/PurchaseSaver.h"
#include "reportscreens/ShortDailySale.h"

#include <QtTest>

using namespace cnorda;
using namespace cnorda::test;
using ShortDailySale::Period;

Q_DECLARE_METATYPE(PurchaseLayout)

class TstDaysPurchases : public QObject
{
    Q_OBJECT
private slots:
    void everyLayoutCountsOnItsDay_data();
    void everyLayoutCountsOnItsDay();
    void upgradedFileDatesItsLines();
};

namespace {

double purchase(const Database &db, Period period, const QDate &today, const QDate &from = {}, const QDate &to = {})
{
    return ShortDailySale::figures(db, {period, today, from, to, false}).purchase;
}

double purchaseGrid(const Database &db, const QDate &today)
{
    double sum = 0;
    const ShortDailySale::Grids g = ShortDailySale::grids({Period::Today, today, {}, {}, false});
    const ReportTable t = ScreenQuery::run(db, g.purchase);
    const int total = int(t.columns.indexOf(QStringLiteral("NTotal")));
    for (const QVariantList &row : t.rows)
        sum += row.value(total).toString().toDouble();
    return sum;
}

} // namespace

void TstDaysPurchases::everyLayoutCountsOnItsDay_data()
{
    QTest::addColumn<PurchaseLayout>("layout");
    QTest::newRow("short") << PurchaseLayout::Short;
    QTest::newRow("detailed") << PurchaseLayout::Detailed;
    QTest::newRow("batch expiry") << PurchaseLayout::BatchExpiry;
}

void TstDaysPurchases::everyLayoutCountsOnItsDay()
{
    QFETCH(PurchaseLayout, layout);
    Shop s;
    const bool batch = layout == PurchaseLayout::BatchExpiry;
    const QString expiry = batch ? QStringLiteral("Jun-2027") : QString();
    // 50 x 12.00 + 10 x 20.00 = 800.00 on 10 March.
    const QList<QStringList> lines = {cardLine("R1", "Rice", 12, 50, 0, 0, 0, 15, 1, 0, "L1", expiry),
                                      cardLine("N1", "Soap", 20, 10, 0, 0, 0, 25, 1, 0, "L2", expiry)};
    PurchaseSaveRequest r = request(lines);
    r.layout = layout;
    const PurchaseSaveResult saved = PurchaseSaver::save(s.db(), r);
    QVERIFY(!saved.refusal);
    QCOMPARE(s.db().rows("SELECT Sno, Dat FROM StCard WHERE CRD = ? ORDER BY Sno", {saved.cardNo}),
             (Rows{{1, "2026-03-10"}, {2, "2026-03-10"}}));

    QCOMPARE(purchase(s.db(), Period::Today, kToday), 800.0);
    QCOMPARE(purchase(s.db(), Period::ThisMonth, kToday), 800.0);
    QCOMPARE(purchase(s.db(), Period::DateWise, kToday, kToday, kToday), 800.0);
    QCOMPARE(purchase(s.db(), Period::DateWise, kToday, kToday.addDays(-1), kToday.addDays(-1)), 0.0);
    // The tab's list and the figure agree.
    QCOMPARE(purchaseGrid(s.db(), kToday), 800.0);

    // Opened again the next day and saved with a third line: the card stays
    // on its own day, its lines with it.
    const QDate next = kToday.addDays(1);
    Clock::setFixed(QDateTime(next, QTime(9, 0)));
    PurchaseSaveRequest again = reopened(s, saved.cardNo,
                                         {lines[0], lines[1],
                                          cardLine("R1", "Rice", 12, 5, 0, 0, 0, 15, 1, 0, "L1", expiry)},
                                         QStringLiteral("7"));
    again.layout = layout;
    again.today = next;
    QVERIFY(!PurchaseSaver::save(s.db(), again).refusal);
    QCOMPARE(s.db().rows("SELECT DISTINCT Dat FROM StCard WHERE CRD = ?", {saved.cardNo}), (Rows{{"2026-03-10"}}));
    QCOMPARE(purchase(s.db(), Period::DateWise, next, kToday, kToday), 860.0);
    QCOMPARE(purchase(s.db(), Period::Today, next), 0.0);
}

void TstDaysPurchases::upgradedFileDatesItsLines()
{
    TestDb t;
    Database &db = t.db();
    // A file of the version before: card 1's lines were saved without a
    // date (empty or missing), card 2's line keeps its own.
    db.exec("UPDATE info SET Vallu2 = '6' WHERE nbr = 13");
    db.execScript("INSERT INTO PurchM (CRD, Dat, SID) VALUES (1, '2026-03-10', 0), (2, '2026-03-10', 0);"
                  "INSERT INTO StCard (CRD, Sno, Itemcode, Total, Dat) VALUES (1, 1, 'R1', 17000, NULL), "
                  "(1, 2, 'N1', 2412, ''), (2, 1, 'R1', 100, '2026-03-09');"
                  "INSERT INTO PRetM (CRD, Dat, SID) VALUES (1, '2026-03-10', 0);"
                  "INSERT INTO StockReturn (CRD, Sno, Itemcode, Total, Dat) VALUES (1, 1, 'R1', 12, NULL);");
    const QDate day(2026, 3, 10);
    QCOMPARE(purchase(db, Period::Today, day), 0.0);

    const UpgradeResult r = SchemaUpgrade::dataUpdateGen(db, SchemaUpgrade::readVersion(db));
    QVERIFY2(r.ok, qPrintable(r.errors.join('\n')));
    QVERIFY(r.changed);
    QCOMPARE(r.version, Schema::kCurrentVersion);
    QCOMPARE(db.rows("SELECT CRD, Sno, Dat FROM StCard ORDER BY CRD, Sno"),
             (Rows{{1, 1, "2026-03-10"}, {1, 2, "2026-03-10"}, {2, 1, "2026-03-09"}}));
    // 17,000.00 + 2,412.00 bought, 12.00 sent back.
    const ShortDailySale::Figures f = ShortDailySale::figures(db, {Period::Today, day, {}, {}, false});
    QCOMPARE(f.purchase, 19412.0);
    QCOMPARE(f.purchaseReturn, 12.0);
    QCOMPARE(f.netPurchase(), 19400.0);

    // The next start finds nothing to do.
    const UpgradeResult again = SchemaUpgrade::dataUpdateGen(db, SchemaUpgrade::readVersion(db));
    QVERIFY(again.ok);
    QVERIFY(!again.changed);
}

CNORDA_TEST_MAIN(TstDaysPurchases)
#include "tst_dayspurchases.moc"
