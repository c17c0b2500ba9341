/*
 * Renders small reports and checks the drawn texts, their places and the page breaks, then sends
 * the same layouts to a printer, a PDF file and the viewer window. A layout holds bands of items
 * and the data holds flat or grouped rows; the renderer turns both into pages of drawn items that
 * can be compared without a screen. Failures travel as exceptions, and ReportFailure turns them
 * into a dialog, which ScriptedDialogs records. The printer list and the viewer's windows are
 * shared state, so the tests that use them clear them at the end.
 */
#include "support/ScriptedDialogs.h"
#include "platform/report/ReportError.h"
#include "platform/report/ReportFormat.h"
#include "platform/report/ReportRenderer.h"
#include "platform/widgets/Printers.h"
#include "platform/widgets/ReportOutput.h"
#include "platform/widgets/ReportViewer.h"

#include <QPageSize>
#include <QPrinter>
#include <QTemporaryDir>
#include <QtTest>

using namespace cnorda;

namespace {

// A fixed date keeps the texts printed for %D the same on any day.
const QDate kToday(2024, 3, 5);

// A year report in small: one group per year, a line per month, sums of the
// year in the group footer and of all years in the report footer.
ReportLayout groupedLayout()
{
    ReportLayout l(QStringLiteral("Years"), QStringLiteral("Years"), 9000);
    l.band(BandKind::ReportHeader).height = 600;
    l.band(BandKind::ReportHeader).add(ReportItem::label("Title", "YEARS", 0, 0, 9000).centred());
    l.band(BandKind::ReportHeader).add(ReportItem::label("Printed", "Date : %D", 0, 300, 4000));
    l.band(BandKind::PageHeader).height = 300;
    // %p is the page's own number and %P the number of pages, which is settled only when the last
    // page has been laid out.
    l.band(BandKind::PageHeader).add(ReportItem::label("PageNo", "Page %p of %P", 6000, 0, 3000).right());
    auto &gh = l.band(BandKind::GroupHeader);
    gh.height = 300;
    gh.add(ReportItem::label("YearCap", "Year", 0, 0, 800));
    gh.add(ReportItem::textBox("Yr", "Yr", 900, 0, 800));
    auto &d = l.band(BandKind::Detail);
    d.height = 250;
    d.add(ReportItem::textBox("Mont", "Mont", 0, 0, 800));
    d.add(ReportItem::textBox("Sal", "Sal", 1000, 0, 1500).right().formatted("0.00"));
    auto &gf = l.band(BandKind::GroupFooter);
    gf.height = 300;
    gf.add(ReportItem::label("YT", "Year  Total :", 0, 0, 1000));
    // The band decides what is summed: here the rows of one group, in the report footer the same
    // field over all groups. For 2023 that is 100.5 + 200.25 = 300.75, and with the 50 of 2024 the
    // report footer gives 350.75.
    gf.add(ReportItem::sum("YearSal", "Sal", 1000, 0, 1500).right().formatted("0.00"));
    // Counts the rows of the group, so it needs no field name.
    gf.add(ReportItem::count("YearRows", 2600, 0, 500));
    auto &rf = l.band(BandKind::ReportFooter);
    rf.height = 300;
    rf.add(ReportItem::label("GT", "Grant Total :", 0, 0, 1000));
    rf.add(ReportItem::sum("AllSal", "Sal", 1000, 0, 1500).right().formatted("0.00"));
    return l;
}

ReportData groupedData()
{
    ReportData data;
    data.grouped = true;
    data.parentColumns = {"Yr"};
    ReportGroup y1;
    // The parent's values stand in the order of parentColumns, the children's in the order of
    // their own columns.
    y1.parent = {2023};
    y1.children.columns = {"Yr", "Mont", "Sal"};
    y1.children.rows = {{2023, 11, 100.5}, {2023, 12, 200.25}};
    ReportGroup y2;
    y2.parent = {2024};
    y2.children.columns = y1.children.columns;
    y2.children.rows = {{2024, 1, 50.0}};
    data.groups = {y1, y2};
    return data;
}

ReportLayout listLayout(int width = 9000)
{
    ReportLayout l(QStringLiteral("List"), QStringLiteral("List"), width);
    l.band(BandKind::PageHeader).height = 300;
    l.band(BandKind::PageHeader).add(ReportItem::label("Head", "Code", 0, 0, 1000));
    // A line of 1000 makes the number of lines that fit on a page easy to work out by hand.
    l.band(BandKind::Detail).height = 1000;
    l.band(BandKind::Detail).add(ReportItem::textBox("Code", "Code", 0, 0, 1000));
    l.band(BandKind::PageFooter).height = 300;
    l.band(BandKind::PageFooter).add(ReportItem::label("Foot", "Page %p of %P", 0, 0, 3000));
    return l;
}

// Row i holds the number i, so a printed text tells which row it came from. With n = 0 the table
// has its column but no rows.
ReportData listData(int n)
{
    ReportTable t;
    t.columns = {"Code"};
    for (int i = 1; i <= n; ++i)
        t.rows.append(QVariantList{i});
    return ReportData::flat(t);
}

} // namespace

