/*
 * Builds the page design of an item's sales report as data only: bands filled with labels, rules
 * and column boxes, with no query and no drawing. One column table places both the page header
 * captions and the detail boxes, and the total row in the report footer reads its positions back
 * from that table, so a moved column takes its sum along.
 */
#include "LedgerLayouts.h"

#include "reports/CoreLayouts.h"

#include "platform/report/ReportColumns.h"

namespace cnorda::LedgerLayouts {

ReportLayout rptSrchSummary()
{
    using I = ReportItem;
    const int w = 10500;
    ReportLayout l(QStringLiteral("rptSrchSummary"), QStringLiteral("Sales Summary"), w);

    ReportBand &rh = l.band(BandKind::ReportHeader);
    const int y = CoreLayouts::addBusinessHeading(rh, w);
    rh.add(I::label("Label9", QStringLiteral("SALES SUMMARY"), 0, y, w, 330).centred().bold().size(12));
    rh.add(I::label("Label1", QStringLiteral("SALE SUMMARY"), 0, y + 380, w * 7 / 10).bold().growing());
    rh.add(I::label("lblDate", QStringLiteral("Reporting Date :    %D"), w * 7 / 10, y + 380, w * 3 / 10).right());
    rh.height = y + 700;

    // The second and third values are left edge and width. The last column ends at 8250 + 2250 =
    // 10500, exactly w, so widening one column means narrowing another.
    const QList<ReportColumn> cols = {{"Date", 0, 1050, false, "dd-MM-yyyy"},
                                      {"Inv #", 1100, 700, true},
                                      {"Acc #", 1850, 650, true},
                                      {"Customer Name", 2600, 3200, false},
                                      {"Qty", 5850, 750, true},
                                      {"Bon", 6650, 650, true},
                                      {"Total", 7350, 800, true},
                                      {"Salesman", 8250, 2250, false}};
    ReportBand &ph = l.band(BandKind::PageHeader);
    ReportBand &d = l.band(BandKind::Detail);
    ph.add(I::line("LineTop", 0, 0, w, 0));
    addColumns(ph, d, cols, {.captionTop = 40});
    ph.add(I::line("LineUnder", 0, 320, w, 320));
    ph.height = 380;
    d.height = 270;

    ReportBand &pf = l.band(BandKind::PageFooter);
    pf.add(I::label("Label10", QStringLiteral("Page # %p / %P"), w - 2500, 60, 2500).right());
    pf.height = 360;

    ReportBand &rf = l.band(BandKind::ReportFooter);
    rf.add(I::line("LineTotal", 0, 30, w, 30).thick(30));
    rf.add(I::label("Label11", QStringLiteral("T O T A L : "), 2600, 90, 3200).right().bold());
    // These pairs must stay in the order of columns 4 to 6: k = 1 puts SumBonus at x 6650, under
    // "Bon". Reordering cols alone would put a sum under the wrong caption.
    const char *sums[][2] = {{"SumQty", "Qty"}, {"SumBonus", "Bonus"}, {"SumTotal", "Total"}};
    for (int k = 0; k < 3; ++k) {
        const ReportColumn &c = cols.at(4 + k);
        rf.add(I::sum(QString::fromLatin1(sums[k][0]), QString::fromLatin1(sums[k][1]), c.x, 90, c.width)
                   .right()
                   .bold());
    }
    rf.height = 420;
    return l;
}

} // namespace cnorda::LedgerLayouts
