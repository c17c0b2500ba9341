// The reprint's wide condensed, half-page, dash-leader and barred layouts.

#include "ReprintStyles.h"

#include "DotStyleText.h"
#include "DotStyles.h"
#include "core/Numbers.h"

namespace cnorda::ReprintStyles {

namespace {

using namespace DotStyles::Text;

double whole(double v) { return Numbers::roundHalfAway(v, 0); }

} // namespace

int nameCut(int style, bool warranty)
{
    switch (style) {
    case 0:
    case 1:
    case 3:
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
    if (singlePrint)
        DotStyles::reverseFeed(p, d.feedLines);
    p.text(c(18)).end();
    p.space(30).text(c(18)).text(c(14)).text(QStringLiteral("INVOICE") + c(10)).end();
    if (d.heading) {
        p.text(c(14)).text(d.bizName).end();
        p.text(c(18)).text(d.bizAddress).end();
        p.text(c(18)).text(d.bizPhone + c(10)).text(c(18)).end();
    }
    p.text(QStringLiteral("Customer :") + QString::number(d.custCodeValue) + QStringLiteral("/ ") + d.custName).end();
    p.text(QStringLiteral("Address  : ") + d.addressCaption).tab(57)
        .text(QStringLiteral("Date       :") + d.dateText).end();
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
    const DotStyles::Totals t = DotStyles::totalsOf(d.rows, false);
    const QString discTot = fmt2(whole(t.disc));
    const QString staxTot = fmt2(whole(t.stax));
    p.fill(135, kDash).end();
    p.space(85).text(PrintText::grossWhole(t.gross)).tab(102 - len(discTot)).text(discTot).tab(111).text(staxTot)
        .tab(134 - len(d.totalCaption)).text(d.totalText).end();
    p.fill(135, kDash).end();
    p.text(spc(75) + c(14) + QStringLiteral("Invoice Total : ") + spc(13 - len(d.totalCaption)) + d.totalWhole + c(15))
        .end();
    if (d.warranty) {
        p.text(c(10)).end();
        DotStyles::warrantyCore(p, d);
        p.text(c(12)).end();
    }
    DotStyles::blankLines(p, d.blankLines);
}

void style1(TextPrinter &p, const DotInvoice &d)
{
    p.text(c(15)).end();
    p.space(20).text(c(14)).text(QStringLiteral("INVOICE")).text(c(15) + c(10)).end();
    if (d.heading) {
        p.text(c(15)).text(d.bizName).end();
        p.text(d.bizAddress).end();
        p.text(d.bizPhone + c(10)).end();
    }
    p.text(QStringLiteral(" Account No :  ") + d.custCode).tab(46).text(QStringLiteral("Date : ") + d.dateText).end();
    p.text(QStringLiteral(" Name       :  ") + d.custName).tab(46).text(QStringLiteral("Time : ") + d.timeText).end();
    p.text(QStringLiteral(" Address    :  ") + d.addressCaption).tab(46)
        .text(QStringLiteral("Invoice Number :") + d.invNoText).end();
    p.text(QStringLiteral(" Salesman   :  ") + d.salesmanName).end();
    p.fill(66, kDash).end();
    p.text(QStringLiteral("ITEM NAME")).tab(21).text(QStringLiteral("QTY")).tab(27).text(QStringLiteral("BONS")).tab(34)
        .text(QStringLiteral("TRADE")).tab(44).text(QStringLiteral("STAX")).tab(50).text(QStringLiteral("DISC")).tab(58)
        .text(QStringLiteral("NET AMOUNT")).end();
    p.fill(66, kDash).end();
    for (const StagedRow &r : d.rows) {
        p.text(r.itemName).tab(22 - len(r.stock)).number(r.stock).tab(28 - len(r.bonus)).text(r.bonus)
            .tab(39 - len(r.tp)).text(r.tp).tab(48 - len(r.stax)).text(r.stax).tab(54 - len(r.disc)).text(r.disc)
            .tab(66 - len(r.net)).text(r.net).end();
    }
    const DotStyles::Totals t = DotStyles::totalsOf(d.rows, true);
    const QString grossTot = fmt2(t.gross);
    const QString discTot = fmt2(whole(t.disc));
    p.fill(66, kDash).end();
    p.text(QStringLiteral("Totals :")).number(d.lineCount()).tab(39 - len(grossTot)).text(grossTot)
        .tab(54 - len(discTot)).text(discTot).tab(66 - len(d.totalCaption)).text(d.totalText).end();
    p.fill(66, kDash).end();
    p.text(QStringLiteral(" ") + c(14))
        .text(QStringLiteral("Invoice Total : ") + spc(13 - len(d.totalCaption)) + d.totalWhole + c(15)).end();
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
    DotStyles::blankLines(p, d.blankLines);
}

void style2(TextPrinter &p, const DotInvoice &d, bool singlePrint)
{
    if (singlePrint)
        DotStyles::reverseFeed(p, d.feedLines);
    p.space(35).text(c(15)).text(c(14)).text(QStringLiteral("INVOICE")).text(c(18) + c(10)).end();
    if (d.heading) {
        p.text(c(15)).text(c(14)).text(d.bizName).end();
        p.text(c(18)).text(d.bizAddress).end();
        p.text(c(18)).text(d.bizPhone + c(10)).end();
    }
    p.text(QStringLiteral(" Account No : ") + d.custCode).tab(58).text(QStringLiteral("Date : ") + d.dateText).end();
    p.text(QStringLiteral(" Name       : ") + d.custName.trimmed()).tab(58)
        .text(QStringLiteral("Time : ") + d.timeText).end();
    p.text(QStringLiteral(" Address    : ") + d.addressCaption.trimmed()).tab(58)
        .text(QStringLiteral("Invoice Number :") + d.invNoText).end();
    p.text(QStringLiteral(" Salesman   : ") + d.salesmanName).end();
    p.fill(78, kDash).end();
    p.text(QStringLiteral("QTY   Bonus   Item Name                     Sale.TP    Disc   STax  Net Amount")).end();
    p.fill(78, kDash).end();
    for (const StagedRow &r : d.rows) {
        const QString qty = QString::number(r.stock);
        const QString lead = val(r.bonus) > 0
            ? qty + fill(7 - len(r.stock), kDash) + r.bonus + fill(6 - len(r.bonus.trimmed()), kDash)
            : qty + fill(14 - len(r.stock), kDash);
        const QString nameLead = r.itemName.toUpper() + fill(37 - len(r.itemName) - len(r.tp), kDash);
        // The percent, whatever the discount option says.
        p.text(lead).tab(15).text(nameLead).tab(52 - len(r.tp)).text(r.tp).tab(60 - len(r.disc)).text(r.disc)
            .tab(67 - len(r.stax)).text(r.stax).tab(79 - len(r.net)).text(r.net).end();
    }
    const DotStyles::Totals t = DotStyles::totalsOf(d.rows, false);
    const QString discTot = fmt2(t.disc);
    const QString staxTot = fmt2(t.stax);
    p.fill(78, u'=').end();
    // The tab characters go out as they are and count one column each.
    p.text(QStringLiteral("INVOICE TOTAL :") + c(9) + QStringLiteral("Items : ") + QString::number(d.lineCount()))
        .tab(60 - len(discTot)).text(discTot).tab(67 - len(staxTot)).text(staxTot)
        .tab(78 - len(d.totalText)).text(d.totalText).end();
    p.tab(48).fill(31, u'=').end();
    p.text(c(9) + c(9) + c(9) + QStringLiteral("                       FINAL AMOUNT :   RS. ") + d.totalWhole).end();
    p.end();
    p.end();
    if (d.warranty) {
        p.text(c(10)).end();
        p.text(c(10)).end();
        p.text(c(10) + c(10)).end();
        DotStyles::warrantyCore(p, d);
        p.text(c(12)).end();
    }
    DotStyles::blankLines(p, d.blankLines);
}

void style3(TextPrinter &p, const DotInvoice &d)
{
    p.text(c(18)).end();
    p.space(35).text(c(15)).text(c(14)).text(QStringLiteral("INVOICE")).text(c(15) + c(10)).end();
    if (d.heading) {
        p.text(c(15)).text(c(14)).tab(5).text(d.bizName).end();
        p.text(c(18)).tab(6).text(d.bizAddress).end();
        p.text(c(18)).tab(6).text(d.bizPhone + c(10)).end();
    }
    p.text(c(15)).text(c(14)).tab(5).text(QStringLiteral("CUSTOMER :") + d.custName.trimmed() + c(15)).end();
    p.tab(9).text(QStringLiteral("Account No    : ") + d.custCode).tab(96)
        .text(QStringLiteral("Date : ") + d.dateText).end();
    p.tab(9).text(QStringLiteral("CUSTOMER NAME : ") + d.custName.toUpper()).tab(96)
        .text(QStringLiteral("Sal.Man  : ") + d.salesmanName).end();
    p.tab(9).text(QStringLiteral("Address       : ") + d.addressCaption).tab(96)
        .text(QStringLiteral("Invoice No :") + d.invNoText).end();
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
    const DotStyles::Totals t = DotStyles::totalsOf(d.rows, false);
    const QString discTot = fmt2(whole(t.disc));
    const QString staxTot = fmt2(whole(t.stax));
    p.tab(9).fill(115, kDash).end();
    p.tab(9).text(QStringLiteral("|Invoice Total:")).tab(64).text(kBar).tab(95 - len(discTot)).text(discTot).tab(96)
        .text(kBar).tab(102).text(staxTot).tab(122 - len(d.totalCaption)).text(d.totalText + kBarEnd).end();
    p.tab(9).fill(115, kDash).end();
    p.text(spc(63) + c(14) + QStringLiteral("Invoice Total : ") + spc(13 - len(d.totalCaption)) + d.totalWhole + c(15))
        .end();
    if (d.warranty) {
        p.text(c(10)).end();
        DotStyles::warrantyCore(p, d);
    }
    DotStyles::blankLines(p, d.blankLines);
}

} // namespace cnorda::ReprintStyles
