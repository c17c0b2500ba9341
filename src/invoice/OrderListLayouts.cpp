/*
 * Builds the two order list forms as ReportLayout values by adding items to bands, with no
 * database access. Both builders work down the report header with a running y: business heading,
 * form title, addressee block, then a small gap that closes the band height. The x and cw arrays
 * are then shared by captions, detail boxes and footer, so a column moves in all three at once.
 * The order in which detail boxes are added matters too, because PurchaseOrderList::prepare()
 * binds query columns to them by position.
 */
#include "OrderListLayouts.h"

#include "reports/CoreLayouts.h"

#include "platform/report/ReportColumns.h"

namespace cnorda::OrderListLayouts {

namespace {

using I = ReportItem;

// The form's addressee and date under the business heading; returns the
// height taken from top.
int addAddressee(ReportBand &rh, int width, int top, double pt)
{
    // Smaller type gets a tighter line: rptList() passes 9 and gets 260, so the block takes 1300;
    // rptListTh() passes 7, giving 220 and 1100.
    const int line = pt < 8 ? 220 : 260;
    rh.add(I::label("Label7", QStringLiteral("From:"), 0, top, 900, line).bold().size(pt));
    rh.add(I::label("Label8", QStringLiteral("To:"), 0, top + line, 900, line).bold().size(pt));
    // Labels 9 to 12 start empty because prepare() sets their captions by name, so the names must
    // stay as they are.
    rh.add(I::label("Label9", QString(), 900, top + line, width - 900, line).size(pt));
    rh.add(I::label("Label10", QString(), 900, top + 2 * line, width - 900, line).size(pt));
    rh.add(I::label("Label11", QString(), 900, top + 3 * line, width - 900, line).size(pt));
    rh.add(I::label("Label12", QString(), 0, top + 4 * line, width, line).size(pt));
    return 5 * line;
}

} // namespace

ReportLayout rptList()
{
    const int w = 10200;
    ReportLayout l(QStringLiteral("rptList"), QStringLiteral("Order List"), w);

    ReportBand &rh = l.band(BandKind::ReportHeader);
    int y = CoreLayouts::addBusinessHeading(rh, w);
    rh.add(I::label("Label1", QStringLiteral("REQUEST FORM"), 0, y, w, 330).centred().bold().size(12));
    y += 400;
    y += addAddressee(rh, w, y, 9);
    rh.height = y + 100;

    // SNO, item name, quantity, net amount, cost.
    const int x[] = {0, 900, 5200, 6700, 8450};
    // Each column starts 100 after the previous one ends, and the last ends at 8450 + 1750 =
    // 10200, the form width w.
    const int cw[] = {800, 4200, 1400, 1650, 1750};
    // These fields stand in the order of the SELECT that prepare() uses for this layout: SNO,
    // ItemName, Qty, Net, Perpr.
    const QList<ReportColumn> cols = {{"SNO", x[0], cw[0], false, {}, "SNO"},
                                      {"Item Name", x[1], cw[1], false, {}, "ItemName"},
                                      {"Quantity", x[2], cw[2], true, "0", "Qty"},
                                      {"Net Amount", x[3], cw[3], true, "0.00", "Net"},
                                      {"Cost Pr.", x[4], cw[4], true, "0.00", "Perpr"}};
    ReportBand &ph = l.band(BandKind::PageHeader);
    ReportBand &d = l.band(BandKind::Detail);
    addColumns(ph, d, cols, {.captionPrefix = QStringLiteral("Label"), .firstCaption = 2});
    ph.add(I::line("Line1", 0, 280, w, 280));
    ph.height = 320;
    d.height = 260;

    ReportBand &rf = l.band(BandKind::ReportFooter);
    rf.add(I::line("Line2", 0, 30, w, 30));
    rf.add(I::label("Label13", QStringLiteral("Total:"), x[2], 100, cw[2]).right().bold());
    rf.add(I::sum("Sum1", QStringLiteral("Net"), x[3], 100, cw[3]).right().bold().formatted(QStringLiteral("0.00")));
    rf.height = 420;
    return l;
}

ReportLayout rptListTh()
{
    const int w = 4080;
    ReportLayout l(QStringLiteral("rptListTh"), QStringLiteral("Order List"), w);
    l.page = ReportPage::rollOf(w + 120);

    ReportBand &rh = l.band(BandKind::ReportHeader);
    int y = CoreLayouts::addBusinessHeading(rh, w);
    rh.add(I::label("Label1", QStringLiteral("PURCHASE ORDER"), 0, y, w, 300).centred().bold().size(9));
    y += 340;
    y += addAddressee(rh, w, y, 7);
    rh.height = y + 60;

    // Item name, quantity, net, cost.
    const int x[] = {0, 1900, 2450, 3250};
    const int cw[] = {1880, 530, 780, 830};
    ReportBand &ph = l.band(BandKind::PageHeader);
    addColumnCaptions(ph,
                      {{"Item Name", x[0], cw[0], false},
                       {"Qty", x[1], cw[1], true},
                       {"Net", x[2], cw[2], true},
                       {"Cost Pr.", x[3], cw[3], true}},
                      {.captionPrefix = QStringLiteral("Label"), .firstCaption = 2, .pointSize = 7});
    ph.add(I::line("Line1", 0, 250, w, 250));
    ph.height = 290;

    // Stored in binding order: name, cost, quantity, net.
    ReportBand &d = l.band(BandKind::Detail);
    // The SELECT for this layout returns ItemName, Perpr, Qty, Net, so reordering these calls
    // alone would put values in the wrong boxes. The order on paper comes from the x positions
    // instead.
    d.add(I::textBox("Text2", QStringLiteral("ItemName"), x[0], 0, cw[0]).size(7));
    d.add(I::textBox("Text5", QStringLiteral("Perpr"), x[3], 0, cw[3]).size(7).right().formatted(QStringLiteral("0.00")));
    d.add(I::textBox("Text3", QStringLiteral("Qty"), x[1], 0, cw[1]).size(7).right().formatted(QStringLiteral("0")));
    d.add(I::textBox("Text4", QStringLiteral("Net"), x[2], 0, cw[2]).size(7).right().formatted(QStringLiteral("0.00")));
    d.height = 220;

    ReportBand &rf = l.band(BandKind::ReportFooter);
    rf.add(I::line("Line2", 0, 30, w, 30));
    rf.add(I::label("Label13", QStringLiteral("Total:"), x[1], 90, cw[1] + 200).right().bold().size(7));
    // Starting 300 further left and being 300 wider gives long totals room while the right edge
    // stays at 3230, in line with the Net column.
    rf.add(I::sum("Sum1", QStringLiteral("Net"), x[2] - 300, 90, cw[2] + 300).right().bold().size(7)
               .formatted(QStringLiteral("0.00")));
    rf.height = 360;
    return l;
}

} // namespace cnorda::OrderListLayouts
