/*
 * Puts a CardView on screen and turns keys, clicks and picked dates into calls on it. The event
 * filter sends keys in the number box to numberBoxKey() and those in a code box to codeBoxKey();
 * m_view changes first, then refresh() or refreshLabels() copies its texts into the widgets. The
 * grid's focus follows the cursor m_view holds, never the other way round. Calls that have m_view
 * read the database run inside guarded(), so a failed read gives a message and the screen goes on.
 */
#include "CardViewer.h"
#include "CardPrint.h"
#include "CardViewGrid.h"

#include "core/Database.h"
#include "core/DbError.h"
#include "core/ScreenColours.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "printing/InvoicePrint.h"
#include "purchase/PurchaseEditRoute.h"
#include "purchase/PurchaseEntry.h"
#include "ui/CardWidgets.h"
#include "ui/ScreenRegistry.h"
#include "ui/ScreenWindow.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QDebug>
#include <QEvent>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QVBoxLayout>

namespace cnorda {

namespace {

// The lowest byte is red, then green, then blue, and higher bits are ignored: 0xFF8000 gives red
// 0, green 128, blue 255.
QColor colourOf(qint64 v)
{
    return QColor(int(v & 0xFF), int((v >> 8) & 0xFF), int((v >> 16) & 0xFF));
}

QLabel *label(const char *name, const QString &text, QWidget *parent)
{
    auto *l = new QLabel(text, parent);
    l->setObjectName(QString::fromLatin1(name));
    return l;
}

// Without the auto-fill a plain child widget would not paint its own Window colour.
void paintBack(QWidget *w, const QColor &c)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Window, c);
    w->setPalette(p);
    w->setAutoFillBackground(true);
}

// A read of the database that failed is said and changes nothing more.
template <typename Fn>
void guarded(Fn &&fn)
{
    // Only DbError is caught; anything else passes through. A result set inside fn keeps its
    // earlier value when the read fails, so callers give it a harmless start value first.
    try {
        fn();
    } catch (const DbError &e) {
        dialogs().message(e.message(), QStringLiteral("Stock Card"), Dialogs::Icon::Critical);
    }
}

} // namespace

CardViewer::CardViewer(const Database &db, PurchaseLayout layout, QWidget *parent)
    : QWidget(parent), m_db(db), m_view(layout)
{
    setObjectName(CardView::screenKey(layout));
    setWindowTitle(layout == PurchaseLayout::Short ? QStringLiteral("PURCH.VIEW") : QStringLiteral(" STOCK VIEW"));
    // The widgets must exist before applyColours(), which paints the frame, the check box and the
    // grid.
    buildUi();
    // The opening: colours, then the newest purchase card. Nothing here
    // writes to the database: the viewer opens in old-data mode too.
    applyColours();
    // The date is set before dateChanged is connected; the other way round it could run
    // datePicked() and replace the newest card with one of today.
    if (m_dtp)
        m_dtp->setDate(Clock::today());
    guarded([&] { m_view.open(m_db); });
    refresh();
    if (m_dtp) {
        connect(m_dtp, &QDateEdit::dateChanged, this, &CardViewer::datePicked);
        // A click lands on the picker or on its text part.
        m_dtp->installEventFilter(this);
        // The text part is a widget of its own and gets its own mouse presses, so a filter on the
        // picker alone would miss them.
        if (QLineEdit *text = m_dtp->findChild<QLineEdit *>())
            text->installEventFilter(this);
    }
    // A colour chosen from "Color > Purchase View" repaints the Detailed
    // viewer when it is the active screen.
    connect(&ScreenColours::live(), &ScreenColours::changed, this,
            [this](ScreenColours::Screen screen, ScreenColours::Part part, qint64 value) {
                // Viewers that fail this test keep the colours they have. Otherwise one of the
                // four stored colours is replaced, the grid line taking whatever is not one of the
                // three parts tested, and everything is repainted from the stored set.
                if (screen != ScreenColours::Screen::CardViewer || m_view.layout() != PurchaseLayout::Detailed
                    || !isActiveScreen(this))
                    return;
                using P = ScreenColours::Part;
                (part == P::Back ? m_back : part == P::GridBack ? m_gridBack : part == P::GridText ? m_gridText
                                                                                                    : m_gridLine) =
                    colourOf(value);
                paintBack(this, m_back);
                paintBack(m_main, m_back);
                paintBack(m_check1, m_back);
                m_grid->setColours(m_gridBack, m_gridText, m_gridLine);
            });
}

