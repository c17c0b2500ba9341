/*
 * Builds the report layouts of the sale summary, recovery slip, debtor list and customer slip out
 * of column tables. For each report the column widths are added up to give the report width,
 * heading places the business heading and title, and columns lays the captions and the matching
 * detail boxes side by side. The x positions that columns returns are then used to set footer
 * totals under their columns. Label names and the order of detail boxes are a contract with
 * RecoveryActions, which fills them by name or by position.
 */
#include "RecoveryLayouts.h"

#include "reports/CoreLayouts.h"

namespace cnorda::RecoveryLayouts {

namespace {

using I = ReportItem;

// One printed column. The format does two jobs: it formats the value and marks the column as a
// number, which right-aligns both caption and box.
struct Column {
    const char *field;
    const char *caption;
    int width;
    const char *format; // nullptr: text, left-aligned
};

// Headings at the top of the band between two rules, one detail box per
// column (an empty field: an empty ruled box to write in by hand).
// Returns the x of each column.
QList<int> columns(ReportLayout &l, ReportBand &band, int top, const QList<Column> &cols, double pt)
{
    QList<int> xs;
    int x = 0;
    // Captions go to the band the caller passes, a page header or a group header, but the boxes go
    // to the detail band. The function must therefore run once for a layout, as a second call
    // would add the boxes again.
    ReportBand &d = l.band(BandKind::Detail);
    band.add(I::line("LineHeadTop", 0, top, l.width, top));
    bool afterNumber = false;
    for (const Column &c : cols) {
        const QString field = QString::fromLatin1(c.field);
        // Write-in boxes are numbered by their column, counted from 1: in rptRecovery the three
        // empty fields come ninth to eleventh and are named Box9, Box10 and Box11.
        const QString name = field.isEmpty() ? QStringLiteral("Box%1").arg(xs.size() + 1) : field;
        // A text after a right-aligned number starts a little into its
        // place, so that the number does not read as part of it.
        const int inset = afterNumber && !c.format ? 150 : 0;
        // Set after the inset is taken, so the flag still spoke of the column before. In rptSalSum
        // "Name" follows the number InvNo: its text starts at 800 + 150 = 950 and is 2600 - 150 =
        // 2450 wide, ending where the column ends.
        afterNumber = c.format != nullptr;
        I cap = I::label(QStringLiteral("Head%1").arg(xs.size() + 1), QString::fromLatin1(c.caption), x + inset,
                         top + 40, c.width - inset, 255)
                    .bold()
                    .size(pt);
        if (c.format)
            cap.right();
        band.add(cap);
        // The ruled box keeps the full column width even when its caption is inset, so that
        // neighbouring boxes share their edges.
        if (field.isEmpty()) {
            d.add(I::box(name, x, 0, c.width, 300));
        } else {
            I box = I::textBox(name, field, x + inset, 20, c.width - inset).size(pt);
            if (c.format)
                box.right().formatted(QString::fromLatin1(c.format));
            d.add(box);
        }
        xs << x;
        x += c.width;
    }
    // The caption area ends 330 below top. Callers must make the band higher than that: 380 with
    // top 0 in the page headers, 720 with top 360 in the group header, where this rule falls at
    // 690.
    band.add(I::line("LineHeadBottom", 0, top + 330, l.width, top + 330));
    d.add(I::line("LineDetail", 0, 300, l.width, 300));
    // Leaves 20 below the rule at 300, so the rule and the bottoms of the 300-high boxes lie
    // inside the band.
    d.height = 320;
    return xs;
}

// Returns the first free y under the title: 330 for the title and 30 of space. It does not set the
// band's height; each caller does so after adding its own labels.
int heading(ReportLayout &l, const QString &title)
{
    ReportBand &rh = l.band(BandKind::ReportHeader);
    const int y = CoreLayouts::addBusinessHeading(rh, l.width);
    rh.add(I::label("LabelTitle", title, 0, y, l.width, 330).centred().bold().size(12));
    return y + 360;
}

} // namespace

// The period, column totals and summary labels are left empty here and filled by RecoveryActions.
// The page header repeats the column captions on later pages, while the business heading belongs
// to the report header.
ReportLayout rptSalSum()
{
    const QList<Column> cols = {{"InvNo", "Bill No.", 800, "0"},       {"Name", "Customer Name", 2600, nullptr},
                                {"TotB", "Total Bill", 1050, "0.00"},  {"Rec", "Recovery", 1050, "0.00"},
                                {"Bal", "Balance", 1050, "0.00"},      {"Disc", "Discount", 950, "0.00"},
                                {"PrevRec", "Prev Rec", 1050, "0.00"}, {"Profit", "Profit", 1000, "0.00"},
                                {"Currbalt", "Balance Tot", 1100, "0.00"}};
    int width = 0;
    for (const Column &c : cols)
        width += c.width;
    ReportLayout l(QStringLiteral("rptSalSum"), QStringLiteral("S A L E   S U M M A R Y"), width);
    ReportBand &rh = l.band(BandKind::ReportHeader);
    const int y = heading(l, QStringLiteral("S A L E   S U M M A R Y"));
    rh.add(I::label("Label1", QString(), 0, y, width / 2).bold());
    rh.add(I::label("Label14", QStringLiteral("Reporting Date :"), width / 2, y, width / 2).right());
    rh.height = y + 300;
    ReportBand &ph = l.band(BandKind::PageHeader);
    const QList<int> xs = columns(l, ph, 0, cols, 8);
    ph.height = 380;

    ReportBand &rf = l.band(BandKind::ReportFooter);
    rf.add(I::label("LabelTotals", QStringLiteral("TOTALS :"), 0, 60, 2000).bold());
    // Starts at the third column, past bill number and name: c = 2 gives Label15 at x 800 + 2600 =
    // 3400 under "Total Bill", and c = 8 gives Label21 under "Balance Tot".
    for (int c = 2; c < cols.size(); ++c) {
        rf.add(I::label(QStringLiteral("Label%1").arg(13 + c), QString(), xs[c], 60, cols[c].width)
                   .right()
                   .bold()
                   .size(8));
    }
    // Label name and caption of each summary row, from top to bottom. The names are what
    // RecoveryActions fills, so a caption can be reworded freely but a name cannot.
    const char *const summary[][2] = {
        {"Label33", "Total Sale :"},     {"Label34", "Bills Balance :"},     {"Label35", "Bills Recovery :"},
        {"Label36", "Previous Recovery :"}, {"Label37", "Amount Income :"}, {"Label38", "Expences Total :"},
        {"Label39", "Return Sale :"},    {"Label40", "Net Amount :"}};
    const int captionX = 2000, valueX = 4400, valueW = 1600;
    int ry = 420;
    rf.add(I::label("LabelSummary", QStringLiteral("Summary :"), 0, ry, 1800).bold());
    ry += 300;
    for (const auto &s : summary) {
        const QString name = QString::fromLatin1(s[0]);
        // The income and net rows are results of the rows before them, so a rule is drawn above
        // each.
        if (name == QLatin1String("Label37") || name == QLatin1String("Label40"))
            rf.add(I::line(QStringLiteral("LineAbove") + name, captionX, ry - 20, valueX + valueW, ry - 20));
        rf.add(I::label(QStringLiteral("Caption") + name, QString::fromLatin1(s[1]), captionX, ry, 2300).bold());
        rf.add(I::label(name, QString(), valueX, ry, valueW).right().bold());
        ry += 280;
        // ry has already moved on to the next row here. The row of Label36 is at 1560, so this
        // rule falls at 1830 and the one above Label37 at 1820: together they make a double rule.
        if (name == QLatin1String("Label36"))
            rf.add(I::line("LineUnderPrevious", captionX, ry - 10, valueX + valueW, ry - 10));
    }
    rf.height = ry + 100;
    return l;
}

ReportLayout rptRecovery()
{
    // The field "Profit" carries the area number: fillPageSlip stores it in that column of the
    // scratch table. The same field heads the groups below, beside the area's name.
    const QList<Column> cols = {{"SNO", "SNo.", 550, "0"},        {"Profit", "Area", 550, "0"},
                                {"AccNo", "CNo", 650, "0"},       {"Name", "Name", 2300, nullptr},
                                {"InvNo", "Inv #", 750, "0"},     {"Rec", "Curr. Amt.", 1000, "0.00"},
                                {"PrevB", "Prev.Bal", 1000, "0.00"}, {"TotB", "Total Bal.", 1000, "0.00"},
                                {"", "Recovery", 950, nullptr},   {"", "Return", 950, nullptr},
                                {"", "Net Balance", 1000, nullptr}};
    int width = 0;
    for (const Column &c : cols)
        width += c.width;
    ReportLayout l(QStringLiteral("rptRecovery"), QStringLiteral("DAILY RECOVERY SLIP"), width);
    ReportBand &rh = l.band(BandKind::ReportHeader);
    const int y = heading(l, QStringLiteral("DAILY RECOVERY SLIP"));
    rh.add(I::label("Label2", QString(), 0, y, width / 2).bold());
    rh.add(I::label("Label3", QString(), width / 2, y, width / 2).right());
    rh.height = y + 300;

    ReportBand &gh = l.band(BandKind::GroupHeader);
    gh.add(I::label("LabelArea", QStringLiteral("Area :"), 0, 60, 700).bold());
    gh.add(I::textBox("GroupProfit", QStringLiteral("Profit"), 700, 60, 600).bold().formatted(QStringLiteral("0")));
    gh.add(I::textBox("GroupArea", QStringLiteral("Area"), 1300, 60, 4000).bold());
    // The captions stand in the group header at 360, below the area's name, so they are printed
    // anew for every area.
    const QList<int> xs = columns(l, gh, 360, cols, 7.5);
    gh.height = 720;

    // The group and the grand total need the same rule and sums, so one loop builds both. The
    // prefix keeps the names apart, as in GroupRec and ReportRec.
    for (BandKind k : {BandKind::GroupFooter, BandKind::ReportFooter}) {
        const bool group = k == BandKind::GroupFooter;
        const QString prefix = group ? QStringLiteral("Group") : QStringLiteral("Report");
        ReportBand &b = l.band(k);
        b.add(I::line(prefix + QStringLiteral("Line"), 0, 20, width, 20));
        if (group) {
            b.add(I::label("LabelTotalFor", QStringLiteral("Total for "), 0, 60, 1000).bold());
            b.add(I::textBox("FooterArea", QStringLiteral("Area"), 1000, 60, 3000).bold());
        } else {
            b.add(I::label("LabelGrand", QStringLiteral("Grand Total"), 0, 60, 3000).bold());
        }
        // The rows hold each customer's balances once (on the customer's
        // last row): the sums add the printed columns.
        for (int c : {5, 6, 7}) {
            // Columns 5, 6 and 7 are the current amount, previous balance and total balance. They
            // are picked by index, so a column inserted before them means changing these numbers.
            const QString field = QString::fromLatin1(cols[c].field);
            b.add(I::sum(prefix + field, field, xs[c], 60, cols[c].width).right().bold().formatted(QStringLiteral("0.00")));
        }
        b.height = 360;
    }
    return l;
}

ReportLayout rptDeb1()
{
    const QList<Column> cols = {{"AccNo", "Code", 800, "0"},          {"Name", "Customer Name", 2700, nullptr},
                                {"Address", "Address", 2700, nullptr}, {"PhNo", "Contact #", 1400, nullptr},
                                {"Balance", "Balance", 1200, "0.00"},  {"", "Remarks", 1700, nullptr}};
    int width = 0;
    for (const Column &c : cols)
        width += c.width;
    ReportLayout l(QStringLiteral("rptDeb1"), QStringLiteral("DEBITER LIST"), width);
    ReportBand &rh = l.band(BandKind::ReportHeader);
    const int y = heading(l, QStringLiteral("DEBITER LIST"));
    // The list of chosen areas can be long, so this label may grow, and it stops 2500 short of the
    // right edge to leave room for the date.
    rh.add(I::label("Label2", QString(), 0, y, width - 2500).growing());
    rh.add(I::label("LabelDate", QStringLiteral("%D"), width - 2500, y, 2500).right());
    rh.add(I::line("LineHeader", 0, y + 300, width, y + 300));
    rh.height = y + 340;
    ReportBand &ph = l.band(BandKind::PageHeader);
    columns(l, ph, 0, cols, 8);
    // The detail boxes follow the rows' order: account, name, address,
    // balance, telephone; the telephone stands under "Contact #".
    ReportBand &d = l.band(BandKind::Detail);
    // The text boxes are separated from the ruled box and lines, so that positions among the text
    // boxes can be counted without the others in between.
    QList<ReportItem> boxes, rest;
    for (const ReportItem &it : d.items)
        (it.kind == ItemKind::Field ? boxes : rest).append(it);
    // The column table gives telephone then balance; the swap gives balance then telephone, the
    // order of the table bound in RecoveryActions. Only the list order changes: each box keeps its
    // own x, so the page looks the same.
    if (boxes.size() == 5)
        boxes.swapItemsAt(3, 4);
    d.items = boxes + rest;
    ph.height = 380;
    ReportBand &rf = l.band(BandKind::ReportFooter);
    rf.add(I::label("LabelTotal", QStringLiteral("Total :"), 5000, 60, 2000).right().bold());
    // The total stands under the balance column by fixed numbers: 800 + 2700 + 2700 + 1400 = 7600,
    // with the column's width of 1200. Changing a width before it means changing this too.
    rf.add(I::label("Label9", QString(), 7600, 60, 1200).right().bold());
    rf.height = 360;
    return l;
}

ReportLayout prs()
{
    const QList<Column> cols = {{"InvNo", "InvNo:", 750, "0"},       {"Name", "Name:", 2400, nullptr},
                                {"AccNo", "Acc No", 700, "0"},       {"PrevBal", "Prev Bal", 1050, "0.00"},
                                {"Net", "Inv Tot", 1050, "0.00"},    {"Rec", "Rec", 1000, "0.00"},
                                {"bal", "Bal", 1000, "0.00"},        {"Balance", "Total Bal", 1100, "0.00"},
                                {"", "Remarks", 1450, nullptr}};
    int width = 0;
    for (const Column &c : cols)
        width += c.width;
    ReportLayout l(QStringLiteral("PRS"), QStringLiteral("P - R - S  "), width);
    ReportBand &rh = l.band(BandKind::ReportHeader);
    const int y = heading(l, QStringLiteral("P - R - S  "));
    // The area has the first line to itself; the invoice range and the date share the one 280
    // below. The rule at 580 closes the header, which needs 620 to hold it.
    rh.add(I::label("Label11", QString(), 0, y, width / 2).bold());
    rh.add(I::label("Label15", QString(), 0, y + 280, width / 2));
    rh.add(I::label("Label16", QString(), width / 2, y + 280, width / 2).right());
    rh.add(I::line("LineHeader", 0, y + 580, width, y + 580));
    rh.height = y + 620;
    ReportBand &ph = l.band(BandKind::PageHeader);
    const QList<int> xs = columns(l, ph, 0, cols, 8);
    ph.height = 380;
    ReportBand &rf = l.band(BandKind::ReportFooter);
    rf.add(I::label("LabelTotal", QStringLiteral("Total :"), 0, 60, 2000).bold());
    // Columns 3 to 7 are the five amounts, from previous balance to total balance, each summed
    // from its own field. "bal" and "Balance" are different fields, told apart in the names Sumbal
    // and SumBalance.
    for (int c = 3; c <= 7; ++c) {
        const QString field = QString::fromLatin1(cols[c].field);
        rf.add(I::sum(QStringLiteral("Sum") + field, field, xs[c], 60, cols[c].width).right().bold().formatted(QStringLiteral("0.00")));
    }
    rf.height = 360;
    return l;
}

} // namespace cnorda::RecoveryLayouts
