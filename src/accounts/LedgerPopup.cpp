/*
 * Shows a list of search matches in a fixed set of row widgets and lets the keyboard choose one.
 * The search list holds the matches, the scroll position and the focused row, while the widgets
 * only mirror it and are refilled after each move. One event filter on the panel and its cells
 * turns keys into list moves, a choice or a close. The outcome leaves through the signals taken
 * and escaped, in both cases after the popup has closed itself.
 */
#include "LedgerPopup.h"
#include "LedgerControls.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

namespace cnorda {

namespace {

// The form's measures are in twips, 15 to a pixel.
constexpr int popupPx(int twips) { return twips / 15; }
// Twips, converted by integer division: 8200 becomes 546 pixels and 330 becomes 22.
constexpr int kPopupWidth = 8200;
constexpr int kPopupHeader = 330;

// Sets two colour pairs because the cells are of two kinds: line edits draw with Base and Text,
// labels with Window and WindowText. Without the automatic fill the labels would show no
// background of their own.
void paintPopupCell(QWidget *w, bool focused)
{
    QPalette p = w->palette();
    const QColor back = focused ? QColor(Qt::white) : QColor(Qt::blue);
    const QColor text = focused ? QColor(Qt::blue) : QColor(Qt::white);
    p.setColor(QPalette::Base, back);
    p.setColor(QPalette::Window, back);
    p.setColor(QPalette::Text, text);
    p.setColor(QPalette::WindowText, text);
    w->setPalette(p);
    w->setAutoFillBackground(true);
}

} // namespace

// Both frames belong to parent, not to this object, so they lie in the parent's coordinates and
// can cover its other children.
LedgerPopup::LedgerPopup(QWidget *parent)
    : QObject(parent)
{
    m_frm4 = new QFrame(parent);
    m_frm4->setObjectName(QLatin1String(LedgerControls::popupHeader));
    m_frm4->setFrameShape(QFrame::Box);
    m_frm4->setAutoFillBackground(true);
    m_frm4->resize(popupPx(kPopupWidth), popupPx(kPopupHeader));
    m_caption = new QLabel(m_frm4);
    m_caption->setObjectName(QLatin1String(LedgerControls::popupCaption));
    m_caption->setGeometry(popupPx(90), popupPx(40), popupPx(kPopupWidth - 120), popupPx(250));

    m_pan = new QFrame(parent);
    m_pan->setObjectName(QLatin1String(LedgerControls::popup));
    m_pan->setFrameShape(QFrame::Box);
    m_pan->setAutoFillBackground(true);
    QFont f = m_pan->font();
    f.setPointSize(10);
    for (int i = 0; i < LedgerSearchList::VisibleRows; ++i) {
        PopupRow r;
        // Rows are 350 twips apart and 330 high, which leaves a narrow gap: row 0 starts at pixel
        // 0, row 1 at 360 / 15 = 24.
        const int y = popupPx(10 + 350 * i);
        const int h = popupPx(330);
        r.code = new QLineEdit(m_pan);
        r.code->setObjectName(QLatin1String(LedgerControls::popupCode) + QString::number(i));
        r.code->setReadOnly(true);
        r.code->setFrame(false);
        r.code->setGeometry(popupPx(90), y, popupPx(1000), h);
        r.code->installEventFilter(this);
        r.name = new QLabel(m_pan);
        r.name->setObjectName(QLatin1String(LedgerControls::popupName) + QString::number(i));
        r.name->setGeometry(popupPx(1125), y, popupPx(3900), h);
        r.third = new QLabel(m_pan);
        r.third->setObjectName(QLatin1String(LedgerControls::popupThird) + QString::number(i));
        r.third->setGeometry(popupPx(5085), y, popupPx(1440), h);
        r.third->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        r.fourth = new QLabel(m_pan);
        r.fourth->setObjectName(QLatin1String(LedgerControls::popupFourth) + QString::number(i));
        r.fourth->setGeometry(popupPx(6570), y, popupPx(1500), h);
        r.fourth->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        for (QWidget *w : {static_cast<QWidget *>(r.code), static_cast<QWidget *>(r.name),
                           static_cast<QWidget *>(r.third), static_cast<QWidget *>(r.fourth)}) {
            w->setFont(f);
            w->installEventFilter(this);
        }
        m_rows.append(r);
    }
    m_pan->resize(popupPx(kPopupWidth), popupPx(LedgerSearchList::panelHeightTwips(0)));
    // The panel is filtered too, so a click in the gaps between cells is handled like a click on a
    // cell.
    m_pan->installEventFilter(this);
    // Comes last because it walks over the rows and frames made above.
    hide();
}

void LedgerPopup::moveTo(const QPoint &topLeft)
{
    m_frm4->move(topLeft);
    m_pan->move(topLeft + QPoint(0, m_frm4->height()));
}

// The matches must be set before the panel is sized, since its height depends on their count. The
// code boxes get back the focus policy that hide() took away, and the frames are up before
// showRows() hands out the focus.
void LedgerPopup::open(const QString &caption, QList<LedgerMatch> matches)
{
    m_caption->setText(caption);
    m_list.setMatches(std::move(matches));
    m_pan->resize(m_pan->width(), popupPx(LedgerSearchList::panelHeightTwips(m_list.count())));
    for (const PopupRow &r : m_rows)
        r.code->setFocusPolicy(Qt::StrongFocus);
    m_frm4->show();
    m_pan->show();
    m_frm4->raise();
    m_pan->raise();
    showRows();
}

void LedgerPopup::hide()
{
    // The list is discarded before any widget is hidden, so focus changes caused by the hiding
    // find no open list to act on.
    m_list.reset();
    for (const PopupRow &r : m_rows) {
        r.code->clear();
        r.name->clear();
        r.third->clear();
        r.fourth->clear();
        // Out of the tab order while hidden.
        r.code->setFocusPolicy(Qt::NoFocus);
        for (QWidget *w : {static_cast<QWidget *>(r.code), static_cast<QWidget *>(r.name),
                           static_cast<QWidget *>(r.third), static_cast<QWidget *>(r.fourth)})
            w->hide();
    }
    m_pan->hide();
    m_frm4->hide();
}

QStringList LedgerPopup::rowTexts(int row) const
{
    const PopupRow &r = m_rows.at(row);
    return {r.code->text(), r.name->text(), r.third->text(), r.fourth->text()};
}

// Redraws the whole window of rows from the list's state; nothing is updated piecemeal. Cells past
// the last match are hidden, and their old text is left in place.
void LedgerPopup::showRows()
{
    const int shown = m_list.shownRows();
    for (int i = 0; i < m_rows.size(); ++i) {
        const PopupRow &r = m_rows.at(i);
        const bool visible = i < shown;
        for (QWidget *w : {static_cast<QWidget *>(r.code), static_cast<QWidget *>(r.name),
                           static_cast<QWidget *>(r.third), static_cast<QWidget *>(r.fourth)}) {
            w->setVisible(visible);
            paintPopupCell(w, i == m_list.focusRow());
        }
        if (!visible)
            continue;
        // Row i shows the match at top() + i: scrolled to top 3, the third row (i = 2) shows match
        // 5.
        const LedgerMatch &m = m_list.match(m_list.top() + i);
        r.code->setText(m.code);
        r.name->setText(m.name);
        r.third->setText(m.third);
        r.fourth->setText(m.fourth);
    }
    // Moving the real keyboard focus along with the list's focus row keeps the next key press
    // arriving at a filtered box.
    if (m_list.isOpen())
        m_rows.at(m_list.focusRow()).code->setFocus();
}

bool LedgerPopup::eventFilter(QObject *watched, QEvent *event)
{
    // A closed popup has no focus row, so the events must pass by before the code below asks for
    // one.
    if (!m_list.isOpen())
        return QObject::eventFilter(watched, event);
    if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick) {
        // Rows are chosen with the keys: a click keeps the focus where it was.
        m_rows.at(m_list.focusRow()).code->setFocus();
        return true;
    }
    if (event->type() != QEvent::KeyPress)
        return QObject::eventFilter(watched, event);
    switch (static_cast<QKeyEvent *>(event)->key()) {
    case Qt::Key_Down:
        // The key is consumed even when the list reports no move, so at either end it does nothing
        // instead of reaching the box.
        if (m_list.down())
            showRows();
        return true;
    case Qt::Key_Up:
        if (m_list.up())
            showRows();
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter: {
        // Copied before hide() empties the list. The signal goes out last, so a receiver that
        // moves the focus does so with the popup already gone.
        const LedgerMatch m = m_list.current();
        hide();
        emit taken(m.code, m.name);
        return true;
    }
    case Qt::Key_Escape:
        hide();
        emit escaped();
        return true;
    default:
        return QObject::eventFilter(watched, event);
    }
}

} // namespace cnorda
