// The reprint's pre-printed cash memo, large-font and page-printer layouts.

#include "ReprintStyles.h"

#include "DotBlocks.h"
#include "DotStyleText.h"
#include "DotStyles.h"
#include "core/Numbers.h"

namespace cnorda::ReprintStyles {

namespace {

using namespace DotStyles;
using namespace DotStyles::Text;

} // namespace

// memoPages is given the whole invoice and does the page part; the gross, discount and total sums
// are printed here, once, after it returns.
void style4(TextPrinter &p, const DotInvoice &d, bool singlePrint)
{
    // The reverse feed has to come before the first text, since what follows is placed from where
    // the paper then stands.
    if (singlePrint)
        reverseFeed(p, d.feedLines);
    memoPages(p, d, d.addressCaption, d.invNoText, true, d.addressCaption, d.invNoText);
    const DotStyles::Totals t = DotStyles::totalsOf(d.rows, false);
    const QString grossTot = fmt2(Numbers::roundHalfAway(t.gross, 2));
    const QString discTot = fmt2(Numbers::roundHalfAway(t.disc, 2));
    // The tab makes the gross sum end in column 79: "123456.78" has 9 characters, so it starts at
    // 80 - 9 = 71.
    p.tab(80 - len(grossTot)).text(grossTot).end();
    memoTail(p, discTot, d.totalText, 80);
}

void style5(TextPrinter &p, const DotInvoice &d, bool singlePrint)
{
    if (singlePrint)
        reverseFeed(p, d.feedLines);
    largeTop(p, d);
    accountCustomer(p, accountFields(d), 1, 53);
    largeColumns(p);
    for (const StagedRow &r : d.rows) {
        // tab() ends the line when its column is already passed. A batch of 6 characters fills
        // columns 34 to 39 and the prices follow at 40; a batch of 7 sends them to the next line.
        p.text(qtyBonus(r, 5, 5, kSpace) + QStringLiteral("| ") + r.itemName.toUpper()
               + fill(20 - len(r.itemName), kSpace))
            .tab(34).text(r.batch).tab(40).text(priceColumns(d, r, 8)).end();
    }
    // The rows give the tax and discount sums; the amount itself comes ready as text in
    // d.totalText and d.totalWhole.
    const DotStyles::Totals t = DotStyles::totalsOf(d.rows, false);
    p.fill(80, u'=').end();
    p.text(QStringLiteral("INVOICE TOTAL Items : ")
           + itemsTotal(d.lineCount(), 36, fmt2(t.stax), fmt2(t.disc), d.totalText, 12)).end();
    p.fill(80, kDash).text(c(15)).end();
    bigTotal(p, 75, 15 - len(d.totalCaption), d.totalWhole);
    warranty(p, d, {c(10) + c(10)}, true);
    blankLines(p, d.blankLines);
}

void style6(TextPrinter &p, const DotInvoice &d)
{
    pageTop(p, d);
    accountCustomer(p, accountFields(d), 1, 53);
    p.font(QStringLiteral("draft 10CPI"), 10);
    p.fill(80, kDash).end();
    // T.PRICE stands in the same column in both captions: BATCH with its blanks takes 19 places,
    // as many as are blank in the other.
    p.text(d.warranty
               ? QStringLiteral("    QTY BON   ITEM NAME           BATCH   T.PRICE      STAX      DISC    AMOUNT")
               : QStringLiteral("    QTY BON   ITEM NAME                   T.PRICE      STAX      DISC    AMOUNT"))
        .end();
    p.fill(80, kDash).end();
    for (const StagedRow &r : d.rows) {
        const QString name = r.itemName.toUpper();
        p.tab(4);
        // Without the batch, the name is padded to 26 places instead of 19 and the prices follow
        // it directly, with no tab to column 40.
        if (d.warranty) {
            p.text(qtyBonus(r, 5, 3, kSpace) + QStringLiteral("| ") + name + fill(19 - len(r.itemName), kSpace)).tab(34)
                .text(r.batch).tab(40).text(priceColumns(d, r, 7)).end();
            continue;
        }
        p.text(qtyBonus(r, 5, 3, kSpace) + QStringLiteral("| ") + name + fill(26 - len(r.itemName), kSpace)
               + priceColumns(d, r, 7))
            .end();
    }
    const DotStyles::Totals t = DotStyles::totalsOf(d.rows, false);
    p.fill(80, u'=').end();
    p.text(QStringLiteral("INVOICE TOTAL :") + c(9) + QStringLiteral("Items : ")
           + itemsTotal(d.lineCount(), 34, fmt2(t.stax), fmt2(t.disc), d.totalText, 12)).end();
    p.fill(80, u'=').end();
    p.tab(52).text(QStringLiteral("NET AMOUNT   :   RS. ") + d.totalWhole).end();
    p.font(QStringLiteral("Draft 10CPI"), 10);
    emptyLines(p, 3);
    pageWarranty(p, d);
    emptyLines(p, d.blankLines);
}

} // namespace cnorda::ReprintStyles
