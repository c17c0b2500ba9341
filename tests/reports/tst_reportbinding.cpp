/*
 * Fills report layouts from a small seeded database and checks what would be printed, either by
 * rendering the prepared layout and data directly or by reading back the report the viewer shows.
 * init() writes the business heading, two companies' stock and three months of year figures, from
 * which the expected totals follow. The clock is fixed so the printed date stays the same.
 * Failures and questions go through scripted dialogs. Report windows and shared commands outlast a
 * call, so cleanup() closes them before the database goes.
 */
#include "platform/Clock.h"
#include "support/ScriptedDialogs.h"
#include "platform/report/ReportError.h"
#include "platform/report/ReportRenderer.h"
#include "platform/widgets/ReportOutput.h"
#include "platform/widgets/ReportViewer.h"
#include "reports/CoreLayouts.h"
#include "reports/CoreReports.h"
#include "reports/ReportBinding.h"
#include "reports/ReportEnvironment.h"
#include "support/TestDb.h"

#include <QtTest>

using namespace cnorda;
using cnorda::test::TestDb;

namespace {

// Given both to the fixed clock and to the renderer, so either source of the date prints "05 March
// 2024".
const QDate kToday(2024, 3, 5);

// Rows 1, 15 and 16 supply the heading labels Lbcomp, Lbadd and LbTel. These are updates, so the
// rows must already be in the new database; a missing one would be passed over without an error.
void heading(Database &db)
{
    db.exec("UPDATE info SET Vallu0 = ? WHERE nbr = ?", {"Cnorda Distributors", 1});
    db.exec("UPDATE info SET Vallu0 = ? WHERE nbr = ?", {"12 Mall Road, Lahore", 15});
    db.exec("UPDATE info SET Vallu0 = ? WHERE nbr = ?", {"042-1234567", 16});
}

// The boxes have no field of their own. They take the statement's columns in the order they are
// added here, so changing that order changes what each one shows.
ReportLayout threeBoxes()
{
    ReportLayout l("ItemList", "Items", 6000);
    l.band(BandKind::ReportHeader).height = 900;
    CoreLayouts::addBusinessHeading(l.band(BandKind::ReportHeader), 6000);
    auto &d = l.band(BandKind::Detail);
    d.height = 250;
    d.add(ReportItem::textBox("Text1", "", 0, 0, 1000));
    d.add(ReportItem::textBox("Text2", "", 1000, 0, 3000));
    d.add(ReportItem::textBox("Text3", "", 4000, 0, 1000).right().formatted("0.00"));
    return l;
}

} // namespace

class TstReportBinding : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void setRptHeadFillsTheHeading();
    void showRptBindsByPosition();
    void showRptRefusesTooFewColumns();
    void yearReportDump();
    void compStockOfOneCompany();
    void companyWiseReportAsksForTheCode_data();
    void companyWiseReportAsksForTheCode();
    void yearReportWindowIsRefilled();

private:
    std::unique_ptr<TestDb> m_t;
};

void TstReportBinding::init()
{
    m_t = std::make_unique<TestDb>();
    QVERIFY2(m_t->ok(), qPrintable(m_t->error()));
    heading(m_t->db());
    Database &db = m_t->db();
    db.exec("INSERT INTO Company (Sno, Name) VALUES (1, 'Alpha Co')");
    // Items A1 and A2 belong to company 1 and B1 to company 2, so a report that failed to filter
    // by company would show Cream.
    db.exec("INSERT INTO Stock (Itemcode, ItemName, Cmp, Batch, Tradeprice, STP, Perpr, Stax, Stock, Bonus) VALUES "
            "('A1', 'Soap', 1, 'B7', 12, 13, 10, 1, 5, 1), ('A2', 'Brush', 1, '', 25, 26, 20, 0, 2, 0), "
            "('B1', 'Cream', 2, '', 40, 42, 30, 2, 1, 0)");
    // Each figure is stored in two parts that the report adds: for December 2023 Sale 100 and
    // Csale 50 print as 150.00. Two years are needed to show group totals apart from grand totals.
    db.exec("INSERT INTO YearRep (Yr, Mont, Sale, Csale, Profit, Cprofit, Exp, Assets, Liab) VALUES "
            "(2023, 12, 100, 50, 20, 5, 3, 1000, 400), (2024, 1, 150, 10, 25, 1, 6, 900, 200), "
            "(2024, 2, 200, 0, 30, 0, 10, 1100, 300)");
    Clock::setFixed(QDateTime(kToday, QTime(10, 0)));
}

