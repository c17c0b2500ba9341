/*
 * Builds the purchase rows as a fixed grid of line edits from a layout profile, then fills, locks,
 * orders and colours them. The constructor creates the boxes and two indexes: m_rows leads from
 * row and cell to a box, m_where from a box back to its row and cell. The other methods go through
 * these and walk the profile's columns, so a cell the layout lacks is not touched. Positions are
 * kept in twips and turned into pixels only when a geometry is set.
 */
#include "PurchaseRowGrid.h"

#include "PurchaseEntryControls.h"

#include "core/Colours.h"
#include "core/Numbers.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>

namespace cnorda {

namespace {

// Whole division drops the remainder: 100 twips become 6 pixels.
int px(int twips) { return twips / 15; }

// The advance-tax cells keep their designed back colour.
const QColor kAdvTaxBack = PurchaseOpening::colorOf(Colour::LightYellow);

// The gaps between neighbouring columns alternate 20 and 10 twips,
// beginning with 20 after the code column.
QList<int> columnLefts(const LayoutProfile &p)
{
    // Widths of 1000, 2000 and 500 give lefts of 0, 1020 and 3030. The list has one entry per
    // column, in the order of the profile.
    QList<int> lefts;
    int left = 0;
    for (int i = 0; i < p.columns.size(); ++i) {
        lefts.append(left);
        left += p.columns.at(i).widthTwips + (i % 2 == 0 ? 20 : 10);
    }
    return lefts;
}

// The net and sale price cells show a number as "0.00" (an empty cell
// stays empty); the other cells show the stored text.
QString shown(const LayoutProfile &p, Cell cell, const QString &text)
{
    // In the Batch Expiry layout the sale price is shown as stored, so only Net is reformatted
    // there.
    const bool money = cell == Cell::Net || (cell == Cell::SalePrice && p.layout != PurchaseLayout::BatchExpiry);
    if (!money || text.isEmpty())
        return text;
    return Numbers::fmt2(Numbers::leadingNumber(text));
}

} // namespace

PurchaseRowGrid::PurchaseRowGrid(const LayoutProfile &profile, QWidget *parent)
    : QWidget(parent), m_profile(profile)
{
    // The profile must have at least one column, since the last entries are read below. headH is
    // in pixels, while totalW and the lefts are in twips.
    const QList<int> lefts = columnLefts(profile);
    const int headH = 20;
    const int totalW = lefts.last() + profile.columns.last().widthTwips;

    // Label7: every heading but the last column's, each over its own
    // column; Label1 the last one. (One caption spaced out over two columns
    // lands wherever the font puts it.)
    auto *label7 = new QWidget(this);
    label7->setObjectName(QLatin1String(PurchaseEntryControls::headings));
    label7->setGeometry(0, 0, px(totalW), headH);
    const int last = int(profile.columns.size()) - 1;
    for (int i = 0; i < last; ++i) {
        const ColumnSpec &c = profile.columns.at(i);
        auto *l = new QLabel(c.heading, label7);
        l->setObjectName(PurchaseEntryControls::headingName(boxNameOf(c.cell)));
        l->setGeometry(px(lefts.at(i)), 0, px(c.widthTwips), headH);
        l->setAlignment(Qt::AlignCenter);
    }
    auto *label1 = new QLabel(profile.columns.last().heading, this);
    label1->setObjectName(QLatin1String(PurchaseEntryControls::lastHeadings));
    label1->setGeometry(px(lefts.at(last)), 0, px(totalW - lefts.at(last)), headH);
    label1->setAlignment(Qt::AlignCenter);

    m_frame = new QFrame(this);
    m_frame->setObjectName(QLatin1String(PurchaseEntryControls::rows));
    // Without this the frame would not paint its Window colour, which setColours uses for the grid
    // lines seen between the cells.
    m_frame->setAutoFillBackground(true);
    const int frameH = profile.rowPitchTwips * kRows;
    m_frame->setGeometry(0, headH, px(totalW), px(frameH));
    setMinimumSize(m_frame->width(), headH + m_frame->height());

    for (int r = 0; r < kRows; ++r) {
        QHash<Cell, QLineEdit *> row;
        for (int i = 0; i < profile.columns.size(); ++i) {
            const ColumnSpec &c = profile.columns.at(i);
            auto *b = new QLineEdit(m_frame);
            b->setObjectName(PurchaseEntryControls::boxName(boxNameOf(c.cell), r));
            b->setFrame(false);
            b->setAlignment(c.alignment);
            if (c.maxLength > 0)
                b->setMaxLength(c.maxLength);
            // The row offset is multiplied in twips before the conversion, so rounding does not
            // add up: with a pitch of 290, row 3 starts at 870 twips or 58 pixels, not at 3 times
            // 19.
            b->setGeometry(px(lefts.at(i)), px(profile.rowPitchTwips * r), px(c.widthTwips),
                           px(profile.cellHeightTwips));
            if (c.cell == Cell::AdvTax || c.cell == Cell::Net)
                b->setReadOnly(true); // display only
            row.insert(c.cell, b);
            m_where.insert(b, {r, c.cell});
        }
        m_rows.append(row);
    }
}

// Gives nullptr for a row outside 0 to kRows - 1 and for a cell the layout has no column for.
QLineEdit *PurchaseRowGrid::box(int visible, Cell cell) const
{
    if (visible < 0 || visible >= kRows)
        return nullptr;
    return m_rows.at(visible).value(cell);
}

// Either output pointer may be null. For a widget that is not one of the boxes the result is false
// and the outputs stay as they were.
bool PurchaseRowGrid::locate(const QObject *w, int *visible, Cell *cell) const
{
    const auto it = m_where.constFind(w);
    if (it == m_where.constEnd())
        return false;
    if (visible)
        *visible = it->first;
    if (cell)
        *cell = it->second;
    return true;
}

QList<QLineEdit *> PurchaseRowGrid::allBoxes() const
{
    QList<QLineEdit *> out;
    for (const auto &row : m_rows)
        for (const ColumnSpec &c : m_profile.columns)
            out.append(row.value(c.cell));
    return out;
}

// The row must be within 0 to kRows - 1, because the box is used without a null test. A list
// shorter than the card's columns leaves the remaining cells empty, and QLineEdit cuts text beyond
// a box's maximum length.
void PurchaseRowGrid::showLine(int visible, const QStringList &cells)
{
    for (const ColumnSpec &c : m_profile.columns) {
        const int col = cardColumnOf(c.cell);
        box(visible, c.cell)->setText(shown(m_profile, c.cell, cells.value(col)));
    }
}

void PurchaseRowGrid::clearRow(int visible)
{
    for (const ColumnSpec &c : m_profile.columns)
        box(visible, c.cell)->clear();
}

void PurchaseRowGrid::setRowOpen(int visible, bool open, bool bonusAllowed)
{
    const QList<Cell> openCells = m_profile.openCellsFor(bonusAllowed);
    for (const ColumnSpec &c : m_profile.columns) {
        QLineEdit *b = box(visible, c.cell);
        const bool unlocked = open && openCells.contains(c.cell);
        const bool display = c.cell == Cell::AdvTax || c.cell == Cell::Net;
        // Advance tax and Net stay read-only even in an open row, though they can take the focus
        // if the profile lists them as open. A closed row takes no focus at all.
        b->setReadOnly(!unlocked || display);
        b->setFocusPolicy(unlocked ? Qt::StrongFocus : Qt::NoFocus);
    }
}

void PurchaseRowGrid::applyTabOrder(bool bonusAllowed)
{
    QWidget *prev = nullptr;
    // prev carries over from row to row, so the last cell of one row leads to the first of the
    // next. Each cell in this order needs a column in the layout.
    const QList<Cell> order = m_profile.tabOrderFor(bonusAllowed);
    for (int r = 0; r < kRows; ++r) {
        for (Cell c : order) {
            QLineEdit *b = box(r, c);
            if (prev)
                QWidget::setTabOrder(prev, b);
            prev = b;
        }
    }
}

void PurchaseRowGrid::setColours(const PurchaseColours &colours)
{
    // Stored before the loop, because paintGrid takes its colours from m_colours.
    m_colours = colours;
    QPalette fp = m_frame->palette();
    fp.setColor(QPalette::Window, colours.gridLine);
    m_frame->setPalette(fp);
    for (QLineEdit *b : allBoxes())
        paintGrid(b);
}

void PurchaseRowGrid::paint(QLineEdit *b, const QColor &back, const QColor &text)
{
    QPalette p = b->palette();
    p.setColor(QPalette::Base, back);
    p.setColor(QPalette::Text, text);
    b->setPalette(p);
}

void PurchaseRowGrid::paintGrid(QLineEdit *b)
{
    // A box that locate does not know keeps this start value and gets the ordinary grid colours.
    // Advance-tax cells differ only in their back colour; their text follows the grid.
    Cell cell = Cell::Code;
    locate(b, nullptr, &cell);
    paint(b, cell == Cell::AdvTax ? kAdvTaxBack : m_colours.gridBack, m_colours.gridText);
}

} // namespace cnorda
