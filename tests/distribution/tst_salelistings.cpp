// The sale listings: date-wise lines and the per-customer summary by the
// whole area code, the salesman's invoices of salesmen that exist, the
// customer company sale and every invoice of an area's customers.

#include "DistFixture.h"

#include "distribution/DistControls.h"
#include "distribution/SaleListings.h"
#include "distribution/SummaryReports.h"
#include "platform/Clock.h"
#include "platform/widgets/ReportViewer.h"
#include "reports/ReportEnvironment.h"
#include "support/TestDb.h"

#include <QtTest>

using namespace cnorda;
namespace C = cnorda::DistControls;
using namespace cnorda::test;


// Runs the sale listings against a small shop database and compares what they draw with worked
// figures. A report test builds a request from panel values, hands it to a SummaryReports call and
// picks up the rendered report by name from ReportViewer. customerSummary reads rows straight from
// the SQL and its binds, and salesmanEntry only parses entry text. init makes a fresh database and
// a fixed clock before each test and data row; cleanup closes the shared viewer and environment
// before that database goes.
class TstSaleListings : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void dateWiseByTheWholeArea_data();
    void dateWiseByTheWholeArea();
    void customerSummary();
    void salesmenThatExist();
    void salesmanEntry();
    void customerCompanySale();
    void areaInvoicesOfEveryDay();

private:
    std::unique_ptr<TestDb> m_t;
};

void TstSaleListings::init()
{
    // The fixed day is also the end of the tested period and the reporting date that
    // customerCompanySale expects.
    Clock::setFixed(QDateTime(QDate(2024, 3, 20), QTime(10, 0)));
    m_t = std::make_unique<TestDb>();
    // A failure here returns from init, and Qt Test then skips the test function.
    QVERIFY2(m_t->ok(), qPrintable(m_t->error()));
    distributionShop(m_t->db());
    // Areas 10 and 104, an invoice to each; salesman 3 exists, 4 does not.
    const Database &db = m_t->db();
    // Both codes begin with the 1 of area 1, so matching on a prefix instead of the whole code
    // would mix the three areas.
    db.exec("INSERT INTO Terr (SNO, Area) VALUES (10, 'Ten'), (104, 'Hills')");
    db.exec("INSERT INTO Saleman (SID, Name) VALUES (3, 'Aslam')");
    db.exec("UPDATE InvPar SET SID = 3 WHERE InvNo IN (1, -1)");
    db.exec("UPDATE InvPar SET SID = 4 WHERE InvNo = 2");
    // Invoice 20 goes to account 11, Ali Store, whose invoice 2 is listed under area 1. One
    // customer thus has invoices in two areas, and the listing must go by the area of the invoice.
    db.exec("INSERT INTO InvPar (InvNo, AccNo, Name, Address, Terr, Dat) VALUES "
            "(20, 11, 'Ali Store', 'Bazar', 10, '2024-03-11'), (21, 12, 'Far Mart', 'Canal', 104, '2024-03-12')");
    const char *line = "INSERT INTO Invoice (InvNo, Nbr, Itemcode, ItemName, Qty, Bonus, Ret, BonRet, TradePrice, "
                       "Net, Cmp) VALUES (?, 1, ?, ?, ?, ?, ?, ?, ?, ?, 1)";
    db.exec(line, {20, "P2", "Brufen", 3, 0, 0, 0, 20, 60});
    // Net is stored after the returned piece: (8 - 1) x 10 = 70.
    db.exec(line, {21, "P1", "Panadol", 8, 3, 1, 1, 10, 70});
}

void TstSaleListings::cleanup()
{
    // The reports were opened on this test's database, so they are closed while it still exists.
    ReportViewer::closeAll();
    ReportEnvironment::shared().closeAll();
    m_t.reset();
    Clock::reset();
}

