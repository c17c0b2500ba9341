// The wide condensed, half-page, dash-leader and barred layouts.

#include "DotStyles.h"

#include "core/Numbers.h"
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
    p.text(spc(margin) + c(14) + QStringLiteral("Prev Balance  : ") + spc(width - len(d.prevText)))
        .text(d.prevText + c(15)).end();
    p.text(spc(margin) + c(14) + QStringLiteral("Received Cash : ") + spc(width - len(d.recvText)))
        .text(d.recvText + c(15)).end();
    p.space(margin).fill(rule, u'=').end();
    p.text(spc(margin) + c(14) + QStringLiteral("Net Balance   : ") + spc(netWidth - len(d.netBalDigits)))
        .text(d.netBalWhole).end();
}

} // namespace

void style0(TextPrinter &p, const DotInvoice &d)
{
    reverseFeed(p, d.feedLines);
    p.text(c(18)).end();
    p.space(40).text(c(15)).text(c(14)).text(QStringLiteral("INVOICE")).text(c(15) + c(10)).end();
    if (d.heading) {
        p.text(c(15)).text(c(14)).text(d.bizName).end();
        p.text(c(18)).text(d.bizAddress).end();
        p.text(c(18)).text(d.bizPhone + c(10)).end();
    }
    p.text(c(15)).text(c(14)).text(QStringLiteral("Customer :") + d.custName + c(18)).end();
    p.text(QStringLiteral("Address  : ") + d.custAddress).tab(57).text(QStringLiteral("Date       :") + d.dateText).end();
    p.text(QStringLiteral("City     : ") + d.custCity).tab(57).text(QStringLiteral("Time       :") + d.timeText).end();
    p.text(QStringLiteral("Sal.Man  : ") + d.salesmanName).tab(57)
        .text(QStringLiteral("Invoice No :") + d.invNoText).text(c(15)).end();
    p.fill(135, kDash).end();
    p.text(QStringLiteral("S#")).tab(8).text(QStringLiteral("CODE")).tab(18).text(QStringLiteral(" QTY")).tab(25)
        .text(QStringLiteral("BON")).tab(31).text(QStringLiteral("PRODUCT NAME")).tab(65).text(QStringLiteral("Batch "))
        .tab(77).text(QStringLiteral("TRADE")).tab(89).text(QStringLiteral("GROSS")).tab(99).text(QStringLiteral("DISC"))
        .tab(111).text(QStringLiteral("S.TAX")).tab(125).text(QStringLiteral("NET AMOUNT")).end();
    p.fill(135, kDash).end();
    int k = 0;
    for (const StagedRow &r : d.rows) {
        p.number(++k).tab(8).text(r.itemcode).tab(19 - len(r.stock)).number(r.stock).tab(26).text(r.bonus).tab(31)
            .text(r.itemName.toUpper()).tab(65).text(r.batch).tab(82 - len(r.tp)).text(r.tp)
            .tab(93 - len(r.gross)).text(r.gross).tab(102 - len(r.disc)).text(r.disc + QStringLiteral("%"))
            .tab(115 - len(r.stax)).text(r.stax).tab(134 - len(r.net)).text(r.net).end();
    }
    const Totals t = totalsOf(d.rows, false);
    const QString discTot = fmt2(whole(t.disc));
    const QString staxTot = fmt2(whole(t.stax));
    p.fill(135, kDash).end();
    p.text(QStringLiteral("Invoice Total : ") + QString::number(d.lineCount())).space(68)
        .text(PrintText::grossWhole(t.gross)).tab(102 - len(discTot)).text(discTot).tab(111).text(staxTot)
        .tab(134 - len(d.totalCaption)).text(d.totalText).end();
    p.fill(135, kDash).end();
    p.text(spc(75) + c(14) + QStringLiteral("Invoice Total : ") + spc(13 - len(d.totalCaption)) + d.totalWhole + c(15)).end();
    if (d.balanceShown())
        balanceBlock(p, d, 75, 13, 58, 10);
    if (d.warranty) {
        p.text(c(10)).end();
        warrantyCore(p, d);
    }
    blankLines(p, d.blankLines);
}