void TstReportBinding::cleanup()
{
    // Windows and commands go first, while the database behind them still exists; the clock is set
    // back so that later code sees the real time.
    ReportViewer::closeAll();
    ReportEnvironment::shared().closeAll();
    Clock::reset();
    m_t.reset();
}

void TstReportBinding::setRptHeadFillsTheHeading()
{
    ReportLayout l = threeBoxes();
    ReportBinding::setRptHead(l, m_t->db());
    // The business name is put in capitals, while the address and the telephone number are printed
    // as stored.
    QCOMPARE(l.item("Lbcomp")->caption, QString("CNORDA DISTRIBUTORS"));
    QCOMPARE(l.item("Lbadd")->caption, QString("12 Mall Road, Lahore"));
    QCOMPARE(l.item("LbTel")->caption, QString("042-1234567"));
}

void TstReportBinding::showRptBindsByPosition()
{
    ReportLayout l = threeBoxes();
    // The statement's column order decides, not the names.
    QWidget *w = ReportBinding::showRpt(l, m_t->db(),
                                        "SELECT ItemName, Itemcode, Tradeprice, Stock FROM Stock WHERE Cmp = ? "
                                        "ORDER BY ItemName",
                                        {1});
    QVERIFY(w);
    const RenderedReport r = ReportViewer::shown("ItemList");
    // The first three texts are the heading labels. After them Text1 shows ItemName, Text2
    // Itemcode and Text3 Tradeprice with two decimals; the fourth column, Stock, has no box and is
    // left out.
    QCOMPARE(r.texts(1).mid(3), QStringList({"Brush", "A2", "25.00", "Soap", "A1", "12.00"}));
}

void TstReportBinding::showRptRefusesTooFewColumns()
{
    ScriptedDialogs dialogs;
    // Turns the exception into a dialog and returns false. Two columns cannot fill three boxes, so
    // the layout is refused before a window opens.
    const bool ran = CoreReports::reportFailures(
        [&] { ReportBinding::showRpt(threeBoxes(), m_t->db(), "SELECT ItemName, Itemcode FROM Stock"); });
    QVERIFY(!ran);
    QVERIFY(!ReportViewer::isShown("ItemList"));
    QCOMPARE(dialogs.last().title, QString("Print Error"));
    QCOMPARE(dialogs.last().icon, Dialogs::Icon::Critical);
    QVERIFY(dialogs.last().text.contains("3 text boxes"));

    // A statement that fails is reported with its own text.
    CoreReports::reportFailures([&] { ReportBinding::showRpt(threeBoxes(), m_t->db(), "SELECT x FROM NoTable"); });
    QCOMPARE(dialogs.last().title, QString("Print Error"));
    QVERIFY(dialogs.last().text.contains("NoTable"));
}

