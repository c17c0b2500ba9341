/*
 * Writes the building blocks of the dot-matrix invoices to a TextPrinter: headings, customer
 * details, column titles, item rows, totals and warranty. A column block and its row block share
 * tab stops, so a stop moved in one has to move in the other. Item rows either take a StagedRow
 * directly or the LineFigures that figuresOf makes from it, and figures are right-aligned by
 * taking their length from a stop. Control codes travel inside the text: in ESC/P, 15 starts
 * condensed print, 18 ends it and 14 doubles the width for one line. Such a state outlives the
 * block that sent it, so the order of blocks decides how later ones print. memoPages alone runs
 * whole pages, calling the other memo blocks itself.
 */
#include "DotBlocks.h"

#include "DotStyleText.h"
#include "DotStyles.h"

namespace cnorda::DotStyles {

using namespace Text;

// The 135 columns count on condensed print, which wideCustomer switches on at the end of its last
// line.
void wideColumns(TextPrinter &p)
{
    p.fill(135, kDash).end();
    p.text(QStringLiteral("S#")).tab(8).text(QStringLiteral("CODE")).tab(18).text(QStringLiteral(" QTY")).tab(25)
        .text(QStringLiteral("BON")).tab(31).text(QStringLiteral("PRODUCT NAME")).tab(65).text(QStringLiteral("Batch "))
        .tab(77).text(QStringLiteral("TRADE")).tab(89).text(QStringLiteral("GROSS")).tab(99).text(QStringLiteral("DISC"))
        .tab(111).text(QStringLiteral("S.TAX")).tab(125).text(QStringLiteral("NET AMOUNT")).end();
    p.fill(135, kDash).end();
}

// Pass halfPageRow the same qtyTab, or the quantities no longer stand under their title.
void halfPageColumns(TextPrinter &p, int qtyTab)
{
    p.fill(66, kDash).end();
    p.text(QStringLiteral("ITEM NAME")).tab(qtyTab).text(QStringLiteral("QTY")).tab(27).text(QStringLiteral("BONS"))
        .tab(34).text(QStringLiteral("TRADE")).tab(44).text(QStringLiteral("STAX")).tab(50).text(QStringLiteral("DISC"))
        .tab(58).text(QStringLiteral("NET AMOUNT")).end();
    p.fill(66, kDash).end();
}

// The blanks inside the single literal set the column positions, so a changed stop in
// dashLeaderRow has to be matched here by hand.
void dashLeaderColumns(TextPrinter &p)
{
    p.fill(78, kDash).end();
    p.text(QStringLiteral("QTY   Bonus   Item Name                     Sale.TP    Disc   STax  Net Amount")).end();
    p.fill(78, kDash).end();
}

// The bars at 9, 23, 64, 77 and 96 recur in barredRow; barredTotals repeats those at 9, 64 and 96.
void barredColumns(TextPrinter &p)
{
    p.tab(9).fill(115, kDash).end();
    p.tab(9).text(kBar).tab(12).text(QStringLiteral("QTY")).tab(18).text(QStringLiteral("BON")).tab(23).text(kBar)
        .tab(25).text(QStringLiteral("PRODUCT NAME")).tab(57).text(QStringLiteral("BATCH")).tab(64).text(kBar).tab(70)
        .text(QStringLiteral("TRADE")).tab(77).text(kBar).tab(82).text(QStringLiteral("--DISCOUNT--")).tab(96).text(kBar)
        .tab(102).text(QStringLiteral("S.TAX")).tab(112).text(QStringLiteral("NET AMOUNT") + kBarEnd).end();
    p.tab(9).fill(115, kDash).end();
}

void largeColumns(TextPrinter &p)
{
    p.fill(80, kDash).end();
    p.text(QStringLiteral("QTY  BON    ITEM NAME            BATCH   T.PRICE      STAX      DISC      AMOUNT")).end();
    p.fill(80, kDash).end();
}

// Double width ends with its line, so only the name is enlarged, and code 18 returns the address
// to normal print. The extra line feed after the phone leaves a blank line below the heading.
void condensedHeading(TextPrinter &p, const DotInvoice &d)
{
    if (!d.heading)
        return;
    p.text(c(15)).text(c(14)).text(d.bizName).end();
    p.text(c(18)).text(d.bizAddress).end();
    p.text(c(18)).text(d.bizPhone + c(10)).end();
}

// The title prints even when the business heading is switched off. With condensedEnd, the closing
// code 18 follows the phone's line feed and so goes out on the line below it.
void shortTop(TextPrinter &p, const DotInvoice &d, bool condensedEnd)
{
    p.text(c(18)).end();
    p.space(30).text(c(18)).text(c(14)).text(d.title() + c(10)).end();
    if (!d.heading)
        return;
    p.text(c(14)).text(d.bizName).end();
    p.text(c(18)).text(d.bizAddress).end();
    p.text(c(18)).text(d.bizPhone + c(10));
    if (condensedEnd)
        p.text(c(18));
    p.end();
}

// Code 15 is sent once and not cancelled here, so the address, the phone and whatever follows stay
// condensed.
void plainHeading(TextPrinter &p, const DotInvoice &d)
{
    if (!d.heading)
        return;
    p.text(c(15)).text(d.bizName).end();
    p.text(d.bizAddress).end();
    p.text(d.bizPhone + c(10)).end();
}

// The print state left behind depends on the heading: without it the title's closing 15 stays in
// force, with it the address and phone lines have sent 18.
void barredTop(TextPrinter &p, const DotInvoice &d)
{
    p.text(c(18)).end();
    p.space(35).text(c(15)).text(c(14)).text(d.title()).text(c(15) + c(10)).end();
    if (!d.heading)
        return;
    p.text(c(15)).text(c(14)).tab(5).text(d.bizName).end();
    p.text(c(18)).tab(6).text(d.bizAddress).end();
    p.text(c(18)).tab(6).text(d.bizPhone + c(10)).end();
}

// The name is centred on column 22 and the address on 44, the same middle, because a double-width
// character takes two normal columns. A name of 20 characters starts at 12, an address of 30 at
// 29.
void largeTop(TextPrinter &p, const DotInvoice &d)
{
    // ESC A sets the line spacing in ESC/P. The 10 is its parameter, not a line feed, and must
    // follow the A directly.
    const QString escA = c(27) + QStringLiteral("A") + c(10);
    p.text(c(18)).end();
    if (d.heading) {
        p.text(c(14)).tab(22 - len(d.bizName) / 2).text(d.bizName).end();
        p.text(escA).end();
        p.tab(44 - len(d.bizAddress) / 2).text(d.bizAddress).end();
        p.tab(44 - len(d.bizPhone) / 2).text(d.bizPhone + c(10)).end();
        p.end();
    }
    p.text(c(18)).text(c(14)).tab(18).text(d.title() + c(10)).end();
    // Either emphasised print (ESC E) or the line spacing is sent, not both.
    p.text(d.bold ? c(27) + QStringLiteral("E") : escA).end();
}

// Type is chosen through font() here, not by control codes. The draft font is set again after the
// heading because the heading changes it and the title must not inherit that.
void pageTop(TextPrinter &p, const DotInvoice &d)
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
    p.tab(35).text(d.spacedTitle()).end();
    p.end();
}

