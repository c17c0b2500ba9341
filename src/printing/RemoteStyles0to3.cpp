// The print server's wide condensed, half-page, dash-leader and barred
// layouts.

#include "RemoteStyles.h"

#include "DotStyleText.h"
#include "DotStyles.h"
#include "core/Numbers.h"

namespace cnorda::RemoteStyles {

namespace {

using namespace DotStyles::Text;

double whole(double v) { return Numbers::roundHalfAway(v, 0); }
double cents(double v) { return Numbers::roundHalfAway(v, 2); }

TextPrinter &num(TextPrinter &p, double v)
{
    return p.text(numberItem(v));
}

QString nameOf(const SavedInvoiceLine &l, int cut)
{
    return cut > 0 ? l.name.left(cut) : l.name;
}

} // namespace

QString digits(double v)
{
    return PrintText::plain(v);
}

int digitsLen(double v)
{
    return TextPrinter::len(digits(v));
}

QString numberItem(double v)
{
    const QString d = digits(v);
    return (d.startsWith(QLatin1Char('-')) ? d : QStringLiteral(" ") + d) + QLatin1Char(' ');
}

int nameCut(int style, bool warranty)
{
    switch (style) {
    case 0:
    case 1:
    case 3:
        return 30;
    case 4:
    case 5:
        return 20;
    case 6:
        return warranty ? 19 : 25;
    default:
        return 0;
    }
}

bool print(int style, TextPrinter &p, const RemoteInvoice &inv)
{
    switch (style) {
    case 0: style0(p, inv); return true;
    case 1: style1(p, inv); return true;
    case 2: style2(p, inv); return true;
    case 3: style3(p, inv); return true;
    case 4: style4(p, inv); return true;
    case 5: style5(p, inv); return true;
    case 6: style6(p, inv); return true;
    default: return false;
    }
}

void style0(TextPrinter &p, const RemoteInvoice &inv)
{
    const DotInvoice &h = inv.header;
    const QString number = QString::number(inv.invNo);
    p.text(c(18)).end();
    p.space(30).text(c(18)).text(c(14)).text(QStringLiteral("INVOICE") + c(10)).end();
    if (h.heading) {
        p.text(c(14)).text(h.bizName).end();
        p.text(c(18)).text(h.bizAddress).end();
        p.text(c(18)).text(h.bizPhone + c(10)).text(c(18)).end();
    }
    p.text(QStringLiteral("Customer :") + QString::number(inv.accNo) + QStringLiteral("/ ") + inv.name).end();
    p.text(QStringLiteral("Address  : ") + inv.address).tab(57).text(QStringLiteral("Date       :") + inv.date).end();
    p.text(QStringLiteral("Sal.Man  : ") + inv.salesman).tab(57).text(QStringLiteral("Invoice No :") + number)
        .text(c(15)).end();
    p.fill(135, kDash).end();
    p.text(QStringLiteral("S#")).tab(8).text(QStringLiteral("CODE")).tab(18).text(QStringLiteral(" QTY")).tab(25)
        .text(QStringLiteral("BON")).tab(31).text(QStringLiteral("PRODUCT NAME")).tab(65).text(QStringLiteral("Batch "))
        .tab(77).text(QStringLiteral("TRADE")).tab(89).text(QStringLiteral("GROSS")).tab(99).text(QStringLiteral("DISC"))
        .tab(111).text(QStringLiteral("S.TAX")).tab(125).text(QStringLiteral("NET AMOUNT")).end();
    p.fill(135, kDash).end();
    int k = 0;
    for (const SavedInvoiceLine &l : inv.lines) {
        const QString gross = fmt2(l.grossValue());
        p.number(++k).tab(8).text(l.code).tab(19 - digitsLen(l.qty));
        num(p, l.qty).tab(26);
        num(p, l.bonus).tab(31).text(nameOf(l, 30).toUpper()).tab(65).text(l.batch).tab(82 - digitsLen(l.price));
        num(p, l.price).tab(93 - len(gross)).text(gross).tab(102 - digitsLen(l.disc))
            .text(digits(l.disc) + QStringLiteral("%")).tab(115 - digitsLen(l.stax));
        num(p, l.stax).tab(134 - digitsLen(l.net));
        num(p, l.net).end();
    }
    const RemoteTotals t = remoteTotals(inv);
    const QString discTot = fmt2(whole(t.disc));
    const QString staxTot = fmt2(whole(t.stax));
    const QString netTot = fmt2(t.net);
    p.fill(135, kDash).end();
    p.space(85).text(PrintText::grossWhole(t.gross)).tab(102 - len(discTot)).text(discTot).tab(111).text(staxTot)
        .tab(134 - len(netTot)).text(netTot).end();
    p.fill(135, kDash).end();
    p.text(spc(75) + c(14) + QStringLiteral("Invoice Total : ") + spc(13 - len(netTot)) + PrintText::fmt0(t.net)
           + QStringLiteral(".00") + c(15)).end();
    if (h.warranty) {
        p.text(c(10) + c(10)).end();
        DotStyles::warrantyCore(p, h);
        p.text(c(12)).end();
    }
    DotStyles::blankLines(p, h.blankLines);
}

void style1(TextPrinter &p, const RemoteInvoice &inv)
{
    const DotInvoice &h = inv.header;
    p.text(c(15)).end();
    p.space(20).text(c(18)).text(c(14)).text(QStringLiteral("INVOICE")).text(c(15) + c(10)).end();
    if (h.heading) {
        p.text(c(15)).text(h.bizName).end();
        p.text(h.bizAddress).end();
        p.text(h.bizPhone + c(10)).end();
    }
    p.text(QStringLiteral(" Account No :  ") + QString::number(inv.accNo)).tab(46)
        .text(QStringLiteral("Date : ") + inv.date).end();
    p.text(QStringLiteral(" Name       :  ") + inv.name).tab(46).text(QStringLiteral("Time : ") + h.timeText).end();
    p.text(QStringLiteral(" Address    :  ") + inv.address).tab(46)
        .text(QStringLiteral("Invoice Number :") + QString::number(inv.invNo)).end();
    p.text(QStringLiteral(" Salesman   :  ") + inv.salesman).end();
    p.fill(66, kDash).end();
    p.text(QStringLiteral("ITEM NAME")).tab(21).text(QStringLiteral("QTY")).tab(27).text(QStringLiteral("BONS")).tab(34)
        .text(QStringLiteral("TRADE")).tab(44).text(QStringLiteral("STAX")).tab(50).text(QStringLiteral("DISC")).tab(58)
        .text(QStringLiteral("NET AMOUNT")).end();
    p.fill(66, kDash).end();
    for (const SavedInvoiceLine &l : inv.lines) {
        p.text(nameOf(l, 30)).tab(22 - digitsLen(l.qty));
        num(p, l.qty).tab(28 - digitsLen(l.bonus));
        num(p, l.bonus).tab(39 - digitsLen(l.price));
        num(p, l.price).tab(48 - digitsLen(l.stax));
        num(p, l.stax).tab(54 - digitsLen(l.disc));
        num(p, l.disc).tab(66 - digitsLen(l.net));
        num(p, l.net).end();
    }
    const RemoteTotals t = remoteTotals(inv);
    const QString grossTot = fmt2(t.gross);
    const QString discTot = fmt2(whole(t.disc));
    p.fill(66, kDash).end();
    p.text(QStringLiteral("Totals :")).number(inv.lineCount()).tab(39 - len(grossTot)).text(grossTot)
        .tab(54 - len(discTot)).text(discTot).tab(62).single(cents(t.net)).end();
    p.fill(66, kDash).end();
    if (h.warranty) {
        p.text(c(10)).end();
        p.text(c(15) + c(14) + QStringLiteral(" WARRANTY :- ") + c(15)).end();
        p.text(c(10)).end();
        p.text(h.w.at(0)).end();
        p.text(h.w.at(1)).end();
        p.text(h.w.at(2)).end();
        p.text(c(10)).end();
        p.text(h.w.at(3) + c(10)).end();
        p.text(QStringLiteral("FOR ") + h.bizName + c(10)).end();
        p.text(QStringLiteral("SIGNATURE :-  _______________________________________")).end();
    }
    DotStyles::blankLines(p, h.blankLines);
}

void style2(TextPrinter &p, const RemoteInvoice &inv)
{
    const DotInvoice &h = inv.header;
    p.space(35).text(c(15)).text(c(14)).text(QStringLiteral("INVOICE")).text(c(18) + c(10)).end();
    if (h.heading) {
        p.text(c(15)).text(c(14)).text(h.bizName).end();
        p.text(c(18)).text(h.bizAddress).end();
        p.text(c(18)).text(h.bizPhone + c(10)).end();
    }
    p.text(QStringLiteral(" Account No : ") + QString::number(inv.accNo)).tab(58)
        .text(QStringLiteral("Date : ") + inv.date).end();
    p.text(QStringLiteral(" Name       : ") + inv.name).tab(58).text(QStringLiteral("Time : ") + h.timeText).end();
    p.text(QStringLiteral(" Address    : ") + inv.address).tab(58)
        .text(QStringLiteral("Invoice Number :") + QString::number(inv.invNo)).end();
    p.text(QStringLiteral(" Salesman   : ") + inv.salesman).end();
    p.fill(78, kDash).end();
    p.text(QStringLiteral("QTY   Bonus   Item Name                     Sale.TP    Disc   STax  Net Amount")).end();
    p.fill(78, kDash).end();
    for (const SavedInvoiceLine &l : inv.lines) {
        const QString qty = digits(l.qty);
        const QString lead = l.bonus > 0
            ? qty + fill(7 - len(qty), kDash) + digits(l.bonus) + fill(6 - digitsLen(l.bonus), kDash)
            : qty + fill(14 - len(qty), kDash);
        const QString nameLead = l.name.toUpper() + fill(37 - len(l.name) - digitsLen(l.price), kDash);
        p.text(lead).tab(15).text(nameLead).tab(52 - digitsLen(l.price));
        num(p, l.price).tab(60 - digitsLen(l.disc));
        num(p, l.disc).tab(67 - digitsLen(l.stax));
        num(p, l.stax).tab(79 - digitsLen(l.net));
        num(p, l.net).end();
    }
    const RemoteTotals t = remoteTotals(inv);
    const QString discTot = fmt2(t.disc);
    const QString staxTot = fmt2(t.stax);
    const double net = cents(t.net);
    p.fill(78, u'=').end();
    // The tab characters go out as they are and count one column each.
    p.text(QStringLiteral("INVOICE TOTAL :") + c(9) + QStringLiteral("Items : ") + QString::number(inv.lineCount()))
        .tab(60 - len(discTot)).text(discTot).tab(67 - len(staxTot)).text(staxTot).tab(74).single(net).end();
    p.tab(48).fill(31, u'=').end();
    p.text(c(9) + c(9) + c(9) + QStringLiteral("                       FINAL AMOUNT :   RS. ") + PrintText::fmt0(net)
           + QStringLiteral(".00")).end();
    p.end();
    p.end();
    if (h.warranty) {
        p.text(c(10)).end();
        p.text(c(10)).end();
        p.text(c(10) + c(10)).end();
        DotStyles::warrantyCore(p, h);
        p.text(c(12)).end();
    }
    DotStyles::blankLines(p, h.blankLines);
}

void style3(TextPrinter &p, const RemoteInvoice &inv)
{
    const DotInvoice &h = inv.header;
    p.text(c(18)).end();
    p.space(35).text(c(15)).text(c(14)).text(QStringLiteral("INVOICE")).text(c(15) + c(10)).end();
    if (h.heading) {
        p.text(c(15)).text(c(14)).tab(5).text(h.bizName).end();
        p.text(c(18)).tab(6).text(h.bizAddress).end();
        p.text(c(18)).tab(6).text(h.bizPhone + c(10)).end();
    }
    p.text(c(15)).text(c(14)).tab(5).text(QStringLiteral("CUSTOMER :") + inv.name.trimmed() + c(15)).end();
    p.tab(9).text(QStringLiteral("Account No    : ") + QString::number(inv.accNo)).tab(96)
        .text(QStringLiteral("Date : ") + inv.date).end();
    p.tab(9).text(QStringLiteral("CUSTOMER NAME : ") + inv.name.toUpper()).tab(96)
        .text(QStringLiteral("Sal.Man  : ----")).end();
    p.tab(9).text(QStringLiteral("Address       : ") + inv.address).tab(96)
        .text(QStringLiteral("Invoice No :") + QString::number(inv.invNo)).end();
    p.tab(9).text(QStringLiteral("Salesman : ") + inv.salesman).end();
    p.tab(9).fill(115, kDash).end();
    p.tab(9).text(kBar).tab(12).text(QStringLiteral("QTY")).tab(18).text(QStringLiteral("BON")).tab(23).text(kBar)
        .tab(25).text(QStringLiteral("PRODUCT NAME")).tab(57).text(QStringLiteral("BATCH")).tab(64).text(kBar).tab(70)
        .text(QStringLiteral("TRADE")).tab(77).text(kBar).tab(82).text(QStringLiteral("--DISCOUNT--")).tab(96).text(kBar)
        .tab(102).text(QStringLiteral("S.TAX")).tab(112).text(QStringLiteral("NET AMOUNT") + kBarEnd).end();
    p.tab(9).fill(115, kDash).end();
    for (const SavedInvoiceLine &l : inv.lines) {
        const QString discValue = fmt2(l.discValue());
        p.tab(9).text(kBar).tab(15 - digitsLen(l.qty));
        num(p, l.qty).tab(19);
        num(p, l.bonus).tab(23).text(kBar).tab(25).text(nameOf(l, 30).toUpper()).tab(57).text(l.batch).tab(64)
            .text(kBar).tab(75 - digitsLen(l.price));
        num(p, l.price).tab(77).text(kBar).tab(84 - digitsLen(l.disc)).text(digits(l.disc) + QStringLiteral("%"))
            .tab(95 - len(discValue)).text(discValue).tab(96).text(kBar).tab(106 - digitsLen(l.stax));
        num(p, l.stax).tab(122 - digitsLen(l.net)).text(digits(l.net) + kBarEnd).end();
    }
    const RemoteTotals t = remoteTotals(inv);
    const QString discTot = fmt2(whole(t.disc));
    const QString staxTot = fmt2(whole(t.stax));
    const double net = cents(t.net);
    p.tab(9).fill(115, kDash).end();
    p.tab(9).text(kBar + QStringLiteral("Invoice Total:")).tab(64).text(kBar).tab(95 - len(discTot)).text(discTot)
        .tab(96).text(kBar).tab(102).text(staxTot).tab(118).text(fmt2(net) + kBarEnd).end();
    p.tab(9).fill(115, kDash).end();
    p.text(spc(63) + c(14) + QStringLiteral("Invoice Total : ") + spc(9) + PrintText::fmt0(net) + QStringLiteral(".00")
           + c(15)).end();
    if (h.warranty) {
        p.text(c(10)).end();
        DotStyles::warrantyCore(p, h);
    }
    DotStyles::blankLines(p, h.blankLines);
}

} // namespace cnorda::RemoteStyles
