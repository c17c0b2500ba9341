/*
 * Builds three invoice page layouts as plain data: each public function makes a ReportLayout,
 * fills its bands with labels, rules and boxes at fixed twip positions, and returns it by value.
 * Helpers in the anonymous namespace place the blocks the layouts share, and each layout passes
 * its own coordinates to them. Item names are the handles for later changes, so an item can be
 * looked up and altered only after the helper that adds it has run. Detail boxes depend on the
 * order in which they are added, because their columns are bound by position.
 */
#include "FamilyLayouts.h"

#include "LayoutKit.h"

namespace cnorda::FamilyLayouts {

namespace {

using namespace LayoutKit;
using I = ReportItem;

const QString kTitle = QStringLiteral("S A L E    I N V O I C E");
const QString kSign = QStringLiteral("Sign:________________________________________");

// Filled by position from brace lists, so the member order is part of the contract. In rptInv2,
// {72, 972, 216, 10080, 468, 3852} puts the captions at 72, the values at 972, a name box 10080
// wide and 468 high at 216, and the title at 3852.
struct HeaderPlaces {
    int captions;   // left edge of the left captions
    int values;     // left edge of the left values
    int nameLeft;   // business name
    int nameWidth;
    int nameHeight;
    int titleLeft;
};

// The business heading, the title and the standard header block of the
// report header; the column captions are added by each layout.
void addHeader(ReportBand &rh, int width, const HeaderPlaces &p)
{
    // The name box starts at 0 and the address line at 540, so nameHeight has to stay below 540.
    // The layouts here pass 468 or 390.
    rh.add(text("Lbcomp", QString(), p.nameLeft, 0, p.nameWidth, p.nameHeight).centred().bold().size(15));
    rh.add(text("Lbadd", QString(), p.nameLeft, 540, p.nameWidth).centred().size(9));
    rh.add(text("LbTel", QString(), p.nameLeft, 858, p.nameWidth).centred().size(9));
    rh.add(text("Label18", kTitle, p.titleLeft, 1188, 2940, 330).centred().bold().size(12));

    // The left values stop 100 twips short of the right-hand captions at 7740. With values at 972
    // the width is 7740 - 972 - 100 = 6668.
    const int valueWidth = 7740 - p.values - 100;
    // The right values run from 8568 to the layout's right edge: a width of 10305 leaves 1737
    // twips.
    const int rightValueWidth = width - 8568;
    rh.add(text("Label2", QStringLiteral("AccNo:"), p.captions, 1584, 880).bold());
    rh.add(text("Label24", QStringLiteral("AccNo:"), p.values, 1584, valueWidth));
    rh.add(text("Label3", QStringLiteral("Name:"), p.captions, 1836, 880).bold());
    rh.add(text("Label25", QStringLiteral("Name:"), p.values, 1836, valueWidth));
    rh.add(text("Label5", QStringLiteral("Address:"), p.captions, 2124, 880).bold());
    rh.add(text("Label26", QStringLiteral("Address:"), p.values, 2124, valueWidth));
    rh.add(text("Label17", QStringLiteral("Salesman:"), p.captions, 2412, 880).bold());
    rh.add(text("Label28", QStringLiteral("Salesman"), p.values, 2412, valueWidth));
    rh.add(text("Label1", QStringLiteral("InvNo:"), 7740, 1620, 800).bold());
    rh.add(text("Label6", QStringLiteral("InvNo:"), 8568, 1620, rightValueWidth));
    rh.add(text("Label4", QStringLiteral("Date:"), 7740, 1944, 800).bold());
    rh.add(text("Label22", QStringLiteral("Date:"), 8568, 1944, rightValueWidth));
    rh.add(text("Label7", QStringLiteral("Time:"), 7740, 2268, 800).bold());
    rh.add(text("Label23", QStringLiteral("Date:"), 8568, 2268, rightValueWidth));
}

// The thin black frame of the column captions of the short and card
// layouts, with the bar above the header block and the white "SNo".
void addBarFrame(ReportBand &rh, int width)
{
    // The captions that addCaption puts at 2808 are 255 high and end at 3063, so they fit between
    // the rules at 2736 and 3096. Moving either rule or the caption row means checking the other.
    rh.add(hrule("Line5", 0, width, 1548, kBar));
    rh.add(hrule("Line6", 0, width, 2736, kBar));
    rh.add(hrule("Line7", 0, width, 3096, kBar));
    rh.add(vrule("Line8", 0, 2736, 3096, kBar));
    rh.add(vrule("Line9", width, 2736, 3096, kBar));
    rh.add(text("Label16", QStringLiteral("SNo"), 108, 2520, 500).colours(Qt::white));
}

// The number becomes the item name, so 3 gives "Caption3", and a layout should use each number
// once. A right-aligned caption is given as left edge and width, which lets the caller write the
// width as right edge minus left edge: 9072 - 8388 = 684 ends the text at 9072, where the box of
// that column ends too.
void addCaption(ReportBand &rh, int n, const char *caption, int x, int w, bool rightAligned = false)
{
    ReportItem c = text(QStringLiteral("Caption%1").arg(n), QString::fromLatin1(caption), x, 2808, w).bold();
    if (rightAligned)
        c.right();
    rh.add(c);
}

// The advance tax, grand total and balance rows of the report footer.
struct FooterPlaces {
    // The numbers have no default values, so a layout must set each one that addFooterRows reads
    // before it passes the struct on.
    int captions;     // left edge of the captions
    int valueRight;   // right edge of the amounts
    int balanceRight; // right edge of the balance amounts
    int ruleLeft, ruleRight;
    // Tops of the rows within the band. The advance tax and net balance rows have separate tops
    // for caption and amount, since the two can differ: rptInv2 puts the advance tax caption at
    // 504 and its amount at 468.
    int advCaption, advValue, rule, grand, prev, grandWithBalance, recovery, line2, net, netValue;
    // These two labels are not named alike in the three layouts, so code that fills them has to
    // use the names of the layout it prints.
    QString advName, grandName;
    QString grandCaption;
    bool grandWithBalanceRow;
    int barThickness;
};

// Adds the rows from top to bottom, with amounts placed by their right edge so that figures of
// different length line up. The tax and grand total end at valueRight, the balance amounts at
// balanceRight. Both rules take the same left and right ends; a layout that wants another span for
// the lower one changes Line2 afterwards.
void addFooterRows(ReportBand &rf, const FooterPlaces &p)
{
    const int cw = 1900;
    rf.add(text("Label13", QStringLiteral("Advance Tax:"), p.captions, p.advCaption, cw).bold());
    rf.add(endingAt(p.advName, p.valueRight, p.advValue));
    rf.add(hrule("Line4", p.ruleLeft, p.ruleRight, p.rule, p.barThickness));
    rf.add(text("Label20", p.grandCaption, p.captions, p.grand, cw).bold());
    rf.add(endingAt(p.grandName, p.valueRight, p.grand));
    rf.add(text("Label39", QStringLiteral("Previous Balance:"), p.captions, p.prev, cw).bold());
    rf.add(endingAt("Label36", p.balanceRight, p.prev));
    // Without this row neither Label21 nor Label42 exists in the layout, so a lookup of those
    // names finds an item only where the flag is set.
    if (p.grandWithBalanceRow) {
        rf.add(text("Label21", QString(), p.captions, p.grandWithBalance, cw).bold());
        rf.add(endingAt("Label42", p.balanceRight, p.grandWithBalance));
    }
    rf.add(text("Label40", QStringLiteral("Recovery :"), p.captions, p.recovery, cw).bold());
    rf.add(endingAt("Label37", p.balanceRight, p.recovery));
    rf.add(hrule("Line2", p.ruleLeft, p.ruleRight, p.line2, p.barThickness));
    rf.add(text("Label41", QStringLiteral("Net Balance:"), p.captions, p.net, cw).bold());
    rf.add(endingAt("Label38", p.balanceRight, p.netValue).bold());
}

// The warranty heading, its two texts (growing downwards) and the
// signature line.
void addWarranty(ReportBand &b, int headX, int headY, int textX, int textY, int closeX, int closeY, int signX,
                 int signY, int textWidth)
{
    // Takes the positions in pairs, in the order heading, first text, closing text, signature.
    // Both texts are added empty and marked as growing, so the heights given here are only their
    // starting heights.
    b.add(text("Label29", QStringLiteral("WARRANTY:"), headX, headY, 1400).bold());
    b.add(text("Label32", QString(), textX, textY, textWidth, 400).growing());
    b.add(text("Label34", QString(), closeX, closeY, textWidth, kRow).growing());
    b.add(text("Label33", kSign, signX, signY, 5000));
}

// The totals row frame of the short and card layouts: thin bars above and
// below and at either end.
void addTotalsBars(ReportBand &rf, int width)
{
    // The frame is 360 high. The totals labels of both layouts stand at 72 and are 255 high, so
    // they end at 327, inside the lower bar.
    rf.add(hrule("Line10", 0, width, 0, kBar));
    rf.add(hrule("Line11", 0, width, 360, kBar));
    rf.add(vrule("Line12", 0, 0, 360, kBar));
    rf.add(vrule("Line13", width, 0, 360, kBar));
}

// One rule that closes every page of the short and card layouts.
void addClosingRule(ReportLayout &l)
{
    ReportBand &pf = l.band(BandKind::PageFooter);
    pf.add(hrule("Line14", 0, l.width, 30, kBar));
    pf.height = 90;
}

} // namespace

// Differs from the other two in its rounded boxes, which take the place of the bar frames, and in
// its warranty, which sits in the page footer and not in the report footer.
ReportLayout rptInv2()
{
    const int w = 10305;
    ReportLayout l(QStringLiteral("rptInv2"), QStringLiteral("Invoice"), w);

    ReportBand &rh = l.band(BandKind::ReportHeader);
    addHeader(rh, w, {72, 972, 216, 10080, 468, 3852});
    // Encloses the caption row: the box runs from 2772 to 3117, around captions from 2808 to 3063
    // and within the band height of 3150. The corner radius is set on the local item before it
    // goes into the band.
    ReportItem frame = I::box("Shape1", 0, 2772, w, 345);
    frame.cornerRadius = 120;
    rh.add(frame);
    addCaption(rh, 1, "SNo", 72, 400);
    addCaption(rh, 2, "Qty", 576, 500);
    addCaption(rh, 3, "Bon", 1152, 400);
    addCaption(rh, 4, "ItemName:", 1584, 3000);
    addCaption(rh, 5, "Batch No", 4896, 850);
    addCaption(rh, 6, "T.Price", 6012, 700);
    addCaption(rh, 7, "Stax", 7092, 500);
    addCaption(rh, 8, "Disc", 7776, 500);
    addCaption(rh, 9, "Adv.Tx", 8388, 9072 - 8388, true);
    addCaption(rh, 10, "Net Amount", 9144, 10224 - 9144, true);
    rh.height = 3150;

    ReportBand &ph = l.band(BandKind::PageHeader);
    ph.add(hrule("Line1", 0, w, 15));
    ph.height = 60;

    // Bound by position: serial, quantity, bonus, name, batch, price,
    // sales tax, discount, advance tax, net.
    ReportBand &d = l.band(BandKind::Detail);
    // The order of these calls decides which column each box shows. Inserting, removing or
    // swapping one shifts the binding of the boxes after it, whatever their names or positions. To
    // move a column on paper, change its x and keep its place in the sequence.
    d.add(I::textBox("Field1", QString(), 72, 0, 170));
    d.add(I::textBox("Field2", QString(), 252, 0, 570).right());
    d.add(I::textBox("Field3", QString(), 864, 0, 510).right());
    d.add(I::textBox("Field4", QString(), 1548, 0, 3312));
    d.add(I::textBox("Field5", QString(), 4896, 0, 822));
    d.add(I::textBox("Field6", QString(), 5796, 0, 897).right().formatted(QStringLiteral("0.00")));
    d.add(I::textBox("Field7", QString(), 6804, 0, 720).right().formatted(QStringLiteral("0.00")));
    d.add(I::textBox("Field8", QString(), 7668, 0, 585).right().formatted(QStringLiteral("0.00")));
    d.add(I::textBox("Field9", QString(), 8352, 0, 720).right().formatted(QStringLiteral("0.00")));
    d.add(I::textBox("Field10", QString(), 9225, 0, 999).right().formatted(QStringLiteral("0.00")));
    d.height = 270;

    // The warranty prints at the foot of every page; the band is left out
    // when there is no warranty to print.
    ReportBand &pf = l.band(BandKind::PageFooter);
    pf.add(hrule("Line3", 0, w, 0));
    // The starting heights leave the parts clear of each other: the first text covers 360 to 760
    // and the closing text begins at 792. The signature line ends at 1224 + 255 = 1479, within the
    // band height of 1530.
    addWarranty(pf, 756, 30, 1116, 360, 1080, 792, 1008, 1224, 8745);
    pf.height = 1530;

    ReportBand &rf = l.band(BandKind::ReportFooter);
    ReportItem totals = I::box("Shape2", 0, 0, w, 360);
    totals.cornerRadius = 120;
    rf.add(totals);
    rf.add(text("Label8", QStringLiteral("Invoice Total"), 648, 72, 1500).bold());
    rf.add(text("Label19", QString(), 3924, 72, 900).bold());
    // Ends at 7524, the right edge of Field7 (6804 + 720), and the next label ends at 8253, the
    // right edge of Field8 (7668 + 585). Changing those columns means moving these labels with
    // them.
    rf.add(endingAt("Label10", 7524, 72, 1100).bold());
    rf.add(endingAt("Label30", 8253, 72, 700).bold());
    rf.add(endingAt("Label31", 10188, 72).bold());
    FooterPlaces f;
    f.captions = 6804;
    f.valueRight = 10188;
    f.balanceRight = 10188;
    f.ruleLeft = 6840;
    f.ruleRight = 10260;
    f.advCaption = 504;
    f.advValue = 468;
    f.rule = 756;
    f.grand = 828;
    f.prev = 1188;
    // Not read in this layout, because grandWithBalanceRow is false.
    f.grandWithBalance = 0;
    f.recovery = 1476;
    f.line2 = 1800;
    f.net = 1836;
    f.netValue = 1872;
    f.advName = QStringLiteral("Label43");
    f.grandName = QStringLiteral("Label44");
    f.grandCaption = QStringLiteral("G. Total:");
    f.grandWithBalanceRow = false;
    f.barThickness = 15;
    addFooterRows(rf, f);
    // The rule above the net balance runs from the captions.
    ReportItem *line2 = l.item(BandKind::ReportFooter, QStringLiteral("Line2"));
    // The lookup works only after addFooterRows has added Line2. The width of a rule is its length
    // and not its right end, so x and width change together: the rule moves from 6840..10260 to
    // 6804..10188, while Line4 keeps the shared span.
    line2->x = 6804;
    line2->width = 10188 - 6804;
    rf.height = 2200;
    return l;
}

// Uses twelve detail boxes although few of them print, so that it can take rows with twelve
// columns by position. Its warranty stands in the report footer, below the balance rows, and its
// page footer holds only the closing rule.
ReportLayout rptInvShort()
{
    const int w = 10329;
    ReportLayout l(QStringLiteral("rptInvShort"), QStringLiteral("Invoice"), w);

    ReportBand &rh = l.band(BandKind::ReportHeader);
    addHeader(rh, w, {576, 1476, 2520, 5550, 390, 3780});
    addBarFrame(rh, w);
    addCaption(rh, 1, "Quantity", 792, 700);
    addCaption(rh, 2, "Item Name:", 1764, 3000);
    addCaption(rh, 3, "Rate", 6696, 500);
    addCaption(rh, 4, "Adv.Tax", 7560, 8208 - 7560, true);
    addCaption(rh, 5, "Net Amount", 8964, 10224 - 8964, true);
    rh.height = 3150;

    ReportBand &ph = l.band(BandKind::PageHeader);
    ph.add(hrule("Line1", 0, w, 15));
    ph.height = 60;

    // Twelve columns bind by position; six of the boxes are not printed but
    // keep their places, and the serial prints white.
    ReportBand &d = l.band(BandKind::Detail);
    d.add(I::textBox("Field1", QString(), 36, 0, 390).colours(Qt::white));
    d.add(I::textBox("Field2", QString(), 720, 0, 570).right());
    // A hidden box only holds a column's place, so its position and width have no effect on the
    // page. Deleting it would bind the next box to the wrong column.
    d.add(I::textBox("Field3", QString(), 0, 0, 400).hidden());
    d.add(I::textBox("Field4", QString(), 1764, 0, 4428));
    d.add(I::textBox("Field5", QString(), 0, 0, 400).hidden());
    d.add(I::textBox("Field6", QString(), 6264, 0, 828).right().formatted(QStringLiteral("0.00")));
    d.add(I::textBox("Field7", QString(), 0, 0, 400).hidden().formatted(QStringLiteral("0.00")));
    d.add(I::textBox("Field8", QString(), 0, 0, 400).hidden().formatted(QStringLiteral("0.00%")));
    // Binding order is not left-to-right order here. This ninth box stands at 9009, to the right
    // of the eleventh at 7380. Its right edge, 10224, matches that of the "Net Amount" caption,
    // and the eleventh ends at 8208 under "Adv.Tax".
    d.add(I::textBox("Field9", QString(), 9009, 0, 1215).right().formatted(QStringLiteral("0.00")));
    d.add(I::textBox("Field10", QString(), 0, 0, 400).hidden().formatted(QStringLiteral("0.00")));
    d.add(I::textBox("Field11", QString(), 7380, 0, 828).right().formatted(QStringLiteral("0.00")));
    d.add(I::textBox("Field12", QString(), 0, 0, 400).hidden().formatted(QStringLiteral("0.00")));
    d.height = 270;

    addClosingRule(l);

    ReportBand &rf = l.band(BandKind::ReportFooter);
    addTotalsBars(rf, w);
    rf.add(text("Label8", QStringLiteral("Invoice Total"), 648, 72, 1500).bold());
    rf.add(text("Label35", QString(), 2448, 72, 1800).bold());
    rf.add(endingAt("Label10", 6150, 72, 1100).bold());
    rf.add(endingAt("Label30", 7065, 72, 800).bold());
    rf.add(endingAt("Label31", 10221, 72).bold());
    FooterPlaces f;
    f.captions = 6336;
    f.valueRight = 10221;
    f.balanceRight = 10221;
    f.ruleLeft = 6336;
    f.ruleRight = 10263;
    f.advCaption = 432;
    f.advValue = 432;
    f.rule = 756;
    f.grand = 828;
    f.prev = 1224;
    f.grandWithBalance = 1476;
    f.recovery = 1764;
    f.line2 = 2052;
    f.net = 2124;
    f.netValue = 2124;
    f.advName = QStringLiteral("Label43");
    f.grandName = QStringLiteral("Label44");
    f.grandCaption = QStringLiteral("Grand  Total:");
    f.grandWithBalanceRow = true;
    f.barThickness = kBar;
    addFooterRows(rf, f);
    // The report takes these two sums itself, over the advance-tax column
    // and over GTTL (advance tax plus net).
    for (const auto &[name, field] : {std::pair{"Label43", "AdvTx"}, std::pair{"Label44", "GTTL"}}) {
        // addFooterRows has already added both items as plain labels under the names set in
        // advName and grandName, so the names in this loop must match those. Changing the kind
        // keeps their place and alignment. For two lines with advance tax 2.50 and 4.00 and net
        // 100 and 200, the sums are 6.50 and 306.50.
        ReportItem *s = l.item(BandKind::ReportFooter, QString::fromLatin1(name));
        s->kind = ItemKind::Sum;
        s->field = QString::fromLatin1(field);
        s->format = QStringLiteral("0.00");
        s->bold();
    }
    // The heading shares the height of the lower footer rule but stands left of it, ending at 2120
    // where the rule starts at 6336. The wide texts begin at 2412, below the net balance row,
    // which ends at 2124 + 255 = 2379.
    addWarranty(rf, 720, 2052, 1080, 2412, 1080, 2916, 1080, 3420, 8745);
    rf.height = 3750;
    return l;
}

// Has the bar frame and report footer warranty of the short layout, but shows all of its columns
// except the white serial. It binds eleven columns, in an order that differs from both other
// layouts, so rows made for one cannot be passed to another unchanged.
ReportLayout rptInv()
{
    const int w = 10332;
    ReportLayout l(QStringLiteral("rptInv"), QStringLiteral("Invoice"), w);

    ReportBand &rh = l.band(BandKind::ReportHeader);
    addHeader(rh, w, {0, 900, 2520, 5550, 390, 3780});
    addBarFrame(rh, w);
    addCaption(rh, 1, "Qty", 36, 500);
    addCaption(rh, 2, "Bon", 648, 500);
    addCaption(rh, 3, "ItemName:", 1224, 2900);
    addCaption(rh, 4, "Batch No", 4284, 780);
    addCaption(rh, 5, "Tradeprice", 5076, 900);
    addCaption(rh, 6, "Stax", 6192, 600);
    addCaption(rh, 7, "Disc", 6876, 500);
    addCaption(rh, 8, "Disc Val", 7380, 720);
    addCaption(rh, 9, "AdvTx", 8316, 8892 - 8316, true);
    addCaption(rh, 10, "Net Amount", 8964, 10224 - 8964, true);
    rh.height = 3150;

    ReportBand &ph = l.band(BandKind::PageHeader);
    ph.add(hrule("Line1", 0, w, 15));
    ph.height = 60;

    // Bound by position: serial (white), quantity, bonus, name, batch,
    // price, sales tax, discount, net, discount value, advance tax.
    ReportBand &d = l.band(BandKind::Detail);
    // The white serial lies within the area of the name box, 1260 to 4290, and takes no room of
    // its own. It must stay first, since the first column binds to it.
    d.add(I::textBox("Field1", QString(), 3888, 0, 360).colours(Qt::white));
    d.add(I::textBox("Field2", QString(), 36, 0, 570));
    d.add(I::textBox("Field3", QString(), 612, 0, 510));
    d.add(I::textBox("Field4", QString(), 1260, 0, 3030));
    d.add(I::textBox("Field5", QString(), 4356, 0, 822));
    d.add(I::textBox("Field6", QString(), 5040, 0, 792).right().formatted(QStringLiteral("0.00")));
    d.add(I::textBox("Field7", QString(), 5862, 0, 684).right().formatted(QStringLiteral("0.00")));
    d.add(I::textBox("Field8", QString(), 6624, 0, 648).right().formatted(QStringLiteral("0.00%")));
    // Ninth in binding order but last on paper. The two boxes added after it fill the space to its
    // left, from 7308 to 8892.
    d.add(I::textBox("Field9", QString(), 9009, 0, 1215).right().formatted(QStringLiteral("0.00")));
    d.add(I::textBox("Field10", QString(), 7308, 0, 792).right().formatted(QStringLiteral("0.00")));
    d.add(I::textBox("Field11", QString(), 8100, 0, 792).right().formatted(QStringLiteral("0.0")));
    d.height = 270;

    addClosingRule(l);

    ReportBand &rf = l.band(BandKind::ReportFooter);
    addTotalsBars(rf, w);
    rf.add(text("Label8", QStringLiteral("Invoice Total"), 72, 72, 1500).bold());
    rf.add(text("Label35", QString(), 1908, 72, 1800).bold());
    rf.add(endingAt("Label10", 6546, 72, 1100).bold());
    rf.add(endingAt("Label30", 8073, 72, 1000).bold());
    rf.add(endingAt("Label31", 10221, 72).bold());
    FooterPlaces f;
    f.captions = 6840;
    f.valueRight = 10224;
    // The balance amounts end 36 twips to the right of the tax and grand total, which end at
    // 10224.
    f.balanceRight = 10260;
    f.ruleLeft = 6876;
    f.ruleRight = 10296;
    f.advCaption = 468;
    f.advValue = 432;
    f.rule = 720;
    f.grand = 792;
    f.prev = 1116;
    f.grandWithBalance = 1368;
    f.recovery = 1656;
    f.line2 = 1944;
    f.net = 2016;
    f.netValue = 2016;
    // These two stay plain labels in this layout and take no sum of their own, so their text has
    // to be set by whoever prints it.
    f.advName = QStringLiteral("Label46");
    f.grandName = QStringLiteral("Label47");
    f.grandCaption = QStringLiteral("G. Total:");
    f.grandWithBalanceRow = true;
    f.barThickness = kBar;
    addFooterRows(rf, f);
    ReportItem *line2 = l.item(BandKind::ReportFooter, QStringLiteral("Line2"));
    // Widens only the lower rule, to 6804..10296; Line4 keeps the span 6876..10296.
    line2->x = 6804;
    line2->width = 10296 - 6804;
    addWarranty(rf, 0, 2052, 360, 2412, 360, 2916, 360, 3420, 8745);
    rf.height = 3750;
    return l;
}

} // namespace cnorda::FamilyLayouts