void style1(TextPrinter &p, const DotInvoice &d)
{
    const QString sofLf = c(15) + c(10);
    p.text(c(15)).end();
    if (d.heading) {
        p.space(19).text(c(15)).text(c(14)).text(d.bizName).text(sofLf).end();
        p.space(7).text(c(15)).text(c(14)).text(d.bizAddress).text(sofLf).end();
        p.space(10).text(c(15)).text(c(14)).text(d.bizPhone).text(sofLf).end();
    }
    p.space(23).text(c(14)).text(c(14)).text(QStringLiteral("INVOICE")).text(sofLf).end();
    p.text(QStringLiteral("Code     : ") + d.custCode.trimmed()).end();
    p.text(QStringLiteral("Customer : ") + d.custName).tab(46).text(QStringLiteral("Date       :") + d.dateText).end();
    p.text(QStringLiteral("Address  : ") + d.custAddress).tab(46).text(QStringLiteral("Time       :") + d.timeText).end();
    p.text(QStringLiteral("City     : ") + d.custCity).tab(46).text(QStringLiteral("Invoice No :") + d.invNoText)
        .text(c(15)).end();
    p.fill(66, kDash).end();
    p.text(QStringLiteral("ITEM NAME")).tab(23).text(QStringLiteral("QTY")).tab(27).text(QStringLiteral("BONS")).tab(34)
        .text(QStringLiteral("TRADE")).tab(44).text(QStringLiteral("STAX")).tab(50).text(QStringLiteral("DISC")).tab(58)
        .text(QStringLiteral("NET AMOUNT")).end();
    p.fill(66, kDash).end();
    for (const StagedRow &r : d.rows) {
        p.text(r.itemName).tab(24 - len(r.stock)).number(r.stock).tab(28 - len(r.bonus)).text(r.bonus)
            .tab(39 - len(r.tp)).text(r.tp).tab(48 - len(r.stax)).text(r.stax).tab(54 - len(r.disc)).text(r.disc)
            .tab(66 - len(r.net)).text(r.net).end();
    }
    const Totals t = totalsOf(d.rows, true);
    const QString grossTot = fmt2(t.gross);
    const QString discTot = fmt2(whole(t.disc));
    p.fill(66, kDash).end();
    p.text(c(15)).text(QStringLiteral("Totals :")).number(d.lineCount()).tab(39 - len(grossTot)).text(grossTot)
        .tab(54 - len(discTot)).text(discTot).tab(66 - len(d.totalCaption)).text(d.totalText).end();
    p.fill(66, kDash).end();
    if (d.previousBalance) {
        p.text(QStringLiteral("Prev Balance  : ")).tab(67 - len(d.prevText)).text(d.prevText).end();
        p.text(QStringLiteral("Received Cash : ")).tab(67 - len(d.recvText)).text(d.recvText).end();
        p.fill(66, u'=').end();
        p.text(c(14)).text(QStringLiteral("Net Balance     : ")).text(d.netBalWhole).end();
    }
    p.text(c(14)).text(QStringLiteral("Invoice Total : ")).tab(20 - len(d.totalCaption)).text(d.totalWhole)
        .text(c(15)).end();
    if (d.warranty) {
        p.text(c(10)).end();
        p.text(c(15) + c(14) + QStringLiteral(" WARRANTY :- ") + c(15)).end();
        p.text(c(10)).end();
        p.text(d.w.at(0)).end();
        p.text(d.w.at(1)).end();
        p.text(d.w.at(2)).end();
        p.text(c(10)).end();
        p.text(d.w.at(3) + c(10)).end();
        p.text(QStringLiteral("FOR ") + d.bizName + c(10)).end();
        p.text(QStringLiteral("SIGNATURE :-  _______________________________________")).end();
    }
    blankLines(p, d.blankLines);
}

void style2(TextPrinter &p, const DotInvoice &d)
{
    reverseFeed(p, d.feedLines);
    p.space(30).text(c(15)).text(c(14)).text(QStringLiteral("INVOICE")).text(c(18)).end();
    if (d.heading) {
        p.text(c(15)).text(c(14)).text(d.bizName).end();
        p.text(c(18)).text(d.bizAddress).end();
        p.text(c(18)).text(d.bizPhone + c(10)).end();
    }
    p.text(QStringLiteral("Account No    : ") + d.custCode).tab(55).text(QStringLiteral("Date : ") + d.dateText).end();
    p.text(QStringLiteral("CUSTOMER NAME : ") + d.custNameTyped).tab(55)
        .text(QStringLiteral("Sal.Man  : ") + d.salesmanName).end();
    p.text(QStringLiteral("Address       : ") + d.custAddress).tab(55).text(QStringLiteral("Time : ") + d.timeText).end();
    p.text(QStringLiteral("City          : ") + d.custCity).tab(55).text(QStringLiteral("Invoice No: ") + d.invNoText).end();
    p.fill(78, kDash).end();
    p.text(QStringLiteral("QTY   Bonus   Item Name                     Sale.TP    Disc   STax  Net Amount")).end();
    p.fill(78, kDash).end();
    for (const StagedRow &r : d.rows) {
        const QString qty = QString::number(r.stock);
        const QString lead = val(r.bonus) > 0
            ? qty + fill(7 - len(r.stock), kDash) + r.bonus + fill(6 - len(r.bonus.trimmed()), kDash)
            : qty + fill(14 - len(r.stock), kDash);
        const QString nameLead = r.itemName.toUpper() + fill(37 - len(r.itemName) - len(r.tp), kDash);
        const QString disc = d.discCol(r);
        p.text(lead).tab(15).text(nameLead).tab(52 - len(r.tp)).text(r.tp).tab(60 - len(disc)).text(disc)
            .tab(67 - len(r.stax)).text(r.stax).tab(79 - len(r.net)).text(r.net).end();
    }
    const Totals t = totalsOf(d.rows, false);
    const QString discTot = fmt2(t.disc);
    const QString staxTot = fmt2(t.stax);
    const QString count = QString::number(d.lineCount());
    p.fill(78, u'=').end();
    p.text(QStringLiteral("INVOICE TOTAL Items : ") + count + spc(34 - len(count) - len(staxTot)) + staxTot
           + spc(10 - len(discTot)) + discTot + spc(11 - len(d.totalText)) + d.totalText).end();
    p.fill(78, kDash).text(c(15)).end();
    p.text(spc(75) + c(14) + QStringLiteral("Invoice Total : ") + spc(13 - len(d.totalCaption)) + d.totalWhole + c(15)).end();
    if (d.balanceShown())
        balanceBlock(p, d, 75, 15, 62, 12);
    if (d.warranty) {
        p.text(c(10)).end();
        p.text(c(10)).end();
        p.text(c(10) + c(10)).end();
        warrantyCore(p, d);
        p.text(c(12)).end();
    }
    blankLines(p, d.blankLines);
}

