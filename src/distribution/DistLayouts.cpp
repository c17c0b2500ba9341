/*
 * Builds the distribution reports as ReportLayout values, by filling bands with labels, text
 * boxes, sums and rules at fixed places. Lists of Col drive the tables: columns() turns a list
 * into captions and detail boxes and returns the left edges, which sums() then uses to put totals
 * under their columns. The unit-wise reports hand their lists and totals to grpFrame(), while the
 * others fill their own bands and call columns() directly. Labels made with an empty text get only
 * a name and a place here. Heights are set by hand, so moving a line means checking the height of
 * its band.
 */
#include "DistLayouts.h"

#include "reports/CoreLayouts.h"

namespace cnorda::DistLayouts {

namespace {

using I = ReportItem;

// Holds raw pointers, so the texts must live until columns() and sums() have copied them into
// strings; literals do. The format also steers the layout: a column that has one gets its caption
// and box right-aligned and pushes a text column after it a little to the right.
struct Col {
    const char *field;
    const char *caption;
    int width;
    const char *format; // nullptr: text, left-aligned
};

// A sum under a column of the detail line.
struct Total {
    const char *field;
    // Matched against Col::field and used for the place alone. The summed field may be a different
    // one, as with RetVal under the Ret column.
    const char *under;
};

struct Placed {
    // Left edges of the full places, before any gap or inset, at the same index as in the column
    // list.
    QList<int> x;
    // Equals the sum of the column widths, since the first column starts at 0.
    int right = 0;
};

// Ignores case; if a field is listed twice, the first column wins. The -1 for an unknown field is
// what sums() tests for.
int indexOf(const QList<Col> &cols, const char *field)
{
    for (int c = 0; c < cols.size(); ++c) {
        if (QString::fromLatin1(cols[c].field).compare(QLatin1String(field), Qt::CaseInsensitive) == 0)
            return c;
    }
    return -1;
}

// Column headings in the band from top, detail boxes one per column.
// Twips between two column captions of a heading line.
constexpr int kCaptionGap = 60;

// Walks the list once with a running x. Captions are named Cap1, Cap2 and so on, and each detail
// box is named after its field, so a caller can find a box again by that name. The Detail height
// is set here, but the caller must make headingBand higher than top + 450, where the rule is
// drawn. headingBand is used after l.band() has fetched the Detail band, so that call must leave
// the reference valid.
Placed columns(ReportLayout &l, ReportBand &headingBand, int top, const QList<Col> &cols, double pt)
{
    Placed p;
    int x = 0;
    ReportBand &d = l.band(BandKind::Detail);
    int n = 0;
    bool afterNumber = false;
    for (const Col &c : cols) {
        ++n;
        // A text after a right-aligned number starts a little into its
        // place, so that the number does not read as part of it (the
        // caption keeps the whole place: it may take two lines).
        const int inset = afterNumber && !c.format ? 150 : 0;
        // Updated after inset is worked out, because it describes this column to the next one. In
        // grpRepPk() T.P. has a format and opbal has none, so the opbal box starts at 3450 + 150 =
        // 3600 and is 700 - 150 = 550 wide.
        afterNumber = c.format != nullptr;
        // Each caption leaves a gap before it, so that two captions of one
        // line never read as one ("Ret QtyNet Sale Qty"); a caption longer
        // than its place takes a second line.
        const int gap = n == 1 ? 0 : kCaptionGap;
        I cap = I::label(QStringLiteral("Cap%1").arg(n), QString::fromLatin1(c.caption), x + gap, top, c.width - gap, 420)
                    .bold()
                    .size(pt)
                    .growing();
        I box = I::textBox(QString::fromLatin1(c.field), QString::fromLatin1(c.field), x + inset, 0, c.width - inset)
                    .size(pt);
        if (c.format) {
            cap.right();
            box.right().formatted(QString::fromLatin1(c.format));
        }
        headingBand.add(cap);
        d.add(box);
        p.x.append(x);
        x += c.width;
    }
    p.right = x;
    // Must follow the loop, when x has reached the right edge of the table. The rule lies 30 below
    // captions that are 420 high.
    headingBand.add(I::line("LineHead", 0, top + 450, x, top + 450));
    // The row height follows the type size: 8 points give 260, 6.5 give 215, and 8.25 give 267
    // because 247.5 is cut to 247.
    d.height = int(pt * 30) + 20;
    return p;
}

// Puts all totals on one line at y. The prefix keeps names apart when the same field is summed in
// both footers, as in GroupNetval and ReportNetval. p must come from columns() called with the
// same cols, because an index found in one is used in the other.
void sums(ReportBand &band, const QString &prefix, const QList<Col> &cols, const Placed &p, const QList<Total> &totals,
          int y, double pt)
{
    for (const Total &t : totals) {
        const int c = indexOf(cols, t.under);
        // A total whose column is not in the list is dropped silently.
        if (c < 0)
            continue;
        // The box reaches 300 into the place on its left, which gives a sum more room than the
        // figures above it, while the right edge stays that of the column. In grpRepX() OpVal
        // starts at 5100 and is 1050 wide, so its sum runs from 4800 to 6150. Under the first
        // column a sum would start at -300.
        band.add(I::sum(prefix + QString::fromLatin1(t.field), QString::fromLatin1(t.field), p.x[c] - 300, y,
                        cols[c].width + 300)
                     .right()
                     .bold()
                     .size(pt)
                     .formatted(QStringLiteral("0")));
    }
}

// The report header: the business heading and the title under it (Label1).
// Returns the top of the title line.
int titled(ReportLayout &l, const QString &title)
{
    ReportBand &rh = l.band(BandKind::ReportHeader);
    // The heading goes in first because its result tells where the title belongs. The title is 330
    // high, so callers place their next line at y + 360.
    const int y = CoreLayouts::addBusinessHeading(rh, l.width);
    rh.add(I::label("Label1", title, 0, y, l.width, 330).centred().bold().size(12));
    return y;
}

// The unit-wise layouts share their frame: heading, page header with the
// company and period, a group per item group.
ReportLayout grpFrame(const QString &name, const QString &title, const QList<Col> &cols, double pt,
                      const char *groupCaption, bool countItems, const QList<Total> &groupTotals,
                      const QList<QPair<const char *, Total>> &reportTotals, const ReportPage &page)
{
    // The width is needed before the layout exists: the constructor takes it, and the header
    // labels are placed from its middle and its right edge.
    int width = 0;
    for (const Col &c : cols)
        width += c.width;
    ReportLayout l(name, title, width);
    l.page = page;
    ReportBand &rh = l.band(BandKind::ReportHeader);
    const int y = titled(l, title);
    rh.add(I::label("Label2", QStringLiteral("Reporting Date :    %D"), 0, y + 360, width / 2));
    rh.height = y + 660;

    ReportBand &ph = l.band(BandKind::PageHeader);
    ph.add(I::label("Label13", QString(), 0, 0, width / 2).bold());
    ph.add(I::label("Label14", QString(), width / 2, 0, width / 2 - 1600));
    ph.add(I::label("Label15", QStringLiteral("Page No:"), width - 1500, 0, 900).right());
    ph.add(I::label("Label16", QStringLiteral("%p"), width - 550, 0, 550).right());
    // A top of 300 leaves the first line of the band to the four labels above. The rule then falls
    // at 750, inside the height of 800.
    const Placed p = columns(l, ph, 300, cols, pt);
    ph.height = 800;

    ReportBand &gh = l.band(BandKind::GroupHeader);
    gh.add(I::label("Label17", QStringLiteral(" Group :"), 0, 40, 900).bold());
    gh.add(I::textBox("Grop", QStringLiteral("Grop"), 950, 40, 1500).bold());
    gh.height = 330;

    ReportBand &gf = l.band(BandKind::GroupFooter);
    gf.add(I::line("LineGroup", 0, 20, p.right, 20));
    gf.add(I::label("Label18", QString::fromLatin1(groupCaption), 0, 60, 2200).bold().size(pt));
    // The count starts at 2200, where the group caption ends, and shares its line with the group
    // sums. Those must therefore begin to the right of 2900.
    if (countItems)
        gf.add(I::count("ItemCount", 2200, 60, 700).bold().size(pt));
    sums(gf, QStringLiteral("Group"), cols, p, groupTotals, 60, pt);
    gf.height = 380;

    ReportBand &rf = l.band(BandKind::ReportFooter);
    rf.add(I::line("LineReport", 0, 20, p.right, 20).thick(30));
    int ry = 80;
    // Each captioned total takes a line of its own and moves ry down by 300; an entry with a null
    // caption prints its sum alone and leaves ry as it is. Two captioned totals stand at 80 and
    // 380 and end with ry at 680, which makes the band 980 high.
    for (const auto &[caption, total] : reportTotals) {
        if (caption) {
            rf.add(I::label(QStringLiteral("Caption%1").arg(total.field), QString::fromLatin1(caption), 0, ry, 3000)
                       .bold()
                       .size(pt));
        }
        sums(rf, QStringLiteral("Report"), cols, p, {total}, ry, pt);
        if (caption)
            ry += 300;
    }
    rf.height = ry + 300;
    return l;
}

// The opening and received columns shared by grpRepX() and grpRep(). Both copy the list before
// adding to it, so a change here reaches both reports.
const QList<Col> kOpenRec = {{"itemcode", "Code", 900, nullptr},     {"ItemName", "Product Name", 2600, nullptr},
                             {"TP", "T.P.", 750, "0.00"},            {"opbal", "Opening Qty", 850, "0"},
                             {"OpVal", "Opening Value", 1050, "0"}, {"RecS", "Received Qty", 850, "0"},
                             {"RecVal", "Received Value", 1050, "0"}};

// Fits only layouts that have Netval and Clval columns. Without one of them the caption would
// still print, but its sum would be skipped.
const QList<QPair<const char *, Total>> kClosingTotals = {{"Grand Total Sale:", {"Netval", "Netval"}},
                                                          {"Closing Values in Rs.", {"Clval", "Clval"}}};

} // namespace

ReportPage legalLandscape()
{
    // The qualifier matters: an unqualified call would find this function itself and recurse
    // without end.
    return ReportPage::legalLandscape();
}

ReportLayout grpRepX()
{
    QList<Col> cols = kOpenRec;
    // Together with the shared columns this makes a table 15900 wide, hence the landscape page.
    cols += {{"Tot", "Total Qty", 900, "0"},      {"PrRet", "Pr.Ret Qty", 850, "0"}, {"saleU", "Sale Qty", 850, "0"},
             {"Ret", "Ret Qty", 850, "0"},        {"Nets", "Net Sale Qty", 950, "0"},
             {"Netval", "Net Sale Value", 1250, "0"}, {"CBal", "Balance Qty", 950, "0"},
             {"Clval", "Balance Value", 1250, "0"}};
    return grpFrame(QStringLiteral("GRPRepX"), QStringLiteral("STOCK AND SALES REPORT"), cols, 8, "Item Count:", true,
                    {{"OpVal", "OpVal"}, {"RecVal", "RecVal"}, {"RetVal", "Ret"}, {"Netval", "Netval"},
                     {"Clval", "Clval"}},
                    kClosingTotals, legalLandscape());
}

ReportLayout grpRep()
{
    QList<Col> cols = kOpenRec;
    cols += {{"Tot", "Total Qty", 700, "0"}, {"PrRet", "Pr.Ret Qty", 650, "0"}, {"saleU", "Sale Qty", 650, "0"},
             {"Ret", "Ret Qty", 600, "0"},   {"Nets", "Net Sale Qty", 700, "0"},
             {"Netval", "Net Sale Value", 900, "0"}};
    // Scaling must come before grpFrame(), which adds up the widths. Multiplying first keeps the
    // integer division from giving 0: a width of 900 becomes 9630000 / 14200 = 678, with the
    // fraction cut off.
    for (Col &c : cols)
        c.width = c.width * 10700 / 14200;
    // This list has no Clval column, so the closing value is summed from the Clval field and
    // printed under Nets, the place its Total names.
    return grpFrame(QStringLiteral("GRPRep"), QStringLiteral("STOCK AND SALES REPORT"), cols, 6.5, "Item Count:", true,
                    {{"OpVal", "OpVal"}, {"RecVal", "RecVal"}, {"RetVal", "Ret"}, {"Netval", "Netval"}},
                    {{"Grand Total Sale:", {"Netval", "Netval"}}, {"Closing Values in Rs.", {"Clval", "Nets"}}},
                    ReportPage::a4());
}

ReportLayout grpRepPk()
{
    // The quantities have no format here, so they print as left-aligned text, and the totals cover
    // value columns only. The text columns that follow a formatted one get the inset from
    // columns().
    const QList<Col> cols = {{"itemcode", "Code", 800, nullptr},    {"ItemName", "Product Name", 2000, nullptr},
                             {"TP", "T.P.", 650, "0.00"},           {"opbal", "Opening Qyt", 700, nullptr},
                             {"OpVal", "Opening Value", 800, "0"}, {"RecS", "Received Qyt", 700, nullptr},
                             {"RecVal", "Received Value", 800, "0"}, {"saleU", "Sale Qyt", 650, nullptr},
                             {"Ret", "Return Qyt", 650, nullptr},  {"Nets", "Net Sale Qyt", 700, nullptr},
                             {"NSalval", "Net Sale Value", 800, "0"}, {"CBal", "Balance Qyt", 700, nullptr},
                             {"Balval", "Balance Value", 800, "0"}};
    return grpFrame(QStringLiteral("GRPReppk"), QStringLiteral("STOCK AND SALES REPORT"), cols, 6.5, "Item Count:", true,
                    {{"OpVal", "OpVal"}, {"RecVal", "RecVal"}, {"NSalval", "NSalval"}, {"Balval", "Balval"}},
                    {{"Grand Total Sale:", {"NSalval", "NSalval"}}, {"Closing Values in Rs.", {"Balval", "Balval"}}},
                    ReportPage::a4());
}

namespace {
// Builds the same report over two sets of value fields. The two names serve both as detail fields
// and as totals, so each sum finds its column. They are kept as pointers while the layout is
// built, which suits the literals passed below.
ReportLayout groupSaleOf(const QString &name, const char *saleValue, const char *closingValue)
{
    const QList<Col> cols = {{"itemcode", "Code", 1200, nullptr}, {"ItemName", "Product Name", 3800, nullptr},
                             {"saleU", "Sale", 1200, nullptr},    {saleValue, "Sale Value", 1500, "0"},
                             {"CBal", "Closing", 1200, nullptr},  {closingValue, "Value", 1500, "0"}};
    return grpFrame(name, QStringLiteral("Unit Wise Sale Report"), cols, 8.25, "Total Group Values Rs.", false,
                    {{saleValue, saleValue}, {closingValue, closingValue}},
                    {{"Grand Totals", {saleValue, saleValue}}, {nullptr, {closingValue, closingValue}}},
                    ReportPage::a4());
}
} // namespace

ReportLayout groupSale()
{
    return groupSaleOf(QStringLiteral("Groupsale"), "Netval", "Clval");
}

ReportLayout groupSaleP()
{
    return groupSaleOf(QStringLiteral("Groupsalep"), "NSalval", "Balval");
}

ReportLayout grpInvent()
{
    // Two columns share the caption Bon. Their items do not clash, because captions are named by
    // position and boxes by field. The fifteen widths add up to 10400 and are set in 6 point type.
    const QList<Col> cols = {{"itemcode", "Code", 700, nullptr},  {"ItemName", "Product Name", 1700, nullptr},
                             {"TP", "T.P.", 600, "0.00"},         {"opbal", "Opn Qty", 600, "0"},
                             {"RecS", "Rec Qty", 600, "0"},       {"Tot", "Total Qty", 650, "0"},
                             {"PrRet", "Pr.Ret Qty", 600, "0"},   {"saleU", "Sale Qty", 600, "0"},
                             {"OpVal", "Bon", 500, "0"},          {"Ret", "Ret Qty", 550, "0"},
                             {"BonRet", "Bon", 500, "0"},         {"Nets", "Net Sale Qty", 650, "0"},
                             {"Netval", "Net Sale Value", 750, "0"}, {"CBal", "Balance Qty", 650, "0"},
                             {"Clval", "Balance Value", 750, "0"}};
    return grpFrame(QStringLiteral("GRPInvent"), QStringLiteral("SALES REPORT AND 45 DAYS INVENTORY"), cols, 6,
                    "Item Count:", true, {{"RetVal", "Ret"}, {"Netval", "Netval"}, {"Clval", "Clval"}}, kClosingTotals,
                    ReportPage::a4());
}

ReportLayout areaSale()
{
    const int areaWidth = 370;
    // Must equal the sum of the widths in cols below: 800 + 1900 + 41 * 370 + 1100 = 18970. The 41
    // stands for columns T0 to T40, so it has to change together with the loop bound.
    const int width = 800 + 1900 + 41 * areaWidth + 1100;
    ReportLayout l(QStringLiteral("AreaSale"), QStringLiteral("Area Wise Sale Report"), width);
    l.page = legalLandscape();
    ReportBand &rh = l.band(BandKind::ReportHeader);
    const int y = titled(l, QStringLiteral("Area Wise Sale Report"));
    rh.add(I::label("Label5", QStringLiteral("Reporting Date :    %D"), 0, y + 360, 5000));
    rh.height = y + 660;

    ReportBand &ph = l.band(BandKind::PageHeader);
    ph.add(I::label("Label3", QString(), 0, 0, 7000).bold());
    ph.add(I::label("Label4", QString(), 7000, 0, width - 9000));
    ph.add(I::label("Label7", QStringLiteral("Page No:"), width - 1500, 0, 900).right());
    ph.add(I::label("Label8", QStringLiteral("%p"), width - 550, 0, 550).right());
    QList<Col> cols = {{"Itemcode", "Code", 800, nullptr}, {"ItemName", "Item Name", 1900, nullptr}};
    // Col stores only a pointer, so the generated names need an owner that outlives cols. The list
    // is filled on the first call and not changed afterwards, which keeps the constData() pointers
    // valid.
    static QList<QByteArray> names;
    if (names.isEmpty()) {
        for (int a = 0; a <= 40; ++a)
            names << QStringLiteral("T%1").arg(a).toLatin1();
    }
    for (const QByteArray &n : names)
        cols.append({n.constData(), n.constData(), areaWidth, "0"});
    // Appended last so that the value column ends at the right edge, where Label6 in the report
    // footer also ends.
    cols.append({"GTTL", "Value", 1100, "0.00"});
    columns(l, ph, 300, cols, 6);
    ph.height = 800;

    ReportBand &rf = l.band(BandKind::ReportFooter);
    rf.add(I::line("LineReport", 0, 20, width, 20).thick(30));
    rf.add(I::label("Label2", QString(), 0, 80, width - 3000).growing().size(7));
    // Ends at width - 1200, exactly where Label6 begins. Label2 stops at width - 3000, so its text
    // can grow downwards without running into this label.
    rf.add(I::label("Label9", QStringLiteral("Total :"), width - 3000, 80, 1800).right().bold());
    rf.add(I::label("Label6", QString(), width - 1200, 80, 1200).right().bold());
    rf.height = 500;
    return l;
}

ReportLayout rptAreawise()
{
    const int width = 10400;
    ReportLayout l(QStringLiteral("rptAreawise"), QStringLiteral("AREA WSIE SALE REPORT"), width);
    ReportBand &rh = l.band(BandKind::ReportHeader);
    const int y = titled(l, QStringLiteral("AREA WSIE SALE REPORT"));
    rh.add(I::label("Label11", QString(), 0, y + 360, width).bold());
    rh.height = y + 660;
    l.band(BandKind::PageHeader).add(I::label("Label2", QStringLiteral("Page: %p of %P"), width - 2000, 0, 2000).right());
    l.band(BandKind::PageHeader).height = 280;

    // The column captions stand in the group header, not the page header, so they come again with
    // each area. They start at 360, below the area line, which puts the rule at 810 in a band 860
    // high.
    ReportBand &gh = l.band(BandKind::GroupHeader);
    gh.add(I::label("Label3", QStringLiteral("Area Name :"), 0, 60, 1200).bold());
    gh.add(I::textBox("Terr", QStringLiteral("Terr"), 1250, 60, 600).bold());
    gh.add(I::textBox("Area", QStringLiteral("Area"), 1900, 60, 4000).bold());
    const QList<Col> cols = {{"Itemname", "ItemName:", 3400, nullptr}, {"STP", "Trade Price", 1400, "0.00"},
                             {"GSal", "Total Sale", 1400, "0"},        {"Ret", "Sale Return", 1400, "0"},
                             {"Tot", "Net Sale", 1400, "0"},           {"Net", "Sale Value", 1400, "0.00"}};
    columns(l, gh, 360, cols, 8.25);
    gh.height = 860;
    // Both footers get the same rule and the same sum of Net. Only the item names differ, and the
    // sum ends at the right edge of the last column.
    for (BandKind k : {BandKind::GroupFooter, BandKind::ReportFooter}) {
        ReportBand &b = l.band(k);
        b.add(I::line(k == BandKind::GroupFooter ? "LineGroup" : "LineReport", 0, 20, width, 20));
        b.add(I::sum(k == BandKind::GroupFooter ? "GroupNet" : "ReportNet", QStringLiteral("Net"), width - 1700, 60,
                     1700)
                  .right()
                  .bold()
                  .formatted(QStringLiteral("0.00")));
        b.height = 360;
    }
    return l;
}

ReportLayout rptYearSale()
{
    const QList<Col> cols = {{"Itemcode", "Code", 900, nullptr}, {"ItemName", "Item Name", 2300, nullptr},
                             {"A", "Jan", 560, "0"},  {"B", "Feb", 560, "0"}, {"C", "Mar", 560, "0"},
                             {"D", "Apr", 560, "0"},  {"E", "May", 560, "0"}, {"F", "Jun", 560, "0"},
                             {"G", "Jul", 560, "0"},  {"H", "Aug", 560, "0"}, {"I", "Sep", 560, "0"},
                             {"J", "Oct", 560, "0"},  {"K", "Non", 560, "0"}, {"L", "Dec", 560, "0"},
                             {"TOT", "Total", 800, "0"}};
    // Repeats the widths listed above, 10720 in all, and must be changed along with them. The
    // footer rule uses this figure, while the heading rule uses the sum made by columns().
    const int width = 900 + 2300 + 12 * 560 + 800;
    ReportLayout l(QStringLiteral("rptYearSale"), QStringLiteral("YEAR SALE REPORT"), width);
    ReportBand &rh = l.band(BandKind::ReportHeader);
    const int y = titled(l, QStringLiteral("YEAR SALE REPORT"));
    rh.add(I::label("Label23", QString(), 0, y + 360, width).bold());
    rh.add(I::label("Label2", QStringLiteral("Reporting Date :    %D"), 0, y + 640, 5000));
    rh.height = y + 940;
    ReportBand &ph = l.band(BandKind::PageHeader);
    columns(l, ph, 0, cols, 7);
    ph.height = 500;
    ReportBand &rf = l.band(BandKind::ReportFooter);
    rf.add(I::line("LineReport", 0, 20, width, 20));
    rf.add(I::label("Label3", QStringLiteral("ITEM"), 0, 60, 900).bold());
    rf.add(I::label("Label4", QStringLiteral("COUNT :"), 900, 60, 900).bold());
    rf.add(I::count("ItemCount", 1800, 60, 900).bold());
    rf.height = 360;
    return l;
}

ReportLayout rptSupSal()
{
    const QList<Col> cols = {{"Dat", "Date", 1200, nullptr},     {"InvNo", "Inv#", 800, "0"},
                             {"Itemcode", "Code", 1000, nullptr}, {"ItemName", "Item Name", 2900, nullptr},
                             {"TradePrice", "Trade", 1000, "0.00"}, {"SaleQty", "Sale. Qty", 1000, "0"},
                             {"RetQty", "Ret. Qty", 1000, "0"},   {"NetAmount", "Net Amount", 1400, "0.00"}};
    const int width = 10300;
    ReportLayout l(QStringLiteral("rptSupSal"), QStringLiteral("Supplier Sale"), width);
    ReportBand &rh = l.band(BandKind::ReportHeader);
    // titled() is not used here, because Label1 starts empty and is left-aligned in a smaller
    // size. The lines below it therefore have their own offsets from y.
    const int y = CoreLayouts::addBusinessHeading(rh, width);
    rh.add(I::label("Label1", QString(), 0, y, width, 300).bold().size(10));
    rh.add(I::label("Label3", QStringLiteral("Reporting Date :   %D"), 0, y + 330, 5000));
    rh.add(I::label("Label2", QString(), 5000, y + 330, width - 5000).right());
    rh.height = y + 630;
    ReportBand &ph = l.band(BandKind::PageHeader);
    columns(l, ph, 0, cols, 8.25);
    // The date format is set here and not in the column list, where it would right-align the
    // column and count it as a number. It must follow columns(), which creates the box under the
    // name Dat; the result is used without a null check.
    l.item(BandKind::Detail, QStringLiteral("Dat"))->formatted(QStringLiteral("dd-MM-yyyy"));
    ph.height = 500;
    return l;
}

ReportLayout stockSale()
{
    const QList<Col> cols = {{"Itemcode", "Code", 1000, nullptr}, {"ITEMNAME", "ITEMNAME:", 2700, nullptr},
                             {"QS", "Qty Sale", 850, "0"},        {"bs", "Bon Sale", 850, "0"},
                             {"StkR", "Return", 850, "0"},        {"Stock", "Pr Stock", 850, "0"},
                             {"Bonus", "Pr Bon", 850, "0"},       {"DiscT", "DiscT:", 1100, "0.00"},
                             {"NetSm", "Net Sum", 1300, "0.00"}};
    // Equals the sum of the column widths, so the footer rule is as long as the one under the
    // headings.
    const int width = 10350;
    ReportLayout l(QStringLiteral("StockSale"), QStringLiteral("STOCK SALE REPORT"), width);
    ReportBand &rh = l.band(BandKind::ReportHeader);
    const int y = titled(l, QStringLiteral("STOCK SALE REPORT"));
    rh.add(I::label("Label2", QStringLiteral("Reporting Date :    %D"), 0, y + 360, 5000));
    rh.height = y + 660;
    ReportBand &ph = l.band(BandKind::PageHeader);
    columns(l, ph, 0, cols, 8.25);
    ph.height = 500;
    ReportBand &rf = l.band(BandKind::ReportFooter);
    rf.add(I::line("LineReport", 0, 20, width, 20));
    // Ends at width - 1700, where the sum begins, so the word stands right beside its figure.
    rf.add(I::label("Label3", QStringLiteral("TOTAL :"), width - 3500, 60, 1800).right().bold());
    rf.add(I::sum("SumNetSm", QStringLiteral("Netsm"), width - 1700, 60, 1700).right().bold().formatted(QStringLiteral("0.00")));
    rf.height = 360;
    return l;
}

} // namespace cnorda::DistLayouts
