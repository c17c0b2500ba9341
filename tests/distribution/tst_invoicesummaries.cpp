// The invoice summaries of an invoice-number range: the stock invoice
// summary, posting and sale summary texts byte for byte, the posting rows
// by the customer's present area, the page posting over every area and the
// continuous invoice list that always reads the invoices saved until then.

#include "DistFixture.h"

#include "distribution/DistControls.h"
#include "distribution/InvoiceSummaries.h"
#include "distribution/SummaryReports.h"
#include "platform/Clock.h"
#include "support/ScriptedDialogs.h"
#include "platform/widgets/ReportViewer.h"
#include "reports/ReportEnvironment.h"
#include "support/TestDb.h"

#include <QtTest>

using namespace cnorda;
namespace C = cnorda::DistControls;
using namespace cnorda::test;

namespace {

const char *const kLine = "INSERT INTO Invoice (InvNo, Nbr, Itemcode, ItemName, Qty, Bonus, Ret, BonRet, TradePrice, "
                          "Stax, Disc, Net, Cmp, AdvTx) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)";



} // namespace

class TstInvoiceSummaries : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void stockSummaryText();
    void stockSummaryOfAnEmptyRange();
    void postingRowsByThePresentArea_data();
    void postingRowsByThePresentArea();
    void postingTexts();
    void pagePostingTakesEveryArea();
    void continuousListReadsFreshInvoices();
    void continuousListIgnoresAZeroEnd();

private:
    std::unique_ptr<TestDb> m_t;
};

void TstInvoiceSummaries::init()
{
    Clock::setFixed(QDateTime(QDate(2024, 3, 20), QTime(10, 0)));
    m_t = std::make_unique<TestDb>();
    QVERIFY2(m_t->ok(), qPrintable(m_t->error()));
    distributionShop(m_t->db());
    // Panadol at a second price with sales tax and discount, and a bonus
    // of 10 that makes its bonus two digits wide beside a three-digit sale.
    m_t->db().exec(kLine, {5, 2, "P1", "Panadol", 3, 10, 0, 0, 11, 0.5, 5, 32.85, 1, 0});
}

void TstInvoiceSummaries::cleanup()
{
    ReportViewer::closeAll();
    ReportEnvironment::shared().closeAll();
    m_t.reset();
    Clock::reset();
}

// Invoices 1 to 8 hold lines of companies 1 and 2: company 1 is chosen, so
// company 2's block stays empty; Panadol at 10 and at 11 gives two lines.
void TstInvoiceSummaries::stockSummaryText()
{
    const QByteArray bytes = InvoiceSummaries::stockSummaryText(m_t->db(), {1, 8, std::nullopt}, 1, QDate(2024, 3, 20));
    QVERIFY(sameAsGolden(bytes, "distribution", "stock-invoice-summary.prn"));

    // Only the area's invoices list items: area 45 has Panadol Tab alone.
    const QByteArray far = InvoiceSummaries::stockSummaryText(m_t->db(), {1, 8, 45}, 1, QDate(2024, 3, 20));
    QVERIFY(far.contains("Territory Name : Far"));
    QVERIFY(far.contains("Panadol Tab"));
    QVERIFY(!far.contains("Brufen"));
}

void TstInvoiceSummaries::stockSummaryOfAnEmptyRange()
{
    QVERIFY(InvoiceSummaries::stockSummaryText(m_t->db(), {20, 30, std::nullopt}, 1, QDate(2024, 3, 20)).isEmpty());

    // Through the button: the message and nothing printed.
    ScriptedDialogs dialogs;
    SummaryReports::stockInvoiceSummary(
        requestWith(m_t->db(), {{C::invoiceFrom, "20"}, {C::invoiceTo, "30"}, {C::areaCode, ""}, {C::company, "1      Alpha Pharma"}}));
    QCOMPARE(dialogs.shown().size(), 1);
    QCOMPARE(dialogs.last().text, QString("No record found"));
    QCOMPARE(dialogs.last().title, QString("No record"));
    QCOMPARE(dialogs.last().icon, Dialogs::Icon::Warning);
}

