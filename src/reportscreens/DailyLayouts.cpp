/*
 * Builds the page layout of the monthly invoice report as data: a heading, column captions, a
 * detail row and a footer with totals. It holds no figures itself. prepareMonthly() in DailyPrints
 * fills the two footer sums by label name, so those names must agree in both places.
 */
#include "DailyLayouts.h"

#include "reports/CoreLayouts.h"

namespace cnorda::DailyLayouts {

namespace {
using I = ReportItem;
}

ReportLayout monthly()
{
    const int w = 9700;
    ReportLayout l(QStringLiteral("Monthly"), QStringLiteral("Monthly Invoice Report"), w);

    ReportBand &rh = l.band(BandKind::ReportHeader);
    // The heading's return value is where this report's own titles start, so the rest of the band
    // is offset by y.
    const int y = CoreLayouts::addBusinessHeading(rh, w);
    rh.add(I::label("Label1", QStringLiteral("MONTHLY INVOICE REPORT"), 0, y, w, 330).centred().bold().size(12));
    rh.add(I::label("Label2", QStringLiteral("Reporting Date :    %D"), 0, y + 360, 5000));
    rh.height = y + 660;

    ReportBand &ph = l.band(BandKind::PageHeader);
    ph.add(I::label("Label3", QStringLiteral("Date:"), 432, 0, 1100).bold());
    ph.add(I::label("Label4", QStringLiteral("Inv No:"), 1584, 0, 1100).bold());
    ph.add(I::label("Label5", QStringLiteral("Name:"), 2736, 0, 2500).bold());
    ph.add(I::label("Label6", QStringLiteral("Profit:"), 6084, 0, 1200).bold());
    ph.add(I::label("Label7", QStringLiteral("Total:"), 8028, 0, 1000).bold());
    ph.add(I::line("Line1", 0, 300, w, 300));
    ph.height = 360;
    // The page number on a line of its own above the captions (it stood on
    // the "Total:" caption).
    for (ReportItem &i : ph.items)
        i.y += 300;
    // Makes 660 with the caption row's 360. The page number labels are added after the shift and
    // so stay at the top of the band.
    ph.height += 300;
    ph.add(I::label("Label8", QStringLiteral("  Page No:"), w - 1500, 0, 1000).right());
    ph.add(I::label("Label9", QStringLiteral("%p"), w - 450, 0, 450).right());

    ReportBand &d = l.band(BandKind::Detail);
    d.add(I::textBox("Date:", QStringLiteral("Date:"), 0, 0, 1550));
    d.add(I::textBox("Inv No", QStringLiteral("Inv No"), 1620, 0, 1000));
    d.add(I::textBox("Name", QStringLiteral("Name"), 2700, 0, 2700));
    d.add(I::textBox("Profit", QStringLiteral("Profit"), 5472, 0, 1500).right());
    d.add(I::textBox("Total", QStringLiteral("Total"), 7200, 0, 1700).right());
    d.height = 260;

    ReportBand &rf = l.band(BandKind::ReportFooter);
    rf.add(I::line("Line2", 0, 30, w, 30));
    rf.add(I::label("Label10", QStringLiteral("Total:"), 0, 90, 1000).bold());
    // Blank until setFigure fills it. Its right edge, 3792 + 3180 = 6972, matches the Profit
    // column's 5472 + 1500, just as GrossSale's 8900 matches the Total column's.
    rf.add(I::label("GrossProfit", QString(), 5292 - 1500, 90, 3180).right().bold());
    rf.add(I::label("GrossSale", QString(), 6984, 90, 1916).right().bold());
    rf.add(I::count("Count1", 1656, 90, 900).bold());
    rf.height = 420;
    return l;
}

} // namespace cnorda::DailyLayouts
