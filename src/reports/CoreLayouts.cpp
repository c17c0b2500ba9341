#include "CoreLayouts.h"

#include "platform/report/ReportColumns.h"

namespace cnorda::CoreLayouts {

namespace {
using I = ReportItem;
constexpr int kLine = 250;
} // namespace

int addBusinessHeading(ReportBand &band, int width, int top)
{
    band.add(I::label("Lbcomp", QString(), 0, top, width, 360).centred().bold().size(14));
    band.add(I::label("Lbadd", QString(), 0, top + 380, width, kLine).centred().size(9));
    band.add(I::label("LbTel", QString(), 0, top + 640, width, kLine).centred().size(9));
    return 900;
}

ReportLayout yearReport()
{
    const int w = 10200;
    ReportLayout l(QStringLiteral("YearReport"), QStringLiteral("Year Report"), w);

    ReportBand &rh = l.band(BandKind::ReportHeader);
    int y = addBusinessHeading(rh, w);
    rh.add(I::label("Label1", QStringLiteral("YearSale and profit Report"), 0, y, w, 330).centred().bold().size(12));
    rh.add(I::label("Label2", QStringLiteral("Reporting Date :    %D"), 0, y + 360, 5000));
    rh.add(I::line("Line1", 0, y + 660, w, y + 660));
    rh.height = y + 720;

    // Month, sale, profit, expenses, net profit, assets, liabilities, net assets.
    const int x[] = {0, 900, 2100, 3300, 4500, 5700, 7000, 8400};
    const int cw[] = {800, 1150, 1150, 1150, 1150, 1250, 1350, 1500};

    ReportBand &gh = l.band(BandKind::GroupHeader);
    gh.add(I::label("Label3", QStringLiteral("Year"), 0, 60, 700).bold());
    gh.add(I::textBox("Yr", QStringLiteral("Yr"), 750, 60, 900).bold());
    const char *fields[] = {"Mont", "Sal", "Prof", "Exp", "NETP", "Assets", "Liab", "NetAss"};
    const QList<ReportColumn> cols = {{"Month", x[0], cw[0], false, {}, fields[0]},
                                      {"Sale", x[1], cw[1], true, "0.00", fields[1]},
                                      {"Profit", x[2], cw[2], true, "0.00", fields[2]},
                                      {"Expance", x[3], cw[3], true, "0.00", fields[3]},
                                      {"Net Profit", x[4], cw[4], true, "0.00", fields[4]},
                                      {"Assets", x[5], cw[5], true, "0.00", fields[5]},
                                      {"Liabilities", x[6], cw[6], true, "0.00", fields[6]},
                                      {"Net Assets", x[7], cw[7], true, "0.00", fields[7]}};
    const ColumnBand style{.captionTop = 360, .boxesByField = true};
    addColumnCaptions(gh, cols, style);
    gh.add(I::line("Line2", 0, 640, w, 640));
    gh.height = 680;

    ReportBand &d = l.band(BandKind::Detail);
    addColumnBoxes(d, cols, style);
    d.height = 270;

    ReportBand &gf = l.band(BandKind::GroupFooter);
    gf.add(I::line("Line3", 0, 30, w, 30));
    gf.add(I::label("Label4", QStringLiteral("Year  Total :"), 0, 80, 1500).bold());
    for (int c : {1, 2, 3, 4})
        gf.add(I::sum(QStringLiteral("YearSum%1").arg(fields[c]), QString::fromLatin1(fields[c]), x[c], 80, cw[c])
                   .right()
                   .bold()
                   .formatted(QStringLiteral("0.00")));
    gf.height = 450;

    ReportBand &rf = l.band(BandKind::ReportFooter);
    rf.add(I::line("Line4", 0, 30, w, 30).thick(30));
    rf.add(I::label("Label5", QStringLiteral("Grant Total :"), 0, 90, 1500).bold());
    for (int c : {1, 2, 4})
        rf.add(I::sum(QStringLiteral("TotalSum%1").arg(fields[c]), QString::fromLatin1(fields[c]), x[c], 90, cw[c])
                   .right()
                   .bold()
                   .formatted(QStringLiteral("0.00")));
    rf.height = 420;
    return l;
}

ReportLayout compStock()
{
    const int w = 10500;
    ReportLayout l(QStringLiteral("CompStock"), QStringLiteral("Company Wise Stock"), w);

    ReportBand &rh = l.band(BandKind::ReportHeader);
    const int y = addBusinessHeading(rh, w);
    rh.add(I::label("Label1", QStringLiteral("COMPANY WISE STOCK"), 0, y, w, 330).centred().bold().size(12));
    rh.add(I::label("Label2", QStringLiteral("Reporting Date :    %D"), w - 4500, y + 360, 4500).right());
    rh.height = y + 660;

    // Item code, name, batch, cost, trade price, sale price, stock, bonus, tax, total.
    const int x[] = {0, 950, 3650, 4550, 5450, 6350, 7250, 8050, 8750, 9450};
    const int cw[] = {900, 2650, 850, 850, 850, 850, 750, 650, 650, 1050};

    ReportBand &ph = l.band(BandKind::PageHeader);
    ph.add(I::label("Label12", QString(), 0, 0, w - 1500).bold());
    ph.add(I::label("Label13", QStringLiteral(" Page No:"), w - 1500, 0, 900).right());
    ph.add(I::label("Label14", QStringLiteral("%p"), w - 550, 0, 550).right());
    const QList<ReportColumn> cols = {{"Itemcode:", x[0], cw[0], false, {}, "Itemcode"},
                                      {"ITEMNAME:", x[1], cw[1], false, {}, "ITEMNAME"},
                                      {"BATCH:", x[2], cw[2], false, {}, "BATCH"},
                                      {"Cost Pr", x[3], cw[3], true, "0.00", "Perpr"},
                                      {"TP", x[4], cw[4], true, "0.00", "Tradeprice"},
                                      {"STP:", x[5], cw[5], true, "0.00", "STP"},
                                      {"Stock:", x[6], cw[6], true, "0", "Stock"},
                                      {"Bon", x[7], cw[7], true, "0", "Bonus"},
                                      {"Stax:", x[8], cw[8], true, "0.00", "Stax"},
                                      {"Total:", x[9], cw[9], true, "0.00", "Total"}};
    ReportBand &d = l.band(BandKind::Detail);
    addColumns(ph, d, cols, {.captionTop = 300, .boxesByField = true});
    ph.add(I::line("Line1", 0, 580, w, 580));
    ph.add(I::line("Line2", 0, 620, w, 620));
    ph.height = 680;

    d.height = 260;

    ReportBand &rf = l.band(BandKind::ReportFooter);
    rf.add(I::line("Line3", 0, 30, w, 30));
    rf.add(I::line("Line4", 0, 70, w, 70));
    rf.add(I::label("Label15", QStringLiteral("Total Items:"), 0, 130, 1300).bold());
    rf.add(I::count("Count1", 1350, 130, 900).bold());
    rf.add(I::sum("SumTotal", QStringLiteral("Total"), x[9] - 600, 130, cw[9] + 600)
               .right()
               .bold()
               .formatted(QStringLiteral("0.00")));
    rf.height = 450;
    return l;
}

} // namespace cnorda::CoreLayouts
