// The reprint's pre-printed cash memo, large-font and page-printer layouts.

#include "ReprintStyles.h"

#include "DotStyleText.h"
#include "DotStyles.h"
#include "core/Numbers.h"

namespace cnorda::ReprintStyles {

namespace {

using namespace DotStyles::Text;

void empty(TextPrinter &p, int count)
{
    for (int i = 0; i < count; ++i)
        p.end();
}

// Style 4's customer block of a page (rows 5 to 8).
void memoCustomer(TextPrinter &p, const DotInvoice &d, int page, int pages)
{
    p.tab(10).text(QString::number(d.custCodeValue) + QStringLiteral("/ ") + d.custName).end();
    p.tab(10).text(d.addressCaption).tab(52)
        .text(QStringLiteral("Page : ") + QString::number(page) + QStringLiteral(" / ") + QString::number(pages)).end();
    p.tab(52).text(d.invNoText).end();
    p.tab(52).text(d.dateText).text(c(15)).end();
}

// Price, tax, discount and net between bars; the tax column is staxWidth wide.
QString columns(const DotInvoice &d, const StagedRow &r, int staxWidth)
{
    const QString disc = d.discCol(r);
    return kBar + fill(8 - len(r.tp), kSpace) + r.tp + kBarEnd + fill(staxWidth - len(r.stax), kSpace) + r.stax
        + kBarEnd + fill(8 - len(disc), kSpace) + disc + kBarEnd + fill(10 - len(r.net), kSpace) + r.net;
}

// Quantity and bonus in blank-filled columns of the given widths.
QString qtyBonus(const StagedRow &r, int qtyWidth, int bonusWidth)
{
    const QString qty = QString::number(r.stock);
    if (!r.bonus.trimmed().isEmpty())
        return qty + fill(qtyWidth - len(r.stock), kSpace) + r.bonus + fill(bonusWidth - len(r.bonus), kSpace);
    return qty + fill(qtyWidth + bonusWidth - len(r.stock), kSpace);
}

QString itemsTotal(const DotInvoice &d, int width, const QString &staxTot, const QString &discTot, int totalWidth)
{
    const QString count = QString::number(d.lineCount());
    return count + spc(width - len(count) - len(staxTot)) + staxTot + spc(10 - len(discTot)) + discTot
        + spc(totalWidth - len(d.totalText)) + d.totalText;
}

} // namespace

void style4(TextPrinter &p, const DotInvoice &d, bool singlePrint)
{
    constexpr int kPerPage = 20;
    const int count = d.lineCount();
    const int pages = count / kPerPage + (count % kPerPage ? 1 : 0);
    int page = 1;
    int left = kPerPage;

    if (singlePrint)
        DotStyles::reverseFeed(p, d.feedLines);
    p.text(c(18)).tab(6).text(d.bizName).end();
    p.text(c(18)).tab(6).text(d.bizAddress).end();
    p.text(c(18)).tab(6).text(d.bizPhone + c(10)).end();
    p.text(c(18)).end();
    memoCustomer(p, d, page, pages);
    empty(p, 3);
    for (int i = 0; i < count; ++i) {
        const StagedRow &r = d.rows.at(i);
        const QString gross = fmt2(val(r.tp) * double(r.stock));
        const QString net = fmt2(val(r.net));
        p.text(r.itemName).tab(38 - len(r.stock)).number(r.stock).tab(53 - len(r.tp)).text(r.tp)
            .tab(68 - len(gross)).text(gross).tab(97 - len(r.disc)).text(r.disc).tab(104 - len(r.bonus)).text(r.bonus)
            .tab(118 - len(r.stax)).text(r.stax).tab(137 - len(net)).text(net).end();
        --left;
        if ((i + 1) % kPerPage == 0 && i + 1 < count) {
            ++page;
            left = kPerPage;
            empty(p, 15);
            p.text(c(18)).end();
            p.text(c(18)).tab(6).text(d.bizName).end();
            p.text(c(18)).tab(6).text(d.bizAddress).end();
            p.text(c(18)).tab(6).text(d.bizPhone + c(10)).end();
            memoCustomer(p, d, page, pages);
            empty(p, 2);
        }
    }
    empty(p, left + 1);
    empty(p, 1);
    const DotStyles::Totals t = DotStyles::totalsOf(d.rows, false);
    const QString grossTot = fmt2(Numbers::roundHalfAway(t.gross, 2));
    const QString discTot = fmt2(Numbers::roundHalfAway(t.disc, 2));
    p.text(c(18)).end();
    p.tab(80 - len(grossTot)).text(grossTot).end();
    p.tab(80 - len(discTot)).text(discTot).end();
    empty(p, 1);
    p.tab(80 - len(d.totalText)).text(d.totalText).end();
    empty(p, 2);
    p.tab(80 - len(d.totalText)).text(d.totalText).end();
    empty(p, 10);
}

void style5(TextPrinter &p, const DotInvoice &d, bool singlePrint)
{
    const QString escA = c(27) + QStringLiteral("A") + c(10);
    if (singlePrint)
        DotStyles::reverseFeed(p, d.feedLines);
    p.text(c(18)).end();
    if (d.heading) {
        p.text(c(14)).tab(22 - len(d.bizName) / 2).text(d.bizName).end();
        p.text(escA).end();
        p.tab(44 - len(d.bizAddress) / 2).text(d.bizAddress).end();
        p.tab(44 - len(d.bizPhone) / 2).text(d.bizPhone + c(10)).end();
        p.end();
    }
    p.text(c(18)).text(c(14)).tab(18).text(QStringLiteral("INVOICE") + c(10)).end();
    p.text(d.bold ? c(27) + QStringLiteral("E") : escA).end();
    p.text(QStringLiteral("Account No    : ") + d.custCode).tab(53).text(QStringLiteral("Date : ") + d.dateText).end();
    p.text(QStringLiteral("CUSTOMER NAME : ") + d.custName.toUpper()).tab(53)
        .text(QStringLiteral("Sal.Man  : ") + d.salesmanName).end();
    p.text(QStringLiteral("Address       : ") + d.addressCaption).tab(53)
        .text(QStringLiteral("Invoice No :") + d.invNoText).end();
    p.fill(80, kDash).end();
    p.text(QStringLiteral("QTY  BON    ITEM NAME            BATCH   T.PRICE      STAX      DISC      AMOUNT")).end();
    p.fill(80, kDash).end();
    for (const StagedRow &r : d.rows) {
        p.text(qtyBonus(r, 5, 5) + QStringLiteral("| ") + r.itemName.toUpper() + fill(20 - len(r.itemName), kSpace))
            .tab(34).text(r.batch).tab(40).text(columns(d, r, 8)).end();
    }
    const DotStyles::Totals t = DotStyles::totalsOf(d.rows, false);
    p.fill(80, u'=').end();
    p.text(QStringLiteral("INVOICE TOTAL Items : ") + itemsTotal(d, 36, fmt2(t.stax), fmt2(t.disc), 12)).end();
    p.fill(80, kDash).text(c(15)).end();
    p.text(spc(75) + c(14) + QStringLiteral("Invoice Total : ") + spc(15 - len(d.totalCaption)) + d.totalWhole + c(15))
        .end();
    if (d.warranty) {
        p.text(c(10) + c(10)).end();
        DotStyles::warrantyCore(p, d);
        p.text(c(12)).end();
    }
    DotStyles::blankLines(p, d.blankLines);
}

void style6(TextPrinter &p, const DotInvoice &d)
{
    const QString draft = QStringLiteral("draft 10cpi");
    p.font(draft, 10);
    if (d.heading) {
        p.text(QStringLiteral("...")).end();
        p.font(QStringLiteral("ROMAN 6CPI"), 14);
        p.text(d.bizName).end();
        p.text(d.bizAddress).end();
        p.text(d.bizPhone).end();
        p.end();
    }
    p.font(draft, 10);
    p.tab(35).text(QStringLiteral("I N V O I C E")).end();
    p.end();
    p.text(QStringLiteral("Account No    : ") + d.custCode).tab(53).text(QStringLiteral("Date : ") + d.dateText).end();
    p.text(QStringLiteral("CUSTOMER NAME : ") + d.custName.toUpper()).tab(53)
        .text(QStringLiteral("Sal.Man  : ") + d.salesmanName).end();
    p.text(QStringLiteral("Address       : ") + d.addressCaption).tab(53)
        .text(QStringLiteral("Invoice No :") + d.invNoText).end();
    p.font(QStringLiteral("draft 10CPI"), 10);
    p.fill(80, kDash).end();
    p.text(d.warranty
               ? QStringLiteral("    QTY BON   ITEM NAME           BATCH   T.PRICE      STAX      DISC    AMOUNT")
               : QStringLiteral("    QTY BON   ITEM NAME                   T.PRICE      STAX      DISC    AMOUNT"))
        .end();
    p.fill(80, kDash).end();
    for (const StagedRow &r : d.rows) {
        const QString name = r.itemName.toUpper();
        p.tab(4);
        if (d.warranty) {
            p.text(qtyBonus(r, 5, 3) + QStringLiteral("| ") + name + fill(19 - len(r.itemName), kSpace)).tab(34)
                .text(r.batch).tab(40).text(columns(d, r, 7)).end();
            continue;
        }
        p.text(qtyBonus(r, 5, 3) + QStringLiteral("| ") + name + fill(26 - len(r.itemName), kSpace) + columns(d, r, 7))
            .end();
    }
    const DotStyles::Totals t = DotStyles::totalsOf(d.rows, false);
    p.fill(80, u'=').end();
    p.text(QStringLiteral("INVOICE TOTAL :") + c(9) + QStringLiteral("Items : ")
           + itemsTotal(d, 34, fmt2(t.stax), fmt2(t.disc), 12)).end();
    p.fill(80, u'=').end();
    p.tab(52).text(QStringLiteral("NET AMOUNT   :   RS. ") + d.totalWhole).end();
    p.font(QStringLiteral("Draft 10CPI"), 10);
    empty(p, 3);
    if (d.warranty) {
        p.font(QStringLiteral("Times New Roman"), 8);
        const QString blank = QStringLiteral(" ");
        for (const QString &line : {QStringLiteral("WARRANTY:"), blank, d.w.at(0), d.w.at(1), d.w.at(2), blank,
                                    QStringLiteral("FOR ") + d.bizName, blank, d.w.at(3), blank,
                                    QStringLiteral("Signature :______________________________"), blank})
            p.text(line).end();
    }
    empty(p, d.blankLines);
}

} // namespace cnorda::ReprintStyles