class TstReport : public QObject
{
    Q_OBJECT
private slots:
    void groupedSourcePrintsOneGroupPerParent();
    void pagesAreNumberedAndCounted();
    void formats_data();
    void formats();
    void figureValueIsAFigure();
    void bindingByPosition();
    void growingTextPushesTheNextLineDown();
    void rollPageIsAsLongAsItsContent();
    void tooWideLayoutGivesThePageFitMessage();
    void otherFailuresArePrintErrors();
    void pdfHasEveryPage();
    void showingAgainRefillsTheSameWindow();
    void selectPrinterTakesOnlyAnExactName();
};

void TstReport::groupedSourcePrintsOneGroupPerParent()
{
    const RenderedReport r = ReportRenderer::render(groupedLayout(), groupedData(), kToday);
    QCOMPARE(r.pageCount(), 1);
    // Texts come band by band down the page, and within a band in the order the items were added.
    // The group header and footer repeat for each year, while the report header and footer appear
    // once.
    QCOMPARE(r.texts(1), QStringList({"YEARS", "Date : 05 March 2024", "Page 1 of 1",
                                      "Year", "2023", "11", "100.50", "12", "200.25",
                                      "Year  Total :", "300.75", "2",
                                      "Year", "2024", "1", "50.00",
                                      "Year  Total :", "50.00", "1",
                                      "Grant Total :", "350.75"}));
    // Bands follow each other down the page: header 600 + page header 300 from the top margin.
    const QStringList dump = r.dump();
    // A dump line gives page, band, item, x,y and text. The x is the left margin of 567, and the y
    // is 567 + 600 + 300 = 1467. The group header's 300 puts the first detail line at 1767, and a
    // line of 250 puts the next at 2017.
    QCOMPARE(dump.at(3), QString("1 GroupHeader YearCap 567,1467 Year"));
    QCOMPARE(dump.at(5), QString("1 Detail Mont 567,1767 11"));
    QCOMPARE(dump.at(7), QString("1 Detail Mont 567,2017 12"));
}

void TstReport::pagesAreNumberedAndCounted()
{
    // A4: 16838 high, margins 567: room for 15 detail lines of 1000 after
    // the 300 header and above the 300 footer.
    const RenderedReport r = ReportRenderer::render(listLayout(), listData(40), kToday);
    // The room is 16838 - 2 * 567 - 300 - 300 = 15104, which holds 15 whole lines, so 40 rows
    // split into 15, 15 and 10.
    QCOMPARE(r.pageCount(), 3);
    for (int p = 1; p <= 3; ++p) {
        const QStringList t = r.texts(p);
        QCOMPARE(t.first(), QString("Code"));
        QCOMPARE(t.last(), QString("Page %1 of 3").arg(p));
    }
    // Index 0 is the page header, so on page 1 the index equals the row number.
    QCOMPARE(r.texts(1).at(1), QString("1"));
    QCOMPARE(r.texts(1).at(15), QString("15"));
    QCOMPARE(r.texts(2).at(1), QString("16"));
    // Header, the ten rows left over and footer.
    QCOMPARE(r.texts(3).size(), 1 + 10 + 1);
    // The footer sits at the bottom of every page.
    for (const DrawnItem &d : r.itemsNamed("Foot"))
        QCOMPARE(d.rect.y(), 16838 - 567 - 300);
}

