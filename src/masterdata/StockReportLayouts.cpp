/*
 * Builds the page and the roll version of the stock report as bands of labels, lines, bound boxes
 * and totals. In both, the business heading is placed first and returns the offset y from which
 * the rest of the report header is measured. The arrays x and cw hold the column positions and
 * widths once; captions and detail boxes take them from the column list, and most footer sums
 * reuse them to stay under their columns.
 */
#include "StockReportLayouts.h"

#include "reports/CoreLayouts.h"

#include "platform/report/ReportColumns.h"

namespace cnorda::StockReportLayouts {

namespace {
using I = ReportItem;
const QString kMoney = QStringLiteral("0.00");
} // namespace

ReportLayout stockRep()
{
    const int w = 10700;
    ReportLayout l(QStringLiteral("StockRep"), QStringLiteral("Stock Details"), w);

    ReportBand &rh = l.band(BandKind::ReportHeader);
    const int y = CoreLayouts::addBusinessHeading(rh, w);
    rh.add(I::label("Label1", QStringLiteral("Stock Details"), 0, y, w, 330).centred().bold().size(12));
    rh.add(I::label("Label2", QStringLiteral("Reporting Date :    %D"), 0, y + 360, 5000));
    // The date label starts at y + 360, which leaves it 300 of height.
    rh.height = y + 660;

    // Code, name, trade price, cost price, stock, bonus, tax, cost total,
    // sale total: the price columns as wide as their captions, each caption
    // whole over its own column.
    const int x[] = {0, 900, 3450, 4750, 6050, 6850, 7550, 8250, 9500};
    // Each column ends 50 before the next, as 900 + 2500 = 3400 against 3450, and the last ends
    // exactly at w: 9500 + 1200 = 10700. Widening one means moving those after it.
    const int cw[] = {850, 2500, 1250, 1250, 750, 650, 650, 1200, 1200};

    ReportBand &ph = l.band(BandKind::PageHeader);
    ph.add(I::label("Label13", QStringLiteral(" Page No:"), w - 1500, 0, 900).right());
    ph.add(I::label("Label14", QStringLiteral("%p"), w - 550, 0, 550).right());
    // The order follows the select list of StockListPrint::pageSql, since the boxes are bound by
    // position. Reordering one without the other would print figures under the wrong caption.
    const QList<ReportColumn> cols = {{"Code", x[0], cw[0], false, {}, "Itemcode"},
                                      {"Item Name:", x[1], cw[1], false, {}, "ItemName"},
                                      {"Trade Price:", x[2], cw[2], true, kMoney, "Tradeprice"},
                                      {"Perchase Price", x[3], cw[3], true, kMoney, "Perpr"},
                                      {"Stock:", x[4], cw[4], true, "0", "Stock"},
                                      {"Bon", x[5], cw[5], true, "0", "Bonus"},
                                      {"S.Tax", x[6], cw[6], true, kMoney, "Stax"},
                                      {"Cost Total", x[7], cw[7], true, kMoney, "Amount"},
                                      {"Sale Total", x[8], cw[8], true, kMoney, "SaleAmt"}};
    ReportBand &d = l.band(BandKind::Detail);
    // The captions start at 300, below the page number, and the rule at 580 closes them off.
    addColumns(ph, d, cols, {.captionTop = 300, .boxesByField = true});
    ph.add(I::line("Line1", 0, 580, w, 580));
    ph.height = 640;

    d.height = 260;

    ReportBand &rf = l.band(BandKind::ReportFooter);
    rf.add(I::line("Line2", 0, 30, w, 30));
    rf.add(I::label("Label15", QStringLiteral("Total Items:"), 0, 100, 1300).bold());
    rf.add(I::count("Count1", 1350, 100, 900).bold());
    rf.add(I::sum("SumStock", QStringLiteral("Stock"), x[4], 100, cw[4]).right().bold().formatted(QStringLiteral("0")));
    // Widened by 300 to the left for a longer total. The right edge stays at 7950 + 1500 = 9450,
    // the same as the column's, so the figures line up.
    rf.add(I::sum("SumAmount", QStringLiteral("Amount"), x[7] - 300, 100, cw[7] + 300).right().bold().formatted(kMoney));
    rf.add(I::sum("SumSaleAmt", QStringLiteral("SaleAmt"), x[8], 100, cw[8]).right().bold().formatted(kMoney));
    rf.height = 420;
    return l;
}

ReportLayout stockRepTh()
{
    const int w = 4080;
    ReportLayout l(QStringLiteral("StockRepTh"), QStringLiteral("Stock Details"), w);
    // The roll is 120 wider than the layout, 4200 in all.
    l.page = ReportPage::rollOf(w + 120);

    ReportBand &rh = l.band(BandKind::ReportHeader);
    const int y = CoreLayouts::addBusinessHeading(rh, w);
    rh.add(I::label("Label1", QStringLiteral("S T O C K   A M  O UN T   D E T A I  L S"), 0, y, w, 300)
               .centred()
               .bold()
               .size(9));
    rh.add(I::label("Label2", QStringLiteral("Reporting Date :    %D"), 0, y + 320, w).size(7));
    rh.add(I::label("Label13", QStringLiteral("Page No: %p"), 0, y + 560, w).right().size(7));
    const int x[] = {0, 2000, 2500, 3280};
    // The gaps are only 20 here, and the last column again ends at w: 3280 + 800 = 4080.
    const int cw[] = {1980, 480, 760, 800};
    // thermalSql gives its second column no alias, so "Units" finds its value by position, not by
    // name.
    const QList<ReportColumn> cols = {{"Item Name:", x[0], cw[0], false, {}, "ItemName"},
                                      {"Qty", x[1], cw[1], true, "0", "Units"},
                                      {"T.Cst", x[2], cw[2], true, kMoney, "Amount"},
                                      {"T.Sale", x[3], cw[3], true, kMoney, "SaleAmt"}};
    // Captions and detail boxes are added to different bands in two calls; sharing one style keeps
    // their type size and binding the same.
    const ColumnBand style{.captionTop = y + 800, .boxesByField = true, .pointSize = 7};
    // The captions go into the report header, as this layout declares no page header band.
    addColumnCaptions(rh, cols, style);
    rh.add(I::line("Line1", 0, y + 1070, w, y + 1070));
    rh.height = y + 1110;

    ReportBand &d = l.band(BandKind::Detail);
    addColumnBoxes(d, cols, style);
    d.height = 220;

    ReportBand &rf = l.band(BandKind::ReportFooter);
    rf.add(I::line("Line2", 0, 30, w, 30));
    rf.add(I::label("Label15", QStringLiteral("Total Items:"), 0, 90, 1100).bold().size(7));
    rf.add(I::count("Count1", 1100, 90, 700).bold().size(7));
    // Ends at 3060, not at its column's edge of 3260, because the sale sum below is widened by 200
    // and already starts at 3080.
    rf.add(I::sum("SumAmount", QStringLiteral("Amount"), 1800, 90, 1260).right().bold().size(7).formatted(kMoney));
    rf.add(I::sum("SumSaleAmt", QStringLiteral("SaleAmt"), x[3] - 200, 90, cw[3] + 200).right().bold().size(7).formatted(kMoney));
    rf.height = 360;
    return l;
}

} // namespace cnorda::StockReportLayouts
