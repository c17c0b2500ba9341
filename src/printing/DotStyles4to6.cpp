// The pre-printed cash memo, the large-font layout and the page-printer
// layout.

#include "DotStyles.h"

#include "core/Numbers.h"
#include "DotBlocks.h"
#include "DotStyleText.h"

namespace cnorda::DotStyles {

namespace {

using namespace Text;

// Quantity and bonus with dash leaders (styles 5 and 6).
QString lead5(const StagedRow &r)
{
    return qtyBonus(r, 5, 5, kDash);
}

// The items, tax, discount and total of styles 5 and 6.
QString invoiceTotalItems(const DotInvoice &d, const QString &staxTot, const QString &discTot, int totalWidth)
{
    return itemsTotal(d.lineCount(), 34, staxTot, discTot, d.totalText, totalWidth);
}

} // namespace

// memoPages prints the rows with their page headings; the totals below are written once, after the
// last page. This layout makes no reverse feed of its own at the start and adds no blank lines at
// the end.
void style4(TextPrinter &p, const DotInvoice &d)
{
    // The first page prints the number as a number item and the customer's
    // address; the following ones the window's captions, business rows plain.
    memoPages(p, d, d.custAddress, TextPrinter::numberItem(d.invNo), false, d.addressCaption, d.invNoCaption);
    const Totals t = totalsOf(d.rows, false);
    // Rounded to cents, not to whole units as in styles 0, 1 and 3.
    const QString discTot = fmt2(Numbers::roundHalfAway(t.disc, 2));
    p.tab(74).figure(Numbers::roundHalfAway(t.gross, 2)).end();
    memoTail(p, discTot, d.totalText, 78);
}

void style5(TextPrinter &p, const DotInvoice &d)
{
    reverseFeed(p, d.feedLines);
    largeTop(p, d);
    cityCustomer(p, d);
    largeColumns(p);
    for (const StagedRow &r : d.rows) {
        // The filler brings the name to 20 characters, the length nameCut gives for this style, so
        // the text before the batch is equally long in each row. A name of 12 gets 8 spaces.
        p.text(lead5(r) + QStringLiteral("| ") + r.itemName.toUpper() + fill(20 - len(r.itemName), kSpace)).tab(34)
            .text(r.batch).tab(40).text(priceColumns(d, r, 8)).end();
    }
    const Totals t = totalsOf(d.rows, false);
    p.fill(80, u'=').end();
    p.text(QStringLiteral("INVOICE TOTAL Items : ") + invoiceTotalItems(d, fmt2(t.stax), fmt2(t.disc), 14)).end();
    p.fill(80, kDash).text(c(15)).end();
    bigTotal(p, 75, 15 - len(d.totalCaption), d.totalWhole);
    // Customer codes up to 3, and a code that reads as zero, get no balance lines. For other
    // customers the option alone decides, so zero amounts print too.
    if (d.previousBalance && d.custCodeValue > 3) {
        p.text(spc(75) + c(14) + QStringLiteral("Prev Balance  : ") + spc(15 - len(d.prevText)))
            .text(d.prevText + c(15)).end();
        p.text(spc(75) + c(14) + QStringLiteral("Received Cash : ") + spc(15 - len(d.recvText)))
            .text(d.recvText + c(15)).end();
        // Twice the 16 characters of the caption plus the width of 15, because the amounts above
        // are printed double-width.
        p.space(75).fill(62, u'=').end();
        // 12 is the width of 15 less the point and two decimals: "1250" gets 8 spaces, so
        // "1250.00" ends under the amounts above.
        p.text(spc(75) + c(14) + QStringLiteral("Net Balance   : ") + spc(12 - len(d.netBalDigits)))
            .text(d.netBalWhole).end();
    }
    warranty(p, d, {c(10) + c(10), c(10) + c(10)}, true);
    blankLines(p, d.blankLines);
}

void style6(TextPrinter &p, const DotInvoice &d)
{
    pageTop(p, d);
    // The caption takes 14 characters, and the value with its spaces 47, so the right-hand side
    // starts after 61 characters here and in the address and city rows. A code of "1024" gets 43
    // spaces.
    p.text(QStringLiteral("Account No :  ") + d.custCode + spc(47 - len(d.custCode)) + QStringLiteral("Date : ") + d.dateText).end();
    p.text(QStringLiteral("CUSTOMER NAME : ") + d.custNameTyped).end();
    p.text(QStringLiteral("Address    :  ") + d.custAddress + spc(47 - len(d.custAddress)) + QStringLiteral("Time : ")
           + d.timeText).end();
    p.text(QStringLiteral("City       :  ") + d.custCity + spc(47 - len(d.custCity)) + QStringLiteral("Invoice No: ")
           + d.invNoText).end();
    p.font(QStringLiteral("draft 10CPI"), 10);
    p.fill(80, kDash).end();
    p.text(QStringLiteral("  QTY  BON  ITEM NAME           BATCH   T.PRICE      STAX      DISC      AMOUNT")).end();
    p.fill(80, kDash).end();
    for (const StagedRow &r : d.rows) {
        const QString name = r.itemName.toUpper();
        p.tab(4);
        // With a warranty the row carries the batch and pads the name to 20; without one the batch
        // is left out, the bonus and tax columns are narrower and the name is padded to 26.
        // nameCut cuts to 19 or 25 to match, leaving at least one space after the name.
        if (d.warranty) {
            p.text(lead5(r) + QStringLiteral("| ") + name + fill(20 - len(r.itemName), kSpace)).tab(34).text(r.batch)
                .tab(40).text(priceColumns(d, r, 8)).end();
            continue;
        }
        p.text(qtyBonus(r, 5, 3, kSpace) + QStringLiteral("| ") + name + fill(26 - len(r.itemName), kSpace) + priceColumns(d, r, 7)).end();
    }
    const Totals t = totalsOf(d.rows, false);
    p.fill(80, u'=').end();
    p.text(QStringLiteral("INVOICE TOTAL :") + c(9) + QStringLiteral("Items : ")
           + invoiceTotalItems(d, fmt2(t.stax), fmt2(t.disc), 12)).end();
    p.end();
    // One test governs both places below, so the closing line reads NET BALANCE exactly when the
    // previous balance and received rows were printed, and NET AMOUNT otherwise.
    const bool balance = d.custCodeValue > 3 && d.balanceShown();
    if (balance) {
        // Tabbing to 80 less the length ends both amounts in the same column: "1250.00" starts at
        // 73 and "950.00" at 74.
        p.tab(47).text(QStringLiteral("PREV BALANCE    :   >> ")).tab(80 - len(d.prevText)).text(d.prevText).end();
        p.tab(47).text(QStringLiteral("RECEIVED CASH   :   >> ")).tab(80 - len(d.recvText)).text(d.recvText).end();
    }
    p.fill(80, u'=').end();
    if (balance)
        p.tab(52).text(QStringLiteral("NET BALANCE  :   RS. ") + d.netBalWhole).end();
    else
        p.tab(52).text(QStringLiteral("NET AMOUNT   :   RS. ") + d.totalWhole).end();
    p.font(QStringLiteral("Draft 10CPI"), 10);
    emptyLines(p, 3);
    pageWarranty(p, d);
    // pageHeightTwips already allows 200 twips for each of these lines, so the two must use the
    // same count.
    emptyLines(p, d.blankLines);
}

} // namespace cnorda::DotStyles