void wideCustomer(TextPrinter &p, const HeaderFields &f)
{
    p.text(QStringLiteral("Customer :") + f.account + QStringLiteral("/ ") + f.name).end();
    p.text(QStringLiteral("Address  : ") + f.address).tab(57).text(QStringLiteral("Date       :") + f.date).end();
    p.text(QStringLiteral("Sal.Man  : ") + f.salesman).tab(57).text(QStringLiteral("Invoice No :") + f.number)
        .text(c(15)).end();
}

// The gap goes between each label and its value on the left; at is the common stop of the date,
// time and number on the right.
void labelledCustomer(TextPrinter &p, const HeaderFields &f, int at, const QString &gap)
{
    p.text(QStringLiteral(" Account No :") + gap + f.account).tab(at).text(QStringLiteral("Date : ") + f.date).end();
    p.text(QStringLiteral(" Name       :") + gap + f.name).tab(at).text(QStringLiteral("Time : ") + f.time).end();
    p.text(QStringLiteral(" Address    :") + gap + f.address).tab(at)
        .text(QStringLiteral("Invoice Number :") + f.number).end();
    p.text(QStringLiteral(" Salesman   :") + gap + f.salesman).end();
}

void accountCustomer(TextPrinter &p, const HeaderFields &f, int indent, int at)
{
    p.tab(indent).text(QStringLiteral("Account No    : ") + f.account).tab(at)
        .text(QStringLiteral("Date : ") + f.date).end();
    p.tab(indent).text(QStringLiteral("CUSTOMER NAME : ") + f.name).tab(at)
        .text(QStringLiteral("Sal.Man  : ") + f.salesman).end();
    p.tab(indent).text(QStringLiteral("Address       : ") + f.address).tab(at)
        .text(QStringLiteral("Invoice No :") + f.number).end();
}

