// The reprint's wide condensed, half-page, dash-leader and barred layouts.

#include "ReprintStyles.h"

#include "DotBlocks.h"
#include "DotStyleText.h"
#include "DotStyles.h"
#include "core/Numbers.h"

namespace cnorda::ReprintStyles {

namespace {

using namespace DotStyles;
using namespace DotStyles::Text;

// Writes layouts 0 to 3 of a reprint from staged rows, and gives all seven layouts their name cut,
// page height and choice by number. Names are not cut while printing: nameCut has to be asked
// before the rows are staged, since the rows reach a layout inside the DotInvoice with their names
// ready. The column totals are summed from those rows by totalsOf. The invoice total is not worked
// out here but taken as text from the DotInvoice, where totalCaption mostly serves to measure and
// totalText and totalWhole are what is printed.
double whole(double v) { return Numbers::roundHalfAway(v, 0); }

} // namespace

DotStyles::HeaderFields accountFields(const DotInvoice &d)
{
    // The account is the text of the account box, and the number is the label's text, so neither
    // is converted. The capitals are made on a copy and d keeps the name as it was.
    return {.account = d.custCode, .name = d.custName.toUpper(), .address = d.addressCaption, .date = d.dateText,
            .time = d.timeText, .number = d.invNoText, .salesman = d.salesmanName};
}

int nameCut(int style, bool warranty)
{
    // Style 2 falls to the default and keeps names whole. So does a number outside 0 to 6, which
    // lets the caller stage the rows before it turns such a style down.
    switch (style) {
    case 0:
    case 1:
    case 3:
    // Style 4 keeps 30 characters here, where the print server's style 4 cuts at 20.
    case 4:
        return 30;
    case 5:
        return 20;
    case 6:
        return warranty ? 19 : 25;
    default:
        return 0;
    }
}

int pageHeightTwips(const DotInvoice &d)
{
    // Ten lines and 3 blank lines give 200 * 39 = 7800 twips; with a heading and a warranty the
    // page is 11600 high.
    int h = 200 * (d.blankLines + 26 + d.lineCount());
    if (d.heading)
        h += 1000;
    if (d.warranty)
        h += 2800;
    return h;
}

bool print(int style, TextPrinter &p, const DotInvoice &d, bool singlePrint)
{
    switch (style) {
    case 0: style0(p, d, singlePrint); return true;
    case 1: style1(p, d); return true;
    case 2: style2(p, d, singlePrint); return true;
    case 3: style3(p, d); return true;
    case 4: style4(p, d, singlePrint); return true;
    case 5: style5(p, d, singlePrint); return true;
    case 6: style6(p, d); return true;
    default: return false;
    }
}

void style0(TextPrinter &p, const DotInvoice &d, bool singlePrint)
{
    // The feed has to go out before anything else, because it moves the paper to where the first
    // row will be printed.
    if (singlePrint)
        reverseFeed(p, d.feedLines);
    shortTop(p, d, true);
    // This style prints the number read from the account box, while styles 1 to 3 print the text
    // of the box.
    wideCustomer(p, {.account = QString::number(d.custCodeValue), .name = d.custName, .address = d.addressCaption,
                     .date = d.dateText, .time = d.timeText, .number = d.invNoText, .salesman = d.salesmanName});
    wideColumns(p);
    int k = 0;
    for (const StagedRow &r : d.rows)
        wideRow(p, ++k, figuresOf(r));
    const DotStyles::Totals t = DotStyles::totalsOf(d.rows, false);
    // Discount and tax are rounded to whole numbers, so 7.4 prints as "7.00"; the gross is passed
    // on without that rounding.
    const QString discTot = fmt2(whole(t.disc));
    const QString staxTot = fmt2(whole(t.stax));
    p.fill(135, kDash).end();
    p.space(85);
    // The caption and the two-decimal text both go in, where the print server's style 0 passes one
    // net text twice.
    wideTotals(p, t.gross, discTot, staxTot, d.totalCaption, d.totalText);
    // The pad comes from the caption's length, though totalWhole is what is printed: a caption of
    // "1615" gives 13 - 4 = 9.
    bigTotal(p, 75, 13 - len(d.totalCaption), d.totalWhole);
    warranty(p, d, {c(10) + c(10)}, true);
    blankLines(p, d.blankLines);
}

void style1(TextPrinter &p, const DotInvoice &d)
{
    p.text(c(15)).end();
    p.space(20).text(c(14)).text(d.title()).text(c(15) + c(10)).end();
    plainHeading(p, d);
    labelledCustomer(p,
                     {.account = d.custCode, .name = d.custName, .address = d.addressCaption, .date = d.dateText,
                      .time = d.timeText, .number = d.invNoText, .salesman = d.salesmanName},
                     46, QStringLiteral("  "));
    halfPageColumns(p, 21);
    for (const StagedRow &r : d.rows)
        halfPageRow(p, figuresOf(r), 21);
    const DotStyles::Totals t = DotStyles::totalsOf(d.rows, true);
    const QString grossTot = fmt2(t.gross);
    const QString discTot = fmt2(whole(t.disc));
    p.fill(66, kDash).end();
    // Gross and discount end at columns 39 and 54 whatever their length. The total's start depends
    // on the caption instead: with "1615" the text "1615.00" begins at 66 - 4 = 62.
    p.text(QStringLiteral("Totals :")).number(d.lineCount()).tab(39 - len(grossTot)).text(grossTot)
        .tab(54 - len(discTot)).text(discTot).tab(66 - len(d.totalCaption)).text(d.totalText).end();
    p.fill(66, kDash).end();
    // The print server's style 1 has no such row; here the ledger's total follows the totals row.
    bigTotal(p, 1, 13 - len(d.totalCaption), d.totalWhole);
    halfPageWarranty(p, d);
    blankLines(p, d.blankLines);
}

void style2(TextPrinter &p, const DotInvoice &d, bool singlePrint)
{
    if (singlePrint)
        reverseFeed(p, d.feedLines);
    p.space(35).text(c(15)).text(c(14)).text(d.title()).text(c(18) + c(10)).end();
    condensedHeading(p, d);
    labelledCustomer(p,
                     {.account = d.custCode, .name = d.custName.trimmed(), .address = d.addressCaption.trimmed(),
                      .date = d.dateText, .time = d.timeText, .number = d.invNoText, .salesman = d.salesmanName},
                     58, QStringLiteral(" "));
    dashLeaderColumns(p);
    // The percent, whatever the discount option says.
    for (const StagedRow &r : d.rows) {
        const LineFigures f = figuresOf(r);
        dashLeaderRow(p, f, f.disc);
    }
    const DotStyles::Totals t = DotStyles::totalsOf(d.rows, false);
    // Discount and tax keep their cents in this style, with no rounding to whole numbers.
    const QString discTot = fmt2(t.disc);
    const QString staxTot = fmt2(t.stax);
    p.fill(78, u'=').end();
    // The tab is measured on the text that is printed, so "1615.00" starts at 78 - 7 = 71 and ends
    // with the rule of 78 above it.
    tabbedTotals(p, d.lineCount(), discTot, staxTot).tab(78 - len(d.totalText)).text(d.totalText).end();
    finalAmount(p, d.totalWhole);
    warranty(p, d, {c(10), c(10), c(10) + c(10)}, true);
    blankLines(p, d.blankLines);
}

void style3(TextPrinter &p, const DotInvoice &d)
{
    barredTop(p, d);
    // The name in the title row is trimmed but keeps its own case; the account row below it shows
    // the name in capitals.
    p.text(c(15)).text(c(14)).tab(5).text(QStringLiteral("CUSTOMER :") + d.custName.trimmed() + c(15)).end();
    // accountFields carries the real salesman, so no row of his own follows as it does after the
    // print server's accountRows.
    accountCustomer(p, accountFields(d), 9, 96);
    barredColumns(p);
    for (const StagedRow &r : d.rows)
        barredRow(p, figuresOf(r));
    const DotStyles::Totals t = DotStyles::totalsOf(d.rows, false);
    const QString discTot = fmt2(whole(t.disc));
    const QString staxTot = fmt2(whole(t.stax));
    p.tab(9).fill(115, kDash).end();
    barredTotals(p, std::nullopt, discTot, staxTot)
        .tab(122 - len(d.totalCaption)).text(d.totalText + kBarEnd).end();
    p.tab(9).fill(115, kDash).end();
    // The same caption gives a pad of 9, again the print server's fixed value; a longer caption
    // makes the pad smaller.
    bigTotal(p, 63, 13 - len(d.totalCaption), d.totalWhole);
    warranty(p, d, {c(10)}, false);
    blankLines(p, d.blankLines);
}

} // namespace cnorda::ReprintStyles
