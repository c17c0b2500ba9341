/*
 * Builds the two invoice forms band by band, with places in twips (1440 to the inch), and reads no
 * invoice and no database. Small helpers make the parts both forms share: coloured bars, white
 * captions, column heads, row rules and the balance block; each form passes its own places. Item
 * names are the contract with preparePage, which sets captions and figures and hides the balance
 * block by name. Detail boxes take their columns by position while footer sums name theirs, so a
 * change to either must agree with pageRows.
 */
#include "PersonalLayouts.h"

#include "LayoutKit.h"

namespace cnorda::PersonalLayouts {

namespace {

using namespace LayoutKit;
using I = ReportItem;

// Formats without and with a thousands separator: 1234.5 prints as 1234.50 with this one and as
// 1,234.50 with kAmount.
const QString kMoney = QStringLiteral("0.00");
const QString kAmount = QStringLiteral("#,##0.00");

// Foreground and fill take the same colour, so the bar has no outline that stands out.
ReportItem band(const QString &name, int y, int w, int h, const QColor &colour)
{
    ReportItem b = I::box(name, 0, y, w, h);
    b.foreColor = colour;
    b.backColor = colour;
    return b;
}

// Bold unless the caller undoes it with bold(false). White shows only over a coloured band, so the
// item has to lie within one: LbTel at 756 falls inside Band1, which covers 0 to 1095.
ReportItem white(const QString &name, const QString &caption, int x, int y, int w, int h = kRow)
{
    return text(name, caption, x, y, w, h).colours(Qt::white).bold();
}

// The white column captions of the dark page header.
struct Caption {
    // Read as Latin-1 by pageHeader, so other characters would come out garbled.
    const char *text;
    int x, w;
    bool right;
};

void pageHeader(ReportLayout &l, int height, std::initializer_list<Caption> caps)
{
    ReportBand &ph = l.band(BandKind::PageHeader);
    ph.fill = kDarkBand;
    int n = 0;
    for (const Caption &c : caps) {
        // Names follow the place in the list, from Caption1, because n is raised before it is
        // used; a caption put in the middle renames those after it.
        ReportItem i = white(QStringLiteral("Caption%1").arg(++n), QString::fromLatin1(c.text), c.x, 36, c.w);
        if (c.right)
            i.right();
        ph.add(i);
    }
    ph.height = height;
}

// Draws the grid of one row. The vertical rules run the full 324 twips of the band, so those of
// successive rows join into unbroken lines.
void detailRules(ReportBand &d, std::initializer_list<int> xs, int right)
{
    // A rule is named by its x, so the places passed in must differ to keep the names distinct.
    for (int x : xs)
        d.add(vrule(QStringLiteral("Rule%1").arg(x), x, 0, 324));
    d.add(hrule("Under", 0, right, 252));
    d.height = 324;
}

// The balance block: captions at one left edge, values right-aligned in
// 1365 twips from another, and the double rule above the net balance.
struct BalancePlaces {
    // Values end at values + 1365, in line with the end of the rules at ruleLeft + ruleWidth: on
    // the personal form 7992 + 1365 and 4869 + 4488 are both 9357.
    int captions, values, ruleLeft, ruleWidth;
    // Offsets from the top of the footer. The callers fill this struct by position, so reordering
    // fields would misplace items without a compile error.
    int prev, total, received, rule, net, netValue;
};

// Label33 to Label36 start empty and get their figures from preparePage. When no balance is wanted
// it hides Label29 to Label36, Line7 and Line8 by name; an item added here must join that list or
// it stays on the paper.
void balanceBlock(ReportBand &rf, const BalancePlaces &p)
{
    rf.add(text("Label29", QStringLiteral("Previous Balance:"), p.captions, p.prev, 1900).bold());
    rf.add(text("Label33", QString(), p.values, p.prev, 1365).right());
    rf.add(text("Label30", QStringLiteral("Total Amount:"), p.captions, p.total, 1900).bold());
    rf.add(text("Label34", QString(), p.values, p.total, 1365).right());
    rf.add(text("Label31", QStringLiteral("Received Amount:"), p.captions, p.received, 1900).bold());
    rf.add(text("Label35", QString(), p.values, p.received, 1365).right());
    rf.add(hrule("Line7", p.ruleLeft, p.ruleLeft + p.ruleWidth, p.rule));
    rf.add(hrule("Line8", p.ruleLeft, p.ruleLeft + p.ruleWidth, p.rule + 36));
    rf.add(text("Label32", QStringLiteral("Net Balance:"), p.captions, p.net, 1900).bold());
    rf.add(text("Label36", QString(), p.values, p.netValue, 1365).right().bold());
}

} // namespace

ReportLayout rptPersonal2()
{
    const int w = 9540;
    ReportLayout l(QStringLiteral("rptPersonal2"), QStringLiteral("Invoice"), w);

    ReportBand &rh = l.band(BandKind::ReportHeader);
    rh.add(band(QStringLiteral("Band1"), 0, w, 1095, kGreyBand));
    rh.add(white("LbComp", QString(), 1152, 0, 6690, 450).centred().size(15));
    rh.add(white("LbAdd", QString(), 2988, 468, 2730).centred().bold(false).size(9));
    rh.add(white("LbTel", QString(), 1260, 756, 6300).centred().bold(false).size(9));
    rh.add(band(QStringLiteral("Band2"), 1116, w, 411, kDarkBand));
    rh.add(white("Label12", QStringLiteral("INVOICE  No :"), 108, 1188, 1600));
    // Empty captions are filled by name: Label15 takes the invoice number, Label22 the date and
    // Label23 the time.
    rh.add(white("Label15", QString(), 1836, 1203, 1665));
    rh.add(white("Label13", QStringLiteral("DATED :"), 5472, 1188, 950));
    rh.add(white("Label22", QString(), 6480, 1151, 1695));
    rh.add(white("Label23", QString(), 8208, 1151, 1299));
    // The account number is printed in the band's own colour: never seen.
    rh.add(text("Label24", QString(), 3852, 1296, 600).colours(kDarkBand));
    rh.add(text("Label1", QStringLiteral("Customer:"), 108, 1656, 1200).bold());
    // Label25, Label26 and Label9 take the customer's name, address and contact. Label4 and Label5
    // take the salesman's name and contact, and are blank when his code matches no row.
    rh.add(text("Label25", QString(), 324, 1980, 5166).bold().size(10));
    rh.add(text("Label26", QString(), 324, 2376, 3480).growing());
    rh.add(text("Label9", QString(), 324, 2664, 3465).growing());
    rh.add(text("Label2", QStringLiteral("SALESMAN:"), 5292, 1620, 1065).right().bold());
    rh.add(text("Label4", QString(), 6444, 1620, 2925).growing());
    rh.add(text("Label3", QStringLiteral("MOB:"), 5580, 1980, 750).right().bold());
    rh.add(text("Label5", QString(), 6444, 1980, 2925).growing());
    rh.add(text("Label6", QStringLiteral("Carton/Bags Qty: __________________"), 5904, 2520, 3600));
    rh.height = 2946;

    pageHeader(l, 307,
               {{"SR #", 108, 500, false}, {"DESCRIPTION", 648, 2000, false}, {"QTY", 4608, 582, true},
                {"PRICE", 5580, 606, true}, {"DISC", 6408, 462, true}, {"D.Val", 6948, 462, true},
                {"Ad.Tx", 7560, 537, true}, {"TOTAL", 8136, 1188, true}});

    // Bound by position: description, quantity with bonus, price, serial,
    // discount, discount value, advance tax, net, and net plus advance tax
    // (not printed).
    ReportBand &d = l.band(BandKind::Detail);
    d.add(I::textBox("Field1", QString(), 648, 0, 3741));
    d.add(I::textBox("Field2", QString(), 4608, 0, 609).right());
    d.add(I::textBox("Field3", QString(), 5400, 0, 786).right().formatted(kAmount));
    // The serial is fourth in the rows yet leftmost on paper: to move a box change its x, not its
    // place in this list.
    d.add(I::textBox("Field4", QString(), 108, 0, 468));
    d.add(I::textBox("Field5", QString(), 6372, 0, 480).right().formatted(kMoney));
    d.add(I::textBox("Field6", QString(), 6912, 0, 552).right().formatted(kMoney));
    d.add(I::textBox("Field7", QString(), 7524, 0, 588).right().formatted(kMoney));
    d.add(I::textBox("Field8", QString(), 8244, 0, 1092).right().formatted(kAmount));
    // Net 100 with advance tax 5 gives 105 here. The box covers Field8 exactly, so if shown the
    // two figures would print over each other.
    d.add(I::textBox("Field9", QString(), 8244, 0, 1092).right().formatted(kMoney).hidden());
    // Boxes end at or before the rule to their right: Field1 at 648 + 3741 = 4389, before 4500.
    // Widening one means moving its rule too.
    detailRules(d, {0, 576, 4500, 5328, 6264, 6912, 7488, 8208, 9396}, 9396);

    ReportBand &rf = l.band(BandKind::ReportFooter);
    rf.add(hrule("Line5", 0, w, 36));
    rf.add(hrule("Line6", 0, w, 72, kBar));
    // Ends at 6336 + 1155 = 7491, about at the rule (7488) that closes the discount-value column,
    // so the sum stands under its figures.
    rf.add(
        I::sum(QStringLiteral("SumDVal"), QStringLiteral("DiscVal"), 6336, 108, 1155).right().bold().formatted(kMoney));
    rf.add(text("Label7", QStringLiteral("Invoice Total:"), 4860, 144, 1500).bold());
    rf.add(I::sum(QStringLiteral("SumNet"), QStringLiteral("Net"), 7812, 108, 1575).right().bold().formatted(kMoney));
    // In field order: captions at 4860, values at 7992, rules from 4869 for 4488, then the
    // heights. The second rule falls at 1224 + 36 = 1260, above the net caption at 1296.
    balanceBlock(rf, {4860, 7992, 4869, 4488, 396, 648, 936, 1224, 1296, 1332});
    rf.add(text("Label37", QStringLiteral("Checked By: ___________________________________"), 0, 1728, 4800));
    rf.height = 1974;
    return l;
}

ReportLayout rptInvHalfP()
{
    // Five inches of print (7200 / 1440), which leaves half an inch of the sheet's width for both
    // side margins together.
    const int w = 7200;
    ReportLayout l(QStringLiteral("rptInvHalfP"), QStringLiteral("Invoice"), w);
    l.page = ReportPage::halfSheet();

    ReportBand &rh = l.band(BandKind::ReportHeader);
    rh.add(band(QStringLiteral("Band1"), 0, w, 1095, kGreyBand));
    rh.add(white("LbComp", QString(), 0, 0, 7122, 450).centred().size(14));
    rh.add(white("LbAdd", QString(), 0, 468, 7122).centred().bold(false).size(9));
    rh.add(white("LbTel", QString(), 0, 756, 7122).centred().bold(false).size(9));
    // Taller than the personal form's bar, 528 against 411, because the time stands on a second
    // row at 1368 instead of beside the date.
    rh.add(band(QStringLiteral("Band2"), 1116, w, 528, kDarkBand));
    rh.add(white("Label12", QStringLiteral("Inv # :"), 36, 1188, 640));
    rh.add(white("Label15", QString(), 684, 1188, 978));
    rh.add(white("Label13", QStringLiteral("DATED :"), 5256, 1116, 750));
    rh.add(white("Label22", QString(), 6012, 1115, 1152).right());
    rh.add(white("Label14", QStringLiteral("TIME:"), 5256, 1368, 750));
    rh.add(white("Label23", QString(), 6084, 1368, 1044).right());
    rh.add(text("Label24", QString(), 3060, 1260, 600).colours(kDarkBand));
    rh.add(text("Label1", QStringLiteral("Customer:"), 0, 1728, 1200).bold());
    rh.add(text("Label25", QString(), 0, 2016, 4734).bold().size(10));
    rh.add(text("Label26", QString(), 0, 2304, 3300).growing());
    rh.add(text("Label9", QString(), 0, 2628, 3465).growing());
    rh.add(text("Label2", QStringLiteral("SALESMAN:"), 4716, 1764, 1065).right().bold());
    rh.add(text("Label4", QString(), 5868, 1728, 1269).growing());
    rh.add(text("Label3", QStringLiteral("MOB:"), 4788, 2088, 800).bold());
    rh.add(text("Label5", QString(), 5688, 2088, 1485).growing());
    rh.add(text("Label6", QStringLiteral("Carton/Bags Qty: ________"), 4824, 2592, 2300));
    rh.height = 2910;

    pageHeader(l, 309,
               {{"SR #", 0, 500, false}, {"DESCRIPTION", 540, 2000, false}, {"QTY", 3672, 438, true},
                {"PRICE", 4140, 750, true}, {"DISC", 4932, 534, true}, {"ADVT", 5544, 534, true},
                {"TOTAL", 6228, 900, true}});

    // Bound by position: description, quantity with bonus, price, serial,
    // discount, net, advance tax, and net plus advance tax (not printed).
    ReportBand &d = l.band(BandKind::Detail);
    d.add(I::textBox("Field1", QString(), 648, 0, 2808)); // ends before the rule at 3492
    d.add(I::textBox("Field2", QString(), 3564, 0, 507).right());
    d.add(I::textBox("Field3", QString(), 4212, 0, 642).right().formatted(kAmount));
    d.add(I::textBox("Field4", QString(), 108, 0, 468));
    d.add(I::textBox("Field5", QString(), 4968, 0, 480).right().formatted(kMoney));
    // The net comes before the advance tax, as pageRows orders them for the half page; in the
    // personal form's order each would print under the other's caption.
    d.add(I::textBox("Field6", QString(), 6264, 0, 840).right().formatted(kAmount));
    d.add(I::textBox("Field7", QString(), 5616, 0, 525).right().formatted(QStringLiteral("0.0")));
    // Lies over the end of Field1 (2952 against 3456), so it has to stay hidden.
    d.add(I::textBox("Field8", QString(), 2952, 0, 525).right().formatted(QStringLiteral("0.0")).hidden());
    detailRules(d, {0, 576, 3492, 4140, 4932, 5544, 6192, 7164}, 7164);

    ReportBand &rf = l.band(BandKind::ReportFooter);
    rf.add(hrule("Line5", 0, w, 36));
    rf.add(hrule("Line6", 0, w, 72, kBar));
    rf.add(text("Label7", QStringLiteral("Invoice Total:"), 3276, 144, 1800).bold());
    rf.add(I::sum(QStringLiteral("SumNet"), QStringLiteral("Net"), 5580, 108, 1575).right().bold().formatted(kMoney));
    rf.add(text("Label8", QStringLiteral("Advance Tax:"), 3276, 432, 1800).bold());
    rf.add(I::sum(QStringLiteral("SumAdvTx"), QStringLiteral("AdvTx"), 5427, 432, 1725).right().formatted(kMoney));
    rf.add(hrule("Line9", 3276, 3276 + 3855, 756));
    rf.add(text("Label10", QStringLiteral("Grand  Total:"), 3276, 828, 1800).bold());
    // NetAdv is net plus advance tax per line, so this agrees with the two sums above: nets of 300
    // and tax of 15 give 315.00.
    rf.add(I::sum(QStringLiteral("SumNetAdv"), QStringLiteral("NetAdv"), 5427, 828, 1725)
               .right()
               .bold()
               .formatted(kMoney));
    // Starts at 1224, not 396, to clear the grand total at 828. Values and rules both end at 7125.
    balanceBlock(rf, {3276, 5760, 3285, 3840, 1224, 1476, 1764, 2052, 2124, 2160});
    rf.add(text("Label37", QStringLiteral("Checked By: ___________________________________"), 0, 2556, 4800));
    rf.height = 2904;
    return l;
}

} // namespace cnorda::PersonalLayouts
