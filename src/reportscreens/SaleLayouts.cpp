/*
 * Builds the page layouts of the sale reports in code, band by band, with fixed positions and
 * widths. The detailed and grouped lists share one builder that is driven by a table of columns,
 * while the summary draws its own ruled table. All of them start with the same title and eight
 * empty criteria labels, which are filled in later by item name. Those names are therefore a
 * contract with the code that uses the layouts, and renaming one here breaks the link.
 */
#include "SaleLayouts.h"

#include <algorithm>

#include "reports/CoreLayouts.h"

namespace cnorda::SaleLayouts {

namespace {

using I = ReportItem;

// Title and the criteria labels in two columns: left Label10, 12, 14, 16,
// right Label11, 13, 15, 17.
int criteriaHeader(ReportBand &rh, int w, int top, const QString &title)
{
    rh.add(I::label("Label9", title, 0, top, w, 360).centred().bold().size(14));
    const int half = w / 2;
    for (int k = 0; k < 8; ++k) {
        const int row = k / 2;
        // Even k goes left and odd k right, two to a row. For k = 5 this makes Label15 in row 2,
        // at x = half and y = top + 420 + 520 = top + 940.
        rh.add(I::label(QStringLiteral("Label%1").arg(10 + k), QString(), (k % 2) * half, top + 420 + row * 260, half - 60));
    }
    // Returns the y below the four label rows plus a margin of 60, which is top + 1520. Callers
    // use it as the height of the band.
    return top + 420 + 4 * 260 + 60;
}

// One column of a list: its heading, the item name of that heading, and its place. The order of
// the columns matters, because the detail boxes are numbered by it. A captionName must not be one
// of Label9 to Label19, which the shared header and footer already use.
struct Column {
    const char *caption;
    const char *captionName;
    int x, width;
    bool right;
};

// The builder expects the net amount as the last column, and profitColumn as an index from 0. The
// two footer names are passed in because the layouts differ: Label20 is the profit total in
// rptSale but the units label in rptSale2.
ReportLayout list(const QString &name, int w, bool business, const QList<Column> &cols, const char *unitsName,
                  const char *profitTotalName, int profitColumn)
{
    ReportLayout l(name, QStringLiteral("Sale Report"), w);
    ReportBand &rh = l.band(BandKind::ReportHeader);
    // Without a business heading, top is 0 and the title moves to the upper edge of the page
    // header area of this band.
    const int top = business ? CoreLayouts::addBusinessHeading(rh, w) : 0;
    rh.height = criteriaHeader(rh, w, top, QStringLiteral("S A L E   R E P O R T"));

    ReportBand &ph = l.band(BandKind::PageHeader);
    for (const Column &c : cols) {
        ReportItem cap = I::label(QString::fromLatin1(c.captionName), QString::fromLatin1(c.caption), c.x, 0, c.width).bold();
        if (c.right)
            cap.right();
        ph.add(cap);
    }
    ph.add(I::line("Line1", 0, 290, w, 290));
    ph.height = 330;

    ReportBand &d = l.band(BandKind::Detail);
    for (int k = 0; k < cols.size(); ++k) {
        const Column &c = cols.at(k);
        // The boxes get no field name, only a number that follows the column order. Net Amount is
        // therefore Text9 in rptSale but Text7 in rptSale2.
        ReportItem box = I::textBox(QStringLiteral("Text%1").arg(k + 1), QString(), c.x, 0, c.width);
        if (c.right)
            box.right();
        d.add(box);
    }
    d.add(I::line("Line2", 0, 255, w, 255).thick(5));
    d.height = 270;

    ReportBand &rf = l.band(BandKind::ReportFooter);
    const Column &profit = cols.at(profitColumn);
    const Column &net = cols.last();
    rf.add(I::line("Line3", 0, 30, w, 30));
    rf.add(I::label("Label19", QStringLiteral("Amount Total :"), 0, 90, 1600).bold());
    rf.add(I::label(QString::fromLatin1(unitsName), QString(), 1800, 90, 2600).bold());
    rf.add(I::label(QString::fromLatin1(profitTotalName), QString(), profit.x - 600, 90, profit.width + 600).right().bold());
    // The net total reaches left over the net column's neighbour, never
    // under the profit total.
    const int netLeft = std::max(net.x - 600, profit.x + profit.width + 60);
    // In rptSale the left edge is the larger of 9350 - 600 = 8750 and 8350 + 950 + 60 = 9360, so
    // the label starts at 9360 and is 1190 wide. Its right edge stays at 10550, in line with the
    // net column.
    rf.add(I::label("Label18", QString(), netLeft, 90, net.x + net.width - netLeft).right().bold());
    rf.height = 420;
    return l;
}

} // namespace

ReportLayout rptSale()
{
    // Columns stand 50 apart and the last one ends at 9350 + 1200 = 10550, the layout width. The
    // closing 7 is the index of Profit and must change if a column is put in before it.
    return list(QStringLiteral("rptSale"), 10550, true,
                {{"Dated", "Label1", 0, 1000, false},
                 {"Ref No", "Label2", 1050, 800, false},
                 {"Code", "Label3", 1900, 900, false},
                 {"Item Name", "Label4", 2850, 2900, false},
                 {"Qty", "Label5", 5800, 800, true},
                 {"Return", "Label6", 6650, 800, true},
                 {"Net", "Label7", 7500, 800, true},
                 {"Profit", "Label21", 8350, 950, true},
                 {"Net Amount", "Label8", 9350, 1200, true}},
                "Label22", "Label20", 7);
}

ReportLayout rptSale2()
{
    // The grouped list has no date or reference column, so Label1 and Label2 are free and serve
    // here as the profit heading and the profit total. Code that fills labels by name has to know
    // which of the two layouts it holds.
    return list(QStringLiteral("rptSale2"), 9970, false,
                {{"Code", "Label3", 0, 1000, false},
                 {"Item Name", "Label4", 1050, 3300, false},
                 {"Sale Qty", "Label5", 4400, 900, true},
                 {"Return", "Label6", 5350, 900, true},
                 {"Net Sale", "Label7", 6300, 900, true},
                 {"Profit", "Label1", 7250, 1200, true},
                 {"Net Amount", "Label8", 8500, 1470, true}},
                "Label20", "Label2", 5);
}

// Stands apart from list() because it has vertical rules, a count and a summed quantity, and no
// profit or amount.
ReportLayout rptSaleSmry()
{
    const int w = 10550;
    ReportLayout l(QStringLiteral("rptSaleSmry"), QStringLiteral("Sale Summary"), w);
    ReportBand &rh = l.band(BandKind::ReportHeader);
    rh.height = criteriaHeader(rh, w, CoreLayouts::addBusinessHeading(rh, w), QStringLiteral("S A L E   S U M M A R Y"));

    // Code, item name, batch, quantity, remarks.
    const int x[] = {0, 1300, 5300, 7000, 8500};
    // Each width is the distance to the next x less 50, and the last column ends at 8500 + 2050 =
    // 10550, equal to w. Moving a column means changing both arrays.
    const int cw[] = {1250, 3950, 1650, 1450, 2050};
    const char *caps[] = {"Code", "Item Name", "Batch", "Quantity", "Remarks"};
    ReportBand &ph = l.band(BandKind::PageHeader);
    for (int c = 0; c < 5; ++c) {
        // Text is set in by 60 on both sides to keep clear of the rules: Batch starts at 5360 and
        // ends at 6890, before the next rule at 7000.
        ph.add(I::label(QStringLiteral("Label%1").arg(c + 1), QString::fromLatin1(caps[c]), x[c] + 60, 40, cw[c] - 120).bold());
        ph.add(I::line(QStringLiteral("VLine%1").arg(c + 1), x[c], 0, x[c], 320));
    }
    ph.add(I::line("VLine6", w, 0, w, 320));
    ph.add(I::line("Line1", 0, 0, w, 0));
    ph.add(I::line("Line2", 0, 320, w, 320));
    ph.height = 330;

    ReportBand &d = l.band(BandKind::Detail);
    // The query gives code, item name, quantity and batch, in that order.
    d.add(I::textBox("Text1", QString(), x[0] + 60, 10, cw[0] - 120));
    d.add(I::textBox("Text2", QString(), x[1] + 60, 10, cw[1] - 120));
    // Text3 is the third query column, the quantity, but stands in the fourth place on the page,
    // and Text4, the batch, stands in the third. Renumbering them from left to right would print
    // each under the other's heading.
    d.add(I::textBox("Text3", QString(), x[3] + 60, 10, cw[3] - 120).right());
    d.add(I::textBox("Text4", QString(), x[2] + 60, 10, cw[2] - 120));
    // This draws a rule for all five columns although only four have a text box, so Remarks prints
    // as an empty ruled cell.
    for (int c = 0; c < 5; ++c)
        d.add(I::line(QStringLiteral("DLine%1").arg(c + 1), x[c], 0, x[c], 280));
    d.add(I::line("DLine6", w, 0, w, 280));
    d.add(I::line("DLine7", 0, 280, w, 280));
    d.height = 290;

    ReportBand &rf = l.band(BandKind::ReportFooter);
    rf.add(I::label("Label6", QStringLiteral("T O T A L :"), 0, 90, 1500).bold());
    rf.add(I::label("Label7", QStringLiteral("Products"), 1600, 90, 1000).bold());
    rf.add(I::count("Count1", 2650, 90, 900).bold());
    // The sum names its field, unlike the detail boxes, so the query must have a column called
    // Qty. Its right edge is 7000 + 1390 = 8390, the same as that of Text3 at 7060 + 1330, which
    // puts the total directly under the quantities.
    rf.add(I::sum("SumQty", QStringLiteral("Qty"), x[3], 90, cw[3] - 60).right().bold());
    rf.height = 420;
    return l;
}

} // namespace cnorda::SaleLayouts