void TstReportBinding::yearReportDump()
{
    const CoreReports::Prepared p = CoreReports::prepareYearReport(m_t->db());
    const RenderedReport r = ReportRenderer::render(p.layout, p.data, kToday);
    QCOMPARE(r.pageCount(), 1);
    // Each line holds page, band, control, left and top position, and text. December 2023 shows
    // the sums: profit 20 + 5 = 25, less expense 3 gives net 22, and assets 1000 - 400 = 600.
    // Detail rows lie 270 apart, as 4267 and 4537 do. Grand totals add all three months: sales 150
    // + 160 + 200 = 510, net profit 22 + 20 + 20 = 62.
    const QStringList expected = {
        "1 ReportHeader Lbcomp 567,567 CNORDA DISTRIBUTORS",
        "1 ReportHeader Lbadd 567,947 12 Mall Road, Lahore",
        "1 ReportHeader LbTel 567,1207 042-1234567",
        "1 ReportHeader Label1 567,1467 YearSale and profit Report",
        "1 ReportHeader Label2 567,1827 Reporting Date :    05 March 2024",
        "1 GroupHeader Label3 567,2247 Year",
        "1 GroupHeader Yr 1317,2247 2023",
        "1 GroupHeader Cap1 567,2547 Month",
        "1 GroupHeader Cap2 1467,2547 Sale",
        "1 GroupHeader Cap3 2667,2547 Profit",
        "1 GroupHeader Cap4 3867,2547 Expance",
        "1 GroupHeader Cap5 5067,2547 Net Profit",
        "1 GroupHeader Cap6 6267,2547 Assets",
        "1 GroupHeader Cap7 7567,2547 Liabilities",
        "1 GroupHeader Cap8 8967,2547 Net Assets",
        "1 Detail Mont 567,2867 12",
        "1 Detail Sal 1467,2867 150.00",
        "1 Detail Prof 2667,2867 25.00",
        "1 Detail Exp 3867,2867 3.00",
        "1 Detail NETP 5067,2867 22.00",
        "1 Detail Assets 6267,2867 1000.00",
        "1 Detail Liab 7567,2867 400.00",
        "1 Detail NetAss 8967,2867 600.00",
        "1 GroupFooter Label4 567,3217 Year  Total :",
        "1 GroupFooter YearSumSal 1467,3217 150.00",
        "1 GroupFooter YearSumProf 2667,3217 25.00",
        "1 GroupFooter YearSumExp 3867,3217 3.00",
        "1 GroupFooter YearSumNETP 5067,3217 22.00",
        "1 GroupHeader Label3 567,3647 Year",
        "1 GroupHeader Yr 1317,3647 2024",
        "1 GroupHeader Cap1 567,3947 Month",
        "1 GroupHeader Cap2 1467,3947 Sale",
        "1 GroupHeader Cap3 2667,3947 Profit",
        "1 GroupHeader Cap4 3867,3947 Expance",
        "1 GroupHeader Cap5 5067,3947 Net Profit",
        "1 GroupHeader Cap6 6267,3947 Assets",
        "1 GroupHeader Cap7 7567,3947 Liabilities",
        "1 GroupHeader Cap8 8967,3947 Net Assets",
        "1 Detail Mont 567,4267 1",
        "1 Detail Sal 1467,4267 160.00",
        "1 Detail Prof 2667,4267 26.00",
        "1 Detail Exp 3867,4267 6.00",
        "1 Detail NETP 5067,4267 20.00",
        "1 Detail Assets 6267,4267 900.00",
        "1 Detail Liab 7567,4267 200.00",
        "1 Detail NetAss 8967,4267 700.00",
        "1 Detail Mont 567,4537 2",
        "1 Detail Sal 1467,4537 200.00",
        "1 Detail Prof 2667,4537 30.00",
        "1 Detail Exp 3867,4537 10.00",
        "1 Detail NETP 5067,4537 20.00",
        "1 Detail Assets 6267,4537 1100.00",
        "1 Detail Liab 7567,4537 300.00",
        "1 Detail NetAss 8967,4537 800.00",
        "1 GroupFooter Label4 567,4887 Year  Total :",
        "1 GroupFooter YearSumSal 1467,4887 360.00",
        "1 GroupFooter YearSumProf 2667,4887 56.00",
        "1 GroupFooter YearSumExp 3867,4887 16.00",
        "1 GroupFooter YearSumNETP 5067,4887 40.00",
        "1 ReportFooter Label5 567,5347 Grant Total :",
        "1 ReportFooter TotalSumSal 1467,5347 510.00",
        "1 ReportFooter TotalSumProf 2667,5347 81.00",
        "1 ReportFooter TotalSumNETP 5067,5347 62.00",
    };
    const QStringList dump = r.dump();
    // Lines are compared one by one up to the shorter length, so a failure shows the first line
    // that differs. The size check after the loop then catches lines missing or added at the end.
    for (int i = 0; i < qMin(dump.size(), expected.size()); ++i)
        QCOMPARE(dump.at(i), expected.at(i));
    QCOMPARE(dump.size(), expected.size());
    // The layout fits an A4 portrait page.
    ReportOutput::checkFits(p.layout, QSizeF(11906, 16838));
}

