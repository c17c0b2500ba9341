// The area-wise item sale: the pivot by the customer's present area, the
// detailed report by the area stored on the invoice, its text byte for
// byte, and the plans of their queries on a five-year file's statistics.

#include "DistFixture.h"

#include "distribution/AreaSaleReport.h"
#include "distribution/YearSaleReport.h"
#include "support/TestDb.h"

#include <QRegularExpression>
#include <QtTest>

using namespace cnorda;
using namespace cnorda::test;

class TstAreaSale : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup() { m_t.reset(); }
    void pivot();
    void detailedByTheInvoicesArea();
    void detailedText();
    void plans_data();
    void plans();

private:
    std::unique_ptr<TestDb> m_t;
};

void TstAreaSale::init()
{
    m_t = std::make_unique<TestDb>();
    QVERIFY2(m_t->ok(), qPrintable(m_t->error()));
    distributionShop(m_t->db());
}

// Panadol: 10 and a return of 4 in the North, 6 less 1 returned to Ali
// (now in the South), 4 under another name to area 45 (no column). Brufen:
// 5 in the North and 2 to area 0. Bonus units never count.
void TstAreaSale::pivot()
{
    const AreaSaleReport::Pivot p = AreaSaleReport::build(m_t->db(), 1, "A", "Z", kFrom, kTo);
    QCOMPARE(p.items, 3);
    const Rows rows = m_t->db().rows("SELECT Itemcode, ItemName, TP, T0, T1, T2, T40, Total FROM ArSale ORDER BY Itemcode");
    QCOMPARE(rows.size(), 3);
    QCOMPARE(rows[0], Row({"P1", "Panadol", 10.0, 0, 6.0, 5.0, 0.0, 15.0}));
    QCOMPARE(rows[1], Row({"P2", "Brufen", 20.0, 2, 5.0, 0.0, 0.0, 7.0}));
    QCOMPARE(rows[2], Row({"P4", "Cough", 8.0, 0, 0.0, 3.0, 0.0, 3.0}));
    QCOMPARE(p.grandValue, 314.0);
    QCOMPARE(p.areaTotals, QString("T0---General( 40) ,  T1---North( 160) ,  T2---South( 74) ,  T45---Far( 40) ,  "));
    // The layout's rows: code, name, 41 areas, value.
    const Rows shown = m_t->db().rows(AreaSaleReport::layoutSql());
    QCOMPARE(shown[0].size(), 44);
    QCOMPARE(shown[0].last().toDouble(), 150.0);

    // A narrower group range leaves the others out.
    QCOMPARE(AreaSaleReport::build(m_t->db(), 1, "AA", "AA", kFrom, kTo).items, 2);
}

void TstAreaSale::detailedByTheInvoicesArea()
{
    const Rows rows = m_t->db().rows(AreaSaleReport::detailSql(), AreaSaleReport::detailBinds(1, kFrom, kTo));
    QStringList got;
    for (const Row &r : rows)
        got << QString("%1 %2 area %3 sal %4 ret %5 tot %6 net %7")
                   .arg(r[0].toString(), r[1].toString(), r[2].toString(), r[6].toString(), r[7].toString(),
                        r[8].toString(), r[9].toString());
    QCOMPARE(got, QStringList({"P2 Brufen area 0 sal 2 ret 0 tot 2 net 44",
                               "P2 Brufen area 1 sal 5 ret 0 tot 5 net 110",
                               "P4 Cough area 1 sal 3 ret 0 tot 3 net 27",
                               "P1 Panadol area 1 sal 16 ret 5 tot 11 net 132",
                               "P1 Panadol Tab area 45 sal 4 ret 0 tot 4 net 48"}));
}

void TstAreaSale::detailedText()
{
    const QByteArray bytes = AreaSaleReport::detailText(m_t->db(), 1, {"Alpha Pharma", kFrom, QDate(2024, 3, 18)});
    QVERIFY(sameAsGolden(bytes, "distribution", "areawise-two-areas.prn"));
    QVERIFY(AreaSaleReport::detailText(m_t->db(), 1, {"Alpha Pharma", QDate(2023, 1, 1), QDate(2023, 1, 31)})
                .isEmpty());
}

void TstAreaSale::plans_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QVariantList>("binds");
    QTest::newRow("detailed report") << AreaSaleReport::detailSql() << AreaSaleReport::detailBinds(1, kFrom, kTo);
    QTest::newRow("pivot") << QString("SELECT i.Itemcode, i.ItemName, COALESCE(i.Qty, 0) - COALESCE(i.Ret, 0), c.Terr, "
                                      "i.Cmp, s.Tradeprice FROM InvPar p JOIN Invoice i ON i.InvNo = p.InvNo "
                                      "JOIN Stock s ON s.Itemcode = i.Itemcode JOIN Customer c ON c.AccNo = p.AccNo "
                                      "JOIN Terr t ON t.SNO = c.Terr WHERE p.Dat >= ? AND p.Dat < ? AND s.Cmp = ? "
                                      "AND s.Grop >= ? AND s.Grop <= ? ORDER BY c.Terr")
                           << QVariantList({"2024-03-01", "2024-04-01", 1, "A", "Z"});
}

// A month of a five-year file: the invoices of the period by their date,
// their lines by invoice number, never a walk over every line.
void TstAreaSale::plans()
{
    QFETCH(QString, sql);
    QFETCH(QVariantList, binds);
    fiveYearStatistics(m_t->db());
    const QString plan = planOf(m_t->db(), sql, binds).join('\n');
    // The statements name the invoice headers p and the lines i.
    QVERIFY2(plan.contains("SEARCH p USING INDEX ix_InvPar_Dat"), qPrintable(plan));
    QVERIFY2(plan.contains("SEARCH i USING INDEX ix_Invoice_InvNo"), qPrintable(plan));
    QVERIFY2(!QRegularExpression("SCAN i\\b").match(plan).hasMatch(), qPrintable(plan));
}

CNORDA_TEST_MAIN(TstAreaSale)
#include "tst_areasale.moc"
