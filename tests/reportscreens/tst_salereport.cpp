// The sale report: list signs and exclusions, totals, the workbook read
// back, the customer invoice list's bytes; the purchase report showing its
// list in the sale layouts without its captions reaching the next sale
// report.

#include "ReportShop.h"

#include "platform/spreadsheet/Workbook.h"
#include "platform/widgets/ReportViewer.h"
#include "reportscreens/CustomerInvoices.h"
#include "reportscreens/PurchaseReport.h"
#include "reportscreens/SaleReport.h"
#include "support/ScriptedDialogs.h"
#include "support/TestData.h"
#include "support/TestDb.h"
#include "support/XlsxSheet.h"

#include "platform/report/ReportFormat.h"

#include <QtTest>

using namespace cnorda;
using namespace cnorda::test;

namespace {

// A fixed day is passed to the exports and prints, so their output does not change with the day
// the test is run.
const QDate kToday(2024, 3, 25);

// Customer 12 with a sale, a return invoice and a fully returned line;
// customer 13 with one sale.
void shop(const Database &db)
{
    db.exec("INSERT INTO Customer (AccNo, Name) VALUES (12, 'Ahmad Traders'), (13, 'Bashir')");
    addItem(db, "A1", "Soap", 1, 3);
    addItem(db, "B2", "Pen", 2, 4);
    addInvoice(db, 1, 12, "2024-03-02");
    // The numbers hang together: 10 units at 30 make 300, and 10 percent off leaves the 270 stored
    // as the line's net amount. The 1 after the 10 adds to the units, so the list shows 11 sold.
    // The third decimal of the profit is there to show where rounding takes place.
    addLine(db, 1, 1, {"A1", 10, 1, 0, 0, 30, 10, 0, 20, 270, 50.456});
    // Two sold and two returned on the same line, so its net units and its net amount are both
    // zero.
    addLine(db, 1, 2, {"B2", 2, 0, 2, 0, 5, 0, 0, 4, 0, 0}, 2);
    // The negative number marks a return invoice. Its time of day matters to criteriaNarrow, where
    // a range ending on this date must still include it.
    addInvoice(db, -1, 12, "2024-03-10 11:00:00");
    addLine(db, -1, 1, {"A1", 0, 0, 1, 0, 30, 0, 0, 20, 22.56, 10});
    addInvoice(db, 2, 13, "2024-03-20");
    addLine(db, 2, 1, {"B2", 4, 0, 0, 0, 5, 0, 0, 4, 1000.5, 4}, 2);
}

} // namespace

class TstSaleReport : public QObject
{
    Q_OBJECT
private slots:
    // Every test gets its own database with the same shop in it, so rows added by one test are not
    // seen by the next.
    void init() { m_t = std::make_unique<TestDb>(); shop(m_t->db()); }
    // Shown reports are held by the viewer and not by the test object, so they are closed here,
    // before the database goes away.
    void cleanup() { ReportViewer::closeAll(); m_t.reset(); }
    void detailedListAndTotals();
    void groupedWithoutProfit();
    void criteriaNarrow();
    void workbookReadBack();
    void customerInvoicesBytes();
    void customerWithoutInvoices();
    void purchaseThenSaleCaptions();

private:
    std::unique_ptr<TestDb> m_t;
};

void TstSaleReport::detailedListAndTotals()
{
    // Criteria left as constructed narrow nothing and ask for the detailed list with profit.
    SaleReport::Criteria c;
    const ReportTable t = ScreenQuery::run(m_t->db(), SaleReport::list(c));
    QCOMPARE(t.columns, QStringList({"Dated", "InvNo", "ItemCode", "ItemName", "Sale", "Ret", "NetSale", "Profit", "NetAmt"}));
    // The fully returned pen line (net units 0) is left out.
    QCOMPARE(t.rows, QList<QVariantList>({{"02-Mar-24", 1, "A1", "Item A1", 11.0, 0.0, 11.0, 50.46, ReportFormat::figure(270, 2)},
                                          {"10-Mar-24", -1, "A1", "Item A1", 0.0, 1.0, -1.0, -10.0, ReportFormat::figure(-22.56, 2)},
                                          {"20-Mar-24", 2, "B2", "Item B2", 4.0, 0.0, 4.0, 4.0, ReportFormat::figure(1000.5, 2)}}));
    // The totals are not the sums of the list above. The listed net units give 11 - 1 + 4 = 14,
    // and the pen line that the list leaves out adds its 2, which makes 16. The profit is added up
    // unrounded, from 50.456 and not from the 50.46 shown.
    const SaleReport::Totals tot = SaleReport::totals(m_t->db(), c);
    QCOMPARE(tot.net, 270 - 22.56 + 1000.5);
    QCOMPARE(tot.units, 16.0); // the returned pen line's 2 sold units count
    QCOMPARE(tot.lineProfit, 50.456 - 10 + 4);
    QCOMPARE(tot.reportProfit, 50.456 - 10 + 4);
    QCOMPARE(SaleReport::unitsText(tot.units), QString("Units : 16"));
}