void TstInvoiceSummaries::postingRowsByThePresentArea_data()
{
    QTest::addColumn<QVariant>("area");
    QTest::addColumn<QStringList>("rows");
    // Invoice 2 was stored for area 1 but Ali Store now lies in area 2;
    // the return -1 is outside the range 1 to 6.
    QTest::newRow("every area") << QVariant()
                                << QStringList{"P2 Brufen 7 7 140.00 130.00",
                                               "P4 Cough 3 3 24.00 24.00",
                                               "P1 Panadol 126 125 1254.50 1252.85",
                                               "P1 Panadol Tab 4 4 40.00 40.00"};
    QTest::newRow("area 1") << QVariant(1)
                            << QStringList{"P2 Brufen 5 5 100.00 90.00", "P1 Panadol 117 117 1170.00 1170.00"};
    QTest::newRow("area 2") << QVariant(2) << QStringList{"P4 Cough 3 3 24.00 24.00", "P1 Panadol 6 5 50.00 50.00"};
    QTest::newRow("an area without customers") << QVariant(7) << QStringList();
}

void TstInvoiceSummaries::postingRowsByThePresentArea()
{
    QFETCH(QVariant, area);
    QFETCH(QStringList, rows);
    InvoiceSummaries::Range range{1, 6, std::nullopt};
    if (area.isValid())
        range.area = area.toLongLong();
    QStringList got;
    for (const InvoiceSummaries::Posting &p : InvoiceSummaries::postingRows(m_t->db(), range))
        got << QString("%1 %2 %3 %4 %5 %6")
                   .arg(p.code, p.name)
                   .arg(p.qs)
                   .arg(p.ns)
                   .arg(QString::number(p.gross, 'f', 2), QString::number(p.nets, 'f', 2));
    QCOMPARE(got, rows);
}

void TstInvoiceSummaries::postingTexts()
{
    // A fully returned item is left out: Biscuit on invoice -2 and a line
    // of Cough sold and returned whole.
    m_t->db().exec(kLine, {6, 2, "P4", "Cough", 2, 0, 2, 0, 8, 0, 0, 0, 1, 0});
    const InvoiceSummaries::Range range{1, 6, std::nullopt};
    QVERIFY(sameAsGolden(InvoiceSummaries::postingText(m_t->db(), range), "distribution", "posting.prn"));
    QVERIFY(sameAsGolden(InvoiceSummaries::saleSummaryText(m_t->db(), range), "distribution", "sale-summary.prn"));

    // Nothing with a positive net quantity: the refusal, nothing printed.
    ScriptedDialogs dialogs;
    QVERIFY(InvoiceSummaries::postingText(m_t->db(), {-2, -1, std::nullopt}).isEmpty());
    SummaryReports::postingOfInvoices(
        requestWith(m_t->db(), {{C::invoiceFrom, "-2"}, {C::invoiceTo, "-1"}, {C::areaCode, ""}, {C::dotMatrix, true}}));
    QCOMPARE(dialogs.last().text, QString("No Record Found"));
    QCOMPARE(dialogs.last().title, QString("Record ?"));
    QCOMPARE(dialogs.last().icon, Dialogs::Icon::Critical);
}