// Creates the widgets and connects the buttons, but loads nothing: the labels start empty and get
// their texts from refreshLabels().
void CardViewer::buildUi()
{
    const PurchaseLayout layout = m_view.layout();
    m_main = new QFrame(this);
    m_main->setObjectName(QStringLiteral("frmMn"));
    auto *outer = new QHBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addStretch(1);
    outer->addWidget(m_main); // centred on the screen
    outer->addStretch(1);

    auto *v = new QVBoxLayout(m_main);
    auto *head = new QGridLayout;
    m_txtCNo = CardWidgets::box("TxtCNo", m_main);
    m_check1 = new QCheckBox(QStringLiteral("Show Perchase Return    (F7)"), m_main);
    m_check1->setObjectName(QStringLiteral("Check1"));
    m_cardNo = label(layout == PurchaseLayout::BatchExpiry ? "Label16" : "Label2", QString(), m_main);
    m_label14 = label("Label14", QString(), m_main);
    m_label1 = label("Label1", QString(), m_main);
    head->addWidget(new QLabel(QStringLiteral("Enter Card No"), m_main), 0, 0);
    head->addWidget(m_txtCNo, 0, 1);
    head->addWidget(m_check1, 0, 2);
    head->addWidget(new QLabel(QStringLiteral("Crd #"), m_main), 0, 3);
    head->addWidget(m_cardNo, 0, 4);
    head->addWidget(new QLabel(QStringLiteral("Date"), m_main), 1, 0);
    head->addWidget(m_label14, 1, 1);
    head->addWidget(new QLabel(QStringLiteral("Supplier "), m_main), 1, 2);
    head->addWidget(m_label1, 1, 3, 1, 2);
    // Only Short has the date picker, so code that runs for every layout tests m_dtp before using
    // it.
    if (layout == PurchaseLayout::Short) {
        m_dtp = new QDateEdit(m_main);
        m_dtp->setObjectName(QStringLiteral("DTP"));
        m_dtp->setDisplayFormat(QStringLiteral("dd-MMM-yyyy"));
        m_dtp->setCalendarPopup(true);
        head->addWidget(new QLabel(QStringLiteral("Enter Date"), m_main), 0, 5);
        head->addWidget(m_dtp, 0, 6);
    }
    v->addLayout(head);

    m_grid = new CardViewGrid(layout, m_main);
    v->addWidget(m_grid);

    auto *foot = new QGridLayout;
    m_label13 = label("Label13", QString(), m_main);
    m_label12 = label("Label12", QString(), m_main);
    m_label4 = label("Label4", QString(), m_main);
    m_label7 = label("Label7", QString(), m_main);
    foot->addWidget(m_label13, 0, 0);
    foot->addWidget(new QLabel(QStringLiteral("TOTAL :"), m_main), 0, 1);
    foot->addWidget(m_label12, 0, 2);
    foot->addWidget(new QLabel(QStringLiteral("Adv. Tax:"), m_main), 1, 1);
    foot->addWidget(m_label4, 1, 2);
    foot->addWidget(new QLabel(QStringLiteral("G. Total:"), m_main), 2, 1);
    foot->addWidget(m_label7, 2, 2);
    m_edit = CardWidgets::button("Command1", QStringLiteral("Edit"), m_main);
    m_close = CardWidgets::button("Command2", QStringLiteral("&Close"), m_main);
    m_print = CardWidgets::button("Command3", QStringLiteral("&Print"), m_main);
    foot->addWidget(m_edit, 0, 3);
    foot->addWidget(m_print, 1, 3);
    foot->addWidget(m_close, 2, 3);
    v->addLayout(foot);
    v->addStretch(1);

    connect(m_edit, &QPushButton::clicked, this, &CardViewer::edit);
    connect(m_print, &QPushButton::clicked, this, &CardViewer::print);
    connect(m_close, &QPushButton::clicked, this, [this] { closeScreenWindow(this); });
    // Ticking the box changes nothing until the next load or search.
    connect(m_check1, &QCheckBox::toggled, this, [this](bool on) { m_view.setReturns(on); });

    // The loop goes over the grid's own columns, so box() finds a widget for each pair. Every
    // column is watched, not just the code boxes, because a click in most of them sends the focus
    // back to the cursor's row.
    m_txtCNo->installEventFilter(this);
    for (int r = 0; r < CardViewGrid::kRows; ++r)
        for (const ViewColumn &c : m_grid->columns())
            m_grid->box(r, c.viewCol)->installEventFilter(this);
    // The card-number box first: it has the focus when the viewer opens.
    setFocusProxy(m_txtCNo);
    // Tab goes from the number box straight to the top code box, ahead of the check box and the
    // buttons.
    QWidget::setTabOrder(m_txtCNo, m_grid->codeBox(0));
}