void TstSaleReport::groupedWithoutProfit()
{
    SaleReport::Criteria c;
    c.detailed = false;
    c.withProfit = false;
    const ReportTable t = ScreenQuery::run(m_t->db(), SaleReport::list(c));
    QCOMPARE(t.columns, QStringList({"ItemCode", "ItemName", "Sale", "Ret", "NetSale", "Disc", "NetAmt"}));
    // One row per item, with returns taken off: A1 has 11 - 1 = 10 units and 270 - 22.56 = 247.44.
    // B2 shows 4 sold and not 6, because the fully returned line is left out before grouping.
    QCOMPARE(t.rows, QList<QVariantList>({{"A1", "Item A1", 11.0, 1.0, 10.0, ReportFormat::figure(30, 2), ReportFormat::figure(247.44, 2)},
                                          {"B2", "Item B2", 4.0, 0.0, 4.0, ReportFormat::figure(0, 2), ReportFormat::figure(1000.5, 2)}}));
    const SaleReport::Totals tot = SaleReport::totals(m_t->db(), c);
    // The discount is the 300 - 270 of the first soap line; the other lines carry none.
    QCOMPARE(tot.lineDisc, 30.0);
    QCOMPARE(tot.reportDisc, 30.0);
}

void TstSaleReport::criteriaNarrow()
{
    SaleReport::Criteria c;
    c.dateOn = true;
    c.from = QDate(2024, 3, 10);
    c.to = QDate(2024, 3, 10);
    c.customerOn = true;
    c.customer = "12      Ahmad Traders";
    // The end day is turned into "before the next day". The range 10 to 10 March therefore binds
    // 2024-03-10 and 2024-03-11, and the return stored with the time 11:00 is found; an upper
    // bound of the bare date would miss it.
    QCOMPARE(SaleReport::filter(c).where, QString("Dat >= ? AND Dat < ? AND AccNo = ?"));
    QCOMPARE(SaleReport::filter(c).binds, QVariantList({"2024-03-10", "2024-03-11", 12}));
    QCOMPARE(ScreenQuery::run(m_t->db(), SaleReport::list(c)).rows.size(), 1);
    c.dateOn = false;
    c.customerOn = false;
    // Supplier 4 belongs to item B2. Two lines sold that item, but one of them is the fully
    // returned one, so a single row remains.
    c.supplierOn = true;
    c.supplier = "4      Pen Supplier"; // the item's supplier
    QCOMPARE(ScreenQuery::run(m_t->db(), SaleReport::list(c)).rows.size(), 1);
    // A code is taken whole, not cut to its first characters.
    c.supplier = "400004      Other";
    QCOMPARE(SaleReport::filter(c).binds, QVariantList({400004}));
}

void TstSaleReport::workbookReadBack()
{
    SaleReport::Criteria all;
    // The three-row export goes first, so that the one-row export below has to replace a longer
    // sheet in the same file.
    SaleReport::exportWorkbook(m_t->db(), all, kToday);
    SaleReport::Criteria one;
    one.companyOn = true;
    one.company = "2      Pens";
    QCOMPARE(SaleReport::exportWorkbook(m_t->db(), one, kToday), 1);
    const auto cells = readSheet(Workbook::excelFile("Sale.xls"));
    QCOMPARE(cells.value("A1").value, QString("Sale Report"));
    QCOMPARE(cells.value("B2").value, QString("2      Pens"));
    QCOMPARE(cells.value("A5").value, QString("Dated"));
    QCOMPARE(cells.value("I5").value, QString("NetAmt"));
    QCOMPARE(cells.value("A6").value, QString("20-Mar-24"));
    // In the sheet's XML a number cell has no type attribute, while text cells carry one.
    QCOMPARE(cells.value("I6").type, QString()); // a number, not text
    QCOMPARE(cells.value("I6").value.toDouble(), 1000.5);
    // With its one row in row 6 the total stands in row 9, and its range runs down to the row just
    // above, so it takes in two empty rows.
    QCOMPARE(cells.value("I9").formula, QString("SUM(I6:I8)"));
    // The longer first export left nothing behind.
    QVERIFY(!cells.contains("A7") && !cells.contains("I10") && !cells.contains("I11"));
}