// Each row pairs a value and a format with the text expected. With a format, its decimals and
// separators rule; with an empty format, a plain number gets at most two decimals. The rows near a
// half matter most, since they show on which number the rounding is done.
void TstReport::formats_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("text");
    // As a double 2.675 lies just below the half, so rounding its binary value would give 2.67.
    // The expected 2.68 needs rounding on the decimal digits as written.
    QTest::newRow("two decimals, half up") << QVariant(2.675) << "0.00" << "2.68";
    // Halves move away from zero on both sides, so -2.5 becomes -3 and not -2.
    QTest::newRow("whole, half away from zero") << QVariant(-2.5) << "0" << "-3";
    QTest::newRow("one decimal") << QVariant(0.25) << "0.0" << "0.3";
    QTest::newRow("thousands") << QVariant(1234567.891) << "#,##0.00" << "1,234,567.89";
    // Rounding comes before grouping: -999.5 first becomes -1000, and the carry brings in a
    // separator.
    QTest::newRow("thousands, whole") << QVariant(-999.5) << "#,##0" << "-1,000";
    // The percent sign multiplies by 100 before the decimals are applied.
    QTest::newRow("percent") << QVariant(0.125) << "0.00%" << "12.50%";
    QTest::newRow("number from text") << QVariant("12.5") << "0.00" << "12.50";
    // Text that doesn't read as a number passes through unchanged, whatever the format.
    QTest::newRow("text stays text") << QVariant("12/3") << "0.00" << "12/3";
    QTest::newRow("null is empty") << QVariant() << "0.00" << "";
    QTest::newRow("date") << QVariant("2024-03-05") << "dd-MMM-yyyy" << "05-Mar-2024";
    QTest::newRow("date-time") << QVariant("2024-12-31 18:05:00") << "dd-MMMM-yyyy" << "31-December-2024";
    QTest::newRow("month and year") << QVariant("2024-03-05") << "MMM-yy" << "Mar-24";
    QTest::newRow("plain whole real") << QVariant(3.0) << "" << "3";
    QTest::newRow("plain real") << QVariant(3.25) << "" << "3.25";
    QTest::newRow("plain one decimal") << QVariant(77.2) << "" << "77.2";
    // The sum is stored as 0.30000000000000004; without a format such noise must not show, nor be
    // padded to 0.30.
    QTest::newRow("plain binary noise") << QVariant(0.1 + 0.2) << "" << "0.3";
    QTest::newRow("plain, averaged cost to the cent") << QVariant(850.0 / 11.0) << "" << "77.27";
    QTest::newRow("plain, third decimal rounds up") << QVariant(1.005) << "" << "1.01";
    QTest::newRow("plain, negative") << QVariant(-2.0 / 3.0) << "" << "-0.67";
    // A value that had to be rounded keeps two decimals even when they are zeros, whereas 3.0,
    // which is whole from the start, prints as 3.
    QTest::newRow("plain, rounds to whole") << QVariant(4.999) << "" << "5.00";
    QTest::newRow("plain, twelve digits") << QVariant(123456789012.345) << "" << "123456789012.35";
    QTest::newRow("plain whole integer") << QVariant(qlonglong(830011)) << "" << "830011";
    // Exact at any size: under half a cent is dropped, a half goes up.
    QTest::newRow("twelve digits, under half a cent") << QVariant(999990065641.9846) << "#,##0.00"
                                                      << "999,990,065,641.98";
    // Rounding must happen in one step: going through three decimals would turn .3449 into .345
    // and then into .35.
    QTest::newRow("twelve digits, .3449") << QVariant(123456789012.3449) << "0.00" << "123456789012.34";
    QTest::newRow("eleven digits, .9947") << QVariant(99999999999.9947) << "0.00" << "99999999999.99";
    // The carry runs through all twelve digits and makes a thirteenth.
    QTest::newRow("twelve digits, a half cent") << QVariant(999999999999.995) << "0.00" << "1000000000000.00";
    // A figure handed over shaped: its text, with or without a format.
    QTest::newRow("figure to the cent") << ReportFormat::figure(1234567.8, 2) << "" << "1234567.80";
    QTest::newRow("figure, eleven digits") << ReportFormat::figure(99989999900.01, 2) << "#,##0.00"
                                           << "99,989,999,900.01";
    QTest::newRow("figure, whole units") << ReportFormat::figure(-12345678.4, 0) << "" << "-12345678";
}