void TstReportBinding::compStockOfOneCompany()
{
    CoreReports::Prepared p = CoreReports::prepareCompStock(m_t->db(), 1);
    RenderedReport r = ReportRenderer::render(p.layout, p.data, kToday);
    const QStringList t = r.texts(1);
    QVERIFY(t.contains("Code : 1     Comp Name : Alpha Co"));
    QCOMPARE(r.textOf("Label2"), QString("Reporting Date :    05 March 2024"));
    QCOMPARE(r.textOf("Label14"), QString("1"));
    const int brush = int(t.indexOf("Brush"));
    // Must be above 0 and not just found, because the item code is read from the position before
    // it.
    QVERIFY(brush > 0);
    // A row prints ten texts, with an empty one where the batch is blank. The total agrees with
    // cost plus tax times stock plus bonus: (20 + 0) * (2 + 0) = 40.
    QCOMPARE(t.mid(brush - 1, 10), QStringList({"A2", "Brush", "", "20.00", "25.00", "26.00", "2", "0", "0.00", "40.00"}));
    // Brush stands second in its row, so the next row starts nine places on. For Soap the total is
    // (10 + 1) * (5 + 1) = 66, and both rows together give 106.
    QCOMPARE(t.mid(brush + 9, 10), QStringList({"A1", "Soap", "B7", "10.00", "12.00", "13.00", "5", "1", "1.00", "66.00"}));
    QCOMPARE(r.textOf("Count1"), QString("2"));
    QCOMPARE(r.textOf("SumTotal"), QString("106.00"));

    // A code no company has: no items, the heading without a name.
    p = CoreReports::prepareCompStock(m_t->db(), 7);
    r = ReportRenderer::render(p.layout, p.data, kToday);
    QCOMPARE(r.textOf("Label12"), QString("Code : 7     Comp Name : "));
    QCOMPARE(r.textOf("Count1"), QString("0"));
    QCOMPARE(r.textOf("SumTotal"), QString("0.00"));
}

void TstReportBinding::companyWiseReportAsksForTheCode_data()
{
    QTest::addColumn<QVariant>("answer");
    QTest::addColumn<bool>("shown");
    QTest::newRow("company 1") << QVariant("1") << true;
    // An empty variant plays the user closing the question without an answer.
    QTest::newRow("cancel") << QVariant() << false;
    QTest::newRow("not a number") << QVariant("abc") << false;
    // Zero and 40000 are whole numbers too, so these two rows test the range of the code and not
    // its spelling.
    QTest::newRow("zero") << QVariant("0") << false;
    QTest::newRow("too large") << QVariant("40000") << false;
}

void TstReportBinding::companyWiseReportAsksForTheCode()
{
    QFETCH(QVariant, answer);
    QFETCH(bool, shown);
    ScriptedDialogs dialogs;
    // The answer has to be in place before the call, which asks its question at once.
    dialogs.answer(answer);
    QWidget *w = CoreReports::companyWiseReport(m_t->db());
    QCOMPARE(w != nullptr, shown);
    QCOMPARE(ReportViewer::isShown("CompStock"), shown);
    // One dialog in each case: a bad code ends the report quietly, with neither an error message
    // nor a second question.
    QCOMPARE(dialogs.shown().size(), 1);
    QCOMPARE(dialogs.last().kind, ScriptedDialogs::Kind::Input);
    QCOMPARE(dialogs.last().text, QString("Enter company code, please"));
    QCOMPARE(dialogs.last().title, QString("Company Report"));
    // The window is null when the answer was refused, so its title is read only when one is
    // expected.
    if (shown)
        QCOMPARE(w->windowTitle(), QString("Company Wise Stock"));
}

void TstReportBinding::yearReportWindowIsRefilled()
{
    QWidget *first = CoreReports::showYearReport(m_t->db());
    QCOMPARE(ReportViewer::shown("YearReport").textOf("TotalSumSal"), QString("510.00"));
    m_t->db().exec("INSERT INTO YearRep (Yr, Mont, Sale, Csale) VALUES (2024, 3, 90, 0)");
    QWidget *second = CoreReports::showYearReport(m_t->db());
    // The second call must reuse the open window, not add another, and still read the table
    // afresh: with the new month's sale the total goes from 510 to 600.
    QCOMPARE(second, first);
    QCOMPARE(ReportViewer::shown("YearReport").textOf("TotalSumSal"), QString("600.00"));
}

CNORDA_TEST_MAIN(TstReportBinding)
#include "tst_reportbinding.moc"
