/*
 * Builds the page layouts of the stock, sale, closing and customer reports; no data is read here.
 * Each public function returns a finished ReportLayout whose bands hold labels, text boxes, lines
 * and totals at fixed positions. The plain lists get their header, captions and detail row from
 * table() and then add or move items, while the two grouped reports place everything themselves.
 * Items are found again by name, such as Cap5 or Text5, so the numbering in table() matters to the
 * code that adjusts its result.
 */
#include "StockLayouts.h"

#include "reports/CoreLayouts.h"

namespace cnorda::StockLayouts {

namespace {

using I = ReportItem;

// One column of table(). The defaults allow a short entry: {"Date", 1100} is left-aligned,
// unformatted and followed by a gap of 60. format must not be null, because table() reads its
// first character.
struct Col {
    const char *caption;
    int width;
    bool right = false;
    const char *format = "";
    int after = 60; // room to the next column
};

// A list layout: the business heading (when asked), a title and a dated
// line in the report header, one caption per column in the page header over
// a rule, and one text box per column in the detail.
ReportLayout table(const char *name, const char *caption, const char *title, const char *dateLine, int width,
                   const QList<Col> &cols, bool business = true)
{
    ReportLayout l(QString::fromLatin1(name), QString::fromLatin1(caption), width);
    ReportBand &rh = l.band(BandKind::ReportHeader);
    // y is where the title starts: below the business heading, or at the top without one. The
    // title, the dated line and the header's height are all counted from it.
    const int y = business ? CoreLayouts::addBusinessHeading(rh, width) : 0;
    rh.add(I::label("Label1", QString::fromLatin1(title), 0, y, width, 330).centred().bold().size(12));
    rh.add(I::label("Label2", QString::fromLatin1(dateLine), 0, y + 360, width).centred());
    rh.height = y + 660;

    ReportBand &ph = l.band(BandKind::PageHeader);
    ReportBand &d = l.band(BandKind::Detail);
    // x runs along the row and moves on by width plus gap. In rptDailySale() the columns start at
    // 0, 760, 1920, 3880 and 4840, and the last one, 800 wide, ends exactly at the layout's width
    // of 5640.
    int x = 0;
    for (int c = 0; c < cols.size(); ++c) {
        const Col &col = cols.at(c);
        // Caption and box share number, position and width, so every value stands under its
        // caption. The box gets no field name, unlike those of the grouped reports, so the order
        // of the columns carries the meaning.
        ReportItem cap = I::label(QStringLiteral("Cap%1").arg(c + 1), QString::fromLatin1(col.caption), x, 0, col.width).bold();
        ReportItem box = I::textBox(QStringLiteral("Text%1").arg(c + 1), QString(), x, 0, col.width);
        if (col.right) {
            cap.right();
            box.right();
        }
        // An empty format leaves the box as textBox() made it.
        if (*col.format)
            box.formatted(QString::fromLatin1(col.format));
        ph.add(cap);
        d.add(box);
        x += col.width + col.after;
    }
    ph.add(I::line("Line1", 0, 300, width, 300));
    ph.height = 360;
    d.height = 260;
    return l;
}

// The report footer's rule and its caption (no number after it).
void footerCaption(ReportLayout &l, const char *caption)
{
    // The rule takes the layout's own width, so the helper fits the wide lists and the narrow one
    // alike.
    ReportBand &rf = l.band(BandKind::ReportFooter);
    rf.add(I::line("LineF", 0, 30, l.width, 30));
    rf.add(I::label("LabelF", QString::fromLatin1(caption), 0, 90, 1800).bold());
    rf.height = 420;
}

} // namespace

ReportLayout rptDailySale()
{
    ReportLayout l = table("rptDailySale", "Daily Sale", "SALE SUMMARY", "Reporting Date :    %d", 5640,
                           {{"Inv #", 700}, {"Date", 1100, false, "d-MMM-yyyy"}, {"Customer Name", 1900},
                            {"Amount", 900, true}, {"PRP", 800, true}},
                           false);
    ReportBand &rf = l.band(BandKind::ReportFooter);
    rf.add(I::line("Line2", 0, 30, 5640, 30));
    // The totals name their fields, Net and Prof, so the data must carry both names. They are
    // placed by hand under the last two columns: the second ends at 4860 + 780 = 5640, the right
    // edge of its column. A changed column width means moving them too.
    rf.add(I::sum("SumNet", QStringLiteral("Net"), 3900, 90, 900).right().bold());
    rf.add(I::sum("SumProf", QStringLiteral("Prof"), 4860, 90, 780).right().bold());
    rf.height = 420;
    return l;
}

ReportLayout sltStock()
{
    // Six columns and five gaps of 60 take 9600 + 300 = 9900 of the 10000 available.
    ReportLayout l = table("SLTStock", "Short Items", "Short Items", "Reporting Date :    %D", 10000,
                           {{"ItemCode:", 1100}, {"ItemName:", 3300}, {"Trade Price:", 1300, true},
                            {"Pres.Qty", 1300, true}, {"Perchase", 1300, true}, {"Min Limit", 1300, true}});
    ReportBand &pf = l.band(BandKind::PageFooter);
    // The caption ends at 9200 and the number runs from 9300 to the right edge at 10000.
    pf.add(I::label("Label9", QStringLiteral(" Page No:"), 8000, 0, 1200).right());
    pf.add(I::label("Label10", QStringLiteral("%p"), 9300, 0, 700).right());
    pf.height = 300;
    ReportBand &rf = l.band(BandKind::ReportFooter);
    // Only a closing rule is wanted, so the band is drawn here at height 120 and not with
    // footerCaption(), which makes room for a text.
    rf.add(I::line("LineF", 0, 30, 10000, 30));
    rf.height = 120;
    return l;
}

ReportLayout totStk()
{
    ReportLayout l = table("TotStk", "Total Stock", "TOTAL STOCK DETAILS", "Reporting Date :    %D", 10000,
                           {{"Code", 1100}, {"Name", 3300}, {"Trade Price", 1300, true}, {"Stock", 1200, true},
                            {"PerchasePrice", 1400, true}, {"stax:", 1200, true}});
    // The text boxes keep the query's order (Perpr, then Stax); on the
    // paper the tax stands before the purchase price.
    for (BandKind band : {BandKind::PageHeader, BandKind::Detail}) {
        // Caption and box are moved alike, one band at a time, or the values would stand under the
        // wrong heading.
        const QString prefix = band == BandKind::PageHeader ? QStringLiteral("Cap") : QStringLiteral("Text");
        ReportItem *price = l.item(band, prefix + QLatin1Char('5'));
        ReportItem *tax = l.item(band, prefix + QLatin1Char('6'));
        // The tax must take over the price's place before the price moves. The price starts at
        // 7140 and the tax at 8600; afterwards the tax is at 7140 and the price at 7140 + 1200 +
        // 60 = 8400, so the pair still ends at 9800.
        tax->x = price->x;
        price->x = tax->x + tax->width + 60;
    }
    footerCaption(l, "Total Items:");
    return l;
}

ReportLayout totStkTherm()
{
    // A narrow list: the four columns and their gaps end at 3880, within the width of 3960.
    ReportLayout l = table("totSTkTherm", "Total Stock", "T O T A L   S T O C K ", "Reporting Date :    %D", 3960,
                           {{"Name", 1700}, {"TP", 600, true}, {"Qty", 700, true}, {"Cost", 700, true}});
    footerCaption(l, "Total Items:");
    return l;
}

ReportLayout rptClose()
{
    // Read left to right: the period (number, start, end, days), its
    // profit and sale, then what it closed with.
    ReportLayout l = table("RptClose", "Closing Report", "CLOSING REPORTS", "", 14400,
                           {{"SNO:", 600}, {"DatStart:", 1000, false, "dd-MM-yy"}, {"DatEnd:", 1000, false, "dd-MM-yy"},
                            {"Days:", 700, true}, {"Profit:", 1400, true}, {"Sale:", 1400, true},
                            {"Assets:", 1100, true}, {"Liab:", 1100, true}, {"Stock:", 1100, true},
                            {"Customer:", 1100, true}, {"Company:", 1100, true}, {"Invoices:", 1000, true}});
    // The twelve columns reach 13260, so the page is turned to landscape.
    l.page = ReportPage::a4Landscape();
    ReportBand &rf = l.band(BandKind::ReportFooter);
    rf.add(I::line("LineF", 0, 30, 14400, 30));
    rf.height = 120;
    return l;
}

ReportLayout custTerr()
{
    // Built without table(), which has no group bands. The width is used again for the heading,
    // the rules and the right-aligned date line.
    const int w = 10000;
    ReportLayout l(QStringLiteral("CustTerr"), QStringLiteral("Area wise Customers"), w);
    ReportBand &rh = l.band(BandKind::ReportHeader);
    const int y = CoreLayouts::addBusinessHeading(rh, w);
    rh.add(I::label("Label1", QStringLiteral("AREA WISE CUSTOMER DETAILS"), 0, y, w, 330).centred().bold().size(12));
    rh.add(I::label("Label2", QStringLiteral("Reporting Date :    %D"), w - 4500, y + 360, 4500).right());
    rh.height = y + 660;

    // The column captions stand in the group header, below the city, and not in a page header.
    // Their left edges (0, 1000, 4100, 8000) are those of the detail boxes and have to move with
    // them.
    ReportBand &gh = l.band(BandKind::GroupHeader);
    gh.add(I::label("Label3", QStringLiteral("City :"), 0, 60, 800).bold());
    gh.add(I::textBox("City", QStringLiteral("City"), 850, 60, 4000).bold());
    gh.add(I::label("Label4", QStringLiteral("AccNo:"), 0, 360, 900).bold());
    gh.add(I::label("Label5", QStringLiteral("Name:"), 1000, 360, 3000).bold());
    gh.add(I::label("Label6", QStringLiteral("Address:"), 4100, 360, 3800).bold());
    gh.add(I::label("Label7", QStringLiteral("Balance:"), 8000, 360, 2000).right().bold());
    gh.add(I::line("Line1", 0, 640, w, 640));
    gh.height = 700;

    ReportBand &d = l.band(BandKind::Detail);
    // These boxes name their fields, so the data must supply AccNo, Name, Address and Balance
    // under just these names, whatever their order.
    d.add(I::textBox("AccNo", QStringLiteral("AccNo"), 0, 0, 900));
    d.add(I::textBox("Name", QStringLiteral("Name"), 1000, 0, 3000));
    d.add(I::textBox("Address", QStringLiteral("Address"), 4100, 0, 3800));
    d.add(I::textBox("Balance", QStringLiteral("Balance"), 8000, 0, 2000).right().formatted(QStringLiteral("0.00")));
    d.height = 260;

    ReportBand &gf = l.band(BandKind::GroupFooter);
    gf.add(I::label("Label8", QStringLiteral("City Total:"), 0, 30, 1200).bold());
    gf.add(I::label("Label9", QStringLiteral("Customers:"), 1300, 30, 1100).bold());
    // The count and the Balance sum appear here for the city and again in the report footer for
    // the grand total, at the same x positions, so the figures line up down the page.
    gf.add(I::count("Count1", 2450, 30, 800).bold());
    gf.add(I::sum("Sum1", QStringLiteral("Balance"), 8000, 30, 2000).right().bold().formatted(QStringLiteral("0.00")));
    gf.height = 360;

    ReportBand &rf = l.band(BandKind::ReportFooter);
    rf.add(I::line("Line2", 0, 30, w, 30));
    rf.add(I::label("Label10", QStringLiteral("Grant Total :"), 0, 90, 1200).bold());
    rf.add(I::label("Label11", QStringLiteral("Cutomers:"), 1300, 90, 1100).bold());
    rf.add(I::count("Count2", 2450, 90, 800).bold());
    rf.add(I::sum("Sum2", QStringLiteral("Balance"), 8000, 90, 2000).right().bold().formatted(QStringLiteral("0.00")));
    rf.height = 420;
    return l;
}

ReportLayout rptExpiry()
{
    // The gap of 200 after QTY keeps the right-aligned quantity clear of the left-aligned date
    // next to it: the quantity ends at 6880 and the date starts at 7080.
    ReportLayout l = table("rptExpiry", "Expiry Report", "EXPIRY REPORT", "Reporting Date :    %D", 10000,
                           {{"ITEM CODE", 1100}, {"ITEM NAME", 3300}, {"BATCH", 1300}, {"QTY", 1000, true, "", 200},
                            {"EXPIRY DATE", 1400}, {"B. SNO", 1000, true}});
    ReportBand &rh = l.band(BandKind::ReportHeader);
    // The old height is read first, as it is the first free position under the dated line. The two
    // labels start without text and go below it, and the header grows by 600 to hold them.
    const int y = rh.height;
    rh.add(I::label("LbCompany", QString(), 0, y, 5000));
    rh.add(I::label("LbSupplier", QString(), 0, y + 280, 5000));
    rh.height = y + 600;
    return l;
}

ReportLayout stkSmry()
{
    // Three items a line: a wide gap after each quantity, so that it reads
    // with its own item's name and not with the next one's.
    const int gap = 360;
    // Each pair of name and stock takes 2200 + 60 + 800 + 360 = 3420, so the names start at 0,
    // 3420 and 6840 and the last quantity ends at 9900.
    ReportLayout l = table("StkSmry", "Stock Summary", "STOCK SUMMARY REPORT", "Reporting Date :    %D", 10000,
                           {{"Item Name", 2200}, {"Stock", 800, true, "", gap}, {"Item Name", 2200},
                            {"Stock", 800, true, "", gap}, {"Item Name", 2200}, {"Stock", 800, true}});
    ReportBand &rh = l.band(BandKind::ReportHeader);
    const int y = rh.height;
    rh.add(I::label("LbCompany", QString(), 0, y, 6000));
    rh.height = y + 320;
    // The page number on a line of its own above the column captions.
    ReportBand &ph = l.band(BandKind::PageHeader);
    // The items already in the band move down before the page number is added at the top; the
    // other way round the number would move with them. The height grows by the same 300, from 360
    // to 660.
    for (ReportItem &i : ph.items)
        i.y += 300;
    ph.height += 300;
    ph.add(I::label("Label9", QStringLiteral("Page No:"), 8000, 0, 1200).right());
    ph.add(I::label("Label10", QStringLiteral("%p"), 9300, 0, 700).right());
    return l;
}

ReportLayout rptCompStock3C()
{
    const int w = 11000;
    ReportLayout l(QStringLiteral("rptCompStock3C"), QStringLiteral("Company Wise Stock"), w);
    l.page = ReportPage::a4Landscape();
    ReportBand &rh = l.band(BandKind::ReportHeader);
    const int y = CoreLayouts::addBusinessHeading(rh, w);
    rh.add(I::label("Label1", QStringLiteral("COMPANY WISE STOCK"), 0, y, w, 330).centred().bold().size(12));
    rh.add(I::label("Label2", QStringLiteral("Reporting Date %D"), 0, y + 360, w).centred());
    rh.height = y + 660;

    ReportBand &gh = l.band(BandKind::GroupHeader);
    gh.add(I::textBox("A1", QStringLiteral("A1"), 0, 60, 800).bold());
    gh.add(I::textBox("A2", QStringLiteral("A2"), 900, 60, 5000).bold());
    // Left edges of three equal blocks. Each is 3600 wide: code at 0, name at 750, quantity from
    // 2900 to 3600. With 100 between blocks the third ends at 7400 + 3600 = 11000, the layout's
    // width.
    const int x[] = {0, 3700, 7400};
    for (int k = 0; k < 3; ++k) {
        gh.add(I::label(QStringLiteral("Code%1").arg(k + 1), QStringLiteral("Code"), x[k], 360, 700).bold());
        gh.add(I::label(QStringLiteral("Name%1").arg(k + 1), QStringLiteral("Item Name"), x[k] + 750, 360, 2100).bold());
        gh.add(I::label(QStringLiteral("Qty%1").arg(k + 1), QStringLiteral("Qty"), x[k] + 2900, 360, 700).right().bold());
    }
    gh.add(I::line("Line1", 0, 640, w, 640));
    gh.height = 700;

    ReportBand &d = l.band(BandKind::Detail);
    // One line per block: code, name and quantity field. For k = 1, D2 stands at 3700, E2 at 4450
    // and C1 at 6600, under the captions of the second block. One data row therefore fills all
    // three blocks.
    const char *fields[3][3] = {{"B2", "C2", "B1"}, {"D2", "E2", "C1"}, {"F2", "G2", "D1"}};
    for (int k = 0; k < 3; ++k) {
        d.add(I::textBox(QString::fromLatin1(fields[k][0]), QString::fromLatin1(fields[k][0]), x[k], 0, 700));
        d.add(I::textBox(QString::fromLatin1(fields[k][1]), QString::fromLatin1(fields[k][1]), x[k] + 750, 0, 2100));
        // The quantity comes as the text of a work row: a figure all the same.
        d.add(I::textBox(QString::fromLatin1(fields[k][2]), QString::fromLatin1(fields[k][2]), x[k] + 2900, 0, 700)
                  .right()
                  .holdsFigure());
    }
    d.height = 260;
    return l;
}

} // namespace cnorda::StockLayouts