void TstSaleListings::dateWiseByTheWholeArea_data()
{
    QTest::addColumn<QString>("area");
    QTest::addColumn<QStringList>("lines");
    // Quantities are drawn less returns: 8 - 1 = 7 sold and 3 - 1 = 2 bonus.
    QTest::newRow("area 104") << "104   Hills" << QStringList{"21 Far Mart Panadol 7 2 70.00"};
    QTest::newRow("area 10") << "10   Ten" << QStringList{"20 Ali Store Brufen 3 0 60.00"};
    // The return invoice -1 is listed with negative quantities and amount, ahead of the sales.
    QTest::newRow("area 1") << "1   North"
                            << QStringList{"-1 Khan Traders Panadol -4 -1 -40.00", "1 Khan Traders Panadol 10 2 100.00",
                                           "1 Khan Traders Brufen 5 0 90.00", "2 Ali Store Panadol 5 0 50.00",
                                           "2 Ali Store Cough 3 0 24.00"};
}

// Through the button: the listing's lines and heading by the panel's own
// dates, company and area.
void TstSaleListings::dateWiseByTheWholeArea()
{
    QFETCH(QString, area);
    QFETCH(QStringList, lines);
    // The area and company go in as the panel shows them, code first and then the name; the
    // heading must repeat that text unchanged, inner spaces included.
    SummaryReports::dateWiseSale(requestWith(m_t->db(), {{C::saleFrom, kFrom}, {C::saleTo, kTo}, {C::saleArea, area},
                                                     {C::saleCompany, "1      Alpha Pharma"}}));
    const RenderedReport r = ReportViewer::shown("rptDateSale");
    QCOMPARE(r.textOf("Label9"), QString("From : 01/03/2024  To: 20/03/2024,  Area : %1,   Company : 1      Alpha Pharma")
                                     .arg(area));
    const QStringList inv = drawnTexts(r, "InvNo"), name = drawnTexts(r, "Name"), item = drawnTexts(r, "ItemName"),
                      qty = drawnTexts(r, "Qty"), bon = drawnTexts(r, "Bon"), net = drawnTexts(r, "Net");
    QStringList got;
    // The six lists run in parallel, one entry per detail line, so a field missing from a line
    // would shift or shorten its list.
    for (int i = 0; i < inv.size(); ++i)
        got << QStringList{inv[i], name[i], item[i], qty[i], bon[i], net[i]}.join(' ');
    QCOMPARE(got, lines);
}

void TstSaleListings::customerSummary()
{
    // The return invoice's 40 counts taken back.
    QStringList got;
    for (const Row &r : m_t->db().rows(SaleListings::customerSummarySql(),
                                       SaleListings::areaBinds(1, 1, kFrom, kTo)))
        got << QString("%1 %2 %3 %4").arg(r.value(0).toString(), r.value(1).toString(), r.value(3).toString(),
                                          r.value(4).toString());
    // Khan Traders: 100 + 90 - 40 = 150. Ali Store: 50 + 24 = 74, without the 60 of invoice 20,
    // which belongs to area 10.
    QCOMPARE(got, QStringList({"10 Khan Traders North 150", "11 Ali Store North 74"}));
    // Company 2's Biscuit on invoice 8 alone.
    QCOMPARE(m_t->db().rows(SaleListings::customerSummarySql(), SaleListings::areaBinds(2, 1, kFrom, kTo))
                 .size(),
             1);
    QVERIFY(m_t->db().rows(SaleListings::customerSummarySql(), SaleListings::areaBinds(2, 2, kFrom, kTo))
                .isEmpty());
}

