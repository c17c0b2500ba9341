/*
 * Turns a purchase card into ESC/P text for a dot-matrix printer, one column-positioned line after
 * another. bytes() runs a whole style: it puts a TextPrinter over a sink, hands both the printer
 * and the card to the style asked for, and returns what the sink gathered. Styles 0 and 1 build
 * their totals while the rows print, so the totals line has to follow the row loop.
 */
#include "CardDotStyles.h"
#include "CardStyleKit.h"

#include "printing/EscpSink.h"
#include "printing/PrintText.h"
#include "printing/TextPrinter.h"

#include <QLocale>
#include <cmath>

namespace cnorda::CardDotStyles {

namespace {

using namespace CardStyleKit;
using PrintText::fmt2;
using PrintText::spc;
using Numbers::leadingNumber;

// The two closing lines of styles 0 and 1, then the blank lines asked for.
void feedLines(TextPrinter &p, int extra)
{
    // A negative count adds nothing, so the two closing lines are fed in any case: 3 gives five
    // lines, -1 gives two.
    for (int i = 0; i < 2 + qMax(0, extra); ++i)
        feedLine(p);
}

} // namespace

QString dateText(const QDate &date)
{
    // The C locale keeps the month names English whatever the workstation's language.
    return date.isValid() ? QLocale::c().toString(date, QStringLiteral("MMMM dd, yyyy")) : QString();
}

void style0(TextPrinter &p, const CardDotText &card)
{
    // The table leaves the printer condensed and nothing at the end undoes it, so the style starts
    // by cancelling it.
    p.text(chr(kCancelCondensed)).end();
    p.text(spc(20) + chr(kCancelCondensed) + chr(kDoubleWidth) + QStringLiteral("STOCK RECEIVED") + chr(kLineFeed)).end();
    if (card.businessHeading) {
        p.text(chr(kDoubleWidth) + card.bizName).end();
        p.text(chr(kCancelCondensed) + card.bizAddress).end();
        p.text(chr(kCancelCondensed) + card.bizPhone + chr(kLineFeed)).end();
    }
    p.text(QStringLiteral("Stock Purchase Details")).tab(57).text(card.cardNumber).end();
    // Condensed goes on after the last heading line: column 57 of the heading is counted at normal
    // pitch, the 135 columns of the table in condensed.
    p.text(QStringLiteral("Supplier Name : ") + card.supplier).tab(57).text(dateText(card.date)).text(chr(kCondensed)).end();
    rule(p, 135);
    p.text(QStringLiteral("S#")).tab(8).text(QStringLiteral("CODE")).tab(18).text(QStringLiteral(" QTY"))
        .tab(25).text(QStringLiteral("BON")).tab(31).text(QStringLiteral("PRODUCT NAME"))
        .tab(65).text(QStringLiteral("Batch ")).tab(77).text(QStringLiteral("TRADE"))
        .tab(89).text(QStringLiteral("GROSS")).tab(99).text(QStringLiteral("DISC"))
        .tab(111).text(QStringLiteral("S.TAX")).tab(125).text(QStringLiteral("NET AMOUNT")).end();
    rule(p, 135);

    double gross = 0, disc = 0, stax = 0;
    qint64 i = 0;
    for (const StagedRow &r : card.rows) {
        ++i;
        // Quantity 10, bonus 2, price 50, discount 5 and tax 1.5 add 10 * 50 * 5 / 100 = 25 to the
        // discount and 12 * 1.5 = 18 to the tax; the gross comes from the row's own text.
        gross += leadingNumber(r.gross);
        disc += double(r.stock) * leadingNumber(r.tp) * leadingNumber(r.disc) / 100.0;   // the quantity without bonus
        stax += (double(r.stock) + leadingNumber(r.bonus)) * leadingNumber(r.stax);       // the quantity with bonus
        // A right-aligned field starts at a fixed column less its length: a price of 12.50 starts
        // at 82 - 5 = 77 and ends in column 81. The name is not shortened here; the 30 characters
        // of nameCut fill columns 31 to 60, clear of the batch at 65.
        p.number(i).tab(8).text(r.itemcode).tab(21 - len(r.stock)).number(r.stock).tab(26).text(r.bonus)
            .tab(31).text(r.itemName.toUpper()).tab(65).text(r.batch).tab(82 - len(r.tp)).text(r.tp)
            .tab(93 - len(r.gross)).text(r.gross).tab(102 - len(r.disc)).text(r.disc + QStringLiteral("%"))
            .tab(115 - len(r.stax)).text(r.stax).tab(134 - len(r.net)).text(r.net).end();
    }

    const QString g = fmt2(gross);
    const QString d = fmt2(wholeAway(disc));
    const QString s = fmt2(wholeAway(stax));
    rule(p, 135);
    p.text(QStringLiteral("PURCHASE TOTAL :")).tab(92 - len(g)).text(g).tab(102 - len(d)).text(d).tab(110).text(s)
        .tab(134 - len(card.total)).text(fmt2(leadingNumber(card.total))).end();
    rule(p, 135);
    feedLines(p, card.blankLines);
}

void style1(TextPrinter &p, const CardDotText &card)
{
    p.text(chr(kCondensed)).end();
    p.text(spc(10) + chr(kCancelCondensed) + chr(kDoubleWidth) + QStringLiteral("STOCK RECEIVED") + chr(kCondensed)
           + chr(kLineFeed)).end();
    if (card.businessHeading) {
        p.text(chr(kCondensed) + card.bizName).end();
        p.text(card.bizAddress).end();
        p.text(card.bizPhone + chr(kLineFeed)).end();
    }
    p.text(QStringLiteral("Stock Purchase Details")).tab(46).text(card.cardNumber).end();
    p.text(QStringLiteral("Supplier Name : ") + card.supplier).tab(46).text(dateText(card.date)).end();
    rule(p, 66);
    p.text(QStringLiteral("S#")).tab(5).text(QStringLiteral("ITEM NAME")).tab(35).text(QStringLiteral(" QTY"))
        .tab(43).text(QStringLiteral("TRADE")).tab(51).text(QStringLiteral("DISC"))
        .tab(58).text(QStringLiteral("NET AMOUNT")).end();
    rule(p, 66);

    double disc = 0;
    qint64 i = 0;
    for (const StagedRow &r : card.rows) {
        ++i;
        disc += double(r.stock) * leadingNumber(r.tp) * leadingNumber(r.disc) / 100.0;
        // Quantity and bonus as one figure; its column comes from the
        // lengths of the two texts, not of the sum.
        p.number(i).tab(5).text(r.itemName).tab(37 - len(r.stock) - len(r.bonus));
        // Quantity 10 and bonus 2 print as the whole number 12; a bonus of 2.5 goes through
        // figure, since the cast to qint64 would drop the fraction.
        const double units = double(r.stock) + leadingNumber(r.bonus);
        if (units == std::floor(units))
            p.number(qint64(units));
        else
            p.figure(units);
        p.tab(48 - len(r.tp)).text(r.tp).tab(56 - len(r.disc)).text(r.disc).tab(67 - len(r.net)).text(r.net).end();
    }

    const QString d = fmt2(wholeAway(disc));
    const double t = leadingNumber(card.total);
    rule(p, 66);
    p.text(QStringLiteral("Totals :")).tab(56 - len(d)).text(d).tab(67 - len(card.total)).text(fmt2(t)).end();
    rule(p, 66);
    // The total once more as a whole amount: the cents are the fixed text .00.
    p.text(QStringLiteral("PURCHASE Total : ")).tab(67 - len(card.total))
        .text(PrintText::fmt0(wholeAway(t)) + QStringLiteral(".00")).end();
    feedLines(p, card.blankLines);
}

bool has(int style)
{
    // Has to name the same styles as the cases in bytes(): a number listed here without a case
    // there would yield no bytes.
    return style == 0 || style == 1 || style == 3 || style == 4 || style == 5;
}

int nameCut(int style)
{
    switch (style) {
    case 0:
    case 1:
    case 3:
        return 30;
    case 4:
    case 5:
        return 20;
    default:
        return 0;
    }
}

QByteArray bytes(int style, const CardDotText &card)
{
    EscpSink sink;
    TextPrinter p(sink);
    switch (style) {
    case 0: style0(p, card); break;
    case 1: style1(p, card); break;
    case 3: style3(p, card); break;
    case 4: style4(p, card); break;
    case 5: style5(p, card); break;
    default: break;
    }
    return sink.bytes();
}

} // namespace cnorda::CardDotStyles