// Ends by switching to condensed print, which memoRow needs for stops that reach 137.
void memoCustomer(TextPrinter &p, const DotInvoice &d, int page, int pages, const QString &address,
                  const QString &number)
{
    p.tab(10).text(QString::number(d.custCodeValue) + QStringLiteral("/ ") + d.custName).end();
    p.tab(10).text(address).tab(52)
        .text(QStringLiteral("Page : ") + QString::number(page) + QStringLiteral(" / ") + QString::number(pages)).end();
    p.tab(52).text(number).end();
    p.tab(52).text(d.dateText).text(c(15)).end();
}

// When condensed is true each line opens with code 18, which ends condensed print; otherwise the
// lines keep whatever print is in force.
void memoBusiness(TextPrinter &p, const DotInvoice &d, bool condensed)
{
    const QString si = condensed ? c(18) : QString();
    p.text(si).tab(6).text(d.bizName).end();
    p.text(si).tab(6).text(d.bizAddress).end();
    p.text(si).tab(6).text(d.bizPhone + c(10)).end();
}

// For a value already held as text, the printed form and the digits are the same.
Figure textFigure(const QString &text)
{
    return {text, text, len(text)};
}

// Prepares a row once for several styles. A blank discount gives an empty discPct, so no lone "%"
// prints, and bonusShown is true only for a bonus above zero. The quantity differs from the other
// figures in getting its printed form from numberItem.
LineFigures figuresOf(const StagedRow &r)
{
    LineFigures f;
    f.code = r.itemcode;
    f.name = r.itemName;
    f.batch = r.batch;
    f.gross = r.gross;
    f.discValue = r.discValue;
    f.discPct = r.disc.trimmed().isEmpty() ? QString() : r.disc + QStringLiteral("%");
    f.bonusShown = leadingNumber(r.bonus) > 0;
    f.qty = {TextPrinter::numberItem(r.stock), QString::number(r.stock), len(r.stock)};
    f.bonus = textFigure(r.bonus);
    f.price = textFigure(r.tp);
    f.disc = textFigure(r.disc);
    f.stax = textFigure(r.stax);
    f.net = textFigure(r.net);
    return f;
}

// Prints 20 rows to a page and repeats the business and customer blocks on each further page,
// using the later texts there. It leaves the printer below the last row area, ready for the
// totals.
void memoPages(TextPrinter &p, const DotInvoice &d, const QString &firstAddress, const QString &firstNumber,
               bool laterCondensed, const QString &laterAddress, const QString &laterNumber)
{
    constexpr int kPerPage = 20;
    const int count = d.lineCount();
    // Rounds up: 45 lines give 2 full pages and a rest of 5, so 3 pages, while 40 lines give
    // exactly 2.
    const int pages = count / kPerPage + (count % kPerPage ? 1 : 0);
    int page = 1;
    int left = kPerPage;

    memoBusiness(p, d, true);
    p.text(c(18)).end();
    memoCustomer(p, d, page, pages, firstAddress, firstNumber);
    emptyLines(p, 3);
    for (int i = 0; i < count; ++i) {
        memoRow(p, d.rows.at(i));
        --left;
        // The second condition stops a new page from being started after the last line; 40 lines
        // would otherwise end on an empty third page.
        if ((i + 1) % kPerPage == 0 && i + 1 < count) {
            ++page;
            left = kPerPage;
            emptyLines(p, 15);
            p.text(c(18)).end();
            memoBusiness(p, d, laterCondensed);
            memoCustomer(p, d, page, pages, laterAddress, laterNumber);
            emptyLines(p, 2);
        }
    }
    // Unused rows are fed as empty lines so that the totals land at the same height. After 45
    // lines, left is 15 and 17 empty lines follow; after 40 it is 0 and only 2 follow.
    emptyLines(p, left + 1);
    emptyLines(p, 1);
    p.text(c(18)).end();
}

void wideRow(TextPrinter &p, int k, const LineFigures &f)
{
    // A price of 6 characters starts at 82 - 6 = 76. The "%" is not counted in the discount's
    // length, so the digits stay aligned and the sign follows them.
    p.number(k).tab(8).text(f.code).tab(19 - f.qty.len).text(f.qty.item).tab(26).text(f.bonus.item).tab(31)
        .text(f.name.toUpper()).tab(65).text(f.batch).tab(82 - f.price.len).text(f.price.item)
        .tab(93 - len(f.gross)).text(f.gross).tab(102 - f.disc.len).text(f.disc.digits + QStringLiteral("%"))
        .tab(115 - f.stax.len).text(f.stax.item).tab(134 - f.net.len).text(f.net.item).end();
}

