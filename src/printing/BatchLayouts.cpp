/*
 * Describes two invoice layouts as named items placed in bands; nothing is drawn and no rows are
 * read here. Each function makes a ReportLayout, fetches its bands one after another, fills each
 * and sets its height, and returns the result by value. The two share helpers but no items, and
 * one name can mean different things in them: Label33 is the advance tax caption in rptInvExp and
 * the signature line in rptInvDist. Code that reaches items by name must therefore know which
 * layout it holds.
 */
#include "BatchLayouts.h"

#include "LayoutKit.h"

namespace cnorda::BatchLayouts {

namespace {

using namespace LayoutKit;
using I = ReportItem;

const QString kSign = QStringLiteral("Sign:________________________________________");
const QString kMoney = QStringLiteral("0.00");

// Frames the headings and the invoice total of rptInvExp; rptInvDist uses a plain box and single
// rules instead.
ReportItem rounded(const QString &name, int x, int y, int w, int h)
{
    ReportItem b = I::box(name, x, y, w, h);
    b.cornerRadius = 120;
    return b;
}

// A column caption of the heading row; right-aligned or centred in its
// width where the layout says so.
void caption(ReportBand &b, int n, const char *text, int x, int y, int w, Align a = Align::Left)
{
    // Qualified because the parameter text hides the helper of the same name. The number only
    // makes the item's name, such as Caption1, and does not tie the caption to a field.
    b.add(LayoutKit::text(QStringLiteral("Caption%1").arg(n), QString::fromLatin1(text), x, y, w).bold().aligned(a));
}

// Draws one upright rule per x and names it by prefix and position: 576 gives Col576 in the
// heading and Rule576 in the rows. The prefix keeps the two apart, and moving a rule also renames
// it.
void rules(ReportBand &b, const QString &prefix, std::initializer_list<int> xs, int y1, int y2)
{
    for (int x : xs)
        b.add(vrule(prefix + QString::number(x), x, y1, y2));
}

} // namespace

ReportLayout rptInvExp()
{
    // Widths are in twips: 10548 leaves 11906 - 10548 = 1358 for both side margins together on an
    // upright A4 sheet.
    const int w = 10548;
    ReportLayout l(QStringLiteral("rptInvExp"), QStringLiteral("Invoice"), w);

    ReportBand &rh = l.band(BandKind::ReportHeader);
    rh.add(text("Lbcomp", QString(), 180, 0, 10080, 468).centred().bold().size(15));
    rh.add(text("lbadd", QString(), 2162, 540, 6045).centred().size(9));
    rh.add(text("LbTel", QString(), 2252, 858, 6045).centred().size(9));
    rh.add(
        text("Label18", QStringLiteral("S A L E    I N V O I C E"), 3780, 1188, 2940, 330).centred().bold().size(12));
    rh.add(text("Label2", QStringLiteral("AccNo:"), 540, 1584, 880).bold());
    rh.add(text("Label24", QStringLiteral("AccNo:"), 1440, 1584, 2280));
    rh.add(text("Label3", QStringLiteral("Name:"), 540, 1836, 880).bold());
    rh.add(text("Label25", QStringLiteral("Name:"), 1440, 1836, 5949));
    rh.add(text("Label5", QStringLiteral("Address:"), 540, 2124, 880).bold());
    rh.add(text("Label26", QStringLiteral("Address:"), 1440, 2160, 4545));
    rh.add(text("Label17", QStringLiteral("Salesman:"), 540, 2412, 880).bold());
    rh.add(text("Label28", QStringLiteral("Salesman"), 1440, 2448, 4290));
    rh.add(text("Label1", QStringLiteral("InvNo:"), 7668, 1620, 570).bold());
    rh.add(text("Label6", QStringLiteral("InvNo:"), 8460, 1612, 1665));
    rh.add(text("Label4", QStringLiteral("Date:"), 7668, 1944, 645).bold());
    rh.add(text("Label22", QStringLiteral("Date:"), 8532, 1944, 1695));
    rh.add(text("Label7", QStringLiteral("Time:"), 7668, 2268, 645).bold());
    rh.add(text("Label23", QStringLiteral("Date:"), 8532, 2268, 1695));
    // The frame spans 2772 to 2772 + 288 = 3060, the same as the Col rules, and the band ends at
    // 3060 too. A change of one needs the others changed with it.
    rh.add(rounded(QStringLiteral("Shape1"), 0, 2772, w, 288));
    caption(rh, 1, "SNo", 108, 2808, 460);
    caption(rh, 2, "ItemName:", 612, 2808, 2800);
    caption(rh, 3, "Qty", 3630, 2808, 360, Align::Right);
    caption(rh, 4, "Bon", 4068, 2808, 393, Align::Right);
    caption(rh, 5, "Batch No", 4608, 2808, 800);
    caption(rh, 6, "Expiry", 5544, 2808, 760);
    caption(rh, 7, "T.Price", 6300, 2808, 975, Align::Center);
    caption(rh, 8, "Stax", 7380, 2808, 420);
    caption(rh, 9, "Disc", 7956, 2808, 480);
    caption(rh, 10, "Adv.Tx", 8496, 2808, 759, Align::Center);
    caption(rh, 11, "Net Amount", 9396, 2808, 1080, Align::Right);
    rules(rh, QStringLiteral("Col"), {576, 3492, 4032, 4536, 5436, 6336, 7200, 7812, 8460, 9360}, 2772, 3060);
    rh.height = 3060;

    ReportBand &ph = l.band(BandKind::PageHeader);
    // hrule takes the two ends and then the height on the band, so the sum is start plus length:
    // this one runs from 108 to 10293.
    ph.add(hrule("Line1", 108, 108 + 10185, 0));
    ph.height = 30;

    // Bound by position: serial, name, quantity, bonus, batch, expiry,
    // price, sales tax, discount, advance tax, net.
    ReportBand &d = l.band(BandKind::Detail);
    d.add(I::textBox("Field1", QString(), 72, 0, 504));
    d.add(I::textBox("Field2", QString(), 648, 0, 2817).growing());
    d.add(I::textBox("Field3", QString(), 3456, 0, 540).right());
    d.add(I::textBox("Field4", QString(), 4068, 0, 438).right());
    d.add(I::textBox("Field5", QString(), 4608, 0, 750));
    // Prints the expiry as month and year only, such as Mar-27.
    d.add(I::textBox("Field6", QString(), 5472, 0, 828).formatted(QStringLiteral("MMM-yy")));
    d.add(I::textBox("Field7", QString(), 6372, 0, 765).right().formatted(kMoney));
    d.add(I::textBox("Field8", QString(), 7164, 0, 570).right());
    d.add(I::textBox("Field9", QString(), 7812, 0, 540).right());
    d.add(I::textBox("Field10", QString(), 8532, 0, 720).right());
    // The box ends at 9468 + 936 = 10404, the right edge that Label31, Label43 and Label36 to
    // Label38 in the report footer share, so the amounts line up under the net column.
    d.add(I::textBox("Field11", QString(), 9468, 0, 936).right().formatted(kMoney));
    // The inner positions repeat those of the heading and must move together with them. The rules
    // at 0 and 10548 are extra: the heading gets its outer edges from the rounded frame, the rows
    // have none.
    rules(d, QStringLiteral("Rule"), {0, 576, 3492, 4032, 4536, 5436, 6336, 7200, 7812, 8460, 9360, 10548}, 0, 288);
    // Lies on the lower edge of the row, at the band's height of 288, so each line of the invoice
    // is closed below.
    d.add(hrule("Under", 0, w, 288));
    d.height = 288;

    // The warranty at the foot of every page; left out with no warranty
    // and on cards.
    ReportBand &pf = l.band(BandKind::PageFooter);
    pf.add(hrule("Line3", 108, 108 + 10401, 0));
    pf.add(text("Label29", QStringLiteral("WARRANTY:"), 720, 36, 1400).bold());
    // Ends at 396 + 500 = 896, which is 40 above Label34 at 936. Both are marked as growing.
    pf.add(text("Label32", QString(), 1080, 396, 9249, 500).growing());
    pf.add(text("Label34", QString(), 1080, 936, 9249).growing());
    pf.add(text("Label45", kSign, 1044, 1476, 5000));
    pf.height = 1812;

    ReportBand &rf = l.band(BandKind::ReportFooter);
    rf.add(rounded(QStringLiteral("Shape2"), 0, 36, 10542, 324));
    rf.add(text("Label19", QStringLiteral("Invoice Total"), 252, 72, 1215).bold());
    rf.add(text("Label20", QString(), 3162, 108, 1230).right().bold());
    rf.add(text("Label35", QString(), 6804, 72, 740).right().bold());
    // Ends at 7557 + 795 = 8352, as the discount column does (7812 + 540).
    rf.add(text("Label30", QString(), 7557, 72, 795).right().bold());
    rf.add(text("Label31", QString(), 9039, 72, 1365).right().bold());
    rf.add(text("Label33", QStringLiteral("Advance Tax:"), 6984, 468, 1575).bold());
    // This figure and the grand total in Label44 are plain text items here, while rptInvDist adds
    // them up from the rows.
    rf.add(text("Label43", QString(), 9069, 432, 1335).right());
    rf.add(hrule("Line4", 7020, 7020 + 3420, 720));
    rf.add(text("Label42", QStringLiteral("G. Total:"), 6984, 792, 1575).bold());
    rf.add(text("Label44", QString(), 8820, 792, 1575).right().bold());
    rf.add(text("Label39", QStringLiteral("Previous Balance:"), 6984, 1152, 1584).bold());
    rf.add(text("Label36", QString(), 9069, 1152, 1335).right());
    rf.add(text("Label40", QStringLiteral("Recovery :"), 6984, 1404, 1335).bold());
    rf.add(text("Label37", QString(), 9069, 1404, 1335).right());
    rf.add(hrule("Line2", 7020, 7020 + 3384, 1656));
    rf.add(text("Label41", QStringLiteral("Net Balance:"), 6984, 1764, 1335).bold());
    rf.add(text("Label38", QString(), 9069, 1800, 1335).right().bold());
    rf.height = 1983;
    return l;
}

// The second invoice puts quantity and bonus before the name, shows the discount's value instead
// of an expiry, and has places for two images.
ReportLayout rptInvDist()
{
    // Narrower than rptInvExp: an upright A4 sheet keeps 11906 - 10311 = 1595 for its side
    // margins.
    const int w = 10311;
    ReportLayout l(QStringLiteral("rptInvDist"), QStringLiteral("Invoice"), w);

    ReportBand &rh = l.band(BandKind::ReportHeader);
    rh.add(hrule("Line5", 72, 72 + 10182, 324));
    rh.add(text("Lbcomp", QString(), 56, 468, 5550, 468).bold().size(15));
    rh.add(text("lbadd", QString(), 56, 1008, 6045).size(9));
    rh.add(text("LbTel", QString(), 56, 1326, 6045).size(9));
    rh.add(text("Label18", QStringLiteral("INVOICE"), 7164, 0, 2940, 330).right().bold().size(14));
    // Ends at 396 + 1512 = 1908, just above Line6 at 1944; a taller image would cross the rule.
    rh.add(I::image(QStringLiteral("ImgMono"), QString(), 8316, 396, 1773, 1512));
    rh.add(hrule("Line6", 108, 108 + 10182, 1944));
    rh.add(text("Label2", QStringLiteral("AccNo:"), 144, 1980, 880).bold());
    rh.add(text("Label24", QStringLiteral("AccNo:"), 1044, 1980, 2280));
    rh.add(text("Label3", QStringLiteral("Name:"), 144, 2232, 880).bold());
    rh.add(text("Label25", QStringLiteral("Name:"), 1044, 2247, 5805));
    rh.add(text("Label5", QStringLiteral("Address:"), 144, 2520, 880).bold());
    rh.add(text("Label26", QStringLiteral("Address:"), 1044, 2556, 4545));
    rh.add(text("Label17", QStringLiteral("Salesman:"), 144, 2808, 880).bold());
    rh.add(text("Label28", QStringLiteral("Salesman"), 1044, 2844, 4290));
    rh.add(text("Label1", QStringLiteral("InvNo:"), 7308, 2016, 780).bold());
    rh.add(text("Label6", QStringLiteral("InvNo:"), 8100, 2008, 2100));
    rh.add(text("Label4", QStringLiteral("Date:"), 7308, 2340, 780).bold());
    rh.add(text("Label22", QStringLiteral("Date:"), 8136, 2340, 2100));
    rh.add(text("Label7", QStringLiteral("Time:"), 7308, 2664, 780).bold());
    rh.add(text("Label23", QStringLiteral("Date:"), 8136, 2664, 2100));
    // White like the serial it belongs to, so neither shows on white paper.
    rh.add(text("Label16", QStringLiteral("SNo"), 108, 2916, 500).colours(Qt::white));
    rh.add(I::box(QStringLiteral("Shape1"), 0, 3132, w, 360));
    caption(rh, 1, "Qty", 216, 3204, 600);
    caption(rh, 2, "Bon", 864, 3204, 420);
    caption(rh, 3, "ItemName:", 1332, 3204, 3000);
    caption(rh, 4, "Batch", 4644, 3204, 660);
    caption(rh, 5, "T.Price", 5436, 3204, 660);
    caption(rh, 6, "Stax", 6228, 3204, 460);
    caption(rh, 7, "Disc", 6768, 3204, 520);
    caption(rh, 8, "DiscVal", 7416, 3204, 740);
    caption(rh, 9, "Adv.Tx", 8388, 3204, 740);
    // Captions are numbered from left to right and fields by their data: Caption10 stands over
    // Field9.
    caption(rh, 10, "Net Amount", 9144, 3204, 1080, Align::Right);
    // Quantity and bonus have no rule between them, here or in the rows; the first inner rule is
    // at 1296.
    rules(rh, QStringLiteral("Col"), {1296, 4464, 5328, 6120, 6696, 7308, 8172, 9144}, 3132, 3492);
    rh.height = 3510;

    // Bound by position: serial (white), quantity, bonus, name, batch,
    // price, sales tax, discount as a fraction, net, discount value,
    // advance tax, and net plus advance tax (not printed).
    ReportBand &d = l.band(BandKind::Detail);
    // Holds the serial's place in the order of bound values; without it each later value would
    // move up one box. It lies in the same place as the quantity, which is why it must not show.
    d.add(I::textBox("Field1", QString(), 36, 0, 390).colours(Qt::white));
    d.add(I::textBox("Field2", QString(), 0, 0, 633).centred());
    d.add(I::textBox("Field3", QString(), 720, 0, 510).centred());
    // Each box ends before the rule of its column.
    d.add(I::textBox("Field4", QString(), 1368, 0, 3060));
    // For example, Field4 ends at 1368 + 3060 = 4428, 36 before the rule at 4464, and this box
    // ends at 5292, 36 before 5328. A wider box needs its rule moved in both the Col and the Rule
    // lists.
    d.add(I::textBox("Field5", QString(), 4608, 0, 684));
    d.add(I::textBox("Field6", QString(), 5292, 0, 756).right().formatted(kMoney));
    d.add(I::textBox("Field7", QString(), 6120, 0, 540).right().formatted(kMoney));
    // The percent pattern suits a fraction: 0.05 stands for 5 percent.
    d.add(I::textBox("Field8", QString(), 6696, 0, 576).right().formatted(QStringLiteral("0.00%")));
    // Added in the order of the data, not of the paper: net comes before discount value and
    // advance tax but prints to the right of both.
    d.add(I::textBox("Field9", QString(), 9225, 0, 1035).right().formatted(kMoney));
    d.add(I::textBox("Field10", QString(), 7344, 0, 792).right().formatted(kMoney));
    d.add(I::textBox("Field11", QString(), 8244, 0, 792).right().formatted(kMoney));
    // Its place overlaps that of the name, which does not matter while it stays hidden.
    d.add(I::textBox("Field12", QString(), 3600, 0, 792).right().formatted(kMoney).hidden());
    rules(d, QStringLiteral("Rule"), {0, 1296, 4464, 5328, 6120, 6696, 7308, 8172, 9144, 10296}, 0, 288);
    d.height = 288;

    // The note line prints on every page; the warranty, the signature and
    // the rule above them only with a warranty.
    ReportBand &pf = l.band(BandKind::PageFooter);
    pf.add(hrule("Line3", 432, 432 + 9864, 0));
    // Placed above the warranty because it also prints without one; in rptInvExp the item of this
    // name stands below the warranty.
    pf.add(text("Label34", QString(), 468, 72, 9684).growing());
    pf.add(text("Label29", QStringLiteral("WARRANTY:"), 468, 432, 1400).bold());
    pf.add(text("Label32", QString(), 828, 792, 9357, 255).growing());
    // Reaches down to 1080 + 1185 = 2265, past the top of the signature line at 2124, so the image
    // and the line overlap.
    pf.add(I::image(QStringLiteral("ImgSign"), QString(), 6804, 1080, 2880, 1185));
    pf.add(text("Label33", kSign, 5976, 2124, 4300));
    pf.height = 2460;

    ReportBand &rf = l.band(BandKind::ReportFooter);
    // The rows have upright rules only, so this rule closes the last one; together with the next
    // three it frames the invoice total, from 0 to 324.
    rf.add(hrule("Line7", 0, w, 0));
    rf.add(hrule("Line8", 0, w, 324));
    rf.add(vrule("Line9", 0, 0, 324));
    rf.add(vrule("Line10", w, 0, 324));
    rf.add(text("Label8", QStringLiteral("Invoice Total"), 108, 36, 1400).bold());
    rf.add(text("Label19", QString(), 2448, 36, 2145).bold());
    rf.add(text("Label35", QString(), 6300, 36, 930).right().bold());
    rf.add(text("Label30", QString(), 8064, 36, 873).right().bold());
    rf.add(text("Label31", QString(), 8895, 36, 1365).right().bold());
    rf.add(text("Label13", QStringLiteral("Advance Tax:"), 6372, 396, 1575).bold());
    // This sum and SumNetAdv name the column they add up, AdvTx and NetAdv. No item of the layout
    // has those names, so renaming a box does not affect them.
    rf.add(I::sum(QStringLiteral("SumAdvTx"), QStringLiteral("AdvTx"), 8523, 396, 1725).right().formatted(kMoney));
    rf.add(hrule("Line11", 6372, 10260, 720));
    rf.add(text("Label20", QStringLiteral("Grand  Total:"), 6372, 792, 1575).bold());
    rf.add(I::sum(QStringLiteral("SumNetAdv"), QStringLiteral("NetAdv"), 8523, 792, 1725)
               .right()
               .bold()
               .formatted(kMoney));
    rf.add(text("Label39", QStringLiteral("Previous Balance:"), 6372, 1152, 1584).bold());
    rf.add(text("Label36", QString(), 8925, 1152, 1335).right());
    rf.add(text("Label21", QString(), 6372, 1440, 1584).bold());
    rf.add(text("Label42", QString(), 8820, 1440, 1440).right());
    rf.add(text("Label40", QStringLiteral("Recovery :"), 6372, 1728, 1584).bold());
    rf.add(text("Label37", QString(), 8925, 1728, 1335).right());
    rf.add(hrule("Line2", 6372, 10260, 2016));
    rf.add(text("Label41", QStringLiteral("Net Balance:"), 6372, 2088, 1584).bold());
    // Ends at 8925 + 1335 = 10260, level with the net column (9225 + 1035) and with the balances
    // above.
    rf.add(text("Label38", QString(), 8925, 2088, 1335).right().bold());
    rf.height = 2922;
    return l;
}

} // namespace cnorda::BatchLayouts
