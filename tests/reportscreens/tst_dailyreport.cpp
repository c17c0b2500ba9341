// The daily report: the line rule's figures, the searches by day and by
// invoice, the text list on one page of the page printer and the monthly
// report's footer.

#include "ReportShop.h"

#include "core/Settings.h"
#include "platform/Clock.h"
#include "support/ScriptedDialogs.h"
#include "printing/PageOutput.h"
#include "reportscreens/DailyPrints.h"
#include "reportscreens/DailyReport.h"
#include "support/TestDb.h"

#include "platform/report/ReportFormat.h"

#include <QtTest>

using namespace cnorda;
using namespace cnorda::test;
using DailyReport::Mode;

// Lets a Line travel as a test data column through addColumn and QFETCH. The macro has to stand
// outside every namespace.
Q_DECLARE_METATYPE(cnorda::DailyReport::Line)

namespace {

// A line with each text at its 1-based column.
QString at(const QList<QPair<int, QString>> &items)
{
    QString line;
    // Items must come in rising column order without overlap, as the padding is what is missing up
    // to the column. After " 1 " at column 1, a text at 12 gets 12 - 1 - 3 = 8 spaces.
    for (const auto &[column, text] : items)
        line += QString(column - 1 - line.size(), ' ') + text;
    return line;
}

} // namespace

class TstDailyReport : public QObject
{
    Q_OBJECT
private slots:
    void lineRule_data();
    void lineRule();
    void daySearchTakesTimedDates();
    void dayWithoutInvoices();
    void returnInvoiceView();
    void textListOfThreeLines();
    void textListRefusesNoLineHeight();
    void monthlyFooterAndRows();
};

void TstDailyReport::lineRule_data()
{
    QTest::addColumn<DailyReport::Line>("line");
    QTest::addColumn<QStringList>("texts"); // gross sale, ret sale, net sale, gross profit, ret profit, net profit
    // 10 units at 100 less 5 %, tax 2, cost 80, one free unit.
    const DailyReport::Line sold{1, 10, 1, 0, 0, 100, 5, 2, 80, 950, 70};
    // The sale is worked out as 10 x (100 - 5 + 2) = 970, not taken from the stored 950. The
    // profit leaves the tax out but charges the free unit: 10 x 95 - 11 x 80 = 70.
    QTest::newRow("sale") << sold << QStringList{"970.00", "0.00", "970.00", "70.00", "0.00", "70.00"};
    DailyReport::Line ret4 = sold;
    ret4.ret = 4;
    // Four units back at 97 each make 388, and their profit is 4 x (95 - 80) = 60.
    QTest::newRow("four returned") << ret4 << QStringList{"970.00", "388.00", "582.00", "70.00", "60.00", "10.00"};
    DailyReport::Line bonRet = ret4;
    bonRet.bonRet = 1;
    // A free unit that comes back saves its cost of 80, so the returned profit drops from 60 to
    // -20 and the net profit rises to 90.
    QTest::newRow("free unit returned too") << bonRet
                                            << QStringList{"970.00", "388.00", "582.00", "70.00", "-20.00", "90.00"};
    // With a negative invoice number, 300 and 45 are taken as they are stored and counted wholly
    // as a return.
    QTest::newRow("return invoice uses stored values")
        << DailyReport::Line{-1, 0, 0, 3, 0, 100, 5, 2, 80, 300, 45}
        << QStringList{"0.00", "300.00", "-300.00", "0.00", "45.00", "-45.00"};
    // Three returned out of two sold is not a possible sale line; the rule then ignores the return
    // and keeps 2 x 100 = 200.
    QTest::newRow("more returned than sold adds no return")
        << DailyReport::Line{1, 2, 0, 3, 0, 100, 0, 0, 80, 200, 40}
        << QStringList{"200.00", "0.00", "200.00", "40.00", "0.00", "40.00"};
}

void TstDailyReport::lineRule()
{
    QFETCH(DailyReport::Line, line);
    QFETCH(QStringList, texts);
    DailyReport::Figures f;
    DailyReport::addLine(f, line);
    // Eight spaces stand between caption and figure; the texts are compared whole, so the spacing
    // is checked too.
    const QString pad = "        ";
    QCOMPARE(QStringList({f.grossSaleText(), f.retSaleText(), f.netSaleText(), f.grossProfitText(), f.retProfitText(),
                          f.netProfitText()}),
             QStringList({"Gross Sale :" + pad + texts[0], "Ret Sale :" + pad + texts[1], "Net Sale :" + pad + texts[2],
                          "Gross Profit :" + pad + texts[3], "Ret Profit :" + pad + texts[4],
                          "Net Profit :" + pad + texts[5]}));
}