void TstReport::formats()
{
    QFETCH(QVariant, value);
    QFETCH(QString, format);
    QFETCH(QString, text);
    QCOMPARE(ReportFormat::apply(value, format), text);
}

// A shaped figure reads as its text and as its number, and the renderer
// draws it as a figure: whole, condensed into a box too narrow for it.
void TstReport::figureValueIsAFigure()
{
    const QVariant v = ReportFormat::figure(99989999900.01, 2);
    QVERIFY(ReportFormat::isNumber(v));
    QCOMPARE(v.toString(), QString("99989999900.01"));
    QCOMPARE(v.toDouble(), 99989999900.01);
    ReportLayout l(QStringLiteral("Fig"), QStringLiteral("Fig"), 2000);
    l.band(BandKind::Detail).add(ReportItem::textBox("Net", "Net", 0, 0, 600).right());
    l.band(BandKind::Detail).height = 260;
    l.band(BandKind::ReportFooter).add(ReportItem::sum("Total", "Net", 0, 0, 600).right());
    l.band(BandKind::ReportFooter).height = 260;
    // Both rows hold shaped figures, so the total below has to add their numbers and not join
    // their texts.
    ReportTable t{{"Net"}, {{v}, {ReportFormat::figure(0.01, 2)}}};
    const RenderedReport r = ReportRenderer::render(l, ReportData::flat(t), QDate(2024, 3, 5));
    QStringList shown;
    for (const DrawnItem &d : r.pages.first()) {
        if (d.kind != DrawnItem::Kind::Text)
            continue;
        // Holds for the total in the report footer as well as for the two detail lines.
        QVERIFY(d.figure);
        shown << ReportRenderer::shownText(d);
    }
    // The total 99989999900.01 + 0.01 keeps its cents at eleven digits before the point.
    QCOMPARE(shown, QStringList({"99989999900.01", "0.01", "99989999900.02"}));
}

void TstReport::bindingByPosition()
{
    ReportLayout l(QStringLiteral("Bind"), QString(), 5000);
    auto &d = l.band(BandKind::Detail);
    d.height = 250;
    d.add(ReportItem::textBox("Text1", "", 0, 0, 1000));
    d.add(ReportItem::label("Cap", "x", 1000, 0, 500));
    d.add(ReportItem::textBox("Text2", "", 2000, 0, 1000).hidden());
    d.add(ReportItem::textBox("Text3", "", 3000, 0, 1000));
    // Text boxes take the columns in the order they were added. The label is passed over, but the
    // hidden box still uses up B, so Text3 gets C. Column D is left over, which is allowed.
    l.bindDetailByPosition({"A", "B", "C", "D"});
    // Items are found whatever the case of the name: "text1" finds Text1.
    QCOMPARE(l.item("text1")->field, QString("A"));
    QCOMPARE(l.item("Text2")->field, QString("B"));
    QCOMPARE(l.item("Text3")->field, QString("C"));
    QCOMPARE(l.item("Cap")->field, QString());

    ReportTable t;
    t.columns = {"A", "B", "C", "D"};
    t.rows = {{"a1", "b1", "c1", "d1"}};
    const RenderedReport r = ReportRenderer::render(l, ReportData::flat(t), kToday);
    // The hidden box has a field but draws nothing, so b1 is missing here.
    QCOMPARE(r.texts(1), QStringList({"a1", "x", "c1"}));

    try {
        // Fewer columns than text boxes is an error, unlike the spare column above.
        l.bindDetailByPosition({"A", "B"});
        QFAIL("three text boxes bound to two columns");
    } catch (const ReportError &e) {
        QCOMPARE(e.code(), int(ReportError::Other));
    }
}

