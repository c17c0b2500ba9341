/*
 * Holds what the layouts share: choosing one by number, totals over the staged rows, name lengths,
 * the page height, and the feed, blank-line and warranty blocks. The shared blocks write to the
 * caller's TextPrinter, so the order of calls is the order on paper.
 */
#include "DotStyles.h"

#include "PrintText.h"

namespace cnorda::DotStyles {

using PrintText::chr;
using Numbers::leadingNumber;

Totals totalsOf(const QList<StagedRow> &rows, bool grossFromPrice)
{
    // Summed in double: the cents of a long invoice stay exact.
    Totals t;
    for (const StagedRow &r : rows) {
        // Ten pieces at 50 with 5 percent add 10 x 50 x 5 / 100 = 25.
        t.disc += double(r.stock) * leadingNumber(r.tp) * leadingNumber(r.disc) / 100.0;
        t.gross += grossFromPrice ? leadingNumber(r.tp) * double(r.stock) : leadingNumber(r.gross);
        // Bonus pieces are taxed too: 10 sold and 2 free at 1.5 each add 18.
        t.stax += (leadingNumber(r.bonus) + double(r.stock)) * leadingNumber(r.stax);
    }
    return t;
}

int nameCut(int style, bool warranty)
{
    switch (style) {
    case 0:
    case 3:
    case 4:
        return 30;
    case 1:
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
    // Ten lines (invCount 9) and 2 blank lines give 200 x (2 + 26 + 9) = 7400; the heading makes
    // it 8400 and a warranty 11200.
    int h = 200 * (d.blankLines + 26 + d.invCount);
    if (d.heading)
        h += 1000;
    if (d.warranty)
        h += 2800;
    return h;
}

bool print(int style, TextPrinter &p, const DotInvoice &d)
{
    switch (style) {
    case 0: style0(p, d); return true;
    case 1: style1(p, d); return true;
    case 2: style2(p, d); return true;
    case 3: style3(p, d); return true;
    case 4: style4(p, d); return true;
    case 5: style5(p, d); return true;
    case 6: style6(p, d); return true;
    default: return false;
    }
}

void reverseFeed(TextPrinter &p, int feedLines)
{
    // ESC "j" 30 repeated, with no line end of its own.
    for (int i = 0; i < feedLines; ++i)
        p.text(chr(27) + QStringLiteral("j") + chr(30));
    p.noLineEnd();
}

void blankLines(TextPrinter &p, int count)
{
    for (int i = 0; i < count; ++i)
        p.text(chr(10)).end();
}

void warrantyCore(TextPrinter &p, const DotInvoice &d)
{
    const QString lf = chr(10);
    p.zone().text(chr(15) + chr(14) + QStringLiteral(" WARRANTY :- ") + chr(15)).end();
    p.text(lf).end();
    // Index 3 is held back here and printed below, after an empty line.
    for (int i : {0, 1, 2, 4})
        p.zone().text(d.w.at(i)).end();
    p.text(lf).end();
    p.zone().text(d.w.at(3) + lf).end();
    p.zone().text(QStringLiteral("FOR ") + d.bizName + lf).end();
    p.zone().text(QStringLiteral("SIGNATURE :-  _______________________________________")).end();
}

} // namespace cnorda::DotStyles