// The page posting reads the area stored on the invoice; without an area
// it takes every area, 104 as well.
void TstInvoiceSummaries::pagePostingTakesEveryArea()
{
    m_t->db().exec("INSERT INTO Terr (SNO, Area) VALUES (104, 'Hills')");
    m_t->db().exec("INSERT INTO InvPar (InvNo, AccNo, Name, Terr, Dat) VALUES (9, 13, 'Home Shop', 104, '2024-03-20')");
    m_t->db().exec(kLine, {9, 1, "P3", "Zinc", 4, 0, 0, 0, 5, 0, 0, 20, 1, 0});
    QVariantMap values{{C::invoiceFrom, "1"}, {C::invoiceTo, "9"}, {C::areaCode, ""}, {C::generalPort, true}};
    SummaryReports::postingOfInvoices(requestWith(m_t->db(), values));
    QVERIFY(ReportViewer::isShown("Posting"));
    RenderedReport r = ReportViewer::shown("Posting");
    QCOMPARE(r.textOf("Label11"), QString("Territory Name : General"));
    QCOMPARE(r.textOf("Label15"), QString("Starting Inv.# : 1   Ending Inv. # : 9"));
    QCOMPARE(r.textOf("Label16"), QString("Date : 20 / 03 / 2024"));
    QCOMPARE(drawnTexts(r, "ItemName"), QStringList({"Biscuit", "Brufen", "Cough", "Panadol", "Panadol Tab", "Zinc"}));

    // Area 104 alone; a three-digit area typed with blanks reads whole.
    values[C::areaCode] = " 10 4";
    SummaryReports::itemSaleSummary(requestWith(m_t->db(), values));
    r = ReportViewer::shown("rptSSum");
    QCOMPARE(r.textOf("Label11"), QString("Territory Name : Hills"));
    QCOMPARE(drawnTexts(r, "ItemName"), QStringList({"Zinc"}));
    QCOMPARE(drawnTexts(r, "NS"), QStringList({"4"}));

    // An area that names none: the name is left empty.
    values[C::areaCode] = "77";
    SummaryReports::postingOfInvoices(requestWith(m_t->db(), values));
    QCOMPARE(ReportViewer::shown("Posting").textOf("Label11"), QString("Territory Name : "));
}

void TstInvoiceSummaries::continuousListReadsFreshInvoices()
{
    const QVariantMap values{{C::invoiceFrom, "1"}, {C::invoiceTo, "2"}};
    SummaryReports::continuousInvoices(requestWith(m_t->db(), values));
    QVERIFY(ReportViewer::isShown("rptInvDet"));
    RenderedReport r = ReportViewer::shown("rptInvDet");
    QCOMPARE(r.textOf("Label11"), QString("staritng Inv # 1   Ending Inv # 2"));
    QCOMPARE(drawnTexts(r, "ItemName"), QStringList({"Panadol", "Brufen", "Panadol", "Cough"}));
    QCOMPARE(drawnTexts(r, "GroupNet"), QStringList({"190.00", "74.00"}));
    QCOMPARE(r.textOf("SumNet"), QString("264.00"));
    QCOMPARE(r.textOf("SumAdvTx"), QString("0.00"));
    QCOMPARE(r.textOf("SumGTTL"), QString("264.00"));

    // An invoice saved after the list was first shown is in the next one.
    m_t->db().exec("INSERT INTO InvPar (InvNo, AccNo, Name, Terr, Dat) VALUES (11, 11, 'Ali Store', 2, '2024-03-20')");
    m_t->db().exec(kLine, {11, 1, "P2", "Brufen", 1, 0, 0, 0, 20, 0, 0, 20, 1, 2.5});
    SummaryReports::continuousInvoices(requestWith(m_t->db(), {{C::invoiceFrom, "1"}, {C::invoiceTo, "11"}}));
    r = ReportViewer::shown("rptInvDet");
    QVERIFY(drawnTexts(r, "ItemName").contains("Brufen"));
    QCOMPARE(r.itemsNamed("GroupNet").last().text, QString("20.00"));
    QCOMPARE(r.textOf("SumAdvTx"), QString("2.50"));
    QCOMPARE(r.textOf("LabelGrand"), QString("Grand  Total:"));
}

void TstInvoiceSummaries::continuousListIgnoresAZeroEnd()
{
    ScriptedDialogs dialogs;
    SummaryReports::continuousInvoices(requestWith(m_t->db(), {{C::invoiceFrom, "1"}, {C::invoiceTo, ""}}));
    QVERIFY(!ReportViewer::isShown("rptInvDet"));
    QVERIFY(dialogs.shown().isEmpty());
}

CNORDA_TEST_MAIN(TstInvoiceSummaries)
#include "tst_invoicesummaries.moc"
