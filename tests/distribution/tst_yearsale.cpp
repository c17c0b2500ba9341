// The yearly sale summary: units by month of an item, a return invoice's
// month going below 0, a year without sales.

#include "DistFixture.h"

#include "distribution/YearSaleReport.h"
#include "support/TestDb.h"

#include <QtTest>

using namespace cnorda;
using namespace cnorda::test;

class TstYearSale : public QObject
{
    Q_OBJECT
private slots:
    void monthsOfTheYear();
    void linesUnderTwoNamesAdd();
    void yearWithoutSales();
};

// Biscuit: 2 in March, 3 in May, a return invoice of 4 in June.
void TstYearSale::monthsOfTheYear()
{
    TestDb t;
    QVERIFY2(t.ok(), qPrintable(t.error()));
    distributionShop(t.db());
    QCOMPARE(YearSaleReport::build(t.db(), 2, 2024), 1);
    const Rows r = t.db().rows(YearSaleReport::layoutSql());
    QCOMPARE(r.size(), 1);
    QCOMPARE(r[0], Row({"Q1", "Biscuit", 0.0, 0.0, 2.0, 0.0, 3.0, -4.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 1.0}));
    QCOMPARE(YearSaleReport::headerText(t.db(), 2, 2024),
             QString("Sale for the Year : 2024,       Company Name : Beta Foods"));
    QCOMPARE(YearSaleReport::headerText(t.db(), 2, 2024, 45),
             QString("Sale for the Year : 2024,       Company Name : Beta Foods,       Area Name : Far"));
    // Only the area's customers.
    QCOMPARE(YearSaleReport::build(t.db(), 2, 2024, 2), 0);
}

// Panadol in March: 12 + 5 - 5 + 8 and 4 sold as "Panadol Tab"; February 100.
void TstYearSale::linesUnderTwoNamesAdd()
{
    TestDb t;
    QVERIFY2(t.ok(), qPrintable(t.error()));
    distributionShop(t.db());
    YearSaleReport::build(t.db(), 1, 2024);
    const Rows r = t.db().rows("SELECT Itemcode, B, C, TOT FROM YearSale ORDER BY Itemcode");
    QCOMPARE(r.first(), Row({"P1", 100.0, 24.0, 124.0}));
}

void TstYearSale::yearWithoutSales()
{
    TestDb t;
    QVERIFY2(t.ok(), qPrintable(t.error()));
    distributionShop(t.db());
    QCOMPARE(YearSaleReport::build(t.db(), 1, 2023), 0);
    QVERIFY(t.db().rows(YearSaleReport::layoutSql()).isEmpty());
}

CNORDA_TEST_MAIN(TstYearSale)
#include "tst_yearsale.moc"