void halfPageRow(TextPrinter &p, const LineFigures &f, int qtyTab)
{
    // The quantity's right edge moves with qtyTab: at 22, three digits start at 20 and one digit
    // at 22.
    p.text(f.name).tab(qtyTab + 1 - f.qty.len).text(f.qty.item).tab(28 - f.bonus.len).text(f.bonus.item)
        .tab(39 - f.price.len).text(f.price.item).tab(48 - f.stax.len).text(f.stax.item)
        .tab(54 - f.disc.len).text(f.disc.item).tab(66 - f.net.len).text(f.net.item).end();
}

// Dashes lead the eye from quantity to price. The discount comes as its own argument, so the
// caller decides which figure the column shows.
void dashLeaderRow(TextPrinter &p, const LineFigures &f, const Figure &disc)
{
    const QString &qty = f.qty.digits;
    // Quantity 12 with bonus 2 gives "12", 5 dashes, "2" and 5 dashes; without a bonus, 12 dashes
    // follow the quantity. Both forms end before the name at 15.
    const QString lead = f.bonusShown
        ? qty + fill(7 - f.qty.len, kDash) + f.bonus.digits + fill(6 - len(f.bonus.digits.trimmed()), kDash)
        : qty + fill(14 - f.qty.len, kDash);
    // The 37 is the distance from the name's stop at 15 to the price's right edge at 52. A name of
    // 20 characters and a price of 6 leave 11 dashes, which end at 46, where the price begins.
    const QString nameLead = f.name.toUpper() + fill(37 - len(f.name) - f.price.len, kDash);
    p.text(lead).tab(15).text(nameLead).tab(52 - f.price.len).text(f.price.item).tab(60 - disc.len).text(disc.item)
        .tab(67 - f.stax.len).text(f.stax.item).tab(79 - f.net.len).text(f.net.item).end();
}

void barredRow(TextPrinter &p, const LineFigures &f)
{
    p.tab(9).text(kBar).tab(15 - f.qty.len).text(f.qty.item).tab(19).text(f.bonus.item).tab(23).text(kBar).tab(25)
        .text(f.name.toUpper()).tab(57).text(f.batch).tab(64).text(kBar).tab(75 - f.price.len).text(f.price.item)
        .tab(77).text(kBar).tab(84 - f.disc.len).text(f.discPct).tab(95 - len(f.discValue)).text(f.discValue)
        .tab(96).text(kBar).tab(106 - f.stax.len).text(f.stax.item).tab(122 - f.net.len)
        .text(f.net.digits + kBarEnd).end();
}

void memoRow(TextPrinter &p, const StagedRow &r)
{
    // The gross is worked out here from price and quantity, before discount and tax, and not taken
    // from the row: 10 at 12.50 gives 125.
    const QString gross = fmt2(leadingNumber(r.tp) * double(r.stock));
    const QString net = fmt2(leadingNumber(r.net));
    p.text(r.itemName).tab(38 - len(r.stock)).number(r.stock).tab(53 - len(r.tp)).text(r.tp)
        .tab(68 - len(gross)).text(gross).tab(97 - len(r.disc)).text(r.disc).tab(104 - len(r.bonus)).text(r.bonus)
        .tab(118 - len(r.stax)).text(r.stax).tab(137 - len(net)).text(net).end();
}

// Both forms have the same width, so the name after them does not shift. With widths 5 and 4,
// quantity 12 and bonus 2 take 2 + 3 + 1 + 3 = 9 characters, and a blank bonus gives 2 + 7 = 9.
QString qtyBonus(const StagedRow &r, int qtyWidth, int bonusWidth, QChar filler)
{
    const QString qty = QString::number(r.stock);
    if (!r.bonus.trimmed().isEmpty())
        return qty + fill(qtyWidth - len(r.stock), filler) + r.bonus + fill(bonusWidth - len(r.bonus), filler);
    return qty + fill(qtyWidth + bonusWidth - len(r.stock), filler);
}

// Each figure is padded on the left to a fixed width: 8 for the price, staxWidth for the tax, 8
// for the discount and 10 for the net. The text of the discount comes from the invoice's discCol.
QString priceColumns(const DotInvoice &d, const StagedRow &r, int staxWidth)
{
    const QString disc = d.discCol(r);
    return kBar + fill(8 - len(r.tp), kSpace) + r.tp + kBarEnd + fill(staxWidth - len(r.stax), kSpace) + r.stax
        + kBarEnd + fill(8 - len(disc), kSpace) + disc + kBarEnd + fill(10 - len(r.net), kSpace) + r.net;
}

