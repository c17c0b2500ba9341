/*
 * Builds the fixed grid of locked boxes a card viewer draws in, and finds, fills and colours them.
 * The constructor takes its columns from columnsOf(), places headings and boxes at twip positions
 * turned into pixels, and enters each box in two indexes: by row and viewer column for box(), by
 * pointer for locate(). showRow() fills through the first; the viewer's event filter uses the
 * second. setColours() keeps the grid colours that highlight() needs to restore a row.
 */
#include "CardViewGrid.h"
#include "CardView.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>

namespace cnorda {

namespace {

// 15 twips make one pixel at 96 dpi; the fraction is dropped, so 500 twips give 33 pixels.
int px(int twips) { return twips / 15; }

const QColor kCursorBack(0, 255, 0);
const QColor kCursorText(0, 0, 255);

// Detailed and Batch Expiry share these columns and differ in two headings only. The list order is
// the order on screen; the box numbers do not follow it.
QList<ViewColumn> detailed(const char *place12, const char *advTax)
{
    using namespace ViewCol;
    return {{"Txt1", "Code", Code, 900},     {"Txt2", "Name", Name, 2800},       {"Txt11", "Batch No", Batch, 900},
            {"Txt13", "Cmp", Company, 500},  {"Txt10", "Retail", Retail, 800},   {"Txt9", "Cp Dis", CDisc, 600},
            {"Txt3", "TP", TP, 800},         {"Txt4", "Qty", Qty, 600},          {"Txt7", "Bon", Bonus, 500},
            {"Txt12", "STax", Stax, 600},    {"Txt5", "Disc", Disc, 600},        {"Txt8", place12, SalePrice, 900},
            {"Txt14", advTax, AdvTax, 700},  {"Txt6", "Item Total", Total, 1100}};
}

} // namespace

QList<ViewColumn> CardViewGrid::columnsOf(PurchaseLayout layout)
{
    using namespace ViewCol;
    switch (layout) {
    case PurchaseLayout::Detailed:
        return detailed("S.Price", "AdvTx");
    case PurchaseLayout::Short:
        return {{"Txt1", "Code", Code, 1000},         {"Txt2", "Name", Name, 3600},    {"Txt13", "Cmp", Company, 600},
                {"Txt3", "Cost Price", TP, 1100},     {"Txt4", "Qty", Qty, 800},       {"Txt7", "Bon", Bonus, 700},
                {"Txt8", "Sale. Price", SalePrice, 1100}, {"Txt14", "Adv. Tax", AdvTax, 1000},
                {"Txt6", "Item Total", Total, 1300}};
    case PurchaseLayout::BatchExpiry:
        break;
    }
    return detailed("Expiry", "Adv.Tax");
}

CardViewGrid::CardViewGrid(PurchaseLayout layout, QWidget *parent)
    : QWidget(parent), m_columns(columnsOf(layout))
{
    const bool batchExpiry = layout == PurchaseLayout::BatchExpiry;
    const int pitch = batchExpiry ? 300 : 375;
    const int firstLeft = batchExpiry ? 0 : 20;
    const int headH = 20;

    QList<int> lefts;
    // The gap after a column is 20 and 10 twips in turn. Detailed starts at 20, so its second
    // column is at 20 + 900 + 20 = 940 and its third at 940 + 2800 + 10 = 3750.
    int left = firstLeft;
    for (int i = 0; i < m_columns.size(); ++i) {
        lefts.append(left);
        left += m_columns.at(i).widthTwips + (i % 2 == 0 ? 20 : 10);
    }
    const int totalW = left;

    // Each heading over its own column: one caption spaced out over two
    // columns lands wherever the font puts it, cut or beside its column.
    const int first = int(m_columns.size()) - 1;
    for (int i = 0; i < first; ++i) {
        auto *l = new QLabel(QString::fromLatin1(m_columns.at(i).heading), this);
        l->setObjectName(QStringLiteral("Head_") + QString::fromLatin1(m_columns.at(i).box));
        l->setGeometry(px(lefts.at(i)), 0, px(m_columns.at(i).widthTwips), headH);
        l->setAlignment(Qt::AlignCenter);
    }
    // The last heading runs to the frame's right edge, over the gap behind its column as well.
    auto *last = new QLabel(QString::fromLatin1(m_columns.last().heading), this);
    last->setObjectName(QStringLiteral("LabelTotal"));
    last->setGeometry(px(lefts.at(first)), 0, px(totalW - lefts.at(first)), headH);
    last->setAlignment(Qt::AlignCenter);

    m_frame = new QFrame(this);
    m_frame->setObjectName(QStringLiteral("Frame1"));
    m_frame->setAutoFillBackground(true);
    m_frame->setGeometry(0, headH, px(totalW), px(pitch * kRows));
    setMinimumSize(m_frame->width(), headH + m_frame->height());

    for (int r = 0; r < kRows; ++r) {
        QHash<int, QLineEdit *> row;
        for (int i = 0; i < m_columns.size(); ++i) {
            const ViewColumn &c = m_columns.at(i);
            auto *b = new QLineEdit(m_frame);
            b->setObjectName(QString::fromLatin1(c.box) + QLatin1Char('_') + QString::number(r));
            b->setFrame(false);
            b->setReadOnly(true);
            b->setAutoFillBackground(true);
            b->setFocusPolicy(Qt::ClickFocus);
            // One pixel free above and one below leave a two-pixel line between rows: at pitch 375
            // a row takes 25 pixels and its box 23.
            b->setGeometry(px(lefts.at(i)), px(r * pitch) + 1, px(c.widthTwips), px(pitch) - 2);
            if (c.viewCol != ViewCol::Code && c.viewCol != ViewCol::Name && c.viewCol != ViewCol::Batch)
                b->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            row.insert(c.viewCol, b);
            m_where.insert(b, {r, c.viewCol});
        }
        m_rows.append(row);
    }
    // Only the top code box is a tab stop.
    codeBox(0)->setFocusPolicy(Qt::StrongFocus);
}

// Null for a row outside the window and for a column the layout lacks, such as Batch in Short.
QLineEdit *CardViewGrid::box(int visible, int viewCol) const
{
    if (visible < 0 || visible >= m_rows.size())
        return nullptr;
    return m_rows.at(visible).value(viewCol);
}

// The outputs are left untouched when w is no row box.
bool CardViewGrid::locate(const QObject *w, int *visible, int *viewCol) const
{
    const auto it = m_where.constFind(w);
    if (it == m_where.constEnd())
        return false;
    *visible = it->first;
    *viewCol = it->second;
    return true;
}

// Cells are picked by viewer column, not by place on screen; a list that is too short gives empty
// boxes.
void CardViewGrid::showRow(int visible, const QStringList &cells)
{
    for (const ViewColumn &c : m_columns) {
        if (QLineEdit *b = box(visible, c.viewCol)) {
            b->setText(cells.value(c.viewCol));
            // setText() leaves the caret at the end, which would scroll a long name to its tail.
            b->setCursorPosition(0);
        }
    }
}

void CardViewGrid::paint(QLineEdit *box, const QColor &back, const QColor &text)
{
    QPalette p = box->palette();
    p.setColor(QPalette::Base, back);
    p.setColor(QPalette::Window, back);
    p.setColor(QPalette::Text, text);
    box->setPalette(p);
}

void CardViewGrid::setColours(const QColor &back, const QColor &text, const QColor &line)
{
    m_back = back;
    m_text = text;
    QPalette fp = m_frame->palette();
    fp.setColor(QPalette::Window, line);
    m_frame->setPalette(fp);
    for (const QHash<int, QLineEdit *> &row : m_rows)
        for (QLineEdit *b : row)
            paint(b, back, text);
}

// The grid does not remember which row is lit: the caller turns the old one off.
void CardViewGrid::highlight(int visible, bool on)
{
    if (visible < 0 || visible >= m_rows.size())
        return;
    for (QLineEdit *b : m_rows.at(visible))
        paint(b, on ? kCursorBack : m_back, on ? kCursorText : m_text);
}

} // namespace cnorda