// All three layouts start from the same CardViewer colours. When the read fails, c stays as it was
// constructed and is painted all the same.
void CardViewer::applyColours()
{
    ColourSet c;
    guarded([&] { c = ScreenColours::live().read(m_db, ScreenColours::Screen::CardViewer); });
    m_back = colourOf(c.back);
    m_gridBack = colourOf(c.gridBack);
    m_gridText = colourOf(c.gridText);
    m_gridLine = colourOf(c.gridLine);
    paintBack(this, m_back);
    paintBack(m_main, m_back);
    paintBack(m_check1, m_back);
    m_grid->setColours(m_gridBack, m_gridText, m_gridLine);
}

// Enough when the cursor moves within the window: the cells stay as they are, and only label texts
// such as the company change.
void CardViewer::refreshLabels()
{
    m_cardNo->setText(m_view.cardNoLabel());
    m_label14->setText(m_view.dateLabel());
    m_label1->setText(m_view.supplierLabel());
    m_label13->setText(m_view.lineCountLabel());
    m_label12->setText(m_view.totalLabel());
    m_label4->setText(m_view.advTaxLabel());
    m_label7->setText(m_view.grandTotalLabel());
}

// All twelve rows are written, also those below the last line, whose empty texts wipe out what a
// longer card left there.
void CardViewer::refresh()
{
    for (int r = 0; r < CardViewGrid::kRows; ++r)
        m_grid->showRow(r, m_view.visibleRow(r));
    refreshLabels();
}

// Returning true swallows the event; false lets the widget handle it as usual.
bool CardViewer::eventFilter(QObject *watched, QEvent *event)
{
    int visible = 0, viewCol = 0;
    if (watched == m_txtCNo && event->type() == QEvent::KeyPress)
        return numberBoxKey(static_cast<QKeyEvent *>(event)->key());
    // The second test catches the picker's text part. The press is handled here before the picker
    // sees it, so the screen is already empty when a new date arrives.
    if (m_dtp && (watched == m_dtp || watched->parent() == m_dtp) && event->type() == QEvent::MouseButtonPress) {
        // A click on the picker empties the screen and the box.
        m_view.clearCard();
        m_txtCNo->clear();
        refresh();
        return false;
    }
    if (m_grid->locate(watched, &visible, &viewCol)) {
        // Up and Down move the cursor from the code column only; keys in other boxes take their
        // normal course.
        if (viewCol == ViewCol::Code && event->type() == QEvent::KeyPress)
            return codeBoxKey(static_cast<QKeyEvent *>(event)->key());
        if (viewCol == ViewCol::Code && event->type() == QEvent::FocusIn) {
            codeBoxFocusIn(visible);
            return false;
        }
        // Runs whenever a code box loses the focus, also when the whole window does; the next
        // FocusIn lights the row again.
        if (viewCol == ViewCol::Code && event->type() == QEvent::FocusOut) {
            m_grid->highlight(visible, false);
            return false;
        }
        // A click in a box: back to the cursor's row, except in the batch,
        // company, sales-tax and advance-tax boxes, which keep the focus.
        if (event->type() == QEvent::FocusIn
            && static_cast<QFocusEvent *>(event)->reason() == Qt::MouseFocusReason
            && viewCol != ViewCol::Batch && viewCol != ViewCol::Company && viewCol != ViewCol::Stax
            && viewCol != ViewCol::AdvTax)
            m_grid->codeBox(m_view.curBox())->setFocus();
    }
    return QWidget::eventFilter(watched, event);
}