void style3(TextPrinter &p, const DotInvoice &d)
{
    reverseFeed(p, d.feedLines);
    p.text(c(18)).end();
    p.space(35).text(c(15)).text(c(14)).text(QStringLiteral("INVOICE")).text(c(15) + c(10)).end();
    if (d.heading) {
        p.text(c(15)).text(c(14)).tab(5).text(d.bizName).end();
        p.text(c(18)).tab(6).text(d.bizAddress).end();
        p.text(c(18)).tab(6).text(d.bizPhone + c(10)).end();
    }
    p.text(c(15)).text(c(14)).tab(5).text(QStringLiteral("CUSTOMER :") + d.custName + c(15)).end();
    p.tab(9).text(QStringLiteral("Address  : ") + d.custAddress).tab(96).text(QStringLiteral("Date       :") + d.dateText).end();
    p.tab(9).text(QStringLiteral("City     : ") + d.custCity).tab(96).text(QStringLiteral("Time       :") + d.timeText).end();
    p.tab(9).text(QStringLiteral("Sal.Man  : ") + d.salesmanName).tab(96)
        .text(QStringLiteral("Invoice No :") + d.invNoText).text(c(15)).end();
    p.tab(9).fill(115, kDash).end();
    p.tab(9).text(kBar).tab(12).text(QStringLiteral("QTY")).tab(18).text(QStringLiteral("BON")).tab(23).text(kBar)
        .tab(25).text(QStringLiteral("PRODUCT NAME")).tab(57).text(QStringLiteral("BATCH")).tab(64).text(kBar).tab(70)
        .text(QStringLiteral("TRADE")).tab(77).text(kBar).tab(82).text(QStringLiteral("--DISCOUNT--")).tab(96).text(kBar)
        .tab(102).text(QStringLiteral("S.TAX")).tab(112).text(QStringLiteral("NET AMOUNT") + kBarEnd).end();
    p.tab(9).fill(115, kDash).end();
    for (const StagedRow &r : d.rows) {
        const QString discPct = r.disc.trimmed().isEmpty() ? QString() : r.disc + QStringLiteral("%");
        p.tab(9).text(kBar).tab(15 - len(r.stock)).number(r.stock).tab(19).text(r.bonus).tab(23).text(kBar).tab(25)
            .text(r.itemName.toUpper()).tab(57).text(r.batch).tab(64).text(kBar).tab(75 - len(r.tp)).text(r.tp).tab(77)
            .text(kBar).tab(84 - len(r.disc)).text(discPct).tab(95 - len(r.discValue)).text(r.discValue).tab(96)
            .text(kBar).tab(106 - len(r.stax)).text(r.stax).tab(122 - len(r.net)).text(r.net + kBarEnd).end();
    }
    const Totals t = totalsOf(d.rows, false);
    const QString discTot = fmt2(whole(t.disc));
    const QString staxTot = fmt2(whole(t.stax));
    p.tab(9).fill(115, kDash).end();
    p.tab(9).text(kBar + QStringLiteral("Invoice Total:")).number(d.lineCount()).tab(64).text(kBar)
        .tab(95 - len(discTot)).text(discTot).tab(96).text(kBar).tab(102).text(staxTot)
        .tab(122 - len(d.totalCaption)).text(d.totalText + kBarEnd).end();
    p.tab(9).fill(115, kDash).end();
    p.text(spc(63) + c(14) + QStringLiteral("Invoice Total : ") + spc(13 - len(d.totalCaption)) + d.totalWhole + c(15)).end();
    if (d.balanceShown())
        balanceBlock(p, d, 63, 13, 58, 10);
    if (d.warranty) {
        p.text(c(10)).end();
        warrantyCore(p, d);
    }
    blankLines(p, d.blankLines);
}

} // namespace cnorda::DotStyles
