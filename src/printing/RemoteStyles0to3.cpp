// The print server's wide condensed, half-page, dash-leader and barred
// layouts.

#include "RemoteStyles.h"

#include "DotBlocks.h"
#include "DotStyleText.h"
#include "DotStyles.h"
#include "core/InvoiceBalance.h"
#include "core/Numbers.h"

namespace cnorda::RemoteStyles {

namespace {

using namespace DotStyles;
using namespace DotStyles::Text;

// Writes layouts 0 to 3 for a saved invoice and holds the helpers that layouts 4 to 6 share:
// number text, header fields, account rows and the choice of layout by number. Each layout writes
// straight to the printer, so the order of calls is the order on paper: title, customer, column
// heads, one row for each saved line, totals, warranty, blank lines. Line values pass through
// figuresOf, which turns them into text before a row block places them. The totals come from
// remoteTotals, and each layout rounds them in its own way before their text is measured for
// alignment.
double whole(double v) { return Numbers::roundHalfAway(v, 0); }
double cents(double v) { return Numbers::roundHalfAway(v, 2); }

QString nameOf(const SavedInvoiceLine &l, int cut)
{
    // A cut of 0 has to be caught here, because left(0) would give an empty name. A name shorter
    // than the cut comes back unchanged.
    return cut > 0 ? l.name.left(cut) : l.name;
}

// A stored number as a figure: a number item alone, its digits joined.
Figure figure(double v)
{
    // The length is that of the joined digits, without the blanks of the number item, so 10 gives
    // " 10 ", "10" and 2.
    return {numberItem(v), digits(v), digitsLen(v)};
}

// The saved line's figures, the name cut for the print.
LineFigures figuresOf(const SavedInvoiceLine &l, int cut)
{
    LineFigures f;
    f.code = l.code;
    f.name = nameOf(l, cut);
    f.batch = l.batch;
    // Gross and discount value are worked out from the line and shown with two decimals; the
    // figures below show the stored numbers as they are.
    f.gross = fmt2(l.grossValue());
    f.discValue = fmt2(l.discValue());
    f.discPct = digits(l.disc) + QStringLiteral("%");
    // A bonus of 0 or less clears this flag, but the bonus figure is filled in all the same.
    f.bonusShown = l.bonus > 0;
    f.qty = figure(l.qty);
    f.bonus = figure(l.bonus);
    f.price = figure(l.price);
    f.disc = figure(l.disc);
    f.stax = figure(l.stax);
    f.net = figure(l.net);
    return f;
}

} // namespace

QString digits(double v)
{
    return PrintText::plain(v);
}

int digitsLen(double v)
{
    // Measures the very text that digits prints, so blanks counted from it fit the column.
    return TextPrinter::len(digits(v));
}

QString numberItem(double v)
{
    const QString d = digits(v);
    // The blank stands in the place of the minus sign, so 2 and -2 both take three characters.
    return (d.startsWith(QLatin1Char('-')) ? d : QStringLiteral(" ") + d) + QLatin1Char(' ');
}

DotStyles::HeaderFields fieldsOf(const RemoteInvoice &inv)
{
    // The account and invoice numbers become plain text, so a return's number keeps its minus
    // sign.
    return {.account = QString::number(inv.accNo), .name = inv.name, .address = inv.address, .date = inv.date,
            .time = inv.header.timeText, .number = QString::number(inv.invNo), .salesman = inv.salesman};
}

void accountRows(TextPrinter &p, const RemoteInvoice &inv, int indent, int at)
{
    // This is a fresh copy, so the capitals and the placeholder do not reach inv. The last row
    // reads inv.salesman because the copy's field has been overwritten by then.
    DotStyles::HeaderFields f = fieldsOf(inv);
    f.name = inv.name.toUpper();
    f.salesman = QStringLiteral("----");
    accountCustomer(p, f, indent, at);
    p.tab(indent).text(QStringLiteral("Salesman : ") + inv.salesman).end();
}

int nameCut(int style, bool warranty)
{
    // Style 6 reads its cut from here, while styles 0 to 5 write theirs out in their own code, so
    // a changed length has to be changed in both places. Style 2 falls to the default and keeps
    // names whole.
    switch (style) {
    case 0:
    case 1:
    case 3:
        return 30;
    case 4:
    case 5:
        return 20;
    case 6:
        // With a warranty, style 6 has a batch column too, which takes its room from the name.
        return warranty ? 19 : 25;
    default:
        return 0;
    }
}

QString ledgerTotal(const RemoteInvoice &inv, double net)
{
    // The sign of the invoice number decides the rounding; a number of 0 or above counts as a
    // sale.
    return PrintText::fmt2(InvoiceBalance::ledgerTotal(net, inv.invNo < 0));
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
    for (const SavedInvoiceLine &l : inv.lines)
        wideRow(p, ++k, figuresOf(l, 30));
    const RemoteTotals t = remoteTotals(inv);
    // Rounded to a whole number but still written with two decimals: 12.5 prints as "13.00".
    const QString discTot = fmt2(whole(t.disc));
    const QString staxTot = fmt2(whole(t.stax));
    const QString netTot = fmt2(t.net);
    p.fill(135, kDash).end();
    // The row is not ended here, so wideTotals continues on it after the 85 blanks.
    p.space(85);
    wideTotals(p, t.gross, discTot, staxTot, netTot, netTot);
    // The pad is measured on the net total, not on the ledger text: "1614.60" has 7 characters and
    // gets 13 - 7 = 6.
    bigTotal(p, 75, 13 - len(netTot), ledgerTotal(inv, t.net));
    warranty(p, h, {c(10) + c(10)}, true);
    blankLines(p, h.blankLines);
}

void style1(TextPrinter &p, const RemoteInvoice &inv)
{
    const DotInvoice &h = inv.header;
    p.text(c(15)).end();
    p.space(20).text(c(18)).text(c(14)).text(h.title()).text(c(15) + c(10)).end();
    plainHeading(p, h);
    labelledCustomer(p, fieldsOf(inv), 46, QStringLiteral("  "));
    halfPageColumns(p, 21);
    for (const SavedInvoiceLine &l : inv.lines)
        halfPageRow(p, figuresOf(l, 30), 21);
    const RemoteTotals t = remoteTotals(inv);
    const QString grossTot = fmt2(t.gross);
    const QString discTot = fmt2(whole(t.disc));
    p.fill(66, kDash).end();
    // Each of these tabs is the column's right edge less the length of its text, so a gross of
    // "1234.50" starts at 39 - 7 = 32. The net starts at a fixed 62 instead.
    p.text(QStringLiteral("Totals :")).number(inv.lineCount()).tab(39 - len(grossTot)).text(grossTot)
        .tab(54 - len(discTot)).text(discTot).tab(62).figure(cents(t.net)).end();
    p.fill(66, kDash).end();
    halfPageWarranty(p, h);
    blankLines(p, h.blankLines);
}

void style2(TextPrinter &p, const RemoteInvoice &inv)
{
    const DotInvoice &h = inv.header;
    p.space(35).text(c(15)).text(c(14)).text(h.title()).text(c(18) + c(10)).end();
    condensedHeading(p, h);
    labelledCustomer(p, fieldsOf(inv), 58, QStringLiteral(" "));
    dashLeaderColumns(p);
    // The names whole.
    for (const SavedInvoiceLine &l : inv.lines) {
        const LineFigures f = figuresOf(l, 0);
        // The discount column gets the stored percent, not the amount held in discValue.
        dashLeaderRow(p, f, f.disc);
    }
    const RemoteTotals t = remoteTotals(inv);
    // Discount and tax keep their cents in this style; styles 0 and 3 round both to whole numbers.
    const QString discTot = fmt2(t.disc);
    const QString staxTot = fmt2(t.stax);
    const double net = cents(t.net);
    p.fill(78, u'=').end();
    tabbedTotals(p, inv.lineCount(), discTot, staxTot).tab(74).figure(net).end();
    finalAmount(p, ledgerTotal(inv, net));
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
    for (const SavedInvoiceLine &l : inv.lines)
        barredRow(p, figuresOf(l, 30));
    const RemoteTotals t = remoteTotals(inv);
    const QString discTot = fmt2(whole(t.disc));
    const QString staxTot = fmt2(whole(t.stax));
    const double net = cents(t.net);
    p.tab(9).fill(115, kDash).end();
    barredTotals(p, std::nullopt, discTot, staxTot).tab(118).text(fmt2(net) + kBarEnd).end();
    p.tab(9).fill(115, kDash).end();
    // The pad is a fixed 9 here, not worked out from the length of the total as in style 0.
    bigTotal(p, 63, 9, ledgerTotal(inv, net));
    warranty(p, h, {c(10)}, false);
    blankLines(p, h.blankLines);
}

} // namespace cnorda::RemoteStyles