void TstDailyReport::daySearchTakesTimedDates()
{
    TestDb t;
    const Database &db = t.db();
    addInvoice(db, 5, 10, "2024-03-05 18:30:00", "Ahmad");
    addLine(db, 5, 1, {"7", 10, 1, 4, 0, 100, 5, 2, 80, 582, 10});
    // An invoice of the next day, which the day search must leave out and the item search must
    // find.
    addInvoice(db, 6, 11, "2024-03-06", "Bashir");
    addLine(db, 6, 1, {"7", 1, 0, 0, 0, 100, 0, 0, 80, 100, 20});
    const DailyReport::Result r = DailyReport::run(db, {Mode::TodaysTotal, "05 - March - 2024", {}});
    QCOMPARE(r.status.value_or(QString()), QString("Date : 05 - March - 2024"));
    // 970 sold less 388 returned, the figures of the line rule for four units back.
    QCOMPARE(r.figures.netSaleText(), QString("Net Sale :        582.00"));
    const ReportTable sale = ScreenQuery::run(db, r.sale);
    QCOMPARE(sale.columns, QStringList({"Name", "Invoice No", "Gross Prof", "Net Profit", "Invoice Total"}));
    QCOMPARE(sale.rows, QList<QVariantList>({{"Ahmad", 5, ReportFormat::figure(70, 2), ReportFormat::figure(10, 2), ReportFormat::figure(582, 2)}}));
    const ReportTable ret = ScreenQuery::run(db, r.returns);
    // The same invoice appears in both grids: above with its net figures, here with the returned
    // profit and amount alone.
    QCOMPARE(ret.rows, QList<QVariantList>({{"Ahmad", 5, ReportFormat::figure(60, 2), ReportFormat::figure(388, 2)}}));

    // Item sale: "007" searches the code 7; the day's return shows in the
    // return grid with its quantity.
    const DailyReport::Result item = DailyReport::run(db, {Mode::ItemSale, "007", {}});
    QCOMPARE(item.status.value_or(QString()), QString("Item code : 007    Item Name : Item 7"));
    // The item search is not tied to a day, so the lines of both invoices are listed.
    QCOMPARE(ScreenQuery::run(db, item.sale).rows.size(), 2);
    QCOMPARE(ScreenQuery::run(db, item.returns).rows.first().value(4), QVariant(4.0));
}

void TstDailyReport::dayWithoutInvoices()
{
    TestDb t;
    const DailyReport::Result r = DailyReport::run(t.db(), {Mode::DateWise, "01 - April - 2024", {}});
    // A day without invoices still gets a status text, zero figures and a query that can be run,
    // so nothing needs a special case for the empty day.
    QCOMPARE(r.status.value_or(QString()), QString("Date : 01 - April - 2024 : (Records NOT Found )"));
    QCOMPARE(r.figures.grossSaleText(), QString("Gross Sale :        0.00"));
    QVERIFY(ScreenQuery::run(t.db(), r.sale).rows.isEmpty());
    const DailyReport::Result c = DailyReport::run(t.db(), {Mode::CustomerWise, "12", {}});
    QCOMPARE(c.status.value_or(QString()), QString("Ac/No : 12   Customer Name : ( NOT Found )"));
}

void TstDailyReport::returnInvoiceView()
{
    TestDb t;
    const Database &db = t.db();
    addInvoice(db, -2, 10, "2024-03-05");
    addLine(db, -2, 1, {"7", 0, 0, 3, 0, 100, 0, 0, 80, 300, 45});
    const DailyReport::Result r = DailyReport::run(db, {Mode::InvoiceView, "-2", {}});
    // Unlike the searches by day, item or customer, the invoice view leaves the status unset.
    QVERIFY(!r.status);
    QCOMPARE(r.figures.grossSaleText(), QString("Gross Sale :        0.00"));
    QCOMPARE(r.figures.retSaleText(), QString("Ret Sale :        300.00"));
    QCOMPARE(ScreenQuery::run(db, r.returns).rows.size(), 1);
}