// True means the key is used up. Enter loads the typed number, Down and Up walk through the
// existing ones, Escape hides the viewer, and other keys go on to the box.
bool CardViewer::numberBoxKey(int key)
{
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter: {
        bool shown = false;
        guarded([&] { shown = m_view.enter(m_db, m_txtCNo->text()); });
        // Text that is no number, or a failed read, leaves the screen undrawn. The box is selected
        // either way, so the next typing replaces its text.
        if (shown)
            refresh();
        m_txtCNo->selectAll();
        m_txtCNo->setFocus();
        return true;
    }
    case Qt::Key_Down:
    case Qt::Key_Up: {
        CardView::Step step = CardView::Step::Nothing;
        guarded([&] { step = key == Qt::Key_Down ? m_view.next(m_db) : m_view.previous(m_db); });
        // Already at the last or first card, or the read failed: the key is still swallowed, and
        // box and screen stay as they are.
        if (step == CardView::Step::Nothing)
            return true;
        // Needed for Cleared too, so that the old card disappears. Only Shown has a number to
        // write back; after Cleared the box keeps its text.
        refresh();
        if (step == CardView::Step::Shown) {
            m_txtCNo->setText(QString::number(m_view.cardNo()));
            m_txtCNo->setFocus();
            if (key == Qt::Key_Up)
                m_txtCNo->selectAll();
        }
        return true;
    }
    case Qt::Key_Escape:
        hideViewer();
        return true;
    // The key reaches the box after this, so what is typed overwrites the selection; a number
    // already there is simply extended.
    default:
        // A box that holds no number is replaced by what is typed.
        if (!CardView::readsAsNumber(m_txtCNo->text()))
            m_txtCNo->selectAll();
        return false;
    }
}

// Moves the cursor in m_view first and the focus last. In the reverse order codeBoxFocusIn() would
// find a row that is not current and send the focus back.
bool CardViewer::codeBoxKey(int key)
{
    if (key != Qt::Key_Down && key != Qt::Key_Up)
        return false;
    // This tests the card's first line, not the window's top row: in a scrolled window Up goes on
    // through the lines above.
    if (key == Qt::Key_Up && m_view.curRow() == 0) {
        m_txtCNo->setFocus();
        return true;
    }
    const int firstBefore = m_view.firstShown();
    bool moved = false;
    guarded([&] { moved = key == Qt::Key_Down ? m_view.moveDown(m_db) : m_view.moveUp(m_db); });
    if (!moved)
        return true;
    if (m_view.firstShown() != firstBefore)
        refresh();
    else
        refreshLabels();
    // A move to another box swaps the highlight through FocusOut and FocusIn. After a scroll the
    // box can be the same one; it then keeps focus and highlight, as refresh() changes texts only.
    m_grid->codeBox(m_view.curBox())->setFocus();
    return true;
}

// The labels follow the cursor of m_view, not the row that got the focus. For a stray row the
// setFocus() below brings its FocusOut, which takes the highlight off again, and a second call for
// the current row, where the test ends the chain.
void CardViewer::codeBoxFocusIn(int visible)
{
    m_grid->highlight(visible, true);
    guarded([&] { m_view.cursorShown(m_db); });
    refreshLabels();
    // A row reached by Tab or a click does not become current.
    if (visible != m_view.curBox())
        m_grid->codeBox(m_view.curBox())->setFocus();
}

void CardViewer::datePicked()
{
    // Cleared first, because loading a card adds to the totals, and so that a day without a card
    // leaves an empty screen. refresh() runs whatever showDay() finds.
    m_view.clearCard();
    m_txtCNo->clear();
    guarded([&] { m_view.showDay(m_db, m_dtp->date()); });
    refresh();
}

void CardViewer::hideViewer()
{
    hideScreenWindow(this);
}

void CardViewer::edit()
{
    // The entry screen makes the same checks as the menu's "Add Stock" and
    // refuses while it holds lines.
    const QVariantMap args{{QString::fromLatin1(PurchaseEntry::kArgCard), m_view.cardNo()},
                           {QString::fromLatin1(PurchaseEntry::kArgReturn), m_view.returns()},
                           {QStringLiteral("screen"), CardView::entryScreen(m_view.layout())}};
    // A false result is taken to mean that editing is not available, and is told as information
    // rather than as an error.
    if (!ScreenRegistry::instance().runCommand(QString::fromLatin1(PurchaseEditRoute::kCommand), window(), args))
        dialogs().message(InvoicePrint::notAvailableText(QStringLiteral("Editing a purchase card")),
                          QString::fromLatin1(InvoicePrint::kNotAvailableTitle), Dialogs::Icon::Information);
}

void CardViewer::print()
{
    // Prints from what m_view holds; a number typed in the box without Enter plays no part.
    CardPrint::print(m_db, CardPrint::fromViewer(m_view));
}

} // namespace cnorda
