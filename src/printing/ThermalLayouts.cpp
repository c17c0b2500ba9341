/*
 * Builds the receipt layouts band by band from fixed coordinates. A layout starts from roll(),
 * gets its report header, boxed captions, detail boxes and footer through shared helpers, and is
 * passed to smallType() last, once its items exist. The helpers keep no state: they add items to
 * the band they are given, at places passed in small structs. Detail boxes take their values by
 * the order in which they are added, while report sums name their column.
 */
#include "ThermalLayouts.h"

#include "LayoutKit.h"

namespace cnorda::ThermalLayouts {

namespace {

using namespace LayoutKit;
using I = ReportItem;

// Serves as a number format and, in the purchase footer, also as the starting text of two labels.
const QString kMoney = QStringLiteral("0.00");
const QString kWhole = QStringLiteral("#,##0");

// The receipts print in a small face, the column captions and lines in a
// smaller one; the few larger texts (business name, title) keep their size.
void smallType(ReportLayout &l)
{
    // The size of a default ReportFont marks an item that was given no size of its own. Such items
    // shrink; the heading at 11 and the title at 10 keep theirs if they differ from that default.
    // Items added after this call would stay at the design size, so it has to run last.
    const double design = ReportFont().pointSize;
    for (BandKind k : {BandKind::ReportHeader, BandKind::PageHeader, BandKind::Detail, BandKind::ReportFooter}) {
        // The page header gets 6, the detail 6.5 and both report bands 7.
        const double size = k == BandKind::PageHeader ? 6 : k == BandKind::Detail ? 6.5 : 7;
        for (ReportItem &i : l.band(k).items)
            if (i.font.pointSize == design)
                i.font.pointSize = size;
    }
}

ReportLayout roll(const char *name, int width)
{
    // One width sets both the layout and the roll page, so the two can't drift apart. The title
    // "Invoice" is a default that the purchase layout replaces.
    ReportLayout l(QString::fromLatin1(name), QStringLiteral("Invoice"), width);
    l.page = ReportPage::rollOf(width);
    // With no side margins the items can use the full roll: the outer rules stand at 0 and 3969,
    // within widths of 3990 and 3996.
    l.page.margins.setLeft(0);
    l.page.margins.setRight(0);
    return l;
}

void heading(ReportBand &rh)
{
    // The name box starts at 36 but ends at 36 + 3888 = 3924, the same right edge as the address
    // and telephone boxes below it.
    rh.add(text("Lbcomp", QString(), 36, 72, 3888, 300).centred().bold().size(11));
    rh.add(text("lbadd", QString(), 0, 396, 3924).centred());
    rh.add(text("LbTel", QString(), 0, 720, 3924).centred());
}

void title(ReportBand &rh, const char *caption)
{
    rh.add(text("Label3", QString::fromLatin1(caption), 468, 1044, 2880, 300).centred().bold().size(10));
}

// The customer, address, number and date rows of the receipts.
struct HeaderPlaces {
    // These are the tops of the rows; the left edges are fixed in invoiceHeader. The date may
    // share a row with the number or with the address, and in the second case addressWidth must
    // stop before "Date:" at 2232: 468 + 1764 = 2232 just fits.
    int customer, address, number, date;
    int nameWidth, addressWidth;
};

void invoiceHeader(ReportBand &rh, const HeaderPlaces &p, const char *who = "Customer:", const char *no = "Inv No:")
{
    rh.add(text("Label4", QString::fromLatin1(who), 0, p.customer, 870).bold());
    // The name and the address may grow, while the number and date boxes keep their size.
    rh.add(text("Label7", QString(), 828, p.customer, p.nameWidth).growing());
    rh.add(text("Label21", QStringLiteral("Add:"), 0, p.address, 432).bold());
    rh.add(text("Label25", QString(), 468, p.address, p.addressWidth).growing());
    rh.add(text("Label5", QString::fromLatin1(no), 0, p.number, 700).bold());
    rh.add(text("Label14", QString(), 756, p.number, 690));
    rh.add(text("Label6", QStringLiteral("Date:"), 2232, p.date, 540).right().bold());
    rh.add(text("Label15", QString(), 2844, p.date, 1110));
}

// x and w are the left edge and width of the caption text, not of the ruled column around it;
// right aligns the text at x + w.
struct Caption {
    const char *text;
    int x, w;
    bool right;
};

// The boxed column captions of the page header.
void captions(ReportLayout &l, int height, int boxWidth, std::initializer_list<Caption> caps,
              std::initializer_list<int> rules = {})
{
    ReportBand &ph = l.band(BandKind::PageHeader);
    ph.add(I::box(QStringLiteral("Shape1"), 0, 0, boxWidth, height));
    int n = 0;
    for (const Caption &c : caps) {
        // Captions are named by their place in the list, starting with Caption1. Inserting or
        // moving one renames those after it, which matters where a layout looks a caption up by
        // name.
        ReportItem i = text(QStringLiteral("Caption%1").arg(++n), QString::fromLatin1(c.text), c.x, 36, c.w);
        if (c.right)
            i.right();
        ph.add(i);
    }
    // The x is part of the rule's name, as in Col432, so repeating an x in the list would give two
    // items the same name.
    for (int x : rules)
        ph.add(vrule(QStringLiteral("Col%1").arg(x), x, 0, height));
    ph.height = height;
}

void columnRules(ReportBand &b, const char *prefix, std::initializer_list<int> xs, int bottom)
{
    // The prefix and the x make the name, such as Rule1728. Each rule runs from the top of the
    // band down to bottom, so bottom has to equal the band height for the lines of successive rows
    // to join.
    for (int x : xs)
        b.add(vrule(QString::fromLatin1(prefix) + QString::number(x), x, 0, bottom));
}

// The second totals row: the net sum in whole units and ".00" right after
// it.
void netRow(ReportBand &rf, int sumX, int y, int pointX)
{
    // The sum is as wide as the gap up to pointX and right-aligned, so its last digit meets the
    // ".00" that starts there: from 1440 to 3528 the width is 2088. The format has no decimals;
    // the ".00" is fixed text.
    rf.add(I::sum(QStringLiteral("SumNet2"), QStringLiteral("Net"), sumX, y, pointX - sumX)
               .right()
               .bold()
               .formatted(kWhole));
    rf.add(text("Label13", QStringLiteral(".00"), pointX, y + 7, 360).bold());
}

// "Advance Tax:" and "G. Total:" with their values and the rule between.
struct GrandPlaces {
    // captions is the left edge shared by both captions and the rule. The tax value has a top of
    // its own, advValueY, while the total's value shares grandY. The members are filled by
    // position and are all int, so a swapped pair still compiles.
    int captions, advY, advValueX, advValueY, ruleY, grandY, grandValueX;
};

void grandRows(ReportBand &rf, const GrandPlaces &p)
{
    rf.add(text("Label44", QStringLiteral("Advance Tax:"), p.captions, p.advY, 1575).bold());
    rf.add(text("Label46", QString(), p.advValueX, p.advValueY, 1656).right());
    // The rule ends where both values end. For rptInvTherm1 that is 360 + 3528 = 3888, the same as
    // 2232 + 1656 and 2313 + 1575; moving captions alone breaks this alignment.
    rf.add(hrule("Line4", p.captions, p.captions + 3528, p.ruleY));
    rf.add(text("Label45", QStringLiteral("G. Total:"), p.captions, p.grandY, 1575).bold());
    rf.add(text("Label47", QString(), p.grandValueX, p.grandY, 1575).right().bold());
}

// The balance lines in colour, hidden until the print shows them, and the
// note block under them.
struct BalancePlaces {
    // captions, values and noteX are left edges, noteWidth is a width, and the others are tops.
    // The values are given by position, so their order here must match the lists in the layouts.
    int captions, values, prev, received, rule, net, netValue;
    int noteX, note, noteRule, noteText, noteWidth;
};

void balanceAndNote(ReportBand &rf, const BalancePlaces &p)
{
    // Caption and value are separate hidden items, so showing a balance line means showing both;
    // the net balance has the double rule Line2 and Line3 above it as well.
    rf.add(text("Label30", QStringLiteral("Previous Balance:"), p.captions, p.prev, 1650)
               .colours(kPrevious)
               .bold()
               .hidden());
    rf.add(text("Label29", QString(), p.values, p.prev, 1425).right().colours(kPrevious).hidden());
    rf.add(text("Label33", QStringLiteral("Amount Received:"), p.captions, p.received, 1650)
               .colours(kReceived)
               .bold()
               .hidden());
    rf.add(text("Label34", QString(), p.values, p.received, 1425).right().colours(kReceived).hidden());
    rf.add(hrule("Line2", 0, 3885, p.rule).hidden());
    rf.add(hrule("Line3", 0, 3885, p.rule + 36).hidden());
    rf.add(text("Label35", QStringLiteral("Net Balance:"), p.captions, p.net, 1980).colours(kNet).bold().hidden());
    rf.add(text("Label36", QString(), p.values, p.netValue, 1425).right().colours(kNet).bold().hidden());
    // The note block is not hidden and so prints even without the balance lines. The warranty text
    // may grow and is therefore kept as the lowest item of the band.
    rf.add(text("LbWH", QStringLiteral("Note:"), p.noteX, p.note, 945).bold());
    rf.add(hrule("Line1", p.noteX, p.noteX + 3915, p.noteRule));
    rf.add(text("LbWR", QStringLiteral("Warranty:"), p.noteX + 36, p.noteText, p.noteWidth).growing().size(7));
}

// The heading, header, captions and detail of rptInvTherm1, shared with
// the receipt of an unsaved invoice.
ReportLayout therm1Frame(const char *name)
{
    // The frame leaves the footer empty and does not call smallType(); the caller does both, in
    // that order.
    ReportLayout l = roll(name, kRoll1);
    ReportBand &rh = l.band(BandKind::ReportHeader);
    heading(rh);
    title(rh, "I N V O I C E");
    // Number and date share the row at 2232 here, so the address has its row to itself and may run
    // to 468 + 3456 = 3924.
    invoiceHeader(rh, {1692, 1980, 2232, 2232, 3102, 3456});
    rh.height = 2490;

    captions(l, 303, 3969,
             {{"Name", 108, 1200, false}, {"STP", 1764, 390, true}, {"Qty", 2271, 360, true},
              {"Disc", 2739, 390, true}, {"Net Amount", 3168, 744, true}});

    // Bound by position: name, price, quantity, net, discount.
    ReportBand &d = l.band(BandKind::Detail);
    // The order of these calls is the order of the row's values, not of the columns on paper:
    // Field4, the net, stands at 3204, right of Field5, the discount, at 2772. Sorting the calls
    // from left to right would swap the two values.
    d.add(I::textBox("Field1", QString(), 36, 0, 1656));
    d.add(I::textBox("Field2", QString(), 1728, 0, 468).right().formatted(kMoney));
    d.add(I::textBox("Field3", QString(), 2268, 0, 399).centred());
    d.add(I::textBox("Field4", QString(), 3204, 0, 705).right().formatted(kMoney));
    d.add(I::textBox("Field5", QString(), 2772, 0, 363).right());
    // The rules, the line under the row and the band height all use 327, so the boxes of
    // neighbouring rows touch without a gap.
    columnRules(d, "Rule", {0, 1728, 2232, 2736, 3168, 3969}, 327);
    d.add(hrule("Under", 0, 3969, 327));
    d.height = 327;
    return l;
}

// The first totals row of the invoice receipts: items, sale value, units,
// discount and net in whole units.
struct FirstRow {
    // A negative discX means the receipt has no discount column; discWidth is then ignored. netX
    // and pointX also set the width of the net sum, which fills the space between them.
    int label, count, countWidth, saleX, qtyX, qtyWidth, discX, discWidth, netX, pointX;
};

void firstRow(ReportBand &rf, const FirstRow &p)
{
    rf.add(text("Label27", QStringLiteral("TOTAL:   Items:"), p.label, 36, 1365).bold());
    rf.add(I::count(QStringLiteral("CountItems"), p.count, 36, p.countWidth).bold());
    rf.add(text("Label9", QString(), p.saleX, 36, 465).right().bold());
    rf.add(I::sum(QStringLiteral("SumQty"), QStringLiteral("Qty"), p.qtyX, 36, p.qtyWidth)
               .centred()
               .bold()
               .formatted(kWhole));
    // With 2700 and 426 the label starts at 2772, clear of the rule at 2736, and still ends at
    // 3126, before the rule at 3168.
    if (p.discX >= 0)
        // Inside the discount column's rules, its right edge where it was.
        rf.add(text("Label8", QString(), p.discX + 72, 36, p.discWidth - 72).right().bold());
    // For 3168 and 3666 the width is 498, so the right-aligned sum ends exactly where ".00"
    // begins.
    rf.add(I::sum(QStringLiteral("SumNet1"), QStringLiteral("Net"), p.netX, 36, p.pointX - p.netX)
               .right()
               .bold()
               .formatted(kWhole));
    rf.add(text("Label1", QStringLiteral(".00"), p.pointX, 36, 300).bold());
}

} // namespace

ReportLayout rptInvTherm1()
{
    ReportLayout l = therm1Frame("rptInvTherm1");
    ReportBand &rf = l.band(BandKind::ReportFooter);
    // The bars repeat the positions of the detail rules, so the columns continue through the first
    // totals row; Line5 closes them at the same 324.
    columnRules(rf, "Bar", {0, 1728, 2232, 2736, 3168, 3969}, 324);
    rf.add(hrule("Line5", 0, 3969, 324));
    firstRow(rf, {36, 1332, 357, 1728, 2268, 441, 2700, 426, 3168, 3666});
    netRow(rf, 1440, 432, 3528);
    grandRows(rf, {360, 756, 2232, 720, 1008, 1044, 2313});
    // The balance values end at 2463 + 1425 = 3888, in line with the tax and grand total values
    // above.
    balanceAndNote(rf, {360, 2463, 1404, 1692, 1980, 2088, 2052, 36, 2484, 2772, 2808, 3816});
    rf.height = 3063;
    smallType(l);
    return l;
}

ReportLayout rptInvTherm2()
{
    ReportLayout l = roll("rptInvTherm2", kRoll2);
    ReportBand &rh = l.band(BandKind::ReportHeader);
    heading(rh);
    title(rh, "I N V O I C E");
    // The address wraps within its box, left of "Date:".
    invoiceHeader(rh, {1512, 1800, 2052, 1800, 2850, 1764});
    rh.add(text("Label17", QStringLiteral("Time:"), 2232, 2052, 540).right().bold());
    rh.add(text("Label16", QString(), 2844, 2052, 1110));
    rh.height = 2523;

    // The last list holds the inner rules, which must match those of the detail below; the outer
    // edges come from the box, 0 to 3969.
    captions(l, 300, 3969,
             {{"Qty", 0, 324, true}, {"Name", 468, 1600, false}, {"STP", 2274, 390, true},
              {"Disc", 2739, 390, true}, {"Net Amount", 3168, 744, true}},
             {432, 2160, 2736, 3204});

    // The fields come as in the first style (name, price, quantity, net,
    // discount); the boxes stand in this layout's own places.
    ReportBand &d = l.band(BandKind::Detail);
    // Field3, the quantity, prints leftmost but has to stay the third box added, because that is
    // its position in the row.
    d.add(I::textBox("Field1", QString(), 468, 0, 1665));
    d.add(I::textBox("Field2", QString(), 2196, 0, 468).right().formatted(kMoney));
    d.add(I::textBox("Field3", QString(), 0, 0, 405).centred());
    d.add(I::textBox("Field4", QString(), 3204, 0, 705).right().formatted(kMoney));
    // The discount as the print gives it, a text such as "12.5%".
    d.add(I::textBox("Field5", QString(), 2736, 0, 435).right().holdsFigure());
    columnRules(d, "Rule", {0, 432, 2160, 2736, 3204, 3969}, 330);
    d.add(hrule("Under", 0, 3969, 330));
    d.height = 330;

    ReportBand &rf = l.band(BandKind::ReportFooter);
    rf.add(hrule("Line6", 0, 3969, 0));
    rf.add(hrule("Line5", 0, 3969, 36));
    // The quantity sum goes to 0, under the first column, and the "TOTAL:" label starts at 468,
    // past its end at 450.
    firstRow(rf, {468, 1764, 345, 2232, 0, 450, 2700, 420, 3168, 3666});
    netRow(rf, 1476, 360, 3636);
    grandRows(rf, {396, 684, 2268, 648, 936, 972, 2349});
    balanceAndNote(rf, {396, 2520, 1296, 1584, 1872, 1980, 1980, 72, 2376, 2664, 2700, 3810});
    rf.height = 3099;
    smallType(l);
    return l;
}

ReportLayout rptInvThermShort()
{
    ReportLayout l = roll("rptInvThermShort", kRoll2);
    ReportBand &rh = l.band(BandKind::ReportHeader);
    heading(rh);
    title(rh, "I N V O I C E");
    invoiceHeader(rh, {1512, 1800, 2052, 1764, 2850, 1764});
    rh.add(text("Label17", QStringLiteral("Time:"), 2268, 2052, 540).right().bold());
    rh.add(text("Label16", QString(), 2880, 2052, 1080));
    rh.height = 2523;

    // "Net Amount" must stay fourth in this list, since the smaller face is set on the item named
    // Caption4. The size is set before smallType() runs.
    captions(l, 300, 3969,
             {{"Qty", 0, 324, true}, {"Name", 396, 1600, false}, {"STP", 2850, 390, true},
              {"Net Amount", 3318, 645, true}},
             {360, 2772, 3312});
    // The narrow net column takes its caption in a smaller face.
    l.item(BandKind::PageHeader, QStringLiteral("Caption4"))->font.pointSize = 5.5;

    // The discount comes with the rows but is not printed.
    ReportBand &d = l.band(BandKind::Detail);
    d.add(I::textBox("Field1", QString(), 396, 0, 2421));
    d.add(I::textBox("Field2", QString(), 2790, 0, 450).right().formatted(kMoney));
    d.add(I::textBox("Field3", QString(), 0, 0, 297).centred());
    d.add(I::textBox("Field4", QString(), 3384, 0, 561).right().formatted(kMoney));
    // The hidden box takes the fifth value, so the row has the same five positions as in the other
    // invoice layouts.
    d.add(I::textBox("Field5", QString(), 2736, 0, 435).right().hidden());
    // Detail rows get just the two outer rules; the inner ones at 360, 2772 and 3312 are drawn in
    // the caption box alone.
    columnRules(d, "Rule", {0, 3969}, 330);
    d.add(hrule("Under", 0, 3969, 330));
    d.height = 330;

    ReportBand &rf = l.band(BandKind::ReportFooter);
    rf.add(hrule("Line6", 0, 3969, 0));
    rf.add(hrule("Line5", 0, 3969, 36));
    // The -1 leaves out the discount label. The sale value moves to 2772 and the net to 3312, the
    // left edges of their columns in this layout.
    firstRow(rf, {468, 1764, 345, 2772, 0, 342, -1, 0, 3312, 3738});
    netRow(rf, 1476, 360, 3636);
    grandRows(rf, {432, 684, 2304, 648, 936, 972, 2385});
    balanceAndNote(rf, {432, 2520, 1296, 1584, 1872, 1980, 1980, 72, 2376, 2664, 2700, 3810});
    rf.height = 3099;
    smallType(l);
    return l;
}

// balanceAndNote() is not called, so items such as Label30 or LbWR do not exist in this layout;
// code that fills receipts by item name has to allow for that. The footer is shorter to match,
// 1326 against 3063.
ReportLayout rptInvThermUS()
{
    ReportLayout l = therm1Frame("rptInvThermUS");
    ReportBand &rf = l.band(BandKind::ReportFooter);
    columnRules(rf, "Bar", {0, 1728, 2232, 2736, 3168, 3969}, 324);
    rf.add(hrule("Line5", 0, 3969, 324));
    firstRow(rf, {36, 1332, 357, 1728, 2268, 441, 2700, 426, 3168, 3666});
    netRow(rf, 1440, 432, 3600);
    grandRows(rf, {396, 756, 2268, 720, 1008, 1044, 2349});
    rf.height = 1326;
    smallType(l);
    return l;
}

ReportLayout rptPurchTherm1()
{
    ReportLayout l = roll("rptPurchTherm1", kRoll1);
    // Replaces the title "Invoice" that roll() has set.
    l.title = QStringLiteral("Purchase");
    ReportBand &rh = l.band(BandKind::ReportHeader);
    heading(rh);
    title(rh, "PURCHASE");
    invoiceHeader(rh, {1692, 1980, 2232, 2232, 3102, 3456}, "Supplier:", "Crd #");
    rh.height = 2490;

    captions(l, 300, 3969,
             {{"Name", 108, 1200, false}, {"TP", 1764, 390, true}, {"Qty", 2271, 360, true},
              {"Disc", 2739, 390, true}, {"Net Amount", 3168, 744, true}});

    // Bound by position: name, price, quantity with bonus, discount, net,
    // advance tax and net plus advance tax (the last two not printed).
    ReportBand &d = l.band(BandKind::Detail);
    // The order differs from the invoices: the discount is fourth and the net fifth. Rows prepared
    // for an invoice layout would print these two in each other's column.
    d.add(I::textBox("Field1", QString(), 36, 0, 1665));
    d.add(I::textBox("Field2", QString(), 1728, 0, 501).right().formatted(kMoney));
    d.add(I::textBox("Field3", QString(), 2268, 0, 441).centred());
    d.add(I::textBox("Field4", QString(), 2736, 0, 396).right().formatted(QStringLiteral("0.0")));
    d.add(I::textBox("Field5", QString(), 3204, 0, 705).right().formatted(kMoney));
    // The last two boxes keep positions six and seven for the tax and the net with tax. Their
    // places overlap each other and the name, which does not show as long as both stay hidden.
    d.add(I::textBox("Field6", QString(), 1008, 0, 381).right().formatted(kMoney).hidden());
    d.add(I::textBox("Field7", QString(), 1044, 0, 381).right().formatted(kMoney).hidden());
    columnRules(d, "Rule", {0, 1728, 2268, 2736, 3168, 3969}, 330);
    d.add(hrule("Under", 0, 3969, 330));
    d.height = 330;

    ReportBand &rf = l.band(BandKind::ReportFooter);
    columnRules(rf, "Bar", {0, 1728, 2268, 2736, 3168, 3969}, 324);
    rf.add(hrule("Line5", 0, 3969, 324));
    rf.add(text("Label27", QStringLiteral("TOTAL:   Items:"), 36, 36, 1365).bold());
    rf.add(I::count(QStringLiteral("CountItems"), 1332, 36, 357).bold());
    rf.add(text("Label9", kMoney, 1728, 36, 465).right().bold());
    rf.add(text("Label8", kMoney, 2700, 36, 426).right().bold());
    rf.add(I::sum(QStringLiteral("SumQty"), QStringLiteral("Qty"), 2268, 36, 441).centred().bold().formatted(kWhole));
    rf.add(I::sum(QStringLiteral("SumNet1"), QStringLiteral("Net"), 3168, 36, 498).right().bold().formatted(kWhole));
    rf.add(text("Label1", QStringLiteral(".00"), 3666, 36, 300).bold());
    rf.add(text("Label44", QStringLiteral("Advance Tax:"), 36, 396, 1575).bold());
    // Here the advance tax is summed by the report from the column AdvTx, where the invoices have
    // a label for it. The width 2160 brings the right edge to 3600, where the ".00" starts.
    rf.add(I::sum(QStringLiteral("SumAdvTx"), QStringLiteral("AdvTx"), 1440, 396, 2160).right().formatted(kWhole));
    rf.add(text("Label2", QStringLiteral(".00"), 3600, 403, 360));
    rf.add(hrule("Line4", 0, 3953, 720));
    rf.add(text("Label45", QStringLiteral("G. Total:"), 36, 756, 1575).bold());
    // The grand total sums NetAdv, which already includes the advance tax, so the two sums above
    // are not added together here. It ends at 1440 + 2160 = 3600, in line with the tax.
    rf.add(I::sum(QStringLiteral("SumNetAdv"), QStringLiteral("NetAdv"), 1440, 756, 2160)
               .right()
               .bold()
               .formatted(kWhole));
    rf.add(text("Label10", QStringLiteral(".00"), 3600, 763, 360).bold());
    rf.height = 1038;
    smallType(l);
    return l;
}

} // namespace cnorda::ThermalLayouts