// Invoice 2's salesman 4 has no row: it is left out; the return is listed.
void TstSaleListings::salesmenThatExist()
{
    SummaryReports::salesmanInvoices(requestWith(m_t->db(), {{C::salesman, "3      Aslam"}, {C::from, kFrom}, {C::to, kTo}}));
    const RenderedReport r = ReportViewer::shown("rptSalesmanInv");
    QCOMPARE(r.textOf("Label2"), QString("Salesman : Aslam, From Date # : 01-Mar-2024 To : 20-Mar-2024"));
    QCOMPARE(drawnTexts(r, "InvNo"), QStringList({"1", "-1"}));
    // Invoice 1 is one line here, its Panadol 100 and Brufen 90 added up; the return lowers the
    // sum to 150 but still counts as an invoice.
    QCOMPARE(drawnTexts(r, "Net1"), QStringList({"190.00", "-40.00"}));
    QCOMPARE(r.textOf("CountInvoices"), QString("2"));
    QCOMPARE(r.textOf("SumNet1"), QString("150.00"));
    // Invoice 2 carries salesman 4 and lies in the period, so only the missing Saleman row can
    // keep it out.
    QVERIFY(m_t->db().rows(SaleListings::salesmanSql(), SaleListings::salesmanBinds(4, kFrom, kTo)).isEmpty());
}

void TstSaleListings::salesmanEntry()
{
    // The code is not of fixed width, and the name loses the spaces on both sides.
    QCOMPARE(SaleListings::salesmanCode("1043      Aslam Khan "), 1043);
    QCOMPARE(SaleListings::salesmanName("1043      Aslam Khan "), QString("Aslam Khan"));
    // A null and an empty QString compare equal, so either result passes.
    QCOMPARE(SaleListings::salesmanName(""), QString());
}

void TstSaleListings::customerCompanySale()
{
    QVariantMap values{{C::customerCode, "10"}, {C::customerName, "Khan Traders"}, {C::company, "1      Alpha Pharma"},
                       {C::from, kFrom}, {C::to, kTo}};
    SummaryReports::customerCompanySale(requestWith(m_t->db(), values));
    RenderedReport r = ReportViewer::shown("rptComcust");
    QCOMPARE(r.textOf("Label11"), QString("Customer Name : Khan Traders"));
    QCOMPARE(r.textOf("Label15"), QString("From Date : 01-03-2024   To date : 20-03-2024"));
    QCOMPARE(r.textOf("Label16"), QString("Reporting Date : 20 / 03 / 2024"));
    QCOMPARE(drawnTexts(r, "ItemName"), QStringList({"Brufen", "Panadol"}));
    // Sales and returns of an item are merged into one line: Panadol 10 - 4 = 6, with a net of 100
    // - 40 = 60, which with Brufen's 90 gives the 150.00 below.
    QCOMPARE(drawnTexts(r, "NS"), QStringList({"5", "6"}));
    QCOMPARE(drawnTexts(r, "Disc"), QStringList({"10.00", "0.00"}));
    QCOMPARE(r.textOf("SumNetS"), QString("150.00"));

    // An empty customer box shows nothing new.
    ReportViewer::closeAll();
    values[C::customerCode] = "";
    SummaryReports::customerCompanySale(requestWith(m_t->db(), values));
    // This holds only because closeAll ran first; the report from the first call would otherwise
    // still be shown.
    QVERIFY(!ReportViewer::isShown("rptComcust"));
}

// Every invoice of the area's present customers, of any day; returns negative.
void TstSaleListings::areaInvoicesOfEveryDay()
{
    SummaryReports::areaInvoices(requestWith(m_t->db(), {{C::todaysArea, "1   North"}}));
    const RenderedReport r = ReportViewer::shown("TodayCust");
    QCOMPARE(r.textOf("Label7"), QString("AREA NAME : 1   North"));
    // Invoice 2 is missing although the date-wise listing has it under area 1: here the customer's
    // present area decides, not the one on the invoice.
    QCOMPARE(drawnTexts(r, "InvNo"), QStringList({"-2", "-1", "1", "3", "4", "7", "8"}));
    QCOMPARE(drawnTexts(r, "SM"), QStringList({"-12.00", "-40.00", "190.00", "70.00", "1000.00", "9.00", "6.00"}));
    QCOMPARE(r.textOf("CountInvoices"), QString("7"));
    QCOMPARE(r.textOf("SumSM"), QString("1223.00"));
}

CNORDA_TEST_MAIN(TstSaleListings)
#include "tst_salelistings.moc"
