/*
 * Describes four printed reports as bands of named, positioned items, with no data in them. Each
 * function starts a layout 10000 wide, puts the business heading and title on top, then lets
 * accountColumns() create the captions and the detail boxes from one column list so that they line
 * up. Labels created with empty text are slots that a caller fills by name, as CashBook::report()
 * does on the layout from cashtran(). Renaming an item therefore means changing its callers too.
 */
#include "CashLayouts.h"

#include "reports/CoreLayouts.h"

#include "platform/report/ReportColumns.h"

namespace cnorda::CashLayouts {

namespace {
using I = ReportItem;

using AccountColumn = ReportColumn;

// Business heading, title and reporting date; returns the next free top.
int accountHeading(ReportLayout &l, const QString &title)
{
    // Everything hangs from y, the first free top under the business heading. If that is 1000, the
    // title starts at 1000, the date at 1360, and the band ends at 1660, which is also returned.
    ReportBand &rh = l.band(BandKind::ReportHeader);
    const int y = CoreLayouts::addBusinessHeading(rh, l.width);
    rh.add(I::label("Title", title, 0, y, l.width, 330).centred().bold().size(12));
    rh.add(I::label("LblDate", QStringLiteral("Reporting Date :    %D"), 0, y + 360, 5000));
    rh.height = y + 660;
    return rh.height;
}

// Column captions in the page header between rules; the detail boxes are
// stored in the order the rows' columns come, each placed under the caption
// at index place[k] (captions and columns need not stand in one order).
void accountColumns(ReportLayout &l, const QList<AccountColumn> &caps, const QList<int> &place)
{
    // The same style goes to captions and boxes. The upper rule lies at 0, the captions start at
    // 40 and the lower rule follows at 320, inside a band of 380.
    ReportBand &ph = l.band(BandKind::PageHeader);
    ph.add(I::line("Line1", 0, 0, l.width, 0));
    const ColumnBand style{.captionTop = 40};
    addColumnCaptions(ph, caps, style);
    ph.add(I::line("Line2", 0, 320, l.width, 320));
    ph.height = 380;
    ReportBand &d = l.band(BandKind::Detail);
    QList<AccountColumn> placed;
    // Each entry of place must be a valid index into caps. With {0, 2, 1}, the second value of a
    // row prints under the third caption and the third value under the second.
    for (int k : place)
        placed.append(caps.at(k));
    addColumnBoxes(d, placed, style);
    d.height = 270;
}

// Gives 0, 1, 2 and so on up to count - 1, for reports whose rows come in caption order; count has
// to equal the number of captions.
QList<int> inOrder(int count)
{
    QList<int> p;
    for (int i = 0; i < count; ++i)
        p.append(i);
    return p;
}
} // namespace

ReportLayout cashtran()
{
    ReportLayout l(QStringLiteral("Cashtran"), QStringLiteral("Cash Transactions"), 10000);
    ReportBand &rh = l.band(BandKind::ReportHeader);
    const int y = CoreLayouts::addBusinessHeading(rh, l.width);
    // The title is an empty label here because its text depends on the period, which is why
    // accountHeading() with its fixed title is not used. The positions are the same as there.
    rh.add(I::label("Label6", QString(), 0, y, l.width, 330).centred().bold().size(12));
    rh.add(I::label("LblDate", QStringLiteral("Reporting Date :    %D"), 0, y + 360, 5000));
    rh.height = y + 660;
    // The order is that of the SELECT in CashBook::report(): date, details, in, out.
    const QList<AccountColumn> cols{{"Date", 0, 1500, false, "d-MMM-yyyy"},
                                    {"Details", 1600, 4700, false},
                                    {"Amount In", 6400, 1700, true, "0.00"},
                                    {"Amount Out", 8200, 1800, true, "0.00"}};
    accountColumns(l, cols, inOrder(4));
    ReportBand &rf = l.band(BandKind::ReportFooter);
    rf.add(I::line("Line4", 0, 30, l.width, 30).thick(30));
    rf.add(I::label("Label3", QStringLiteral("TOTAL :"), 4800, 90, 1500).right().bold());
    // The totals repeat the left edge and width of their columns: 6400 and 1700 for Amount In,
    // 8200 and 1800 for Amount Out. Label10, the net figure, sits one row lower under Amount In.
    rf.add(I::label("Label5", QString(), 6400, 90, 1700).right().bold());
    rf.add(I::label("Label7", QString(), 8200, 90, 1800).right().bold());
    rf.add(I::label("Label9", QStringLiteral("Net Transaction:"), 4800, 400, 1500).right().bold());
    rf.add(I::label("Label10", QString(), 6400, 400, 1700).right().bold());
    rf.height = 720;
    return l;
}

ReportLayout bStatement()
{
    ReportLayout l(QStringLiteral("BStatement"), QStringLiteral("Bank Statement"), 10000);
    int y = accountHeading(l, QStringLiteral("BANK STATEMENT"));
    ReportBand &rh = l.band(BandKind::ReportHeader);
    // These two lines go below what accountHeading() placed, so the band has to grow again. With y
    // at 1660, they start at 1660 and 1950, and the new height is 2280.
    rh.add(I::label("Label11", QString(), 0, y, l.width, 270).bold());
    rh.add(I::label("Label15", QString(), 0, y + 290, l.width, 270));
    rh.height = y + 620;
    const QList<AccountColumn> cols{{"Num", 0, 700, true},
                                    {"Dated", 800, 2100, false},
                                    {"Status", 3000, 1200, false},
                                    {"Detail", 4300, 3000, false},
                                    {"Amount", 7400, 1200, true, "0.00"},
                                    {"Balance", 8700, 1300, true, "0.00"}};
    accountColumns(l, cols, inOrder(6));
    return l;
}

ReportLayout rptExp()
{
    ReportLayout l(QStringLiteral("rptExp"), QStringLiteral("Expense Report"), 10000);
    ReportBand &rh = l.band(BandKind::ReportHeader);
    // This works on the same band as rh, so the height it sets is replaced below once the two
    // extra labels are in.
    const int y = accountHeading(l, QStringLiteral("Expense Report"));
    // The picture takes the top left corner, 1200 by 900, and shares that area with the business
    // heading.
    rh.add(I::image("mono", QString(), 0, 0, 1200, 900));
    rh.add(I::label("Label1", QString(), 0, y, l.width, 270));
    rh.add(I::label("Label2", QString(), 0, y + 290, l.width, 270));
    rh.height = y + 620;
    // Captions left to right; the rows come as number, date, head, name,
    // details, amount.
    const QList<AccountColumn> cols{{"SNO", 0, 700, true},
                                    {"Head", 800, 600, true},
                                    {"Date", 1500, 1400, false},
                                    {"Name", 3000, 1800, false},
                                    {"Details", 4900, 3700, false},
                                    {"Amount", 8700, 1300, true, "#,##0.00"}};
    // The second value of a row, the date, goes to caption 2 at 1500, and the third, the head, to
    // caption 1 at 800. The other values keep their places.
    accountColumns(l, cols, {0, 2, 1, 3, 4, 5});
    ReportBand &rf = l.band(BandKind::ReportFooter);
    rf.add(I::line("Line4", 0, 30, l.width, 30).thick(30));
    rf.add(I::label("Label3", QStringLiteral("Total :"), 6900, 90, 1700).right().bold());
    // Stands exactly under the Amount column, but its format shows whole numbers where the rows
    // show two decimals.
    rf.add(I::sum("Sum1", QStringLiteral("Amount"), 8700, 90, 1300).right().bold().formatted(QStringLiteral("#,##0")));
    rf.height = 420;
    return l;
}

ReportLayout rptBalSheet()
{
    ReportLayout l(QStringLiteral("rptBalSheet"), QStringLiteral("Balance Sheet"), 10000);
    // The returned top is not needed, as nothing is added below the heading and the band already
    // has its final height.
    accountHeading(l, QStringLiteral("Balance Sheet"));
    const QList<AccountColumn> cols{{"Type", 0, 1200, false},
                                    {"Code", 1300, 800, true},
                                    {"Details", 2300, 5800, false},
                                    {"Amount", 8200, 1800, true, "0.00"}};
    accountColumns(l, cols, inOrder(4));
    ReportBand &pf = l.band(BandKind::PageFooter);
    // Starting 1500 before the right edge with a width of 1500 keeps the page number flush with
    // that edge, even if the layout's width changes.
    pf.add(I::label("LblPage", QStringLiteral("Page No: %p"), l.width - 1500, 40, 1500).right());
    pf.height = 320;
    ReportBand &rf = l.band(BandKind::ReportFooter);
    rf.add(I::line("Line4", 0, 30, l.width, 30).thick(30));
    rf.add(I::label("Label3", QStringLiteral("Total :"), 6400, 90, 1700).right().bold());
    // Adds up the field NTotal, which none of the four columns prints, and shows it under Amount.
    rf.add(I::sum("Sum1", QStringLiteral("NTotal"), 8200, 90, 1800).right().bold().formatted(QStringLiteral("0.00")));
    // The label spans 6400 to 10000, so its right-aligned text ends at the same edge as the total
    // above it.
    rf.add(I::label("Label4", QStringLiteral("Net : "), 6400, 400, 3600).right().bold());
    rf.height = 720;
    return l;
}

} // namespace cnorda::CashLayouts