void TstReport::growingTextPushesTheNextLineDown()
{
    ReportLayout l(QStringLiteral("Grow"), QString(), 5000);
    auto &d = l.band(BandKind::Detail);
    d.height = 300;
    // The box is 250 high in a band of 300, which leaves 50 below it. That gap has to survive when
    // the box grows.
    d.add(ReportItem::textBox("Name", "Name", 0, 0, 1200, 250).growing());
    ReportTable t;
    t.columns = {"Name"};
    t.rows = {{"one two three four five six seven eight nine ten eleven twelve"}, {"short"}};
    const RenderedReport r = ReportRenderer::render(l, ReportData::flat(t), kToday);
    const QList<DrawnItem> names = r.itemsNamed("Name");
    QCOMPARE(names.size(), 2);
    // More than twice the height of 250 shows that the long text was wrapped over several lines.
    QVERIFY(names[0].rect.height() > 500);
    // The second row starts at the bottom of the grown box plus the 50 left in the band, so the
    // band grew by as much as the box.
    QCOMPARE(names[1].rect.y(), names[0].rect.y() + names[0].rect.height() + 50);
}

void TstReport::rollPageIsAsLongAsItsContent()
{
    ReportLayout l = listLayout(3900);
    // A roll has a set width but no set length, so rows don't cause a page break.
    l.page = ReportPage::rollOf(4082);
    const RenderedReport r = ReportRenderer::render(l, listData(40), kToday);
    QCOMPARE(r.pageCount(), 1);
    QCOMPARE(r.pageSize.width(), 4082.0);
    // The 40 lines take 40000, header and footer 300 each, and the roll page adds 120 and 240,
    // which makes 40960.
    QCOMPARE(r.pageSize.height(), 120.0 + 300 + 40 * 1000 + 300 + 240);
    QCOMPARE(r.texts(1).last(), QString("Page 1 of 1"));
}

void TstReport::tooWideLayoutGivesThePageFitMessage()
{
    // With the margins of 567 on both sides the width comes to 11439, which is below A4's 11906.
    // A5 is narrower than the layout even without margins.
    const ReportLayout l = listLayout(10305);
    // A4 portrait takes it, A5 does not.
    ReportOutput::checkFits(l, QSizeF(11906, 16838));
    QTemporaryDir dir;
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath("a5.pdf"));
    printer.setPageSize(QPageSize(QPageSize::A5));
    // Has to exist before the failure is reported, because that dialog goes to whichever dialogs
    // object is current.
    ScriptedDialogs dialogs;
    try {
        ReportOutput::print(l, listData(3), printer, kToday);
        QFAIL("a report wider than A5 printed");
    } catch (const ReportError &e) {
        QCOMPARE(e.code(), 8542);
        // The error's code picks the dialog: this one gets its own title and fixed wording, others
        // get "Print Error" with the error's own text.
        ReportFailure::report(e);
    }
    // The width is checked before the printer starts, so a refused report doesn't leave an empty
    // or partial file.
    QVERIFY(!QFile::exists(dir.filePath("a5.pdf")));
    QCOMPARE(dialogs.shown().size(), 1);
    QCOMPARE(dialogs.last().title, QString("Printer Page !!"));
    QCOMPARE(dialogs.last().text,
             QString("Report size is not fit to print on the page selected in printer driver. "
                     "Needs A4 size portrait page in printer drive."));
    QCOMPARE(dialogs.last().icon, Dialogs::Icon::Critical);
}

