// The wide condensed, half-page, dash-leader and barred layouts.

#include "DotStyles.h"

#include "core/Numbers.h"
#include "DotBlocks.h"
#include "DotStyleText.h"

namespace cnorda::DotStyles {

namespace {

using namespace Text;

// Whole units, halves away from zero, as the "0.00" totals of styles 0, 1 and 3.
double whole(double v) { return Numbers::roundHalfAway(v, 0); }

// The closing balance lines of styles 0, 2 and 3: left margin, the width
// the amounts are right-aligned in, the rule's length and the net width.
void balanceBlock(TextPrinter &p, const DotInvoice &d, int margin, int width, int rule, int netWidth)
{
    // Right-aligns the amount: in a width of 13, "1250.00" gets 6 spaces before it. Code 14 (SO)
    // doubles the character width for the rest of the line and 15 (SI) sets condensed print, so
    // the margin stands before the SO to stay at single width.
    p.text(spc(margin) + c(14) + QStringLiteral("Prev Balance  : ") + spc(width - len(d.prevText)))
        .text(d.prevText + c(15)).end();
    p.text(spc(margin) + c(14) + QStringLiteral("Received Cash : ") + spc(width - len(d.recvText)))
        .text(d.recvText + c(15)).end();
    // The rule is in single-width characters under double-width text. The captions are 16
    // characters long, so a width of 13 needs 2 x (16 + 13) = 58 and a width of 15 needs 62.
    // Change rule and width together.
    p.space(margin).fill(rule, u'=').end();
    // Only the digits before the point are measured, so netWidth must be width less 3. With 10,
    // "1250" gets 6 spaces, and "1250.00" then ends where the amounts above end.
    p.text(spc(margin) + c(14) + QStringLiteral("Net Balance   : ") + spc(netWidth - len(d.netBalDigits)))
        .text(d.netBalWhole).end();
}

} // namespace

// Stands outside the anonymous namespace because style 5, in another source file, calls it too.
// The name is printed as typed, not trimmed.
void cityCustomer(TextPrinter &p, const DotInvoice &d)
{
    p.text(QStringLiteral("Account No    : ") + d.custCode).tab(55).text(QStringLiteral("Date : ") + d.dateText).end();
    p.text(QStringLiteral("CUSTOMER NAME : ") + d.custNameTyped).tab(55)
        .text(QStringLiteral("Sal.Man  : ") + d.salesmanName).end();
    p.text(QStringLiteral("Address       : ") + d.custAddress).tab(55).text(QStringLiteral("Time : ") + d.timeText).end();
    p.text(QStringLiteral("City          : ") + d.custCity).tab(55).text(QStringLiteral("Invoice No: ") + d.invNoText).end();
}

void style0(TextPrinter &p, const DotInvoice &d)
{
    reverseFeed(p, d.feedLines);
    p.text(c(18)).end();
    p.space(40).text(c(15)).text(c(14)).text(d.title()).text(c(15) + c(10)).end();
    condensedHeading(p, d);
    // The SI and SO make the name line condensed and double-width; the closing DC2 (18) cancels
    // condensed, so the address rows below come out in normal pitch.
    p.text(c(15)).text(c(14)).text(QStringLiteral("Customer :") + d.custName + c(18)).end();
    p.text(QStringLiteral("Address  : ") + d.custAddress).tab(57).text(QStringLiteral("Date       :") + d.dateText).end();
    p.text(QStringLiteral("City     : ") + d.custCity).tab(57).text(QStringLiteral("Time       :") + d.timeText).end();
    p.text(QStringLiteral("Sal.Man  : ") + d.salesmanName).tab(57)
        .text(QStringLiteral("Invoice No :") + d.invNoText).text(c(15)).end();
    wideColumns(p);
    // Rows are numbered from 1. With no staged rows nothing is printed here and the totals below
    // are zero.
    int k = 0;
    for (const StagedRow &r : d.rows)
        wideRow(p, ++k, figuresOf(r));
    const Totals t = totalsOf(d.rows, false);
    // Discount and tax are rounded to whole units but still show decimals: 12.50 prints as
    // "13.00". The gross goes on to wideTotals unrounded.
    const QString discTot = fmt2(whole(t.disc));
    const QString staxTot = fmt2(whole(t.stax));
    p.fill(135, kDash).end();
    // The line is left open on purpose: wideTotals carries on from the gross, so nothing may print
    // between the two calls.
    p.text(QStringLiteral("Invoice Total : ") + QString::number(d.lineCount())).space(68);
    wideTotals(p, t.gross, discTot, staxTot, d.totalCaption, d.totalText);
    // The padding is measured on the caption from the window, while the amount printed is
    // totalWhole. A caption of 7 characters gives 6 spaces.
    bigTotal(p, 75, 13 - len(d.totalCaption), d.totalWhole);
    if (d.balanceShown())
        balanceBlock(p, d, 75, 13, 58, 10);
    warranty(p, d, {c(10)}, false);
    blankLines(p, d.blankLines);
}

// Unlike styles 0, 2 and 3, this layout does not call reverseFeed first, and it writes its
// business heading itself, only when that option is on.
void style1(TextPrinter &p, const DotInvoice &d)
{
    const QString sofLf = c(15) + c(10);
    p.text(c(15)).end();
    if (d.heading) {
        p.space(19).text(c(15)).text(c(14)).text(d.bizName).text(sofLf).end();
        p.space(7).text(c(15)).text(c(14)).text(d.bizAddress).text(sofLf).end();
        p.space(10).text(c(15)).text(c(14)).text(d.bizPhone).text(sofLf).end();
    }
    p.space(23).text(c(14)).text(c(14)).text(d.title()).text(sofLf).end();
    p.text(QStringLiteral("Code     : ") + d.custCode.trimmed()).end();
    p.text(QStringLiteral("Customer : ") + d.custName).tab(46).text(QStringLiteral("Date       :") + d.dateText).end();
    p.text(QStringLiteral("Address  : ") + d.custAddress).tab(46).text(QStringLiteral("Time       :") + d.timeText).end();
    p.text(QStringLiteral("City     : ") + d.custCity).tab(46).text(QStringLiteral("Invoice No :") + d.invNoText)
        .text(c(15)).end();
    // The same 23 goes to the headings and to each row, so that the quantities stand under their
    // heading.
    halfPageColumns(p, 23);
    for (const StagedRow &r : d.rows)
        halfPageRow(p, figuresOf(r), 23);
    // The gross is price times quantity here, not the staged gross: 10 pieces at 12.50 add 125.
    const Totals t = totalsOf(d.rows, true);
    const QString grossTot = fmt2(t.gross);
    const QString discTot = fmt2(whole(t.disc));
    p.fill(66, kDash).end();
    // Each tab is the column's end less the length of the text, which right-aligns it: "1250.00"
    // starts at 32 and "950.00" at 33. The last column is measured on the caption.
    p.text(c(15)).text(QStringLiteral("Totals :")).number(d.lineCount()).tab(39 - len(grossTot)).text(grossTot)
        .tab(54 - len(discTot)).text(discTot).tab(66 - len(d.totalCaption)).text(d.totalText).end();
    p.fill(66, kDash).end();
    // Only the option is tested, not balanceShown, so the block also prints when both the previous
    // balance and the cash received are zero.
    if (d.previousBalance) {
        p.text(QStringLiteral("Prev Balance  : ")).tab(67 - len(d.prevText)).text(d.prevText).end();
        p.text(QStringLiteral("Received Cash : ")).tab(67 - len(d.recvText)).text(d.recvText).end();
        p.fill(66, u'=').end();
        p.text(c(14)).text(QStringLiteral("Net Balance     : ")).text(d.netBalWhole).end();
    }
    p.text(c(14)).text(QStringLiteral("Invoice Total : ")).tab(20 - len(d.totalCaption)).text(d.totalWhole)
        .text(c(15)).end();
    halfPageWarranty(p, d);
    blankLines(p, d.blankLines);
}

void style2(TextPrinter &p, const DotInvoice &d)
{
    reverseFeed(p, d.feedLines);
    p.space(30).text(c(15)).text(c(14)).text(d.title()).text(c(18)).end();
    condensedHeading(p, d);
    cityCustomer(p, d);
    dashLeaderColumns(p);
    // figuresOf sees only the row and not the options, so the discount column, percent or amount,
    // is chosen by discCol and passed separately.
    for (const StagedRow &r : d.rows)
        dashLeaderRow(p, figuresOf(r), textFigure(d.discCol(r)));
    const Totals t = totalsOf(d.rows, false);
    // Discount and tax keep their cents here, where styles 0 and 3 round them to whole units.
    const QString discTot = fmt2(t.disc);
    const QString staxTot = fmt2(t.stax);
    p.fill(78, u'=').end();
    p.text(QStringLiteral("INVOICE TOTAL Items : ") + itemsTotal(d.lineCount(), 34, staxTot, discTot, d.totalText, 11))
        .end();
    // The SI after the rule sets condensed print for what follows: the margin of 75 and the
    // balance rule of 62 need 137 columns, far more than the 78 of the rows above.
    p.fill(78, kDash).text(c(15)).end();
    bigTotal(p, 75, 13 - len(d.totalCaption), d.totalWhole);
    if (d.balanceShown())
        balanceBlock(p, d, 75, 15, 62, 12);
    // The three leads put four line feeds before the warranty, and a form feed closes it. The
    // blank lines after it therefore fall on the next sheet.
    warranty(p, d, {c(10), c(10), c(10) + c(10)}, true);
    blankLines(p, d.blankLines);
}

void style3(TextPrinter &p, const DotInvoice &d)
{
    reverseFeed(p, d.feedLines);
    barredTop(p, d);
    p.text(c(15)).text(c(14)).tab(5).text(QStringLiteral("CUSTOMER :") + d.custName + c(15)).end();
    p.tab(9).text(QStringLiteral("Address  : ") + d.custAddress).tab(96).text(QStringLiteral("Date       :") + d.dateText).end();
    p.tab(9).text(QStringLiteral("City     : ") + d.custCity).tab(96).text(QStringLiteral("Time       :") + d.timeText).end();
    p.tab(9).text(QStringLiteral("Sal.Man  : ") + d.salesmanName).tab(96)
        .text(QStringLiteral("Invoice No :") + d.invNoText).text(c(15)).end();
    barredColumns(p);
    for (const StagedRow &r : d.rows)
        barredRow(p, figuresOf(r));
    const Totals t = totalsOf(d.rows, false);
    const QString discTot = fmt2(whole(t.disc));
    const QString staxTot = fmt2(whole(t.stax));
    p.tab(9).fill(115, kDash).end();
    // barredTotals leaves its line open and hands back the printer, so the total joins the same
    // row. A caption of 7 characters starts the total at 115; if totalText is as long, the closing
    // bar lands on 123, the last column of the 115-wide rule that starts at 9.
    barredTotals(p, d.lineCount(), discTot, staxTot)
        .tab(122 - len(d.totalCaption)).text(d.totalText + kBarEnd).end();
    p.tab(9).fill(115, kDash).end();
    bigTotal(p, 63, 13 - len(d.totalCaption), d.totalWhole);
    // Margin 63 goes with the one given to bigTotal above, so the balance captions start under the
    // invoice total; widths 13 and 10 and rule 58 are those of style 0.
    if (d.balanceShown())
        balanceBlock(p, d, 63, 13, 58, 10);
    warranty(p, d, {c(10)}, false);
    blankLines(p, d.blankLines);
}

} // namespace cnorda::DotStyles
