/*
 * Builds the page layouts of the sale, invoice and claim reports from tables of columns. One table
 * drives both the captions and the detail boxes, so a width changed in it moves heading, data and
 * totals together. Most builders call framed for the report and page headers, then details for the
 * row, then footer, and add their totals to the band it returns; rptInvDet lays out its own
 * headers because it is grouped by invoice. Labels with empty text are filled later by name, so
 * the names given here must match those the callers set.
 */
#include "SummaryLayouts.h"

#include "reports/CoreLayouts.h"

namespace cnorda::SummaryLayouts {

namespace {

using I = ReportItem;

// The page width that the rules span and that a column table must fit in. The posting columns, for
// instance, add up to 10300, and the claim columns to exactly 10400. A wider table would run past
// the rules.
constexpr int kWidth = 10400;
// Type size of captions, rows and column totals. The row height is worked out from it: 8 * 30 + 20
// gives 260.
constexpr double kPt = 8;

// One column of a report. The field serves both as the name of the detail box and as the data
// field it shows, and totals find their column by it. The format also settles alignment: numbers
// go right, text and dates stay left.
struct Col {
    const char *field;
    const char *caption;
    int width;
    const char *format; // nullptr: text; "dd-MM-yyyy": a date; else a number
};

// Only the first letter is looked at, so "dd-MM-yyyy" is a date and "0.00" is not. A number format
// must therefore not begin with a small d.
bool isDate(const Col &c)
{
    return c.format && c.format[0] == 'd';
}

// Finds a column by its field name without regard to case. The first match wins, and -1 means the
// field is not in the table.
int columnOf(const QList<Col> &cols, const char *field)
{
    for (int c = 0; c < cols.size(); ++c) {
        if (qstricmp(cols[c].field, field) == 0)
            return c;
    }
    return -1;
}

// Left edges of the columns.
QList<int> edges(const QList<Col> &cols)
{
    // Each edge is the sum of the widths before it: widths 1000, 3400, 1000 and 1500 give 0, 1000,
    // 4400 and 5400. The right end of the last column is not in the list.
    QList<int> x;
    int at = 0;
    for (const Col &c : cols) {
        x << at;
        at += c.width;
    }
    return x;
}

// The null test comes first because text columns have no format to look into.
bool isRight(const Col &c)
{
    return c.format && !isDate(c);
}

// A left-aligned column after a right-aligned number starts this far into
// its place, so that the number does not read as part of the next text.
int insetOf(const QList<Col> &shown, int c)
{
    // The first column has no neighbour to its left, hence the test on c. In the claim report
    // ItemCode follows the number InvNo, so its place at 3900 becomes 4050 and its width 800
    // becomes 650, which leaves its right edge where it was.
    return c > 0 && isRight(shown[c - 1]) && !isRight(shown[c]) ? 150 : 0;
}

// Column captions in a band from top, with a rule under them.
void captions(ReportBand &band, int top, const QList<Col> &cols)
{
    const QList<int> x = edges(cols);
    for (int c = 0; c < cols.size(); ++c) {
        const int inset = insetOf(cols, c);
        I cap = I::label(QStringLiteral("Cap%1").arg(c + 1), QString::fromLatin1(cols[c].caption), x[c] + inset, top,
                         cols[c].width - inset, 420)
                    .bold()
                    .size(kPt)
                    .growing();
        // The same test as in details, so that a number's caption ends at the same right edge as
        // the figures below it.
        if (cols[c].format && !isDate(cols[c]))
            cap.right();
        band.add(cap);
    }
    // The captions are 420 high, so the rule at 450 clears them by 30. A band that holds them
    // needs at least 450 below top.
    band.add(I::line("LineHead", 0, top + 450, kWidth, top + 450));
}

// One text box per column in the detail band, in the order of cols (the
// order a statement binds them), each at its column's place in placed
// (the order shown; cols itself when empty).
void details(ReportLayout &l, const QList<Col> &cols, bool ruled = false, const QList<Col> &placed = {})
{
    // The field lookup below gives an index into shown without a check, so placed must hold every
    // field that cols holds.
    const QList<Col> &shown = placed.isEmpty() ? cols : placed;
    ReportBand &d = l.band(BandKind::Detail);
    const QList<int> x = edges(shown);
    for (const Col &c : cols) {
        // The order of adding comes from cols and the position from shown. In rptBon, Value is
        // added before TradePrice, yet Value lands at 9300 and TradePrice at 8300.
        const int at = columnOf(shown, c.field);
        const int inset = insetOf(shown, at);
        I box = I::textBox(QString::fromLatin1(c.field), QString::fromLatin1(c.field), x[at] + inset, 0,
                           c.width - inset)
                    .size(kPt);
        if (c.format) {
            box.formatted(QString::fromLatin1(c.format));
            if (!isDate(c))
                box.right();
        }
        d.add(box);
    }
    // The height is 260 for 8-point type. rptSSum draws its remarks box with the same expression,
    // so the two must change together.
    d.height = int(kPt * 30) + 20;
    if (ruled) {
        // The rule goes at the old bottom, 260, and the band then grows to 290 so that the rule
        // lies inside it.
        d.add(I::line("LineDetail", 0, d.height, kWidth, d.height));
        d.height += 30;
    }
}

// A sum under a column.
I sumUnder(const QString &name, const QList<Col> &cols, const char *field, int y, const char *format = "0.00")
{
    // A total can be wider than the figures it adds, so the box starts 400 further left and is 400
    // wider, which keeps its right edge on the column's. In the posting, NetS starts at 8850 and
    // is 1450 wide; its sum runs from 8450 to 10300.
    const int c = columnOf(cols, field);
    // The field must be one of cols; Q_ASSERT tests this in debug builds only.
    Q_ASSERT(c >= 0);
    return I::sum(name, QString::fromLatin1(field), edges(cols)[c] - 400, y, cols[c].width + 400)
        .right()
        .bold()
        .size(kPt)
        .formatted(QString::fromLatin1(format));
}

// A label under a column (totals a report works out itself).
I labelUnder(const char *name, const QList<Col> &cols, const char *field, int y, const QString &caption = QString())
{
    // Placed like sumUnder, but holding plain text that the caller supplies later under this name,
    // for totals that come from a statement of their own.
    const int c = columnOf(cols, field);
    Q_ASSERT(c >= 0);
    return I::label(QString::fromLatin1(name), caption, edges(cols)[c] - 400, y, cols[c].width + 400).right().bold().size(kPt);
}

// The report header: business heading, the title, then the named heading
// labels one per line, "Reporting Date :" when asked, and a rule.
ReportLayout framed(const char *name, const char *title, const QList<const char *> &labels, bool reportingDate,
                    const QList<Col> &cols)
{
    ReportLayout l(QString::fromLatin1(name), QString::fromLatin1(title), kWidth);
    ReportBand &rh = l.band(BandKind::ReportHeader);
    // From here on y is the top of the next free line; each block that is added moves it down by
    // its own height and a small gap.
    int y = CoreLayouts::addBusinessHeading(rh, kWidth);
    // An empty title takes no room at all. rptSalesmanInv relies on this, as its heading is the
    // label that names the salesman.
    if (title[0]) {
        rh.add(I::label("LabelTitle", QString::fromLatin1(title), 0, y, kWidth, 330).centred().bold().size(12));
        y += 360;
    }
    for (const char *label : labels) {
        // The labels start empty and are found again by name when the report is run.
        rh.add(I::label(QString::fromLatin1(label), QString(), 0, y, kWidth, 280).bold().growing());
        y += 290;
    }
    if (reportingDate) {
        rh.add(I::label("LabelDate", QStringLiteral("Reporting Date :    %D"), 0, y, 5000));
        y += 290;
    }
    rh.add(I::line("LineTop", 0, y + 40, kWidth, y + 40));
    // Set last, because the height depends on which of the optional lines were added.
    rh.height = y + 100;
    ReportBand &ph = l.band(BandKind::PageHeader);
    captions(ph, 0, cols);
    ph.height = 500;
    return l;
}

// Returns the band inside l, so items added to it go straight into the layout, and the reference
// must not outlive l. The default height of 360 holds one row of totals at 60.
ReportBand &footer(ReportLayout &l, int height = 360)
{
    ReportBand &rf = l.band(BandKind::ReportFooter);
    rf.add(I::line("LineBottom", 0, 20, kWidth, 20));
    rf.height = height;
    return rf;
}

// The columns come to 10300. rptComcust copies this list and replaces the tenth entry by its
// index, so a column put in or taken out before that one must be matched there.
const QList<Col> kPostingCols = {
    {"ItemCode", "Code", 800, nullptr}, {"ItemName", "Name:", 1800, nullptr}, {"QS", "T.Q S", 650, "0"},
    {"BS", "T.B.S", 650, "0"},          {"QR", "QRet", 650, "0"},             {"BR", "B.Ret", 650, "0"},
    {"NS", "N.Q.S", 650, "0"},          {"BNS", "N.B.S", 650, "0"},           {"Gross", "Gross:", 1450, "0.00"},
    {"Aver", "Aveg", 900, "0.00"},      {"NetS", "Net:", 1450, "0.00"}};

} // namespace

ReportLayout posting()
{
    ReportLayout l = framed("Posting", "POSTING OF INVOICE & RETURN", {"Label11", "Label15", "Label16"}, true,
                            kPostingCols);
    details(l, kPostingCols);
    ReportBand &rf = footer(l);
    // Only the two money columns are summed; the quantities and the average have no total.
    rf.add(sumUnder(QStringLiteral("SumGross"), kPostingCols, "Gross", 60));
    rf.add(sumUnder(QStringLiteral("SumNetS"), kPostingCols, "NetS", 60));
    return l;
}

ReportLayout rptSSum()
{
    const QList<Col> cols = {{"ItemCode", "Code", 1000, nullptr}, {"ItemName", "Name:", 3400, nullptr},
                             {"NS", "Qty", 1000, "0"},            {"NetS", "Net Amount", 1500, "0.00"}};
    ReportLayout l = framed("rptSSum", "SALE SUMMARY", {"Label11", "Label15", "Label16"}, false, cols);
    ReportBand &ph = l.band(BandKind::PageHeader);
    // The four columns end at 6900, which leaves 7100 to 10400 for the remarks. The heading here
    // and the box in the detail band share that place and must move together.
    ph.add(I::label("CapRemarks", QStringLiteral("Remarks"), 7100, 0, 3300, 420).bold().size(kPt));
    details(l, cols);
    // The remarks are written by hand in the ruled box.
    l.band(BandKind::Detail).add(I::box("BoxRemarks", 7100, 0, 3300, int(kPt * 30) + 20));
    ReportBand &rf = footer(l);
    rf.add(sumUnder(QStringLiteral("SumNS"), cols, "NS", 60, "0"));
    rf.add(sumUnder(QStringLiteral("SumNetS"), cols, "NetS", 60));
    return l;
}

ReportLayout rptInvDet()
{
    const QList<Col> cols = {{"ItemCode", "ItemCode:", 900, nullptr}, {"ItemName", "ItemName:", 2300, nullptr},
                             {"Batch", "Batch:", 900, nullptr},      {"Qty", "Qty:", 700, "0"},
                             {"Bonus", "Bonus:", 700, "0"},          {"TradePrice", "TradePrice:", 1000, "0.00"},
                             {"STax", "STax:", 800, "0.00"},         {"Disc", "Disc:", 700, "0.00"},
                             {"AdvTx", "Adv.Tx", 900, "0.00"},       {"Net", "Net Amount", 1300, "0.00"}};
    // framed is not used because the column captions belong under each invoice's heading, in the
    // group header, and not in the page header.
    ReportLayout l(QStringLiteral("rptInvDet"), QStringLiteral("INVOICE DETAILS REPORT"), kWidth);
    ReportBand &rh = l.band(BandKind::ReportHeader);
    const int y = CoreLayouts::addBusinessHeading(rh, kWidth);
    rh.add(I::label("LabelTitle", QStringLiteral("INVOICE DETAILS REPORT"), 0, y, kWidth, 330).centred().bold().size(12));
    // The range and the date share one line, each taking half of the width.
    rh.add(I::label("Label11", QString(), 0, y + 360, kWidth / 2).bold());
    rh.add(I::label("LabelDate", QStringLiteral("Reporting Date :    %D"), kWidth / 2, y + 360, kWidth / 2).right());
    rh.height = y + 700;
    ReportBand &ph = l.band(BandKind::PageHeader);
    ph.add(I::label("LabelPage", QStringLiteral("Page : %p of %P"), kWidth - 2500, 0, 2500).right());
    ph.height = 280;

    // Three layers from the top: the invoice captions at 60, their values at 330 and the item
    // captions at 660, whose rule falls at 660 + 450 = 1110, just inside the height of 1160.
    ReportBand &gh = l.band(BandKind::GroupHeader);
    const QList<Col> head = {{"Invno", "InvNo:", 1000, "0"}, {"Dat", "Date", 1300, "dd-MM-yyyy"},
                             {"AccNo", "AccNo:", 1000, "0"}, {"Name", "Name:", 3200, nullptr},
                             {"Address", "Address:", 3900, nullptr}};
    const QList<int> hx = edges(head);
    for (int c = 0; c < head.size(); ++c) {
        gh.add(I::label(QStringLiteral("Head%1").arg(c + 1), QString::fromLatin1(head[c].caption), hx[c], 60,
                        head[c].width)
                   .bold()
                   .size(kPt));
        // Unlike the detail figures, the invoice and account numbers are not set to the right
        // here, so they are placed just as their captions are.
        I box = I::textBox(QString::fromLatin1(head[c].field), QString::fromLatin1(head[c].field), hx[c], 330,
                           head[c].width)
                    .size(kPt);
        if (head[c].format)
            box.formatted(QString::fromLatin1(head[c].format));
        gh.add(box);
    }
    captions(gh, 660, cols);
    gh.height = 1160;
    details(l, cols);
    // GTTL has no column of its own; the hidden box carries the field in the detail band for
    // SumGTTL in the report footer.
    l.band(BandKind::Detail).add(I::textBox("GTTL", QStringLiteral("GTTL"), 0, 0, 500).hidden());

    ReportBand &gf = l.band(BandKind::GroupFooter);
    gf.add(I::line("LineGroup", 0, 20, kWidth, 20));
    gf.add(I::label("LabelInvoiceTotal", QStringLiteral("Invoice Total:"), 5000, 60, 2000).bold().size(kPt));
    // The same two fields are summed again in the report footer. The band a sum stands in decides
    // what it covers: here one invoice, there the whole report.
    gf.add(sumUnder(QStringLiteral("GroupAdvTx"), cols, "AdvTx", 60));
    gf.add(sumUnder(QStringLiteral("GroupNet"), cols, "Net", 60));
    gf.height = 400;

    // Three rows of totals at 60, 360 and 660 need the larger height. Their labels start at 6200
    // and their figures end at the full width of 10400.
    ReportBand &rf = footer(l, 1000);
    const int x = kWidth - 4200;
    rf.add(I::label("LabelTotal", QStringLiteral("Total:"), x, 60, 2000).bold());
    rf.add(I::sum("SumNet", QStringLiteral("Net"), kWidth - 2000, 60, 2000).right().bold().formatted(QStringLiteral("0.00")));
    rf.add(I::label("LabelAdvance", QStringLiteral("Advance Tax:"), x, 360, 2000).bold());
    rf.add(I::sum("SumAdvTx", QStringLiteral("AdvTx"), kWidth - 2000, 360, 2000).right().bold().formatted(QStringLiteral("0.00")));
    rf.add(I::label("LabelGrand", QStringLiteral("Grand  Total:"), x, 660, 2000).bold());
    rf.add(I::sum("SumGTTL", QStringLiteral("GTTL"), kWidth - 2000, 660, 2000).right().bold().formatted(QStringLiteral("0.00")));
    return l;
}

ReportLayout claimRep()
{
    const QList<Col> cols = {{"Dat", "Date", 1000, "dd-MM-yyyy"}, {"Expr1008", "Customer", 2200, nullptr},
                             {"InvNo", "Invoice", 700, "0"},       {"ItemCode", "Itm Code", 800, nullptr},
                             {"ItemName", "Item Name", 2000, nullptr}, {"Qty", "Qty", 600, "0"},
                             {"TP", "TP", 800, "0.00"},            {"Disc", "Disc", 600, "0.00"},
                             {"Ext", "% Extra", 700, "0.00"},      {"Tot", "Total", 1000, "0.00"}};
    ReportLayout l = framed("ClaimRep", "DISCOUNT CLAIM REPORT", {"Label11", "Label15", "Label16"}, true, cols);
    details(l, cols);
    ReportBand &rf = footer(l);
    // The label ends at 8600 and the sum starts at 9000, so they stay apart.
    rf.add(I::label("LabelClaim", QStringLiteral("Claim Total :"), kWidth - 3800, 60, 2000).right().bold());
    rf.add(sumUnder(QStringLiteral("SumTot"), cols, "Tot", 60));
    return l;
}

ReportLayout rptBon()
{
    const QList<Col> cols = {{"Dat", "Date", 1000, "dd-MM-yyyy"}, {"InvNo", "Inv #", 700, "0"},
                             {"Name", "Name", 2000, nullptr},      {"ItemName", "ItemName", 2000, nullptr},
                             {"Qty", "Qty", 600, "0"},             {"Bonus", "Bon", 600, "0"},
                             {"BonRet", "Bon Ret", 700, "0"},      {"NetBon", "Net Bon", 700, "0"},
                             {"Value", "TP Total", 1100, "0.00"},  {"TradePrice", "TP", 1000, "0.00"}};
    // The value stands under "TP Total", the price under "TP" to its left.
    QList<Col> shown = cols;
    // The indexes are those of Value and TradePrice in the list above, so they must follow any
    // change in its order. Only the copy is swapped; cols keeps the order of the statement.
    std::swap(shown[8], shown[9]);
    ReportLayout l = framed("rptBon", "BONUS SALE REPORT", {"Label12", "Label13"}, true, shown);
    details(l, cols, false, shown);
    ReportBand &rf = footer(l);
    rf.add(I::label("LabelTotal", QStringLiteral("Total:"), 4000, 60, 1500).bold());
    // Both totals start empty and are set by name when the report is run.
    rf.add(labelUnder("Label9", shown, "NetBon", 60));
    rf.add(labelUnder("Label16", shown, "Value", 60));
    return l;
}

ReportLayout rptTPS()
{
    const QList<Col> cols = {{"Dat", "Date", 1000, "dd-MM-yyyy"}, {"Name", "Customer", 2200, nullptr},
                             {"InvNo", "Inv#", 700, "0"},          {"ItemName", "Item Name", 2200, nullptr},
                             {"Qty", "Qty", 700, "0"},             {"TP", "T.P.", 900, "0.00"},
                             {"STP", "S.T.P.", 900, "0.00"},       {"Diff", "Diff", 800, "0.00"},
                             {"Claim", "Total", 1000, "0.00"}};
    ReportLayout l = framed("rptTPS", "T P  C L A I M S U M M A R Y", {"Label12", "Label13"}, true, cols);
    details(l, cols);
    ReportBand &rf = footer(l);
    // This total too is set by the caller; until then it reads 0.00.
    rf.add(labelUnder("Label10", cols, "Claim", 60, QStringLiteral("0.00")));
    return l;
}

ReportLayout rptComcust()
{
    QList<Col> cols = kPostingCols;
    // Works on a copy, so the posting keeps its average column. The new column has the same width
    // of 900, which leaves the other columns where they were.
    cols[9] = {"Disc", "Disc:", 900, "0.00"};
    ReportLayout l = framed("rptComcust", "CUSTOMER COMPANY SALE ", {"Label11", "Label15", "Label16"}, false, cols);
    details(l, cols);
    ReportBand &rf = footer(l);
    rf.add(sumUnder(QStringLiteral("SumGross"), cols, "Gross", 60));
    rf.add(sumUnder(QStringLiteral("SumDisc"), cols, "Disc", 60));
    rf.add(sumUnder(QStringLiteral("SumNetS"), cols, "NetS", 60));
    return l;
}

ReportLayout rptDateSale()
{
    const QList<Col> cols = {{"Dat", " Date", 1000, "dd-MM-yyyy"}, {"InvNo", "Inv #", 700, "0"},
                             {"Name", "Name", 2300, nullptr},       {"ItemName", "Item Name", 2500, nullptr},
                             {"Qty", "Qty", 700, "0"},              {"Bon", "Bon", 700, "0"},
                             {"TradePrice", "Trade Price", 1100, "0.00"}, {"Net", "Net Amount", 1400, "0.00"}};
    ReportLayout l = framed("rptDateSale", "DATE WISE SALE REPORT", {"Label9"}, true, cols);
    // The true asks for a rule under each row, which makes the detail band 290 high where it is
    // otherwise 260.
    details(l, cols, true);
    ReportBand &rf = footer(l);
    rf.add(I::label("LabelTotal", QStringLiteral("TOTAL:"), kWidth - 3800, 60, 2000).right().bold());
    rf.add(sumUnder(QStringLiteral("SumNet"), cols, "Net", 60));
    return l;
}

ReportLayout rptCustSaleSumm()
{
    // The empty captions let one heading stand over two neighbouring columns. Name follows a
    // right-aligned number, so it is set in by 150.
    const QList<Col> cols = {{"AccNo", "Customer Details", 900, "0"}, {"Name", "", 2700, nullptr},
                             {"Address", "Address + Area", 2700, nullptr}, {"Area", "", 2400, nullptr},
                             {"Sale", "Sale", 1700, "0.00"}};
    ReportLayout l = framed("rptCustSaleSumm", "SALE INVOICE", {"Label1", "Label2", "Label3"}, true, cols);
    details(l, cols);
    ReportBand &rf = footer(l);
    rf.add(I::label("LabelTotal", QStringLiteral("Total:"), kWidth - 3800, 60, 2000).right().bold());
    rf.add(sumUnder(QStringLiteral("SumSale"), cols, "Sale", 60));
    return l;
}

ReportLayout rptSalesmanInv()
{
    const QList<Col> cols = {{"Dat", "Date", 1300, "dd-MM-yyyy"}, {"InvNo", "Inv#", 1000, "0"},
                             {"AccNo", "CUSTOMER DETAILS", 1000, "0"}, {"Name", "", 4600, nullptr},
                             {"Net1", "Net Amount", 2000, "0.00"}};
    ReportLayout l = framed("rptSalesmanInv", "", {"Label2"}, true, cols);
    details(l, cols, true);
    ReportBand &rf = footer(l);
    rf.add(I::label("LabelTotal", QStringLiteral("TOTAL:"), 0, 60, 1300).bold());
    // The count stands at 1300 with a width of 1000, exactly the place of the Inv# column, so it
    // ends under the invoice numbers.
    rf.add(I::count("CountInvoices", 1300, 60, 1000).right().bold());
    rf.add(sumUnder(QStringLiteral("SumNet1"), cols, "Net1", 60));
    return l;
}

ReportLayout todayCust()
{
    const QList<Col> cols = {{"Name", "Name:", 5000, nullptr}, {"InvNo", "Invoice No:", 2000, "0"},
                             {"SM", "Invoice Total:", 2400, "0.00"}};
    // No other labels are needed: Label7 names the area, and the date comes from the reporting
    // date line.
    ReportLayout l = framed("TodayCust", "Customer Wise  Daily Sale Report", {"Label7"}, true, cols);
    details(l, cols);
    ReportBand &rf = footer(l);
    rf.add(I::label("LabelCustomers", QStringLiteral(" Total Customers :"), 0, 60, 2000).bold());
    rf.add(I::count("CountInvoices", 2000, 60, 1000).right().bold());
    rf.add(sumUnder(QStringLiteral("SumSM"), cols, "SM", 60));
    return l;
}

} // namespace cnorda::SummaryLayouts