void TstReport::otherFailuresArePrintErrors()
{
    ScriptedDialogs dialogs;
    // An empty list hides the printers of the machine the test runs on.
    Printers::setInstalledForTesting({});
    try {
        ReportOutput::printDirect(listLayout(), listData(1), "No Such Printer", kToday);
        QFAIL("printed to a printer that does not exist");
    } catch (const ReportError &e) {
        QVERIFY(e.code() != ReportError::PageFit);
        ReportFailure::report(e);
    }
    Printers::clearTesting();
    QCOMPARE(dialogs.last().title, QString("Print Error"));
    QCOMPARE(dialogs.last().text, QString("The printer No Such Printer is not installed."));
    QCOMPARE(dialogs.last().icon, Dialogs::Icon::Critical);

    // An exception that isn't a ReportError is reported in the same way, with its what() as the
    // text.
    ReportFailure::report(std::runtime_error("no such table: Stock2"));
    QCOMPARE(dialogs.last().title, QString("Print Error"));
    QCOMPARE(dialogs.last().text, QString("no such table: Stock2"));
}

void TstReport::pdfHasEveryPage()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("list.pdf");
    const RenderedReport r = ReportOutput::writePdf(listLayout(), listData(40), path, kToday);
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray pdf = f.readAll();
    QVERIFY(pdf.startsWith("%PDF"));
    // The character after "/Page" is part of each search, because "/Type /Pages", the node that
    // holds the page tree, would otherwise be counted as a page.
    QCOMPARE(int(pdf.count("/Type /Page\n")) + int(pdf.count("/Type /Page ")) + int(pdf.count("/Type /Page>")),
             r.pageCount());
}

void TstReport::showingAgainRefillsTheSameWindow()
{
    QWidget *first = ReportViewer::show(listLayout(), listData(2));
    QVERIFY(ReportViewer::isShown("List"));
    // Index 0 is the header and index 1 the first row, so index 2 is the second row.
    QCOMPARE(ReportViewer::shown("List").texts(1).at(2), QString("2"));
    QWidget *second = ReportViewer::show(listLayout(), listData(40));
    // The report's name identifies the window, so a second show under the name List fills the open
    // window with the new pages and gives back the same pointer.
    QCOMPARE(second, first);
    QCOMPARE(ReportViewer::shown("List").pageCount(), 3);
    QCOMPARE(first->windowTitle(), QString("List"));
    ReportViewer::hide("List");
    QVERIFY(!ReportViewer::isShown("List"));
    QWidget *third = ReportViewer::show(listLayout(), listData(1));
    // After hiding, the test asks just for a window and doesn't require it to be the earlier one.
    QVERIFY(third != nullptr);
    // Header, one row and footer: nothing is left of the 40 rows shown before.
    QCOMPARE(ReportViewer::shown("List").texts(1).size(), 3);
    ReportViewer::closeAll();
}

void TstReport::selectPrinterTakesOnlyAnExactName()
{
    Printers::setInstalledForTesting({"Laser", "Thermal 80"});
    // Until a printer is chosen, the first of this list is the current one.
    QCOMPARE(Printers::current(), QString("Laser"));
    QVERIFY(Printers::select("Thermal 80"));
    QCOMPARE(Printers::current(), QString("Thermal 80"));
    // A different case or just the start of a name is refused, and the refusal leaves the earlier
    // choice in place, as the check after the two attempts shows.
    QVERIFY(!Printers::select("thermal 80"));
    QVERIFY(!Printers::select("Thermal"));
    QCOMPARE(Printers::current(), QString("Thermal 80"));
    QVERIFY(!Printers::makeUserDefault("Laser"));
    Printers::clearTesting();
}

CNORDA_TEST_MAIN(TstReport)
#include "tst_report.moc"
