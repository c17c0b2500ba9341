/*
 * Writes the three wider-ruled card styles: a barred table in condensed print (3) and two tables
 * of padded fields at normal pitch (4 and 5). Each prints its heading, then walks the rows once,
 * adding every row to a Totals before printing it, and closes with the totals line. Column
 * positions, field widths and rule lengths are counted against each other, so a change to one of
 * them moves the bars and line ends of that style.
 */
#include "CardDotStyles.h"
#include "CardStyleKit.h"

namespace cnorda::CardDotStyles {

namespace {

using namespace CardStyleKit;
using PrintText::fmt2;
using PrintText::spc;
using Numbers::leadingNumber;

// The running totals of a card: the discount from the percentage and the
// quantity without bonus, the sales tax over quantity and bonus. Kept in
// double so that no cent is lost on a long card.
struct Totals
{
    double disc = 0;
    double stax = 0;
};

// Works from the percentage in r.disc, not from r.discValue, so the totals are the same whichever
// discount the rows show. Quantity 20, bonus 4, price 30, discount 10 and tax 2 add 20 * 30 * 10 /
// 100 = 60 and 24 * 2 = 48.
void add(Totals &t, const StagedRow &r)
{
    t.disc += double(r.stock) * leadingNumber(r.tp) * leadingNumber(r.disc) / 100.0;
    t.stax += (double(r.stock) + leadingNumber(r.bonus)) * leadingNumber(r.stax);
}

// The title and heading of the normal-pitch styles 4 and 5.
void normalPitchHeading(TextPrinter &p, const CardDotText &card)
{
    // Styles 3 and 4 leave the printer condensed, so the pitch is set back before anything else
    // prints.
    p.text(chr(kCancelCondensed)).end();
    p.text(spc(20) + chr(kCancelCondensed) + chr(kDoubleWidth) + QStringLiteral("STOCK RECEIVED") + chr(kLineFeed))
        .end();
    if (card.businessHeading) {
        p.text(chr(kDoubleWidth) + card.bizName).end();
        p.text(chr(kCancelCondensed) + card.bizAddress).end();
        p.text(chr(kCancelCondensed) + card.bizPhone + chr(kLineFeed)).end();
    }
    p.text(QStringLiteral("Stock Purchase Details")).tab(58).text(card.cardNumber).end();
    p.text(QStringLiteral("Supplier Name : ") + card.supplier).tab(58).text(dateText(card.date)).end();
}

// The discount a row shows in styles 4 and 5: ticked, the option prints the
// percentage; unticked, the amount.
const QString &shownDiscount(const CardDotText &card, const StagedRow &r)
{
    // The reference points into the row or its copy in the caller, so it holds only as long as
    // that row does.
    return card.discountPercent ? r.disc : r.discValue;
}

} // namespace

void style3(TextPrinter &p, const CardDotText &card)
{
    // The dashes fill columns 9 to 123, and the closing bar of the rows has to land in 123 too.
    const auto tableRule = [&p] { p.tab(9).fill(115, u'-').end(); };

    p.text(chr(kCancelCondensed)).end();
    p.text(spc(20) + chr(kCancelCondensed) + chr(kDoubleWidth) + QStringLiteral("STOCK RECEIVED") + chr(kCondensed)
           + chr(kLineFeed)).end();
    if (card.businessHeading) {
        p.tab(5).text(chr(kCancelCondensed) + chr(kDoubleWidth) + card.bizName).end();
        p.tab(5).text(chr(kCancelCondensed) + card.bizAddress).end();
        // The heading lines cancel condensed, so it is turned on again here; without it the table
        // would print at normal pitch and run wider.
        p.tab(5).text(chr(kCancelCondensed) + card.bizPhone + chr(kLineFeed) + chr(kCondensed)).end();
    }
    p.tab(5).text(QStringLiteral("Stock Purchase Details")).tab(96).text(card.cardNumber).end();
    p.tab(5).text(QStringLiteral("Supplier Name : ") + card.supplier).tab(96).text(dateText(card.date)).end();
    tableRule();
    p.tab(9).text(QStringLiteral("|")).tab(12).text(QStringLiteral("QTY")).tab(18).text(QStringLiteral("BON"))
        .tab(23).text(QStringLiteral("|")).tab(25).text(QStringLiteral("PRODUCT NAME")).tab(57).text(QStringLiteral("BATCH"))
        .tab(64).text(QStringLiteral("|")).tab(70).text(QStringLiteral("TRADE")).tab(77).text(QStringLiteral("|"))
        .tab(82).text(QStringLiteral("--DISCOUNT--")).tab(96).text(QStringLiteral("|")).tab(102)
        .text(QStringLiteral("S.TAX")).tab(112).text(QStringLiteral("NET AMOUNT |")).end();
    tableRule();

    Totals t;
    for (const StagedRow &r : card.rows) {
        add(t, r);
        // A net of 1500.00 starts at 122 - 7 = 115 and ends in 121; the space and bar after it
        // reach column 123, the last dash of the rule. Percentage and amount both print, so
        // discountPercent has no say in this style.
        p.tab(9).text(QStringLiteral("|")).tab(15 - len(r.stock)).number(r.stock).tab(19).text(r.bonus)
            .tab(23).text(QStringLiteral("|")).tab(25).text(r.itemName.toUpper()).tab(57).text(r.batch)
            .tab(64).text(QStringLiteral("|")).tab(75 - len(r.tp)).text(r.tp).tab(77).text(QStringLiteral("|"))
            .tab(84 - len(r.disc)).text(r.disc + QStringLiteral("%")).tab(95 - len(r.discValue)).text(r.discValue)
            .tab(96).text(QStringLiteral("|")).tab(107 - len(r.stax)).text(r.stax)
            .tab(122 - len(r.net)).text(r.net + QStringLiteral(" |")).end();
    }

    const QString d = fmt2(wholeAway(t.disc));
    const QString x = fmt2(wholeAway(t.stax));
    const QString &total = card.total;
    tableRule();
    p.tab(9).text(QStringLiteral("| Purchase Total :")).tab(64).text(QStringLiteral("|")).tab(95 - len(d)).text(d)
        .tab(96).text(QStringLiteral("|")).tab(107 - len(x)).text(x)
        .tab(122 - len(total)).text(fmt2(leadingNumber(total)) + QStringLiteral(" |")).end();
    tableRule();
    // The spacing counts the total as shown, before it is rounded.
    p.text(spc(63) + chr(kDoubleWidth) + QStringLiteral("Purchase Total : ") + spc(13 - len(total))
           + wholeWithCents(total) + chr(kCondensed)).end();
    // No fixed closing lines here: zero or a negative count feeds nothing.
    for (int i = 0; i < card.blankLines; ++i)
        feedLine(p);
}

void style4(TextPrinter &p, const CardDotText &card)
{
    normalPitchHeading(p, card);
    rule(p, 78);
    p.text(QStringLiteral("QTY  BON   ITEM NAME            BATCH   T.PRICE    STAX      DISC      AMOUNT")).end();
    rule(p, 78);

    Totals t;
    for (const StagedRow &r : card.rows) {
        add(t, r);
        // Without a bonus the quantity takes both fields, 5 + 4 = 9, which keeps the bar in column
        // 10.
        const QString qty = hasBonus(r.bonus) ? padded(digits(r.stock), 5) + padded(r.bonus, 4)
                                              : padded(digits(r.stock), 9);
        const QString left = qty + QStringLiteral("| ") + padded(r.itemName.toUpper(), 20);
        // The widths add up to 39 (1 + 8 + 2 + 6 + 2 + 8 + 2 + 10), so from column 40 the amount
        // ends in column 78, where the rule ends.
        const QString right = QStringLiteral("|") + inWidth(r.tp, 8) + QStringLiteral(" |") + inWidth(r.stax, 6)
            + QStringLiteral(" |") + inWidth(shownDiscount(card, r), 8) + QStringLiteral(" |") + inWidth(r.net, 10);
        p.text(left).tab(34).text(r.batch).tab(40).text(right).end();
    }

    const QString n = QString::number(card.rows.size());
    const QString x = fmt2(t.stax);
    // The viewers' lead is one character longer: their totals line ends in
    // column 79.
    const QString lead = card.viewer ? QStringLiteral("PURCHASE TOTAL, Items : ") : QStringLiteral("PURCHASE TOTAL Items : ");
    rule(p, 78, u'=');
    // The blanks take up the varying lengths: 12 items and a tax of 18.00 leave 31 - 2 - 5 = 24,
    // which ends the tax in column 54 after the entry screens' lead; 10 and 14 more reach 78.
    p.text(lead + n + spc(31 - len(n) - len(x)) + x + inWidth(fmt2(t.disc), 10) + inWidth(fmt2(leadingNumber(card.total)), 14))
        .end();
    // The last line prints condensed, and the printer is left so.
    p.fill(80, u'-').text(chr(kCondensed)).end();
    p.text(spc(75) + chr(kDoubleWidth) + QStringLiteral("Card  Total : ") + spc(12 - len(card.total))
           + wholeWithCents(card.total) + chr(kCondensed)).end();
    for (int i = 0; i < card.blankLines; ++i)
        feedLine(p);
}

void style5(TextPrinter &p, const CardDotText &card)
{
    normalPitchHeading(p, card);
    rule(p, 80);
    p.text(QStringLiteral("QTY  BON    ITEM NAME            BATCH   T.PRICE      STAX      DISC      AMOUNT")).end();
    rule(p, 80);

    Totals t;
    for (const StagedRow &r : card.rows) {
        add(t, r);
        const QString qty = hasBonus(r.bonus) ? padded(digits(r.stock), 5) + padded(r.bonus, 5)
                                              : padded(digits(r.stock), 10);
        // The tax field is two wider than in style 4, so this part is 41 characters and ends in
        // column 80.
        p.text(qty + QStringLiteral("| ") + padded(r.itemName.toUpper(), 20)).tab(34).text(r.batch).tab(40)
            .text(QStringLiteral("|") + inWidth(r.tp, 8) + QStringLiteral(" |") + inWidth(r.stax, 8) + QStringLiteral(" |")
                  + inWidth(shownDiscount(card, r), 8) + QStringLiteral(" |") + inWidth(r.net, 10))
            .end();
    }

    const QString n = QString::number(card.rows.size());
    const QString s = fmt2(t.stax);
    rule(p, 80, u'=');
    // With 12 items and a tax of 18.00 the gap is 35 - 2 - 5 = 28: tax, discount and total end in
    // columns 58, 68 and 80, as the fields of the rows do.
    p.text(QStringLiteral("PURCHASE TOTAL Items : ") + n + spc(35 - len(n) - len(s)) + s + inWidth(fmt2(t.disc), 10)
           + inWidth(fmt2(leadingNumber(card.total)), 12)).end();
    rule(p, 80, u'=');
    for (int i = 0; i < 2 + qMax(0, card.blankLines); ++i)
        feedLine(p);
}

} // namespace cnorda::CardDotStyles
