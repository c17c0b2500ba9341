// One saved invoice through every page and thermal layout: each prints the
// charge as the ledger holds it (whole units) in its net balance, and a
// line partly returned with what remains of it.

#include "PageFixture.h"

#include <QtTest>

using namespace cnorda;
using namespace cnorda::test;

using Prepare = PageLayouts::Prepared (*)(const Database &, const PrintLayouts::Call &);
Q_DECLARE_METATYPE(Prepare)

class TstLayoutCharges : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void everyLayoutPrintsTheLedgersChargeAndWhatRemains_data();
    void everyLayoutPrintsTheLedgersChargeAndWhatRemains();

private:
    std::unique_ptr<TestDb> m_t;
    Options m_kept;
};

void TstLayoutCharges::init()
{
    QVERIFY(openLayoutShop(m_t, m_kept));
    // G.TOTAL 1000.41: soap 10 sold, 4 returned (6 x 25.50 + tax 6 x 1.20 =
    // 160.20), pens 450.00, tablets 3 x 130.07 = 390.21.
    saveInvoice(m_t->db(), 57,
                {{1, "A1", "Soap Bar", 10, 0, 25.5, 0, 1.2, 0, 160.2, 4, 0, 1, "B-01"},
                 {2, "B2", "Ball Pen", 100, 0, 5, 10, 0, 0, 450},
                 {3, "C3", "Vitamin C Tabs", 3, 0, 130.07, 0, 0, 0, 390.21}});
}

void TstLayoutCharges::cleanup()
{
    closeLayoutShop(m_t, m_kept);
}

void TstLayoutCharges::everyLayoutPrintsTheLedgersChargeAndWhatRemains_data()
{
    QTest::addColumn<Prepare>("prepare");
    QTest::addColumn<QString>("report");
    QTest::newRow("general") << Prepare(&PageLayouts::prepareGeneral) << QString();
    QTest::newRow("short") << Prepare(&PageLayouts::prepareShort) << QString();
    QTest::newRow("batch") << Prepare(&PageLayouts::prepareBatch) << QString();
    QTest::newRow("monogram") << Prepare(&PageLayouts::prepareMonogram) << QString();
    QTest::newRow("memo") << Prepare(&PageLayouts::prepareMemo) << QString();
    QTest::newRow("personal") << Prepare(&PageLayouts::preparePage) << QString("rptPersonal2");
    QTest::newRow("half page") << Prepare(&PageLayouts::preparePage) << QString("rptInvHalfP");
    QTest::newRow("thermal 1") << Prepare(&PageLayouts::prepareThermal) << QString("Thermal1");
    QTest::newRow("thermal 2") << Prepare(&PageLayouts::prepareThermal) << QString("rptInvTherm2");
    QTest::newRow("thermal 3") << Prepare(&PageLayouts::prepareThermal) << QString("rptInvThermShort");
}

void TstLayoutCharges::everyLayoutPrintsTheLedgersChargeAndWhatRemains()
{
    QFETCH(Prepare, prepare);
    QFETCH(QString, report);
    // As the invoice window passes it once saved: G.TOTAL in whole units,
    // previous balance 500, received 300.
    PrintLayouts::Call c = layoutCall(57, report);
    c.showBalance = true;
    c.prevBalance = 500;
    c.received = 300;
    c.docTotal = 1000;
    const RenderedReport r = rendered(prepare(m_t->db(), c));
    QStringList texts;
    for (const QList<DrawnItem> &page : r.pages)
        for (const DrawnItem &d : page)
            if (d.kind == DrawnItem::Kind::Text)
                texts << d.text.trimmed();
    // Net balance: 1000 + 500 - 300.
    QVERIFY2(texts.contains("1200.00"), qPrintable(texts.join(" ; ")));
    QVERIFY(!texts.contains("1200.41"));
    // The soap line: 6 remain of 10.
    QString soap;
    for (const QString &line : detailLines(r))
        if (line.contains("SOAP BAR", Qt::CaseInsensitive))
            soap = line;
    const QStringList fields = soap.split('|');
    QVERIFY2(fields.contains("6") || fields.contains("6.00"), qPrintable(soap));
    QVERIFY2(!fields.contains("10") && !fields.contains("10.00"), qPrintable(soap));
}

CNORDA_TEST_MAIN(TstLayoutCharges)
#include "tst_layoutcharges.moc"
