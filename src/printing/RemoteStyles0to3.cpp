// The print server's wide condensed, half-page, dash-leader and barred
// layouts.

#include "RemoteStyles.h"

#include "DotBlocks.h"
#include "DotStyleText.h"
#include "DotStyles.h"
#include "core/Numbers.h"

namespace cnorda::RemoteStyles {

namespace {

using namespace DotStyles;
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

DotStyles::HeaderFields fieldsOf(const RemoteInvoice &inv)
{
    return {.account = QString::number(inv.accNo), .name = inv.name, .address = inv.address, .date = inv.date,
            .time = inv.header.timeText, .number = QString::number(inv.invNo), .salesman = inv.salesman};
}

void accountRows(TextPrinter &p, const RemoteInvoice &inv, int indent, int at)
{
    DotStyles::HeaderFields f = fieldsOf(inv);
    f.name = inv.name.toUpper();
    f.salesman = QStringLiteral("----");
    accountCustomer(p, f, indent, at);
    p.tab(indent).text(QStringLiteral("Salesman : ") + inv.salesman).end();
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
    shortTop(p, h, true);
    wideCustomer(p, fieldsOf(inv));
    wideColumns(p);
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
    p.space(85);
    wideTotals(p, t.gross, discTot, staxTot, netTot, netTot);
    bigTotal(p, 75, 13 - len(netTot), PrintText::fmt0(t.net) + QStringLiteral(".00"));
    warranty(p, h, {c(10) + c(10)}, true);
    blankLines(p, h.blankLines);
}

void style1(TextPrinter &p, const RemoteInvoice &inv)
{
    const DotInvoice &h = inv.header;
    p.text(c(15)).end();
    p.space(20).text(c(18)).text(c(14)).text(QStringLiteral("INVOICE")).text(c(15) + c(10)).end();
    plainHeading(p, h);
    labelledCustomer(p, fieldsOf(inv), 46, QStringLiteral("  "));
    halfPageColumns(p, 21);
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
    halfPageWarranty(p, h);
    blankLines(p, h.blankLines);
}

void style2(TextPrinter &p, const RemoteInvoice &inv)
{
    const DotInvoice &h = inv.header;
    p.space(35).text(c(15)).text(c(14)).text(QStringLiteral("INVOICE")).text(c(18) + c(10)).end();
    condensedHeading(p, h);
    labelledCustomer(p, fieldsOf(inv), 58, QStringLiteral(" "));
    dashLeaderColumns(p);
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
    tabbedTotals(p, inv.lineCount(), discTot, staxTot).tab(74).single(net).end();
    finalAmount(p, PrintText::fmt0(net) + QStringLiteral(".00"));
    warranty(p, h, {c(10), c(10), c(10) + c(10)}, true);
    blankLines(p, h.blankLines);
}

void style3(TextPrinter &p, const RemoteInvoice &inv)
{
    const DotInvoice &h = inv.header;
    barredTop(p, h);
    p.text(c(15)).text(c(14)).tab(5).text(QStringLiteral("CUSTOMER :") + inv.name.trimmed() + c(15)).end();
    accountRows(p, inv, 9, 96);
    barredColumns(p);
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
    barredTotals(p, std::nullopt, discTot, staxTot).tab(118).text(fmt2(net) + kBarEnd).end();
    p.tab(9).fill(115, kDash).end();
    bigTotal(p, 63, 9, PrintText::fmt0(net) + QStringLiteral(".00"));
    warranty(p, h, {c(10)}, false);
    blankLines(p, h.blankLines);
}

} // namespace cnorda::RemoteStyles
