#include "CardPageStyles.h"
#include "CardStyleKit.h"

#include <QFontDatabase>

namespace cnorda::CardPageStyles {

namespace {

using namespace CardStyleKit;
using PrintText::fill;
using PrintText::fmt2;
using PrintText::spc;
using Numbers::leadingNumber;

const QString kDraftFont = QStringLiteral("Draft 10cpi");
// The fixed-pitch font that stands in for the draft font.
const QString kStandInFont = QStringLiteral("DejaVu Sans Mono");

// The text with each TAB turned into the blanks up to the next tab stop;
// the stops are every 8 columns (9, 17, 25, ...), counted from the column
// the text starts at.
QString tabsExpanded(int startColumn, const QString &text)
{
    QString out;
    int column = startColumn;
    for (const QChar c : text) {
        if (c == u'\t') {
            const int next = ((column - 1) / 8 + 1) * 8 + 1;
            out += spc(next - column);
            column = next;
        } else {
            out += c;
            ++column;
        }
    }
    return out;
}

TextPrinter &textWithTabs(TextPrinter &p, const QString &text)
{
    return p.text(tabsExpanded(p.column(), text));
}

// The business name, address and phone each centred on column 42, then an
// empty line.
void businessHeading(TextPrinter &p, const CardDotText &card)
{
    for (const QString &line : {card.bizName, card.bizAddress, card.bizPhone})
        p.tab(42 - len(line) / 2).text(line).end();
    p.end();
}

QString subHeading(const CardDotText &card)
{
    return card.viewer ? QStringLiteral("<<Add Stock View>>") : QStringLiteral("<<Stock Addition>>");
}

// Entry screens print the card's date in words, viewers their date caption.
QString dateLine(const CardDotText &card)
{
    return card.viewer ? QStringLiteral("DATE :") + card.dateLabel : CardDotStyles::dateText(card.date);
}

// The heading both styles share, down to the supplier line.
void heading(TextPrinter &p, const CardDotText &card, const QString &details)
{
    if (card.businessHeading)
        businessHeading(p, card);
    p.tab(29).text(QStringLiteral("S T O C K   R E C E I V E D")).end();
    p.text(subHeading(card)).end();
    p.end();
    p.text(details).tab(58).text(card.cardNumber).end();
    p.text(QStringLiteral("Supplier Name : ") + card.supplier).tab(58).text(dateLine(card)).end();
}

// The foot both styles share: the short double rule and the final amount
// in whole units.
void finalAmount(TextPrinter &p, const CardDotText &card)
{
    p.tab(48).fill(31, u'=').end();
    textWithTabs(p, QStringLiteral("\t\t\t                       FINAL AMOUNT :   RS. ") + wholeWithCents(card.total)).end();
    for (int i = 0; i < card.blankLines; ++i)
        p.text(QStringLiteral(" ")).end();
}

} // namespace

bool has(int style)
{
    return style == 2 || style == 6;
}

int pageHeightTwips(int style, const CardDotText &c)
{
    const int n = c.lineCount;
    const int bl = c.blankLines;
    if (style == 6)
        return (n + bl + (c.businessHeading ? 17 : 13)) * kStyle6LineHeight;
    int lines = 0;
    if (c.viewer)
        lines = c.businessHeading ? n + 44 : n + bl + 13; // the viewers' heading page counts no blank lines
    else
        lines = n + bl + (c.businessHeading ? 22 : 18);
    return lines * c.lineHeight;
}

int printedPageTwips(int style, const CardDotText &card)
{
    return qMin(pageHeightTwips(style, card), kMaxPageTwips);
}

QString draftFamily()
{
    return QFontDatabase::families().contains(kDraftFont, Qt::CaseInsensitive) ? kDraftFont : kStandInFont;
}

void style2(TextPrinter &p, const CardDotText &card)
{
    p.font(draftFamily(), 10);
    heading(p, card, QStringLiteral("Stock Purchase Details"));
    rule(p, 78);
    p.text(QStringLiteral("QTY   Bonus   Item Name                     Sale.TP    Disc   STax  Net Amount")).end();
    rule(p, 78);

    double disc = 0, stax = 0;
    for (const StagedRow &r : card.rows) {
        disc += double(r.stock) * leadingNumber(r.tp) * leadingNumber(r.disc) / 100.0;
        stax += (double(r.stock) + leadingNumber(r.bonus)) * leadingNumber(r.stax);
        // Hyphen leaders join the quantity to the name and the name to the
        // price; a leader with no room is left out.
        const QString qty = leadingNumber(r.bonus) > 0
            ? digits(r.stock) + fill(7 - len(r.stock), u'-') + r.bonus + fill(6 - len(r.bonus.trimmed()), u'-')
            : digits(r.stock) + fill(14 - len(r.stock), u'-');
        const QString name = r.itemName.toUpper() + fill(37 - len(r.itemName) - len(r.tp), u'-');
        p.text(qty).tab(15).text(name).tab(52 - len(r.tp)).text(r.tp).tab(60 - len(r.disc)).text(r.disc)
            .tab(67 - len(r.stax)).text(r.stax).tab(79 - len(r.net)).text(r.net).end();
    }

    const QString d = fmt2(disc);
    const QString s = fmt2(stax);
    const QString f = fmt2(leadingNumber(card.total));
    rule(p, 78, u'=');
    textWithTabs(p, QStringLiteral("ADD STOCK TOTAL :\tItems : ") + QString::number(card.rows.size()))
        .tab(60 - len(d)).text(d).tab(67 - len(s)).text(s).tab(79 - len(f)).text(f).end();
    finalAmount(p, card);
}

void style6(TextPrinter &p, const CardDotText &card)
{
    p.font(draftFamily(), card.fontSize > 0 ? card.fontSize : 10);
    // The caption's spelling is this style's own.
    heading(p, card, QStringLiteral("Stock Perchase Details"));
    rule(p, 78);
    p.text(QStringLiteral(" S.No     QTY   Bonus   Item Name                Sale.TP    Disc    Net Amount")).end();
    rule(p, 78);

    double disc = 0;
    qint64 i = 0;
    const QString bar = QStringLiteral("|");
    for (const StagedRow &r : card.rows) {
        ++i;
        disc += leadingNumber(r.disc) * leadingNumber(r.tp) * double(r.stock) / 100.0;
        p.number(i).tab(8).text(bar).tab(13 - len(r.stock)).number(r.stock).tab(15).text(bar)
            .tab(18).text(r.bonSig + r.bonus).tab(22).text(bar).tab(25).text(r.itemName).tab(48).text(bar)
            .tab(57 - len(r.tp)).text(r.tp).tab(59).text(bar).tab(66 - len(r.disc)).text(r.disc).tab(68).text(bar)
            .tab(79 - len(r.net)).text(r.net).end();
    }

    const QString d = fmt2(disc);
    const QString f = fmt2(leadingNumber(card.total));
    rule(p, 78, u'=');
    textWithTabs(p, QStringLiteral("ADD STOCK TOTAL :\tItems : ") + QString::number(card.rows.size()))
        .tab(66 - len(d)).text(d).tab(79 - len(f)).text(f).end();
    finalAmount(p, card);
}

bool draw(int style, TextPrinter &p, const CardDotText &card)
{
    switch (style) {
    case 2: style2(p, card); return true;
    case 6: style6(p, card); return true;
    default: return false;
    }
}

} // namespace cnorda::CardPageStyles
