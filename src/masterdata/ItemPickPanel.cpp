/*
 * Shows a list of item matches as a fixed set of row widgets and turns keys pressed in it into
 * signals. ItemPickList holds the matches, the scroll position and the cursor; the panel only
 * draws that state, so each move changes the list first and then repaints through showRows(). The
 * keys arrive through an event filter on the code boxes, which acts only while the list is open.
 * Closing resets the list before the panel hides, and the signals go out after that.
 */
#include "ItemPickPanel.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

namespace cnorda {

namespace {

// The form's measures are in twips, 15 to a pixel.
constexpr int px(int twips) { return twips / 15; }
// 350 twips give 23 pixels, as the division drops the remainder.
constexpr int kRowTwips = 350;
// The header stands above the rows' part of the panel, whose height
// follows the number of matches.
constexpr int kHeader = 300;
// The first row starts at 375 twips, pixel 25, just below the header.
constexpr int kTop = kHeader + 75;

// Sets both colour pairs because the line edit draws with Base and Text, the labels with Window
// and WindowText.
void paintRow(QWidget *w, bool cursor)
{
    QPalette p = w->palette();
    // The constant in the note has blue in its high byte, so it reads here as red C0, green C0,
    // blue FF.
    const QColor back = cursor ? QColor(Qt::white) : QColor(0xC0, 0xC0, 0xFF); // &HFFC0C0
    const QColor text = cursor ? QColor(Qt::blue) : QColor(Qt::black);
    p.setColor(QPalette::Base, back);
    p.setColor(QPalette::Window, back);
    p.setColor(QPalette::Text, text);
    p.setColor(QPalette::WindowText, text);
    w->setPalette(p);
    // Without this a label would leave its background unpainted and the row colour would show only
    // in the code box.
    w->setAutoFillBackground(true);
}

} // namespace

ItemPickPanel::ItemPickPanel(QWidget *parent)
    : QFrame(parent)
{
    setObjectName(QStringLiteral("FrmPick"));
    setFrameShape(QFrame::Box);
    setAutoFillBackground(true);
    auto *header = new QLabel(QStringLiteral(" Code         Item Name"), this);
    header->setObjectName(QStringLiteral("LblPickHead"));
    header->setGeometry(px(60), px(60), px(4500), px(240));
    auto *priceHead = new QLabel(QStringLiteral("T.Price"), this);
    priceHead->setGeometry(px(5300), px(60), px(1000), px(240));
    auto *stockHead = new QLabel(QStringLiteral("Stock"), this);
    stockHead->setGeometry(px(6400), px(60), px(900), px(240));

    for (int i = 0; i < ItemPickList::VisibleRows; ++i) {
        RowWidgets r;
        // Twips are summed before the conversion, so rounding does not build up: rows 0 to 3 start
        // at pixels 25, 48, 71 and 95.
        const int y = px(kTop + i * kRowTwips);
        r.code = new QLineEdit(this);
        r.code->setObjectName(QStringLiteral("TxtPick%1").arg(i));
        r.code->setReadOnly(true);
        r.code->setGeometry(px(60), y, px(1100), px(kRowTwips - 20));
        // The focus rests on a code box, so filtering these boxes catches the keys; the labels
        // take no focus.
        r.code->installEventFilter(this);
        r.name = new QLabel(this);
        r.name->setGeometry(px(1200), y, px(4000), px(kRowTwips - 20));
        r.price = new QLabel(this);
        r.price->setGeometry(px(5300), y, px(1000), px(kRowTwips - 20));
        r.price->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        r.stock = new QLabel(this);
        r.stock->setGeometry(px(6400), y, px(900), px(kRowTwips - 20));
        m_rows.append(r);
    }
    resize(px(7400), px(kHeader + ItemPickList::panelHeightTwips(0)));
    hide();
}

// The matches go in first, since the height and the rows are both computed from the list.
void ItemPickPanel::open(QList<ItemMatch> matches)
{
    m_list.setMatches(std::move(matches));
    resize(width(), px(kHeader + ItemPickList::panelHeightTwips(m_list.count())));
    showRows();
    show();
    raise();
    m_rows.at(0).code->setFocus();
}

void ItemPickPanel::closeList()
{
    m_list.reset();
    for (const RowWidgets &r : m_rows) {
        r.code->clear();
        r.name->clear();
        r.price->clear();
        r.stock->clear();
    }
    hide();
}

QStringList ItemPickPanel::rowTexts(int row) const
{
    const RowWidgets &r = m_rows.at(row);
    return {r.code->text(), r.name->text(), r.price->text(), r.stock->text()};
}

// Repaints every row from the list's state and must run after each change of cursor or scroll
// position.
void ItemPickPanel::showRows()
{
    const int shown = m_list.shownRows();
    for (int i = 0; i < m_rows.size(); ++i) {
        const RowWidgets &r = m_rows.at(i);
        const bool visible = i < shown;
        for (QWidget *w : {static_cast<QWidget *>(r.code), static_cast<QWidget *>(r.name),
                           static_cast<QWidget *>(r.price), static_cast<QWidget *>(r.stock)}) {
            w->setVisible(visible);
            paintRow(w, i == m_list.visibleRow());
        }
        if (!visible)
            continue;
        // Row i shows match top + i: with top at 3, row 2 shows match 5. Rows past the last match
        // have been skipped, so the index stays in range.
        const ItemMatch &m = m_list.match(m_list.top() + i);
        r.code->setText(m.code);
        r.name->setText(ItemPickList::nameText(m));
        r.price->setText(ItemPickList::priceText(m));
        r.stock->setText(ItemPickList::stockText(m));
    }
    if (m_list.isOpen())
        m_rows.at(m_list.visibleRow()).code->setFocus();
}

// Returning true swallows the event, so the code box never sees it.
bool ItemPickPanel::eventFilter(QObject *watched, QEvent *event)
{
    if (!m_list.isOpen())
        return QFrame::eventFilter(watched, event);
    if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick) {
        // A click anywhere keeps the focus on the cursor row.
        m_rows.at(m_list.visibleRow()).code->setFocus();
        return true;
    }
    if (event->type() != QEvent::KeyPress)
        return QFrame::eventFilter(watched, event);

    auto *key = static_cast<QKeyEvent *>(event);
    switch (key->key()) {
    case Qt::Key_Down:
        if (m_list.down())
            showRows();
        // Swallowed even when the cursor could not move, so an arrow at either end does nothing.
        return true;
    case Qt::Key_Up:
        if (m_list.up())
            showRows();
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter: {
        // The code is copied before closeList() resets the list it comes from. The signal follows
        // the close, so a receiver finds the panel closed and may open it again.
        const QString code = m_list.current().code;
        closeList();
        emit taken(code);
        return true;
    }
    case Qt::Key_Escape:
        closeList();
        emit closed(true);
        return true;
    default:
        // Letters, digits and the space close the list; the character itself is swallowed and not
        // passed on. Tab or Backspace carry no printable text and go on to the default handling.
        if (!key->text().isEmpty() && key->text().at(0).isPrint()) {
            closeList();
            emit closed(false);
            return true;
        }
        return QFrame::eventFilter(watched, event);
    }
}

} // namespace cnorda