// The width covers the count on the left and the tax total on the right together: count 12 and
// "150.00" in a width of 50 are parted by 42 blanks.
QString itemsTotal(int count, int width, const QString &staxTot, const QString &discTot, const QString &total,
                   int totalWidth)
{
    const QString n = QString::number(count);
    return n + spc(width - len(n) - len(staxTot)) + staxTot + spc(10 - len(discTot)) + discTot
        + spc(totalWidth - len(total)) + total;
}

// The total's start is computed from alignText, not from total itself; it ends at 134 only when
// both have the same length.
void wideTotals(TextPrinter &p, double gross, const QString &discTot, const QString &staxTot,
                const QString &alignText, const QString &total)
{
    p.text(PrintText::grossWhole(gross)).tab(102 - len(discTot)).text(discTot).tab(111).text(staxTot)
        .tab(134 - len(alignText)).text(total).end();
    p.fill(135, kDash).end();
}

// The line is left open and the printer returned, so the caller must add what follows and end the
// line.
TextPrinter &tabbedTotals(TextPrinter &p, int count, const QString &discTot, const QString &staxTot)
{
    // The tab characters go out as they are and count one column each.
    return p.text(QStringLiteral("INVOICE TOTAL :") + c(9) + QStringLiteral("Items : ") + QString::number(count))
        .tab(60 - len(discTot)).text(discTot).tab(67 - len(staxTot)).text(staxTot);
}

void finalAmount(TextPrinter &p, const QString &whole)
{
    // From stop 48, 31 signs reach 79, the right edge of the net amount in dashLeaderRow.
    p.tab(48).fill(31, u'=').end();
    p.text(c(9) + c(9) + c(9) + QStringLiteral("                       FINAL AMOUNT :   RS. ") + whole).end();
    p.end();
    p.end();
}

// Leaves the line open after the tax total; the net amount and the closing bar are up to the
// caller. Without a count only the label prints.
TextPrinter &barredTotals(TextPrinter &p, std::optional<int> count, const QString &discTot, const QString &staxTot)
{
    p.tab(9).text(kBar + QStringLiteral("Invoice Total:"));
    if (count)
        p.number(*count);
    return p.tab(64).text(kBar).tab(95 - len(discTot)).text(discTot).tab(96).text(kBar).tab(102).text(staxTot);
}

// The margin is written before code 14 and so measures normal blanks, while the pad comes after it
// and each of its blanks is doubled in width. Code 15 then leaves condensed print on.
void bigTotal(TextPrinter &p, int margin, int pad, const QString &whole)
{
    p.text(spc(margin) + c(14) + QStringLiteral("Invoice Total : ") + spc(pad) + whole + c(15)).end();
}

// The total prints twice, two empty lines apart, with the same right edge as the discount.
void memoTail(TextPrinter &p, const QString &discTot, const QString &total, int right)
{
    p.tab(right - len(discTot)).text(discTot).end();
    emptyLines(p, 1);
    p.tab(right - len(total)).text(total).end();
    emptyLines(p, 2);
    p.tab(right - len(total)).text(total).end();
    emptyLines(p, 10);
}

// With the warranty off nothing goes out, not even the form feed, so a caller cannot count on this
// block to eject the page.
void warranty(TextPrinter &p, const DotInvoice &d, std::initializer_list<QString> leads, bool formFeed)
{
    if (!d.warranty)
        return;
    for (const QString &lead : leads)
        p.text(lead).end();
    warrantyCore(p, d);
    if (formFeed)
        p.text(c(12)).end();
}

// Reads w.at(0) to w.at(3), so four texts must be present whenever the warranty is on.
void halfPageWarranty(TextPrinter &p, const DotInvoice &d)
{
    if (!d.warranty)
        return;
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

// Sets a small font and does not restore the former one. Here the fourth text follows the "FOR"
// line, whereas halfPageWarranty puts it before.
void pageWarranty(TextPrinter &p, const DotInvoice &d)
{
    if (!d.warranty)
        return;
    p.font(QStringLiteral("Times New Roman"), 8);
    const QString blank = QStringLiteral(" ");
    for (const QString &line : {QStringLiteral("WARRANTY:"), blank, d.w.at(0), d.w.at(1), d.w.at(2), blank,
                                QStringLiteral("FOR ") + d.bizName, blank, d.w.at(3), blank,
                                QStringLiteral("Signature :______________________________"), blank})
        p.text(line).end();
}

// A count of zero or less writes nothing. If a line is still open, the first end() only closes it
// and one empty line fewer appears.
void emptyLines(TextPrinter &p, int count)
{
    for (int i = 0; i < count; ++i)
        p.end();
}

} // namespace cnorda::DotStyles
