/*
 * Builds the accounts' report layouts as plain data: each public function makes a ReportLayout of
 * a given width, fills its bands and returns it by value, without touching the database. A heading
 * helper runs first, then columns() turns a local list of columns into page headings and detail
 * boxes, and the report footer is laid out last. Where a footer has sums, they take their place
 * from the same list, so they stay under their columns. In the customer reports the heading helper
 * shares the page header with columns() and tells it where to start.
 */
#include "AccountLayouts.h"

#include "reports/CoreLayouts.h"

namespace cnorda::AccountLayouts {

namespace {
using I = ReportItem;
// Format of the footer sums only; the detail boxes take theirs from the column lists.
const QString kMoney = QStringLiteral("0.00");

// One column as columns() draws it. The heading and the detail box share x, width and alignment,
// which keeps them in line with each other. A null format leaves the box unformatted, as for codes
// and names.
struct Column {
    const char *box;     // text box name
    const char *caption; // heading
    // The sum of x and width has to stay within the layout's width: the last column of rptEntry()
    // ends at 9800 + 800 = 10600, exactly its width.
    int x, width;
    bool right;
    const char *format;
};

// Headings between two rules in the page header (from top), and the detail
// text boxes in the given order. Returns the page header's height.
int columns(ReportLayout &l, const QList<Column> &cols, int top = 0, double pointSize = 8.25)
{
    ReportBand &ph = l.band(BandKind::PageHeader);
    ReportBand &d = l.band(BandKind::Detail);
    ph.add(I::line("LineTop", 0, top, l.width, top));
    // Headings are numbered by position and not after their box: in accDetTh() the third column
    // gets Cap3 although its box is Text4. Code that looks up a heading by name depends on this.
    int n = 0;
    for (const Column &c : cols) {
        I cap = I::label(QStringLiteral("Cap%1").arg(++n), QString::fromLatin1(c.caption), c.x, top + 40, c.width)
                    .bold()
                    .size(pointSize);
        I box = I::textBox(QString::fromLatin1(c.box), QString(), c.x, 0, c.width).size(pointSize);
        if (c.right) {
            cap.right();
            box.right();
        }
        if (c.format)
            box.formatted(QString::fromLatin1(c.format));
        ph.add(cap);
        d.add(box);
    }
    ph.add(I::line("LineUnder", 0, top + 320, l.width, top + 320));
    // Leaves 60 below the lower rule. The height is set outright, not added to, so anything
    // already placed in the page header must be covered by top.
    ph.height = top + 380;
    // Small type gets lower rows: 7 point gives 220, the default 8.25 gives 270. A caller that
    // wants another row height has to set it after this call.
    d.height = pointSize < 8 ? 220 : 270;
    return ph.height;
}

// A footer sum under column c, with the column's x and width so that the total lines up with its
// figures. The field is the name of the data column to add up and is independent of the caption in
// c.
ReportItem sumOf(const char *name, const char *field, const Column &c, int y, double pointSize = 8.25)
{
    return I::sum(QString::fromLatin1(name), QString::fromLatin1(field), c.x, y, c.width)
        .right()
        .bold()
        .size(pointSize)
        .formatted(kMoney);
}

// Title, business heading, the caller's lines and the reporting date of a
// ledger's report header.
void ledgerHeading(ReportLayout &l, const char *titleName, const QString &title, double small)
{
    ReportBand &rh = l.band(BandKind::ReportHeader);
    const int w = l.width;
    const int y = CoreLayouts::addBusinessHeading(rh, w);
    rh.add(I::label(QString::fromLatin1(titleName), title, 0, y, w, 330).centred().bold().size(small < 8 ? 9 : 12));
    // A wide sheet puts two labels on each line, a narrow one gives every label its own line at
    // full width. With a width of 10400 the left label gets 6240 and the right one starts there
    // with 4160; with 4080 both start at 0 and take all 4080.
    const bool narrow = w < 6000;
    const int half = narrow ? w : w * 6 / 10;
    const int right = narrow ? 0 : half;
    const int lineH = small < 8 ? 220 : 250;
    int ly = y + 380;
    rh.add(I::label("Label11", QString(), 0, ly, half, lineH).size(small).growing());
    // The left label took the whole width here, so the next one moves down a line instead of
    // printing over it; the same happens after Label15.
    if (narrow)
        ly += lineH + 20;
    rh.add(I::label("lblDate", QStringLiteral("Reporting Date :    %D"), right, ly, w - right, lineH).size(small));
    ly += lineH + 20;
    rh.add(I::label("Label15", QString(), 0, ly, half, lineH).size(small).growing());
    if (narrow)
        ly += lineH + 20;
    I opening = I::label("Label6", QStringLiteral("Opening Bal =  0.00"), right, ly, w - right, lineH).size(small).bold();
    if (!narrow)
        opening.right();
    rh.add(opening);
    // Follows from the last line reached: y + 960 on a wide sheet (two lines of 250), y + 1380 on
    // a narrow one with small type (four lines of 220).
    rh.height = ly + lineH + 60;
}

// Title, business heading, the two heading lines and the date of a voucher
// list's report header.
void entryHeading(ReportLayout &l, const QString &title)
{
    ReportBand &rh = l.band(BandKind::ReportHeader);
    const int w = l.width;
    const int y = CoreLayouts::addBusinessHeading(rh, w);
    rh.add(I::label("Title", title, 0, y, w, 330).centred().bold().size(12));
    // Multiplying before dividing matters in whole numbers: 10600 * 6 / 10 is 6360, while 6 / 10
    // alone would be 0.
    rh.add(I::label("Label1", QString(), 0, y + 380, w * 6 / 10));
    rh.add(I::label("lblDate", QStringLiteral("%D"), w * 6 / 10, y + 380, w * 4 / 10).right());
    rh.add(I::label("Label2", QString(), 0, y + 640, w * 6 / 10));
    rh.height = y + 960;
}

// Page heading of the customer report: heading, title, date, selection,
// page number; returns where the column headings start.
int customerHeading(ReportLayout &l, const QString &title)
{
    // Placed in the page header and not in the report header, so the heading and the page number
    // repeat on each page.
    ReportBand &ph = l.band(BandKind::PageHeader);
    const int w = l.width;
    const int y = CoreLayouts::addBusinessHeading(ph, w);
    ph.add(I::label("Label1", title, 0, y, w, 330).centred().bold().size(12));
    ph.add(I::label("lblDate", QStringLiteral("Reporting Date :    %D"), 0, y + 380, w / 2));
    // Ends at w - 600, which leaves a gap of 50 before the number at w - 550.
    ph.add(I::label("Label13", QStringLiteral("Page No:"), w - 1600, y + 380, 1000).right());
    ph.add(I::label("Label14", QStringLiteral("%p"), w - 550, y + 380, 550).right());
    ph.add(I::label("Label9", QString(), 0, y + 640, w).bold());
    // The header's height is not set here; columns() does that when it gets this value as top, so
    // the two calls belong together.
    return y + 960;
}
} // namespace

ReportLayout rptEntry()
{
    ReportLayout l(QStringLiteral("rptEntry"), QStringLiteral("Entryr Details"), 10600);
    entryHeading(l, QStringLiteral("Entryr Details"));
    // The footer sums below pick their columns from this list by index, 3 for Due and 4 for
    // Received. Inserting or moving a column means adjusting those indexes too.
    const QList<Column> cols{{"Text1", "Code", 0, 650, true, nullptr},
                             {"Text2", "Name", 750, 2150, false, nullptr},
                             {"Text3", "Details", 3000, 2300, false, nullptr},
                             {"Text4", "Due", 5350, 950, true, "0.00"},
                             {"Text5", "Received", 6350, 950, true, "0.00"},
                             {"Text6", "Salesman", 7400, 1300, false, nullptr},
                             {"Text7", "Date", 8750, 1050, false, "dd-MMM-yyyy"},
                             {"Text8", "Balance", 9800, 800, true, "0.00"}};
    columns(l, cols);
    ReportBand &rf = l.band(BandKind::ReportFooter);
    rf.add(I::line("LineTotal", 0, 30, l.width, 30).thick(30));
    rf.add(I::label("Label3", QStringLiteral("Total :"), 3000, 90, 2300).right().bold());
    rf.add(sumOf("SumDue", "Due", cols[3], 90));
    // Rec is the field in the data, while Received is only the printed heading.
    rf.add(sumOf("SumRec", "Rec", cols[4], 90));
    rf.height = 420;
    return l;
}

ReportLayout rptSuppEntry()
{
    ReportLayout l(QStringLiteral("rptSuppEntry"), QStringLiteral("Supplier Entryr Details"), 10400);
    entryHeading(l, QStringLiteral("Supplier Entryr Details"));
    const QList<Column> cols{{"Text1", "Code", 0, 700, true, nullptr},
                             {"Text2", "Name", 800, 2800, false, nullptr},
                             {"Text3", "Details", 3700, 3000, false, nullptr},
                             {"Text4", "Due", 6800, 1100, true, "0.00"},
                             {"Text5", "Paid", 8000, 1100, true, "0.00"},
                             {"Text6", "Date", 9200, 1200, false, "dd-MMM-yyyy"}};
    columns(l, cols);
    ReportBand &rf = l.band(BandKind::ReportFooter);
    rf.add(I::line("LineTotal", 0, 30, l.width, 30).thick(30));
    // Right aligned and ending at 6700, so the word stands just left of the first sum at 6800.
    rf.add(I::label("Label3", QStringLiteral("Total :"), 3700, 90, 3000).right().bold());
    rf.add(sumOf("SumDue", "Due", cols[3], 90));
    rf.add(sumOf("SumPaid", "Paid", cols[4], 90));
    rf.height = 420;
    return l;
}

ReportLayout accDetail()
{
    ReportLayout l(QStringLiteral("AccDetail"), QStringLiteral("Customer Account Details"), 10400);
    ledgerHeading(l, "Label1", QStringLiteral("CUSTOMER ACCOUNT DETAILS"), 8.25);
    // Balance stands between Credit and Debit here, so the sums below use indexes 3 and 5; index
    // 4, the balance, gets no sum.
    const QList<Column> cols{{"Text1", "Date", 0, 1750, false, "dd - MMMM - yyyy"},
                             {"Text2", "Detail", 1800, 3150, false, nullptr},
                             {"Text3", "Invoice Total", 5000, 1100, true, "0.00"},
                             {"Text4", "Credit", 6150, 1000, true, "0.00"},
                             {"Text5", "Balance", 7200, 1100, true, "0.00"},
                             {"Text6", "Debit", 8350, 1000, true, "0.00"},
                             {"Text7", "Ref #", 9400, 1000, true, nullptr}};
    columns(l, cols);
    ReportBand &rf = l.band(BandKind::ReportFooter);
    rf.add(I::line("LineTotal", 0, 30, l.width, 30).thick(30));
    rf.add(I::label("Label13", QStringLiteral("Closing Balance "), 0, 90, 1700).bold());
    rf.add(I::label("Label12", QString(), 1750, 90, 1600).bold());
    rf.add(sumOf("SumCredit", "Credit", cols[3], 90));
    rf.add(sumOf("SumDebit", "Debit", cols[5], 90));
    rf.height = 420;
    return l;
}

ReportLayout accDetTh()
{
    const double small = 7;
    ReportLayout l(QStringLiteral("AccDetTh"), QStringLiteral("Customer Account Details"), 4080);
    // The roll is 120 wider than the layout, 4200 for 4080.
    l.page = ReportPage::rollOf(l.width + 120);
    ledgerHeading(l, "Label1", QStringLiteral("CUSTOMER ACCOUNT DETAILS"), small);
    // The boxes are stored in the order the statement's columns come in:
    // date, detail, credit, debit, balance; each stands under its heading.
    const QList<Column> cols{{"Text1", "Date", 0, 800, false, "dd-MM-yy"},
                             {"Text2", "Detail", 840, 1200, false, nullptr},
                             {"Text4", "Credit", 2080, 640, true, "0.00"},
                             {"Text6", "Debit", 2740, 640, true, "0.00"},
                             {"Text5", "Balance", 3400, 680, true, "0.00"}};
    // The small size has to be passed to columns(), to the heading and to each footer item alike,
    // as they would otherwise fall back to the larger default.
    columns(l, cols, 0, small);
    ReportBand &rf = l.band(BandKind::ReportFooter);
    rf.add(I::line("LineTotal", 0, 30, l.width, 30));
    rf.add(I::label("Label13", QStringLiteral("Closing Balance "), 0, 80, 1300, 220).bold().size(small));
    rf.add(I::label("Label12", QString(), 1300, 80, 1300, 220).bold().size(small));
    // The sums go on a second line at 320, because Label12 reaches to 2600 and would run into the
    // Credit column, which starts at 2080. The indexes are 2 and 3, as this list has no invoice
    // total and puts debit right after credit.
    rf.add(sumOf("SumCredit", "Credit", cols[2], 320, small));
    rf.add(sumOf("SumDebit", "Debit", cols[3], 320, small));
    rf.height = 600;
    return l;
}

ReportLayout partyDetail()
{
    ReportLayout l(QStringLiteral("PartyDetail"), QStringLiteral("Supplier Account Details"), 10400);
    ledgerHeading(l, "Label10", QStringLiteral("SUPPLIER ACCOUNT DETAILS"), 8.25);
    const QList<Column> cols{{"Text1", "Date", 0, 1300, false, "dd-MMM-yyyy"},
                             {"Text2", "Detail", 1350, 3500, false, nullptr},
                             {"Text3", "Card Total", 4900, 1150, true, "0.00"},
                             {"Text4", "Credit", 6100, 1050, true, "0.00"},
                             {"Text5", "Balance", 7200, 1150, true, "0.00"},
                             {"Text6", "Debit", 8400, 1050, true, "0.00"},
                             {"Text7", "Entry", 9500, 900, true, nullptr}};
    columns(l, cols);
    ReportBand &rf = l.band(BandKind::ReportFooter);
    rf.add(I::line("LineTotal", 0, 30, l.width, 30).thick(30));
    // A single label holds both words and figure, unlike the customer ledger, which keeps the
    // figure in a label of its own. Whoever fills it must supply the whole phrase.
    rf.add(I::label("Label7", QStringLiteral("Closing Balance = 0.00"), 0, 90, 5000).bold());
    rf.height = 420;
    return l;
}

ReportLayout custRep()
{
    ReportLayout l(QStringLiteral("CustRep"), QStringLiteral("Customer Details"), 10400);
    // Must come before columns(), which needs the returned position to put its rules and headings
    // below the title lines.
    const int top = customerHeading(l, QStringLiteral("Customer Details"));
    const QList<Column> cols{{"Text1", "AccNo:", 0, 800, true, nullptr},
                             {"Text2", "Name:", 900, 3000, false, nullptr},
                             {"Text3", "Address:", 4000, 3000, false, nullptr},
                             {"Text4", "City:", 7100, 1700, false, nullptr},
                             {"Text5", "Balance", 8900, 1500, true, "0.00"}};
    columns(l, cols, top);
    ReportBand &rf = l.band(BandKind::ReportFooter);
    rf.add(I::line("LineTotal", 0, 30, l.width, 30).thick(30));
    rf.add(I::label("Label3", QStringLiteral("Total :"), 7100, 90, 1700).right().bold());
    rf.add(sumOf("SumBalance", "Balance", cols[4], 90));
    rf.height = 420;
    return l;
}

ReportLayout custAreaRep()
{
    ReportLayout l(QStringLiteral("CustAreaRep"), QStringLiteral("Area wise Customer Recovery"), 10600);
    const int top = customerHeading(l, QStringLiteral("Area wise Customer Recovery"));
    // The columns touch without gaps (0 to 650, 650 to 2900 and so on up to 6200), so that the
    // ruled cells share their edges.
    const QList<Column> cols{{"Text1", "C.No:", 0, 650, true, nullptr},
                             {"Text2", "Name:", 650, 2250, false, nullptr},
                             {"Text3", "Address:", 2900, 2300, false, nullptr},
                             {"Text4", "Balance", 5200, 1000, true, "0.00"}};
    columns(l, cols, top);
    ReportBand &ph = l.band(BandKind::PageHeader);
    ReportBand &d = l.band(BandKind::Detail);
    const char *blanks[] = {"New Sale", "Total", "Received", "New Balance"};
    // Continues where Balance ends at 6200, in steps of the cell width 1100; the last cell ends at
    // 10600, the layout's width.
    const int x[] = {6200, 7300, 8400, 9500};
    for (int c = 0; c < 4; ++c) {
        // Numbering goes on from the four headings made by columns(), giving Cap5 to Cap8. With
        // another number of bound columns the 5 has to change, or names would clash or skip.
        ph.add(I::label(QStringLiteral("Cap%1").arg(5 + c), QString::fromLatin1(blanks[c]), x[c], top + 40, 1100)
                   .right()
                   .bold());
        // Ruled and empty: filled in by hand while collecting.
        d.add(I::box(QStringLiteral("Cell%1").arg(c + 1), x[c], 0, 1100, 330));
    }
    // The four bound cells are ruled as well.
    for (ReportItem *box : l.textBoxes(BandKind::Detail)) {
        box->framed();
        box->height = 330;
    }
    // Replaces the 270 set by columns(), so this has to follow that call. Row and cells are
    // equally high, which lets the rules of successive rows meet.
    d.height = 330;
    ReportBand &rf = l.band(BandKind::ReportFooter);
    rf.add(I::line("LineTotal", 0, 30, l.width, 30).thick(30));
    rf.add(I::label("Label3", QStringLiteral("Total:"), 2900, 90, 2300).right().bold());
    rf.add(sumOf("SumBalance", "Balance", cols[3], 90));
    rf.height = 420;
    return l;
}

} // namespace cnorda::AccountLayouts