void TstSaleReport::customerInvoicesBytes()
{
    const CustomerInvoices::Request r{"12      Ahmad Traders", QDate(2024, 3, 1), QDate(2024, 3, 10), kToday, 2};
    const QByteArray bytes = CustomerInvoices::text(m_t->db(), r);
    // The text is compared byte for byte with a stored file, so a change in spacing or in a
    // control code shows up here.
    QVERIFY(sameAsGolden(bytes, "reports", "customer_invoices.bin"));

    ScriptedDialogs dialogs;
    const QString port = m_t->home() + "/lpt.bin";
    // The variable sends the port's output to a file. It is set before the print and removed right
    // after it, since the environment belongs to the whole test process.
    qputenv("CNORDA_PORT_LPT3", port.toUtf8());
    const auto res = CustomerInvoices::print(m_t->db(), r, RawPrinter::portName(2));
    qunsetenv("CNORDA_PORT_LPT3");
    QCOMPARE(int(res.outcome), int(CustomerInvoices::Outcome::Printed));
    QFile printed(port);
    QVERIFY(printed.open(QIODevice::ReadOnly));
    // Printing must send exactly what text() returned, with nothing added before or after.
    QCOMPARE(printed.readAll(), bytes);
    QVERIFY(dialogs.shown().isEmpty());
}

void TstSaleReport::customerWithoutInvoices()
{
    ScriptedDialogs dialogs;
    const QString port = m_t->home() + "/lpt.bin";
    qputenv("CNORDA_PORT_LPT1", port.toUtf8());
    // Customer 13 does have an invoice, but it is dated 20 March, outside the range 1 to 10 March.
    // The print must stop before the port is opened, which is why no file may exist.
    const auto res = CustomerInvoices::print(m_t->db(), {"13      Bashir", QDate(2024, 3, 1), QDate(2024, 3, 10), kToday, 0},
                                             RawPrinter::portName(1));
    qunsetenv("CNORDA_PORT_LPT1");
    QCOMPARE(int(res.outcome), int(CustomerInvoices::Outcome::NoInvoice));
    QVERIFY(!QFile::exists(port));
    QCOMPARE(dialogs.last().text, QString("No Invoice Recoreded for the customer"));
    QCOMPARE(dialogs.last().title, QString("Invoice"));
}

void TstSaleReport::purchaseThenSaleCaptions()
{
    const Database &db = m_t->db();
    // Party 3 is the supplier on both the purchase header and its line.
    db.exec("INSERT INTO Topay (AccNo, Name) VALUES (3, 'Soap Co')");
    db.exec("INSERT INTO PurchM (CRD, Dat, SID) VALUES (1, '2024-03-03', 3)");
    db.exec("INSERT INTO StCard (CRD, Sno, Itemcode, ItemName, Stock, Bonus, TP, Per, Disc, Total, Cmp, Party, Dat) "
            "VALUES (1, 1, 'A1', 'Soap', 10, 2, 30, 27, 10, 270, 1, 3, '2024-03-03')");
    PurchaseReport::Criteria pc;
    const auto p = PurchaseReport::prepareReport(db, pc, kToday);
    // The purchase list is shown under the sale report's own layout name, with its captions
    // changed. The order of the two reports is the point of the test: purchase first, then sale.
    ReportViewer::show(p.layout, p.data);
    QCOMPARE(ReportViewer::shown("rptSale").textOf("Label9"), QString("P U R C H A S E   R E P O R T"));
    QCOMPARE(ReportViewer::shown("rptSale").textOf("Label6"), QString("TP"));
    QCOMPARE(ReportViewer::shown("rptSale").textOf("Label20"), QString("30.00"));
    QCOMPARE(ReportViewer::shown("rptSale").textOf("Label14"), QString("Parties : All"));

    // The units text is given by the caller and not worked out here; it has to appear unchanged in
    // Label22.
    const auto s = SaleReport::prepareReport(db, SaleReport::Criteria{}, "Units : 16", kToday);
    ReportViewer::show(s.layout, s.data);
    // Taken again after the second show, since the checks must read the report now on view.
    const RenderedReport shown = ReportViewer::shown("rptSale");
    QCOMPARE(shown.textOf("Label9"), QString("S A L E   R E P O R T"));
    QCOMPARE(shown.textOf("Label6"), QString("Return"));
    QCOMPARE(shown.textOf("Label7"), QString("Net"));
    QCOMPARE(shown.textOf("Label21"), QString("Profit"));
    QCOMPARE(shown.textOf("Label12"), QString("Area : All"));
    QCOMPARE(shown.textOf("Label22"), QString("Units : 16"));
    // The same net figure as in the totals test: 270 - 22.56 + 1000.5.
    QCOMPARE(shown.textOf("Label18"), QString("1247.94"));
}

CNORDA_TEST_MAIN(TstSaleReport)
#include "tst_salereport.moc"