void TstDailyReport::textListOfThreeLines()
{
    TestDb t;
    const Database &db = t.db();
    addInvoice(db, 9, 10, "2024-03-05");
    addLine(db, 9, 1, {"1", 6, 1, 0, 0, 12.5, 0, 0, 10, 75, 15});
    addLine(db, 9, 2, {"2", 2, 0, 0, 0, 100, 5, 0, 80, 190, 30});
    addLine(db, 9, 3, {"3", 1, 0, 0, 0, 3, 0, 0, 2, 3, 1});
    const DailyReport::Result r = DailyReport::run(db, {Mode::InvoiceView, "9", {}});
    const QString pdf = t.home() + "/list.pdf";
    PageOutput::setPdfFileForTesting(pdf);
    const PageOutput::Result out = DailyPrints::printList(db, Mode::InvoiceView, "Status : ", r.sale, 240);
    // The output file is a setting shared by all printing. It is cleared before the checks,
    // because a failed check leaves the test at once and would carry the file over into the next
    // one.
    PageOutput::setPdfFileForTesting(QString());
    QVERIFY(out.ok);
    QVERIFY(QFileInfo(pdf).size() > 0);
    // The page is sized for this list: 24 lines of the given 240 twips, 5760 high.
    QCOMPARE(out.pageTwips, QSizeF(12000, 24 * 240));

    // The lines as drawn, one string per printed line (by its top).
    QMap<int, QString> lines;
    // One printed line can consist of several runs. They are joined by their rounded top, and QMap
    // keeps its keys sorted, so values() gives the lines from the top down.
    for (const auto &run : out.runs) {
        QCOMPARE(run.family, QString("DejaVu Serif"));
        lines[qRound(run.top)] += run.text;
    }
    const QString rule(81, '=');
    // The amounts are aligned on their right edge, so their start moves with their length: 100.00
    // at column 72, 12.50 at 73 and 3.00 at 74 all end at 77.
    QCOMPARE(lines.values(),
             QStringList({QString(35, ' ') + "GROUP INVOICE LIST", "Status : ", rule,
                          " S.No     QTY        Bonus       Item Name                                                    Sale.TP"
                          "               Disc           Net Amount",
                          rule,
                          at({{1, " 1 "}, {12, " 6 "}, {22, " 1 "}, {30, "Item 1"}, {73, "12.50"}, {91, "0.00"}, {110, "75.00"}}),
                          at({{1, " 2 "}, {12, " 2 "}, {22, " 0 "}, {30, "Item 2"}, {72, "100.00"}, {91, "5.00"}, {109, "190.00"}}),
                          at({{1, " 3 "}, {12, " 1 "}, {22, " 0 "}, {30, "Item 3"}, {74, "3.00"}, {91, "0.00"}, {111, "3.00"}}),
                          rule, " ", " ", " ", " "}));
    // The second line is empty: the status line is the third.
    QCOMPARE(lines.keys().at(1), 2 * 200);
}

void TstDailyReport::textListRefusesNoLineHeight()
{
    TestDb t;
    ScriptedDialogs dialogs;
    const QString pdf = t.home() + "/none.pdf";
    PageOutput::setPdfFileForTesting(pdf);
    // A line height of 0 gives no page height, so printing must stop with one message and write no
    // file. The search text x is not a date, but it still yields a query to pass on.
    const PageOutput::Result out =
        DailyPrints::printList(t.db(), Mode::TodaysTotal, "Status :", DailyReport::run(t.db(), {Mode::TodaysTotal, "x", {}}).sale, 0);
    PageOutput::setPdfFileForTesting(QString());
    QVERIFY(!out.ok);
    QVERIFY(!QFile::exists(pdf));
    QCOMPARE(dialogs.shown().size(), 1);
    QCOMPARE(dialogs.last().title, QString("Print Error"));
    QVERIFY(dialogs.last().text.contains("line height"));
}

void TstDailyReport::monthlyFooterAndRows()
{
    TestDb t;
    const Database &db = t.db();
    // One minute before April, to show that the month runs to the end of its last day; the invoice
    // of April 1 below must stay out.
    addInvoice(db, 3, 10, "2024-03-31 23:59:00", "Late");
    addLine(db, 3, 1, {"7", 1, 0, 0, 0, 100, 0, 0, 80, 100, 20});
    addInvoice(db, -1, 10, "2024-03-01", "Back");
    addLine(db, -1, 1, {"7", 0, 0, 1, 0, 100, 0, 0, 80, 40.25, 7.5});
    addInvoice(db, 4, 10, "2024-04-01", "April");
    addLine(db, 4, 1, {"7", 1, 0, 0, 0, 100, 0, 0, 80, 100, 20});
    DailyPrints::Monthly m = DailyPrints::prepareMonthly(db, DailyReport::monthText(2024, 3));
    QCOMPARE(m.data.rows.rows.size(), 2);
    // The rows come by invoice number, so the return stands first.
    QCOMPARE(m.data.rows.rows.at(0).value(2), QVariant(-1));
    QCOMPARE(m.data.rows.rows.at(1).value(0), QVariant("31-March-2024"));
    // The footer sums the rows above it, the return invoice taken back:
    // profit 20 - 7.50, total 100 - 40.25.
    QCOMPARE(m.layout.itemAt(BandKind::ReportFooter, 2)->caption, QString("12.5"));
    // The captions are already worked out when the layout is prepared, before anything is printed.
    // Items 2 and 3 of the footer hold profit and total, without padding zeros: 12.5, not 12.50.
    QCOMPARE(m.layout.itemAt(BandKind::ReportFooter, 3)->caption, QString("59.75"));
}

CNORDA_TEST_MAIN(TstDailyReport)
#include "tst_dailyreport.moc"
