/*
 * Builds two invoice layouts as plain data: bands of captions, rules and text boxes placed in
 * twips, with no database access. Each function makes a new ReportLayout, fills its bands one
 * after another and returns it by value, so a caller can alter its copy freely. Blank and sample
 * captions are slots to be filled by name later, as prepareMemo does with setCaption and
 * setFigure, so the item names must stay in step with that code. Detail boxes take their values
 * from the rows, in rptInv3 by position and in invRepC by column name.
 */
#include "MemoLayouts.h"

#include "LayoutKit.h"

namespace cnorda::MemoLayouts {

namespace {
using namespace LayoutKit;
using I = ReportItem;

// The grid's vertical rules, shared by the heading and every line.
const int kGrid[] = {1512, 2088, 4680, 5508, 6192, 6804, 7560, 8784};
} // namespace

// Stacks a page header, a detail band for the lines and a report footer with the totals. Heading,
// lines and totals row each draw their own vertical rules and line up just because they use the
// same x positions. To move a column, change kGrid, the captions, the detail boxes and the
// footer's list together.
ReportLayout rptInv3()
{
    // Leaves 21 twips to the right of the last rule at 8784. A direct print checks the layout
    // against the paper, so a wider value can make printing fail.
    const int w = 8805;
    ReportLayout l(QStringLiteral("rptInv3"), QStringLiteral("Invoice"), w);

    // Everything above the lines is in the page header.
    ReportBand &ph = l.band(BandKind::PageHeader);
    ph.add(text("Lbcomp", QString(), 1692, 1296, 6435, 450).centred().bold().size(15));
    ph.add(text("lbadd", QString(), 1892, 1800, 6045).centred().size(9));
    ph.add(text("LbTel", QString(), 1892, 2124, 6045).centred().size(9));
    ph.add(text("Label18", QStringLiteral("S A L E    I N V O I C E"), 3444, 2448, 2940, 390)
               .centred()
               .bold()
               .size(12)
               .framed());
    ph.add(text("Label2", QStringLiteral("AccNo:"), 1584, 2952, 880).bold());
    ph.add(text("Label3", QStringLiteral("Name:"), 1584, 3204, 880).bold());
    ph.add(text("Label5", QStringLiteral("Address:"), 1584, 3492, 880).bold());
    ph.add(text("Label17", QStringLiteral("Salesman:"), 1584, 3780, 880).bold());
    // These values carry sample texts until prepareMemo replaces them: Label24 takes the account
    // code with the CNIC, Label25 the name, Label26 the address and Label28 the salesman.
    ph.add(text("Label24", QStringLiteral("AccNo:"), 2484, 2952, 3684));
    ph.add(text("Label25", QStringLiteral("Name:"), 2484, 3219, 3645));
    ph.add(text("Label26", QStringLiteral("Address:"), 2484, 3528, 3717));
    ph.add(text("Label28", QStringLiteral("Salesman"), 2484, 3816, 3210));
    ph.add(text("Label1", QStringLiteral("InvNo:"), 6372, 2988, 600).bold());
    ph.add(text("Label4", QStringLiteral("Date:"), 6372, 3312, 600).bold());
    ph.add(text("Label7", QStringLiteral("Time:"), 6372, 3636, 600).bold());
    // Label6, Label22 and Label23 take the invoice number, the date and the time; the last holds
    // the time in spite of its sample text.
    ph.add(text("Label6", QStringLiteral("InvNo:"), 6984, 2980, 1449));
    ph.add(text("Label22", QStringLiteral("Date:"), 6984, 3312, 1449));
    ph.add(text("Label23", QStringLiteral("Date:"), 6984, 3636, 1449));
    ph.add(hrule("Line1", 1512, 8784, 4104, kBar));
    // Named apart from Line2, which is the rule above the net balance in the report footer.
    ph.add(hrule("Line2h", 1512, 8784, 4464, kBar));
    // The bound 8 is the number of entries in kGrid, here and in the detail band; eight rules
    // enclose seven columns.
    for (int i = 0; i < 8; ++i)
        ph.add(vrule(QStringLiteral("Grid%1").arg(i + 1), kGrid[i], 4104, 4464, kBar));
    // Each caption starts a little inside the rule on its left: 1512 + 72 gives 1584 for SNo, 2088
    // + 72 gives 2160 for ItemName.
    const struct { const char *caption; int x, w; bool right; } caps[] = {
        {"SNo", 1584, 480, false},   {"ItemName:", 2160, 2448, false}, {"T.Price", 4788, 700, false},
        {"Qty", 5724, 450, false},   {"Disc", 6264, 500, false},       {"Adv.Tx", 6912, 620, false},
        {"Net Amount", 7629, 1116, true}};
    int n = 0;
    for (const auto &c : caps) {
        ReportItem cap = text(QStringLiteral("Caption%1").arg(++n), QString::fromLatin1(c.caption), c.x, 4176, c.w).bold();
        if (c.right)
            cap.right();
        // Added after the alignment is settled, since cap ends with this round of the loop.
        ph.add(cap);
    }
    // Reaches 36 twips below the heading's lower rule at 4464.
    ph.height = 4500;

    // Bound by position: serial, quantity, name, price, discount (as a
    // fraction), net, advance tax.
    ReportBand &d = l.band(BandKind::Detail);
    // The boxes are added in the order of the columns memoRows builds (SN, Stock, Name, STP, Disc,
    // Net, AdvTx), not from left to right. Adding, removing or swapping a box here needs the same
    // change there, or values land in the wrong column.
    d.add(I::textBox("Field1", QString(), 1584, 0, 480));
    d.add(I::textBox("Field2", QString(), 5472, 0, 570).right());
    d.add(I::textBox("Field3", QString(), 2160, 0, 2448));
    d.add(I::textBox("Field4", QString(), 4752, 0, 612).right().formatted(QStringLiteral("0.00")));
    // memoRows divides the stored percentage by 100 for this format: a discount of 5 arrives as
    // 0.05 and prints as 5.00%.
    d.add(I::textBox("Field5", QString(), 6228, 0, 540).right().formatted(QStringLiteral("0.00%"))); // inside its rules
    // Net comes before advance tax in the rows but stands to the right of it on paper.
    d.add(I::textBox("Field6", QString(), 7674, 0, 1071).right().formatted(QStringLiteral("0.00")));
    d.add(I::textBox("Field7", QString(), 6876, 0, 576).right().formatted(QStringLiteral("0.00")));
    // The rules run the full 251 twips of the band, so those of one line meet those of the next. A
    // taller band needs longer rules to avoid gaps.
    for (int i = 0; i < 8; ++i)
        d.add(vrule(QStringLiteral("Rule%1").arg(i + 1), kGrid[i], 0, 251, kBar));
    d.add(hrule("Rule9", 1512, 8784, 216, kBar));
    d.height = 251;

    ReportBand &rf = l.band(BandKind::ReportFooter);
    rf.add(hrule("Line3", 1512, 8784, 0, kBar));
    rf.add(hrule("Line4", 1512, 8784, 360, kBar));
    // The totals row leaves out the grid's rules at 2088 and 5508 and adds one at 3276, which
    // parts the title from the item count. The units thus get one cell from 4680 to 6192, across
    // the price and quantity columns.
    for (int x : {1512, 3276, 4680, 6192, 6804, 7560, 8784})
        rf.add(vrule(QStringLiteral("Bar%1").arg(x), x, 0, 360, kBar));
    rf.add(text("Label8", QStringLiteral("Invoice Total"), 1584, 72, 1600).bold());
    rf.add(text("Label35", QString(), 3348, 72, 1300).bold());
    // The x given to endingAt is the right edge: 6117 less the width 1300 starts the box at 4817,
    // inside the cell from 4680 to 6192.
    rf.add(endingAt("Label19", 6117, 72, 1300).bold());
    rf.add(endingAt("Label30", 6738, 72, 540).bold());
    rf.add(endingAt("Label27", 7458, 72, 600).bold());
    rf.add(endingAt("Label31", 8748, 72, 1150).bold());
    rf.add(text("Label13", QStringLiteral("Advance Tax:"), 5400, 540, 1800).bold());
    // Shows the same advance tax as Label27 in the row above, but passed through whole instead of
    // with two decimals.
    rf.add(endingAt("Label43", 8748, 504));
    rf.add(hrule("Line5", 5436, 8748, 792));
    rf.add(text("Label20", QStringLiteral("G. Total:"), 5400, 864, 1800).bold());
    // Filled with net plus advance tax.
    rf.add(endingAt("Label44", 8748, 864).bold());
    rf.add(text("Label39", QStringLiteral("Previous Balance:"), 5400, 1224, 1800).bold());
    rf.add(endingAt("Label36", 8748, 1224));
    rf.add(text("Label21", QString(), 5436, 1440, 1800));
    rf.add(endingAt("Label42", 8748, 1440));
    rf.add(text("Label40", QStringLiteral("Recovery :"), 5400, 1728, 1800).bold());
    rf.add(endingAt("Label37", 8748, 1728));
    rf.add(hrule("Line2", 5436, 8748, 2016));
    rf.add(text("Label41", QStringLiteral("Net Balance:"), 5400, 2088, 1800).bold());
    rf.add(endingAt("Label38", 8748, 2088).bold());
    // Label29, Label32, Label33 and Label34 form the warranty block. prepareMemo hides all four
    // when there is no warranty, so an item added to the block must join its list.
    rf.add(text("Label29", QStringLiteral("WARRANTY:"), 1512, 2016, 1400).bold());
    // Ends at 2876 at its design height, 76 twips above Label34; a longer warranty text makes the
    // box grow.
    rf.add(text("Label32", QString(), 1872, 2376, 6585, 500).growing());
    rf.add(text("Label34", QString(), 1872, 2952, 6585).growing());
    rf.add(text("Label33", QStringLiteral("Sign:________________________________________"), 1836, 3420, 5000));
    rf.height = 3750;
    return l;
}

// Wraps the detail lines in a group per company, between a report header with the customer's
// details and a report footer with the grand totals. Boxes and sums name the row columns they
// read, so their order within a band does not affect the binding, but a renamed column must be
// renamed here too.
ReportLayout invRepC()
{
    const int w = 10611;
    ReportLayout l(QStringLiteral("InvRepC"), QStringLiteral("Company wise Invoice Report"), w);

    ReportBand &rh = l.band(BandKind::ReportHeader);
    rh.add(I::box("Shape1", 36, 36, 3240, 432).thick(kBar));
    rh.add(text("Label13", QStringLiteral("Sale Invoice"), 36, 108, 3240, 330).centred().bold().size(14));
    rh.add(text("LbComp", QString(), 6156, 36, 4263, 300).bold().size(13));
    rh.add(text("LbAdd", QString(), 6156, 324, 4263, 432).growing().size(9));
    rh.add(text("LbTel", QString(), 6120, 756, 4263).size(9));
    rh.add(text("Label23", QStringLiteral("Sold To :"), 72, 900, 1335).right().bold());
    rh.add(text("Label17", QString(), 1548, 900, 4500));
    rh.add(text("Label18", QString(), 1548, 1152, 5400).bold());
    rh.add(text("Label19", QString(), 1548, 1440, 5400));
    rh.add(text("Label22", QString(), 1548, 1692, 5400));
    rh.add(text("Label15", QStringLiteral("Invoice No :"), 7272, 1224, 1100).right().bold());
    rh.add(text("Label14", QString(), 8424, 1260, 2100));
    rh.add(text("Label26", QStringLiteral("Invoice Date :"), 7092, 1512, 1280).right().bold());
    rh.add(text("Label20", QString(), 8424, 1512, 2100));
    rh.add(text("Label27", QStringLiteral("Saleman :"), 7092, 1836, 1280).right().bold());
    rh.add(text("Label21", QString(), 8424, 1836, 2100));
    // A thick rule with a thin one 36 twips below makes a double line, and the band ends just
    // under it.
    rh.add(hrule("Line2", 0, w, 2196, kBar));
    rh.add(hrule("Line3", 0, w, 2232));
    rh.height = 2235;

    ReportBand &ph = l.band(BandKind::PageHeader);
    // The heading has its own list of rules, apart from the detail's: it has none at 360, and some
    // differ slightly, such as 1008 against 1044. Moving a column means editing both lists, the
    // caption and the box.
    for (int x : {0, 1008, 3348, 4248, 4968, 5616, 6768, 7704, 8244, 8820, 9504, 10520})
        ph.add(vrule(QStringLiteral("Col%1").arg(x), x, 0, 252));
    const struct { const char *caption; int x, w; bool right; } caps[] = {
        {"SNO", 0, 396, false},        {"Code", 396, 600, true},      {"Description", 1116, 2200, false},
        {"Batch", 3393, 800, true},    {"Qty", 4428, 500, false},     {"Bon", 5040, 500, true},
        {"T. Price", 5796, 900, true}, {"Gross", 6912, 760, true},    {"S.Tax", 7704, 520, true},
        {"Disc", 8238, 560, true},     {"D.Val", 8979, 500, true},    {"Total", 9873, 600, true}};
    int n = 0;
    for (const auto &c : caps) {
        ReportItem cap = text(QStringLiteral("Caption%1").arg(++n), QString::fromLatin1(c.caption), c.x, 0, c.w).bold();
        if (c.right)
            cap.right();
        ph.add(cap);
    }
    ph.add(hrule("Line4", 0, w, 252, kBar));
    ph.height = 270;

    ReportBand &gh = l.band(BandKind::GroupHeader);
    gh.add(text("Label24", QStringLiteral("Company:"), 0, 36, 1000).bold());
    gh.add(I::textBox("cmp", QStringLiteral("cmp"), 1008, 36, 480).bold());
    gh.add(I::textBox("Name", QStringLiteral("Name"), 1512, 36, 5256).bold());
    gh.add(hrule("Line5", 0, w, 288));
    gh.height = 300;

    ReportBand &d = l.band(BandKind::Detail);
    const QString money = QStringLiteral("0.00");
    d.add(I::textBox("NBR", QStringLiteral("NBR"), 18, 0, 324).centred());
    d.add(I::textBox("ItemCode", QStringLiteral("ItemCode"), 396, 0, 615));
    d.add(I::textBox("ItemName", QStringLiteral("ItemName"), 1116, 0, 2190));
    d.add(I::textBox("Batch", QStringLiteral("Batch"), 3456, 0, 792));
    d.add(I::textBox("Qty", QStringLiteral("Qty"), 4320, 0, 630).centred());
    d.add(I::textBox("Bonus", QStringLiteral("Bonus"), 5040, 0, 498).centred());
    d.add(I::textBox("TradePrice", QStringLiteral("TradePrice"), 5754, 0, 933).right().formatted(money));
    d.add(I::textBox("Gross", QStringLiteral("Gross"), 6840, 0, 840).right().formatted(money));
    d.add(I::textBox("STax", QStringLiteral("STax"), 7740, 0, 486).right().formatted(money));
    d.add(I::textBox("Disc", QStringLiteral("Disc"), 8208, 0, 540).right().formatted(money));
    d.add(I::textBox("DisT", QStringLiteral("DisT"), 8784, 0, 690).right().formatted(money));
    d.add(I::textBox("Net", QStringLiteral("Net"), 9468, 0, 900).right().formatted(money));
    // As tall as the band, so the columns run unbroken from line to line.
    for (int x : {0, 360, 1044, 3348, 4248, 4968, 5616, 6804, 7704, 8244, 8820, 9540, 10512})
        d.add(vrule(QStringLiteral("Rule%1").arg(x), x, 0, 222));
    ReportItem dots = hrule("Rule", 0, 10512, 216);
    // Set on a named item before it is added, because dotted is a plain field and not one of the
    // chained calls.
    dots.dotted = true;
    d.add(dots);
    d.height = 222;

    ReportBand &gf = l.band(BandKind::GroupFooter);
    gf.add(hrule("Line6", 0, w, 15));
    gf.add(hrule("Line7", 0, w, 45));
    gf.add(text("Label25", QStringLiteral("Total for:"), 1584, 72, 1335).right().bold());
    // Reads the same Name column as the group header, under another item name.
    gf.add(I::textBox("GroupName", QStringLiteral("Name"), 2988, 72, 4000).bold());
    // Adds up Net within one company: lines of 100 and 50 give 150.00, and the next company starts
    // again from zero.
    gf.add(I::sum("GroupNet", QStringLiteral("Net"), 8640, 72, 1764).right().bold().formatted(QStringLiteral("#,##0.00")));
    gf.add(hrule("Line8", 2196, 10512, 288));
    gf.height = 393;

    // The warranty stands in the page footer here, unlike in rptInv3, where it follows the totals
    // in the report footer.
    ReportBand &pf = l.band(BandKind::PageFooter);
    pf.add(hrule("Line1", 0, w, 15));
    pf.add(text("Label29", QStringLiteral("Warranty:"), 180, 72, 1200).bold());
    pf.add(text("Label30", QString(), 360, 396, 8490, 930).growing());
    pf.add(text("Label31", QString(), 360, 1440, 5895));
    pf.add(text("Label32", QString(), 7200, 1440, 3195).bold());
    pf.height = 1755;

    ReportBand &rf = l.band(BandKind::ReportFooter);
    rf.add(hrule("Line10", 2304, 10548, 36));
    rf.add(text("Label11", QStringLiteral("Grand Total :"), 3240, 108, 1500).bold());
    rf.add(I::sum("TotalDisT", QStringLiteral("DisT"), 7200, 72, 1400).right().bold().formatted(QStringLiteral("#,##0.00")));
    // Printed without decimals, as Label12 puts a fixed .00 just right of its edge at 10227.
    // Company totals of 150 and 30 read 180 and then .00; a format with decimals here would need
    // Label12 removed.
    rf.add(I::sum("TotalNet", QStringLiteral("Net"), 8784, 36, 1443).right().bold().formatted(QStringLiteral("#,##0")));
    rf.add(text("Label12", QStringLiteral(".00"), 10260, 36, 340).bold());
    rf.add(text("Label35", QStringLiteral("Previous Balance:"), 7560, 360, 1600));
    rf.add(endingAt("Label28", 10539, 360, 1000));
    rf.add(text("Label36", QStringLiteral("Grand Total"), 7560, 576, 1600));
    // Starts at 9512 (10512 less 1000), clear of the captions, which end at 9160.
    rf.add(endingAt("Label39", 10512, 576, 1000));
    rf.add(text("Label37", QStringLiteral("Received Cash:"), 7560, 828, 1600));
    rf.add(endingAt("Label33", 10512, 828, 1000));
    rf.add(hrule("LINE9", 7560, 10584, 1080));
    rf.add(text("Label38", QStringLiteral("Net Balance:"), 7560, 1116, 1600).bold());
    rf.add(endingAt("Label34", 10512, 1116, 1000).bold());
    rf.height = 1326;
    return l;
}

} // namespace cnorda::MemoLayouts
