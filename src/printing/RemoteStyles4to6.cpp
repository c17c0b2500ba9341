// The print server's layouts whose item lines are one text of blank-filled
// columns: the cash memo, the large font and the page printer.

#include "RemoteStyles.h"

#include "DotBlocks.h"
#include "DotStyleText.h"
#include "DotStyles.h"
#include "core/Numbers.h"

namespace cnorda::RemoteStyles {

namespace {

using namespace DotStyles;
using namespace DotStyles::Text;

// Writes layouts 4 to 6, where an item line is put together as text with counted blanks instead of
// by a shared row block. qtyPart gives the quantity and bonus, upperName the name and amountPart
// the four amounts, and their widths have to stay in step with the column heads printed above
// them. After the rows each layout takes remoteTotals, rounds the net to cents and passes that
// value on to ledgerTotal. Style 5 also counts its lines to break pages when the server asks for
// it, while style 6 belongs to a page whose height pageHeightTwips works out.
QString upperName(const SavedInvoiceLine &l, int cut)
{
    return l.name.left(cut).toUpper();
}

// Quantity and bonus in blank-filled columns; a stored bonus is never
// empty, so the bonus form is always taken (a bonus of 0 prints "0").
QString qtyPart(const SavedInvoiceLine &l, int qtyWidth, int bonusWidth)
{
    // The blanks follow the numbers, which therefore stand at the left: widths 5 and 4 with a
    // quantity of 10 and a bonus of 0 give "10   0   ", nine characters.
    return digits(l.qty) + spc(qtyWidth - digitsLen(l.qty)) + digits(l.bonus) + spc(bonusWidth - digitsLen(l.bonus));
}

QString amountPart(const RemoteInvoice &inv, const SavedInvoiceLine &l, int w1, int w2, int w3, int w4)
{
    // The discount arrives as finished text, so it is measured with len, where the other three
    // columns use digitsLen.
    const QString disc = inv.discCol(l);
    // The blanks go before each number, so the amounts line up at the right: a price of 25.5 in a
    // width of 8 gets 4 blanks. The order is price, tax, discount, net, as in the column heads,
    // and no bar closes the last column.
    return kBar + spc(w1 - digitsLen(l.price)) + digits(l.price) + kBarEnd + spc(w2 - digitsLen(l.stax)) + digits(l.stax)
        + kBarEnd + spc(w3 - len(disc)) + disc + kBarEnd + spc(w4 - digitsLen(l.net)) + digits(l.net);
}


} // namespace

int pageHeightTwips(const RemoteInvoice &inv)
{
    // Ten lines and no blank lines give 200 * 35 = 7000 twips; a heading and a warranty bring that
    // to 10800.
    int h = 200 * (inv.lineCount() + 25 + inv.header.blankLines);
    if (inv.header.heading)
        h += 5 * 200;
    if (inv.header.warranty)
        h += 14 * 200;
    return h;
}

void style4(TextPrinter &p, const RemoteInvoice &inv)
{
    const DotInvoice &h = inv.header;
    shortTop(p, h, false);
    accountRows(p, inv, 1, 53);
    p.fill(78, kDash).end();
    p.text(QStringLiteral("QTY  BON   ITEM NAME            BATCH   T.PRICE    STAX      DISC      AMOUNT")).end();
    p.fill(78, kDash).end();
    for (const SavedInvoiceLine &l : inv.lines) {
        const QString name = upperName(l, 20);
        p.text(qtyPart(l, 5, 4) + kBar + QStringLiteral(" ") + name + spc(20 - len(name))).tab(34).text(l.batch).tab(40)
            .text(amountPart(inv, l, 8, 6, 8, 10)).end();
    }
    const RemoteTotals t = remoteTotals(inv);
    const double net = Numbers::roundHalfAway(t.net, 2);
    // This text goes into the totals row to the cent, while the row below it shows the ledger
    // total: a sale of 1614.60 prints "1614.60" and then "1615.00".
    const QString netTot = fmt2(net);
    p.fill(78, u'=').end();
    p.text(QStringLiteral("INVOICE TOTAL Items : ") + itemsTotal(inv.lineCount(), 31, fmt2(t.stax), fmt2(t.disc), netTot, 14)).end();
    p.fill(80, kDash).text(c(15)).end();
    p.text(QStringLiteral("Invoice Total : ")).tab(74).text(ledgerTotal(inv, net) + c(15)).end();
    warranty(p, h, {c(10) + c(10), c(10) + c(10)}, true);
    blankLines(p, h.blankLines);
}

void style5(TextPrinter &p, const RemoteInvoice &inv)
{
    const DotInvoice &h = inv.header;
    const int count = inv.lineCount();
    // The counter holds the item lines left on the page. Up to 33 lines it cannot reach 0 before
    // the last line, so the invoice stays on one page; a longer one has 39 lines on its first
    // page.
    int counter = count > 33 ? 39 : 33;
    // Raised before it is printed, so the second page of a long invoice reads 2.
    int page = count > 33 ? 1 : 0;
    const bool breaks = inv.laserGeneral;

    largeTop(p, h);
    accountRows(p, inv, 1, 53);
    largeColumns(p);
    for (int i = 0; i < count; ++i) {
        const SavedInvoiceLine &l = inv.lines.at(i);
        const QString name = upperName(l, 20);
        p.text(qtyPart(l, 5, 5) + kBar + QStringLiteral(" ") + name + spc(20 - len(name))).tab(34).text(l.batch).tab(40)
            .text(amountPart(inv, l, 8, 8, 8, 10)).end();
        // Without page breaks the counter has no further use, so the row is finished here.
        if (!breaks)
            continue;
        --counter;
        const int following = count - (i + 1);
        if (counter == 0 && following > 0) {
            p.fill(80, kDash).end();
            p.tab(60).text(QStringLiteral("Continued...")).end();
            emptyLines(p, 5);
            ++page;
            p.text(QStringLiteral("Invoice No: ") + QString::number(inv.invNo)).tab(58)
                .text(QStringLiteral("Page No : ") + QString::number(page)).end();
            largeColumns(p);
            counter = following > 63 ? 64 : 60;
        }
    }
    const RemoteTotals t = remoteTotals(inv);
    const double net = Numbers::roundHalfAway(t.net, 2);
    p.fill(80, u'=').end();
    p.text(QStringLiteral("INVOICE TOTAL Items : ") + itemsTotal(inv.lineCount(), 36, fmt2(t.stax), fmt2(t.disc), fmt2(net), 12))
        .end();
    p.fill(80, kDash).text(c(15)).end();
    bigTotal(p, 70, 11, ledgerTotal(inv, net));
    // The warranty takes 14 lines of the page, the same allowance as in pageHeightTwips. It has to
    // come off before the rest of the page is worked out below.
    if (breaks && h.warranty)
        counter -= 14;
    warranty(p, h, {c(10) + c(10)}, true);
    // The header's blank lines are fed only when pages do not break; otherwise the fill below
    // takes their place.
    if (!breaks) {
        blankLines(p, h.blankLines);
    } else if (counter > 0) {
        // The rest of the page, so the next invoice starts on a new one.
        p.text(c(18)).end();
        // Ten lines with a warranty leave 33 - 10 - 14 = 9, so 30 empty lines go out. A remainder
        // of 0 or less feeds none.
        emptyLines(p, counter + 21);
    }
}

void style6(TextPrinter &p, const RemoteInvoice &inv)
{
    const DotInvoice &h = inv.header;
    const int cut = nameCut(6, h.warranty);
    pageTop(p, h);
    accountRows(p, inv, 1, 53);
    // The columns are filled with blanks, so they line up only in a font whose characters are all
    // equally wide.
    p.font(QStringLiteral("draft 10CPI"), 10);
    p.fill(80, kDash).end();
    p.text(h.warranty
               ? QStringLiteral("SNO QTY BON   ITEM NAME           BATCH   T.PRICE      STAX      DISC    AMOUNT")
               : QStringLiteral("SNO QTY BON   ITEM NAME                   T.PRICE      STAX      DISC    AMOUNT"))
        .end();
    p.fill(80, kDash).end();
    int k = 0;
    for (const SavedInvoiceLine &l : inv.lines) {
        const QString sno = QString::number(++k);
        // The lead is 4 + 5 + 3 = 12 characters as long as each number fits its column.
        const QString lead = sno + spc(4 - len(sno)) + qtyPart(l, 5, 3);
        const QString name = upperName(l, cut);
        if (h.warranty) {
            // The lead, the bar with its blank and the name make 12 + 2 + 19 = 33 characters,
            // which is why the name is cut to 19 ahead of the tab to 34.
            p.text(lead + QStringLiteral("| ") + name + spc(19 - len(name))).tab(34).text(l.batch).tab(40)
                .text(amountPart(inv, l, 8, 7, 8, 10)).end();
        } else {
            // The name is filled to 26 in place of the batch column: 12 + 2 + 26 = 40, the figure
            // the warranty form tabs to before its amounts.
            p.text(lead + QStringLiteral("| ") + name + spc(26 - len(name)) + amountPart(inv, l, 8, 7, 8, 10)).end();
        }
    }
    const RemoteTotals t = remoteTotals(inv);
    const double net = Numbers::roundHalfAway(t.net, 2);
    p.fill(80, u'=').end();
    p.text(QStringLiteral("INVOICE TOTAL :") + c(9) + QStringLiteral("Items : ")
           + itemsTotal(inv.lineCount(), 34, fmt2(t.stax), fmt2(t.disc), fmt2(net), 12)).end();
    p.fill(80, u'=').end();
    p.tab(20).text(QStringLiteral("NET AMOUNT   :   RS. ") + ledgerTotal(inv, net)).end();
    p.font(QStringLiteral("Draft 10CPI"), 10);
    emptyLines(p, 3);
    pageWarranty(p, h);
    emptyLines(p, h.blankLines);
}

} // namespace cnorda::RemoteStyles
