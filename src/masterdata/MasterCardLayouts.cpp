/*
 * Builds the report layouts as plain data, without touching the database. Two helpers do the
 * common work: reportHeading() fills the report header and columns() lays out the captions and the
 * detail boxes. Each layout then adds its own footer or extra labels. Detail boxes are bound by
 * position, so the order of a column list must match the field order of the statement that feeds
 * it, while the sums find their field by name.
 */
#include "MasterCardLayouts.h"

#include "reports/CoreLayouts.h"

#include "platform/report/ReportColumns.h"

namespace cnorda::MasterCardLayouts {

namespace {
using I = ReportItem;
// Height of one heading label in the salesman report.
constexpr int kLine = 250;

using Column = ReportColumn;

// Business heading, title and reporting date; returns the band's height.
int reportHeading(ReportLayout &l, const QString &title, const char *dateName = "Label2")
{
    ReportBand &rh = l.band(BandKind::ReportHeader);
    // The title and the date are placed relative to y, so they move down with the business lines
    // above them.
    const int y = CoreLayouts::addBusinessHeading(rh, l.width);
    rh.add(I::label("Label1", title, 0, y, l.width, 330).centred().bold().size(12));
    rh.add(I::label(QString::fromLatin1(dateName), QStringLiteral("Reporting Date :    %D"), 0, y + 360, 5000));
    // The date label starts at y + 360, which leaves 300 for it before the band ends.
    rh.height = y + 660;
    return rh.height;
}

// Column captions in the page header between rules, and one text box per
// column in the detail, bound later by position.
void columns(ReportLayout &l, const QList<Column> &cols, bool ruleUnderRows = false)
{
    ReportBand &ph = l.band(BandKind::PageHeader);
    ph.add(I::line("Line1", 0, 0, l.width, 0));
    ReportBand &d = l.band(BandKind::Detail);
    // The captions start at 40, between the rules at 0 and 320.
    addColumns(ph, d, cols, {.captionTop = 40});
    ph.add(I::line("Line2", 0, 320, l.width, 320));
    ph.height = 380;
    d.height = 270;
    // The rule at 265 lies at the lower edge of the row, so the band grows from 270 to 290 to hold
    // it.
    if (ruleUnderRows) {
        d.add(I::line("Line3", 0, 265, l.width, 265).thick(5));
        d.height = 290;
    }
}
} // namespace

// The footer sums the field named Items, so the statement must return its count under that name.
// The sum box repeats the left edge and width of the Items column to stand right under it.
ReportLayout comR()
{
    ReportLayout l(QStringLiteral("ComR"), QStringLiteral("Company List"), 9000);
    reportHeading(l, QStringLiteral("Company List"));
    columns(l, {{"Code", 0, 1000, true}, {"Company Name", 1300, 5700, false},
                {"Items", 7200, 1800, true, "0"}},
            true);
    ReportBand &rf = l.band(BandKind::ReportFooter);
    rf.add(I::line("Line4", 0, 30, l.width, 30).thick(30));
    rf.add(I::label("Label3", QStringLiteral("Companies:"), 0, 90, 1300).bold());
    rf.add(I::count("Count1", 1300, 90, 1000).bold());
    rf.add(I::label("Label4", QStringLiteral("Total :"), 5800, 90, 1300).right().bold());
    rf.add(I::sum("Sum1", QStringLiteral("Items"), 7200, 90, 1800).right().bold().formatted(QStringLiteral("0")));
    rf.height = 420;
    return l;
}

// The footer counts the rows; there is no figure to add up.
ReportLayout rptArea()
{
    ReportLayout l(QStringLiteral("rptArea"), QStringLiteral("Area Report"), 7000);
    reportHeading(l, QStringLiteral("Area Report"));
    columns(l, {{"S.No", 0, 1000, true}, {"Area Name", 1400, 5600, false}});
    ReportBand &rf = l.band(BandKind::ReportFooter);
    rf.add(I::line("Line4", 0, 30, l.width, 30).thick(30));
    rf.add(I::label("Label3", QStringLiteral("TOTAL"), 0, 90, 1000).bold());
    rf.add(I::count("Count1", 1400, 90, 1000).bold());
    rf.height = 420;
    return l;
}

// Eight columns take the eight fields of the statement in order. The printed title differs from
// the layout's own title.
ReportLayout rptCust()
{
    ReportLayout l(QStringLiteral("rptCust"), QStringLiteral("Customer Report"), 10700);
    reportHeading(l, QStringLiteral("Customer Details"));
    columns(l, {{"Code", 0, 600, true},
                {"Name", 700, 2000, false},
                {"Address", 2800, 2100, false},
                {"Ph. No.", 5000, 1200, false},
                {"Lic. No.", 6300, 1000, false},
                {"Ar.Code", 7400, 700, true},
                {"Area Name", 8200, 1200, false},
                {"Type", 9450, 550, false}});
    // The distributor code is fixed in the layout and printed on every row.
    l.band(BandKind::PageHeader).add(I::label("Cap9", QStringLiteral("DSCode"), 10050, 40, 650).bold());
    // A label rather than a ninth column, because a column would need a ninth field to bind to. It
    // starts at 10050 and is 650 wide, ending exactly at the layout's width of 10700.
    l.band(BandKind::Detail).add(I::label("Label3", QStringLiteral("0682"), 10050, 0, 650));
    return l;
}

// The sum reads the field Amt, the alias in the statement, and not the caption Amount. The date
// label gets its own name here in place of the default.
ReportLayout rptPay()
{
    ReportLayout l(QStringLiteral("rptPay"), QStringLiteral("AMOUNT PAYABLE"), 10000);
    reportHeading(l, QStringLiteral("AMOUNT PAYABLE"), "lblDate");
    columns(l, {{"Acc No", 0, 900, true},
                {"Name", 1100, 3000, false},
                {"Address", 4200, 3800, false},
                {"Amount", 8100, 1900, true, "#,##0.00"}});
    ReportBand &rf = l.band(BandKind::ReportFooter);
    rf.add(I::line("Line4", 0, 30, l.width, 30).thick(30));
    rf.add(I::label("Label3", QStringLiteral("TOTAL"), 4200, 90, 1500).bold());
    rf.add(I::sum("Sum1", QStringLiteral("Amt"), 8100, 90, 1900).right().bold().formatted(QStringLiteral("#,##0.00")));
    rf.height = 420;
    return l;
}

// The figures arrive already computed and formatted, so no column has a number format and the
// footer has an empty label in place of a sum.
ReportLayout rptSaleman()
{
    ReportLayout l(QStringLiteral("rptSaleman"), QStringLiteral("Salesman Report"), 10000);
    ReportBand &rh = l.band(BandKind::ReportHeader);
    // The returned height is where the first extra label goes.
    int y = reportHeading(l, QStringLiteral("Salesman Report"));
    // SalesmanReport::prepare() sets the captions by these names, so a rename must be made in both
    // places.
    const char *labels[] = {"LblSaleman", "LblDates", "LblInvoices", "LblArea", "LblCompany", "LblGroups"};
    for (const char *name : labels) {
        rh.add(I::label(QString::fromLatin1(name), QString(), 0, y, l.width, kLine));
        // Six labels in steps of 260 add 1560 to the heading.
        y += kLine + 10;
    }
    // Replaces the height that reportHeading() set, so that the band also covers the six labels.
    rh.height = y + 60;
    columns(l, {{"Item Code", 0, 1200, false},
                {"Item Name", 1300, 3900, false},
                {"Qty Sale", 5300, 1100, true},
                {"Bon Sale", 6500, 1100, true},
                {"Total Sale", 7700, 1100, true},
                {"Value", 8900, 1100, true}});
    ReportBand &rf = l.band(BandKind::ReportFooter);
    rf.add(I::line("Line4", 0, 30, l.width, 30).thick(30));
    rf.add(I::label("Label3", QStringLiteral("Total :"), 7700, 90, 1100).right().bold());
    rf.add(I::label("LblTotal", QString(), 8900, 90, 1100).right().bold());
    rf.height = 420;
    return l;
}

} // namespace cnorda::MasterCardLayouts
