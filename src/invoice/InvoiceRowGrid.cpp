/*
 * Builds the invoice's fixed set of on-screen rows and moves line values into their boxes. The
 * constructor creates and places the boxes and records each in a reverse map, so locate can turn a
 * widget back into its row and column. setUp then fixes visibility, tab order and colours, and
 * showLine, clearRow and the row switches work on one row by its position on screen. The grid
 * calculates no prices and reads nothing back into a line. The colours given last are remembered,
 * so a box painted differently can be returned to them.
 */
#include "InvoiceRowGrid.h"
#include "InvoiceGridControls.h"

#include "core/Numbers.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>

namespace cnorda {

namespace {

// Box widths in twips; the gaps between the boxes are what the layout keeps fixed.
constexpr int kCodeW = 1000, kNameW = 3900, kBatchW = 1100, kPriceW = 1150, kQtyW = 800, kPlusW = 200,
              kBonusW = 700, kStaxW = 800, kDiscW = 800, kAdvW = 900, kTotalW = 1400;
// The pitch exceeds the row height by 15 twips, which leaves a one-pixel line of the frame's
// colour between rows. The frame height equals eleven pitches (11 x 390 = 4290).
constexpr int kRowPitch = 390, kRowHeight = 375, kFrameHeight = 4290;

// Integer division drops the remainder: 1150 twips give 76 pixels, 390 give 26.
int px(int twips) { return twips / 15; }

// The object name is made from column and row, so a box can be found by name.
QLineEdit *makeBox(QWidget *parent, const char *column, int row, int pointSize, const QString &tip)
{
    auto *b = new QLineEdit(parent);
    b->setObjectName(InvoiceGridControls::boxName(column, row));
    b->setFont(QFont(QStringLiteral("Arial"), pointSize));
    b->setFrame(false);
    if (!tip.isEmpty())
        b->setToolTip(tip);
    return b;
}

} // namespace

// The null after the switch is reached only by a value outside the listed columns. The loops in
// this class use the result unchecked, so a new RowCol value between Code and Total needs a case
// here.
QLineEdit *RowBoxes::box(RowCol col) const
{
    switch (col) {
    case RowCol::Code: return code;
    case RowCol::Name: return name;
    case RowCol::Batch: return batch;
    case RowCol::Price: return price;
    case RowCol::Qty: return qty;
    case RowCol::Bonus: return bonus;
    case RowCol::Stax: return stax;
    case RowCol::Disc: return disc;
    case RowCol::Adv: return adv;
    case RowCol::Total: return total;
    }
    return nullptr;
}

InvoiceRowGrid::InvoiceRowGrid(QWidget *parent)
    : QWidget(parent)
{
    // Column headings over the row frame.
    struct Heading { const char *text; int left; int width; };
    // Each left edge is the previous one plus that box's width and a gap, so widening one column
    // shifts all those to its right: nameL is 10 + 1000 + 20 = 1030 and priceL is 1030 + 3900 + 20
    // = 4950. The batch edge is counted back from the price: 4950 - 1100 - 200 = 3650, which falls
    // inside the name box.
    const int nameL = 10 + kCodeW + 20, priceL = nameL + kNameW + 20, qtyL = priceL + kPriceW + 10,
              plusL = qtyL + kQtyW + 20, bonusL = plusL + kPlusW + 10, staxL = bonusL + kBonusW + 20,
              discL = staxL + kStaxW + 10, advL = discL + kDiscW + 20, totalL = advL + kAdvW + 10,
              batchL = priceL - kBatchW - 200;
    const Heading headings[] = {{"CODE", 10, kCodeW},         {"ITEM  DESCRIPTION", nameL, kNameW - kBatchW},
                                {"BATCH", batchL, kBatchW},   {"SALE PRICE", priceL, kPriceW},
                                {"QTY", qtyL, kQtyW},         {"BON", bonusL, kBonusW},
                                {"S.TAX", staxL, kStaxW},     {"DICS%", discL, kDiscW},
                                {"ADV.TAX", advL, kAdvW},     {"ITEM TOTAL", totalL, kTotalW}};
    const int headH = 20;
    for (const Heading &h : headings) {
        auto *l = new QLabel(QString::fromLatin1(h.text), this);
        l->setGeometry(px(h.left), 0, px(h.width), headH);
        l->setAlignment(Qt::AlignCenter);
        // Only this heading gets a name, because setUp has to find it and hide it together with
        // the batch boxes.
        if (QLatin1String(h.text) == QLatin1String("BATCH"))
            l->setObjectName(QStringLiteral("BatchHeading"));
    }
    m_frame = new QFrame(this);
    m_frame->setObjectName(QLatin1String(InvoiceGridControls::frame));
    m_frame->setAutoFillBackground(true);
    // The width follows from the last column: 10400 + 1400 + 20 = 11820 twips, or 788 pixels. The
    // minimum size below uses it, so the widget cannot be laid out narrower than its rows.
    m_frame->setGeometry(0, headH, px(totalL + kTotalW + 20), px(kFrameHeight));
    setMinimumSize(m_frame->width(), headH + m_frame->height());

    for (int i = 0; i < kRows; ++i) {
        RowBoxes r;
        r.code = makeBox(m_frame, InvoiceGridControls::code, i, 10,
                         QStringLiteral("Enter code of first letters of the item and press enter"));
        r.code->setMaxLength(50);
        r.name = makeBox(m_frame, InvoiceGridControls::name, i, 10, QStringLiteral("This is the name of the item"));
        r.batch = makeBox(m_frame, InvoiceGridControls::batch, i, 10, QString());
        r.price = makeBox(m_frame, InvoiceGridControls::price, i, 12,
                          QStringLiteral("Sale price of the item you want to give to customer"));
        r.qty = makeBox(m_frame, InvoiceGridControls::qty, i, 12, QStringLiteral("Quantity you want to sale"));
        r.plus = new QLabel(QStringLiteral("+"), m_frame);
        r.plus->setObjectName(QStringLiteral("Label22_") + QString::number(i));
        r.plus->setFont(QFont(QStringLiteral("Arial"), 12));
        r.plus->setAutoFillBackground(true);
        r.bonus = makeBox(m_frame, InvoiceGridControls::bonus, i, 12, QStringLiteral("Bonus"));
        r.stax = makeBox(m_frame, "Text12", i, 12, QString());
        r.disc = makeBox(m_frame, InvoiceGridControls::disc, i, 12,
                         QStringLiteral("Percent Discount you want to reduce from sale TP"));
        r.adv = makeBox(m_frame, InvoiceGridControls::advTax, i, 10, QString());
        r.total = makeBox(m_frame, InvoiceGridControls::total, i, 12,
                          QStringLiteral("Net amount of the item after removing Discount"));
        r.qty->setAlignment(Qt::AlignCenter);
        r.bonus->setAlignment(Qt::AlignCenter);
        // These two columns show figures and are not typed into; setRowTyping leaves them out, so
        // they stay read-only.
        r.stax->setReadOnly(true);
        r.adv->setReadOnly(true);

        // Rows are placed by pitch, not by height: row 2 starts at 780 twips, 52 pixels down.
        const int top = kRowPitch * i;
        r.code->setGeometry(px(10), px(top), px(kCodeW), px(kRowHeight));
        r.name->setGeometry(px(nameL), px(top), px(kNameW), px(kRowHeight));
        r.price->setGeometry(px(priceL), px(top), px(kPriceW), px(kRowHeight));
        r.qty->setGeometry(px(qtyL), px(top), px(kQtyW), px(kRowHeight));
        r.plus->setGeometry(px(plusL), px(top), px(kPlusW), px(kRowHeight));
        r.bonus->setGeometry(px(bonusL), px(top), px(kBonusW), px(kRowHeight));
        r.stax->setGeometry(px(staxL), px(top), px(kStaxW), px(kRowHeight));
        r.disc->setGeometry(px(discL), px(top), px(kDiscW), px(kRowHeight));
        r.adv->setGeometry(px(advL), px(top), px(kAdvW), px(kRowHeight));
        r.total->setGeometry(px(totalL), px(top), px(kTotalW), px(kRowHeight));
        // The batch box lies over the right end of the name box.
        r.batch->setGeometry(px(batchL), px(top + 40), px(kBatchW), px(kRowHeight - 60));
        // Kept above the name box in the stacking order, otherwise the name box could cover it and
        // take its clicks.
        r.batch->raise();

        // Feeds the reverse map used by locate. A column left out here would still be drawn but
        // could not be located.
        const QPair<RowCol, QLineEdit *> cols[] = {
            {RowCol::Code, r.code}, {RowCol::Name, r.name}, {RowCol::Batch, r.batch}, {RowCol::Price, r.price},
            {RowCol::Qty, r.qty},   {RowCol::Bonus, r.bonus}, {RowCol::Stax, r.stax}, {RowCol::Disc, r.disc},
            {RowCol::Adv, r.adv},   {RowCol::Total, r.total}};
        for (const auto &c : cols)
            m_where.insert(c.second, {i, c.first});
        m_rows.append(r);
    }
}

void InvoiceRowGrid::setUp(const Setup &setup, const InvoiceColours &colours)
{
    m_setup = setup;
    QWidget *prev = nullptr;
    // Adds a box to the Tab chain after the one added before it. prev lives across rows, so the
    // discount box of one row leads to the code box of the next.
    auto chain = [&prev](QLineEdit *b) {
        b->setFocusPolicy(Qt::StrongFocus);
        if (prev)
            QWidget::setTabOrder(prev, b);
        prev = b;
    };
    for (RowBoxes &r : m_rows) {
        r.batch->setVisible(setup.batchVisible);
        r.batch->setReadOnly(true);
        // Takes these boxes out of the Tab chain first; batch and bonus may be put back by chain
        // below. This order lets a later setUp with other settings withdraw a box that was in the
        // chain before.
        for (QLineEdit *b : {r.stax, r.adv, r.total, r.batch, r.bonus})
            b->setFocusPolicy(Qt::ClickFocus);
        chain(r.code);
        chain(r.name);
        // A hidden batch box is never chained, even if the setup asks for it in the tab order.
        if (setup.batchVisible && setup.batchInTabOrder)
            chain(r.batch);
        chain(r.price);
        chain(r.qty);
        if (setup.bonusAllowed)
            chain(r.bonus);
        chain(r.disc);
    }
    if (QLabel *h = findChild<QLabel *>(QStringLiteral("BatchHeading")))
        h->setVisible(setup.batchVisible);
    setColours(colours);
}

// The colours are stored before any painting, because paintGrid reads them from m_colours. The
// frame's colour is what shows in the gaps between the boxes.
void InvoiceRowGrid::setColours(const InvoiceColours &colours)
{
    m_colours = colours;
    QPalette fp = m_frame->palette();
    fp.setColor(QPalette::Window, colours.gridLine);
    m_frame->setPalette(fp);
    for (const RowBoxes &r : std::as_const(m_rows)) {
        for (int c = int(RowCol::Code); c <= int(RowCol::Total); ++c)
            paintGrid(r.box(RowCol(c)));
        QPalette lp = r.plus->palette();
        lp.setColor(QPalette::Window, colours.gridBack);
        lp.setColor(QPalette::WindowText, colours.gridText);
        r.plus->setPalette(lp);
    }
}

// Either output pointer may be null if the caller does not need it. For a widget that is not a row
// box the answer is false and both outputs stay untouched.
bool InvoiceRowGrid::locate(const QObject *w, int *visible, RowCol *col) const
{
    const auto it = m_where.constFind(w);
    if (it == m_where.constEnd())
        return false;
    if (visible)
        *visible = it->first;
    if (col)
        *col = it->second;
    return true;
}

// The boxes come row by row, and within a row in RowCol order.
QList<QLineEdit *> InvoiceRowGrid::allBoxes() const
{
    QList<QLineEdit *> out;
    for (const RowBoxes &r : m_rows) {
        for (int c = int(RowCol::Code); c <= int(RowCol::Total); ++c)
            out.append(r.box(RowCol(c)));
    }
    return out;
}

// visible is the position on screen, not the index of the line in the invoice, and must be an
// existing row. An empty line blanks the boxes, so no zeros appear in unused rows.
void InvoiceRowGrid::showLine(int visible, const InvoiceLine &l)
{
    const RowBoxes &r = m_rows.at(visible);
    if (l.isEmpty()) {
        clearRow(visible);
        return;
    }
    r.code->setText(l.code);
    r.name->setText(l.name);
    // Quantities go through LineMath::plain, while price, discount, taxes and total go through
    // Numbers::fmt2. setText does not emit textEdited, so filling a row does not look like typing
    // to a handler of that signal.
    r.qty->setText(LineMath::plain(l.qty));
    r.bonus->setText(LineMath::plain(l.bonus));
    r.price->setText(Numbers::fmt2(l.price));
    r.total->setText(Numbers::fmt2(l.net));
    r.disc->setText(Numbers::fmt2(l.disc));
    r.stax->setText(Numbers::fmt2(l.stax));
    r.batch->setText(l.batch);
    r.adv->setText(Numbers::fmt2(l.advTax));
}

void InvoiceRowGrid::clearRow(int visible)
{
    const RowBoxes &r = m_rows.at(visible);
    for (int c = int(RowCol::Code); c <= int(RowCol::Total); ++c)
        r.box(RowCol(c))->clear();
}

// A disabled box takes neither focus nor input, whereas the read-only state set by setRowTyping
// still lets the user enter a box and copy from it.
void InvoiceRowGrid::setRowEnabled(int visible, bool enabled)
{
    const RowBoxes &r = m_rows.at(visible);
    for (int c = int(RowCol::Code); c <= int(RowCol::Total); ++c)
        r.box(RowCol(c))->setEnabled(enabled);
}

void InvoiceRowGrid::setRowTyping(int visible, bool typing)
{
    const RowBoxes &r = m_rows.at(visible);
    // Batch, the two taxes and the total are not switched here and keep whatever read-only state
    // they have.
    for (QLineEdit *b : {r.code, r.name, r.price, r.qty, r.bonus, r.disc})
        b->setReadOnly(!typing);
}

void InvoiceRowGrid::lockBatchBoxes()
{
    for (const RowBoxes &r : std::as_const(m_rows))
        r.batch->setReadOnly(true);
}

// Changes only this box and does not touch m_colours, so the special colours last until paintGrid
// or setColours paints the box again.
void InvoiceRowGrid::paint(QLineEdit *box, const QColor &back, const QColor &text)
{
    QPalette p = box->palette();
    p.setColor(QPalette::Base, back);
    p.setColor(QPalette::Text, text);
    box->setPalette(p);
}

void InvoiceRowGrid::paintGrid(QLineEdit *box)
{
    paint(box, m_colours.gridBack, m_colours.gridText);
}

} // namespace cnorda
