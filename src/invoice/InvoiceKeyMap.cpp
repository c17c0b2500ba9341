/*
 * Routes the keys, focus changes and clicks of the watched boxes to the actions of the screen and
 * its flows. The event filter first asks the grid whether the box belongs to a row, then passes a
 * key to the handler for that kind of box. A handler's result decides what follows: true consumes
 * the key, false lets the box treat it as ordinary typing. Two remembered boxes carry state
 * between events: one for the decimal point typed during a visit, one for a box whose leaving is
 * put off while the focus is outside the window. The filter works only after install, which needs
 * the grid, header and totals to exist.
 */
#include "InvoiceKeyMap.h"
#include "InvoiceEntryScreen.h"
#include "InvoiceCustomerFlow.h"
#include "InvoiceEditFlow.h"
#include "InvoiceHeader.h"
#include "InvoiceLineFlow.h"
#include "InvoiceSaveFlow.h"
#include "InvoiceTotals.h"

#include "core/Settings.h"

#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>

namespace cnorda {

namespace {

// Qt reports the main Enter key as Key_Return and the keypad one as Key_Enter; both count.
bool isEnter(const QKeyEvent *k)
{
    return k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
}

// A focus change that only comes from a message box or popup over the window.
bool passingFocus(QEvent *e)
{
    // The cast holds because the callers pass only FocusIn and FocusOut events.
    const Qt::FocusReason r = static_cast<QFocusEvent *>(e)->reason();
    return r == Qt::ActiveWindowFocusReason || r == Qt::PopupFocusReason;
}

} // namespace

// The screen is also the QObject parent, so the map is destroyed with it and is not deleted by
// hand.
InvoiceKeyMap::InvoiceKeyMap(InvoiceEntryScreen &screen)
    : QObject(&screen), m_screen(screen)
{
}

void InvoiceKeyMap::install()
{
    for (QLineEdit *b : m_screen.grid()->allBoxes())
        b->installEventFilter(this);
    m_screen.header()->accNo->installEventFilter(this);
    m_screen.header()->name->installEventFilter(this);
    m_screen.header()->invNo->installEventFilter(this);
    m_screen.header()->salesman->installEventFilter(this);
    m_screen.totals()->received->installEventFilter(this);
}

// Returning true stops the event before the box sees it. The focus cases break out instead, so the
// box still gets its own focus handling, such as the caret.
bool InvoiceKeyMap::eventFilter(QObject *watched, QEvent *event)
{
    int visible = 0;
    RowCol col = RowCol::Code;
    // visible and col describe the box only when rowBox is true; otherwise they must not be used.
    const bool rowBox = m_screen.grid()->locate(watched, &visible, &col);
    InvoiceHeader *h = m_screen.header();
    switch (event->type()) {
    case QEvent::KeyPress: {
        auto *k = static_cast<QKeyEvent *>(event);
        // The decimal point check comes first: when it swallows a point, rowKey is not asked at
        // all.
        if (rowBox)
            return oneDecimalPoint(watched, k) || rowKey(col, k);
        if (watched == h->accNo)
            return customerKey(k);
        if (watched == h->name)
            return customerNameKey(k);
        if (watched == m_screen.totals()->received && isEnter(k)) {
            m_screen.saveFlow().postReceived();
            return true;
        }
        if (watched == h->invNo)
            return numberKey(k);
        // The salesman is picked by mouse or arrow keys, never by typing.
        if (watched == h->salesman && !k->text().isEmpty() && k->text().at(0).isPrint())
            return true;
        break;
    }
    case QEvent::FocusIn:
        if (passingFocus(event))
            break;
        // Back from another window: a box other than the one that had the
        // focus then takes it, so that box is left only now.
        if (m_leftOpen && m_leftOpen != watched)
            leaveBox(m_leftOpen);
        // Cleared on a return to the same box too, which then counts as never left. If the
        // quantity box lost the focus to another window and the customer box gets it next, the
        // quantity box is left first and the customer box entered after that.
        m_leftOpen = nullptr;
        if (rowBox) {
            // Entering a row box starts a new visit, so one decimal point is allowed again. A
            // return from a popup breaks out above and keeps the mark.
            m_dotBox = nullptr;
            m_screen.boxFocusIn(visible, col);
        } else if (watched == h->accNo) {
            m_screen.customerFlow().focusIn();
        } else if (watched == h->name) {
            h->name->selectAll();
        } else if (watched == m_screen.totals()->received) {
            m_screen.saveFlow().receivedFocusIn();
        } else if (watched == h->invNo) {
            m_screen.editFlow().numberFocusIn();
        }
        break;
    case QEvent::FocusOut:
        if (passingFocus(event))
            break;
        // Focus that goes to another window (another screen activated, the
        // program left) is no leaving of the box: the box's own logic waits
        // until the focus moves on inside this window.
        if (!focusStaysInWindow()) {
            m_leftOpen = watched;
            break;
        }
        leaveBox(watched);
        break;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        // A click never moves the cursor to another row.
        if (rowBox && visible != m_screen.model().screenRow()) {
            m_screen.clickOtherRow(col);
            return true;
        }
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

// Runs the leaving logic either at once from FocusOut or later from the next FocusIn. The customer
// name and salesman boxes have none and fall through without effect.
void InvoiceKeyMap::leaveBox(QObject *box)
{
    int visible = 0;
    RowCol col = RowCol::Code;
    if (m_screen.grid()->locate(box, &visible, &col))
        m_screen.boxFocusOut(visible, col);
    else if (box == m_screen.header()->accNo)
        m_screen.customerFlow().leave();
    else if (box == m_screen.totals()->received)
        m_screen.saveFlow().receivedFocusOut();
    else if (box == m_screen.header()->invNo)
        m_screen.editFlow().numberFocusOut();
}

bool InvoiceKeyMap::focusStaysInWindow() const
{
    // Qt has already moved the focus when FocusOut arrives, so this is the new holder, or null
    // when the program has none. isAncestorOf is false for a separate window, even one whose
    // parent is this screen.
    const QWidget *now = QApplication::focusWidget();
    return now && m_screen.isAncestorOf(now);
}

// Lets one typed point per visit into the price, discount and Stax boxes. Typing 1.5. passes the
// first point and marks the box; the second finds the mark and is swallowed. It goes by key
// presses, not by the text already in the box.
bool InvoiceKeyMap::oneDecimalPoint(QObject *box, QKeyEvent *k)
{
    int visible = 0;
    RowCol col = RowCol::Code;
    m_screen.grid()->locate(box, &visible, &col);
    if (k->text() != QLatin1String(".") || (col != RowCol::Price && col != RowCol::Disc && col != RowCol::Stax))
        return false;
    if (m_dotBox == box)
        return true; // a second point in one visit
    m_dotBox = box;
    return false;
}

// True means the key is used up, even where the column has no action for it: F1 outside the code
// box does nothing and goes no further.
bool InvoiceKeyMap::rowKey(RowCol col, QKeyEvent *k)
{
    const bool ctrl = k->modifiers() & Qt::ControlModifier;
    const bool shift = k->modifiers() & Qt::ShiftModifier;
    const bool keypad = k->modifiers() & Qt::KeypadModifier;
    const bool code = col == RowCol::Code;
    const bool typed = col != RowCol::Stax && col != RowCol::Adv && col != RowCol::Total;
    // Up and Down change rows from the typed columns, but from the bonus column only while bonuses
    // are allowed. The option is read on each key press, so a change applies at once.
    const bool moving = typed && (col != RowCol::Bonus || liveOptions().allowBonus);
    InvoiceLineFlow &lines = m_screen.lineFlow();

    switch (k->key()) {
    case Qt::Key_Up:
        if (code && ctrl)
            m_screen.toFirstLine();
        else if (moving)
            m_screen.moveUp(col);
        return moving || code;
    case Qt::Key_Down:
        if (code && ctrl)
            m_screen.toEntryRow();
        else if (moving)
            m_screen.moveDown(col);
        return moving || code;
    case Qt::Key_Left:
        return leftKey(col);
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        // Tab goes round the cursor's row; only the arrow keys change rows.
        m_screen.tabInRow(col, k->key() == Qt::Key_Backtab || shift);
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return enterKey(col);
    case Qt::Key_Escape:
        if (code)
            m_screen.escapeInCode();
        else if (col == RowCol::Batch)
            m_screen.openBatchPick();
        return true;
    case Qt::Key_Home:
        if (code)
            m_screen.homeInCode();
        else if (typed)
            m_screen.goRecovery();
        return typed;
    case Qt::Key_End:
        // Shift+End in the code box is left to the box, where it selects to the end of the text.
        // The batch box is not listed, so End moves its caret as usual.
        if ((code && !shift) || col == RowCol::Name || col == RowCol::Price || col == RowCol::Qty
            || col == RowCol::Bonus || col == RowCol::Disc) {
            m_screen.toInvoiceNumber();
            return true;
        }
        return false;
    case Qt::Key_PageDown:
        if (code)
            m_screen.minimiseWindow();
        return code;
    case Qt::Key_PageUp:
        if (code)
            m_screen.maximiseWindow();
        return code;
    case Qt::Key_CapsLock:
        if (code || col == RowCol::Price || col == RowCol::Qty)
            m_screen.toggleProfitPanels();
        // Not consumed, since Caps Lock goes on to the box as well as switching the panels.
        return false;
    case Qt::Key_Plus:
        // Only the keypad plus is a command; the plus of the main keyboard goes to the box as
        // typing.
        if (!keypad)
            return false;
        if (code && ctrl)
            m_screen.addToOrderList();
        else if (col == RowCol::Price)
            lines.nextPrice();
        // In the code box the keypad plus is swallowed even without Ctrl, so it never ends up in
        // the code.
        return code || col == RowCol::Price;
    case Qt::Key_F1:
        if (code)
            m_screen.openNewWindow();
        return true;
    case Qt::Key_F2:
        if (code)
            lines.openQuantityChange();
        return true;
    case Qt::Key_F3:
        if (code)
            m_screen.addItem();
        return true;
    case Qt::Key_F4:
        // The argument tells the screen where the key came from: false for the code box, true for
        // the discount box. F5 and F12 below do the same.
        if (code || col == RowCol::Disc)
            m_screen.savePrintKey(!code);
        return true;
    case Qt::Key_F5:
        if (code || col == RowCol::Disc)
            m_screen.saveKey(!code);
        return true;
    case Qt::Key_F7:
        if (code)
            m_screen.toggleReturn();
        return true;
    case Qt::Key_F8:
        if (code || col == RowCol::Disc)
            m_screen.printOnly();
        return true;
    case Qt::Key_F9:
        if (code)
            m_screen.deleteLine();
        return true;
    case Qt::Key_F10:
        if (typed)
            m_screen.restoreCursorRow();
        return true;
    case Qt::Key_F12:
        if (code || col == RowCol::Disc)
            m_screen.newInvoiceKey(!code);
        return true;
    default:
        break;
    }
    return false;
}

// Moves one column to the left and skips the columns switched off by the options. With bonuses off
// and no batch column in use, Left goes from discount to quantity, price, name and code. The caret
// does not move in these boxes, because the key is consumed.
bool InvoiceKeyMap::leftKey(RowCol col)
{
    const Options &o = liveOptions();
    RowCol to = col;
    switch (col) {
    case RowCol::Name: to = RowCol::Code; break;
    case RowCol::Batch: to = RowCol::Name; break;
    case RowCol::Price:
        // Either option is enough to make batch a stop on the way; without both, price goes
        // straight to name.
        to = (o.warranty == Options::Warranty::Warranty1 || o.purchaseLayout == Options::PurchaseLayout::BatchExpiry)
            ? RowCol::Batch
            : RowCol::Name;
        break;
    case RowCol::Qty: to = RowCol::Price; break;
    case RowCol::Bonus: to = RowCol::Qty; break;
    case RowCol::Disc: to = o.allowBonus ? RowCol::Bonus : RowCol::Qty; break;
    default: return false; // the code box: the caret moves
    }
    m_screen.focusCursor(to);
    return true;
}

// Enter moves forward through the row. Code, quantity, bonus and discount hand over to the line
// flow; name and batch both go on to price, and price to quantity. The key is consumed in the
// remaining columns too.
bool InvoiceKeyMap::enterKey(RowCol col)
{
    InvoiceLineFlow &lines = m_screen.lineFlow();
    switch (col) {
    case RowCol::Code: lines.lookup(); break;
    case RowCol::Name:
    case RowCol::Batch: m_screen.focusCursor(RowCol::Price); break;
    case RowCol::Price: m_screen.focusCursor(RowCol::Qty); break;
    case RowCol::Qty: lines.quantityEnter(); break;
    case RowCol::Bonus:
        if (liveOptions().allowBonus)
            lines.bonusEnter();
        break;
    case RowCol::Disc: lines.discountEnter(); break;
    default: break;
    }
    return true;
}

// The save, print and new-invoice keys pass false because they do not come from the discount box.
// Keys not listed, digits among them, go on to the box.
bool InvoiceKeyMap::customerKey(QKeyEvent *k)
{
    switch (k->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        m_screen.customerFlow().enter();
        return true;
    case Qt::Key_Down:
        m_screen.focusCursor(RowCol::Code);
        return true;
    case Qt::Key_End:
        m_screen.toInvoiceNumber();
        return true;
    case Qt::Key_F4:
        m_screen.savePrintKey(false);
        return true;
    case Qt::Key_F5:
        m_screen.saveKey(false);
        return true;
    case Qt::Key_F7:
        m_screen.toggleReturn();
        return true;
    case Qt::Key_F12:
        m_screen.newInvoiceKey(false);
        return true;
    default:
        break;
    }
    return false;
}

// Save and new go to the edit flow here, not to the screen's saveKey and newInvoiceKey as in the
// row and customer boxes.
bool InvoiceKeyMap::numberKey(QKeyEvent *k)
{
    InvoiceEditFlow &edit = m_screen.editFlow();
    switch (k->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        m_screen.openSavedInvoice();
        return true;
    case Qt::Key_Up:
        edit.numberUp();
        return true;
    case Qt::Key_Down:
        edit.numberDown();
        return true;
    case Qt::Key_Escape:
        edit.numberEscape();
        return true;
    case Qt::Key_F5:
        edit.numberSave();
        return true;
    case Qt::Key_F12:
        edit.numberNew();
        return true;
    default:
        break;
    }
    return false;
}

bool InvoiceKeyMap::customerNameKey(QKeyEvent *k)
{
    if (k->key() == Qt::Key_Up) {
        // Setting the focus raises a FocusIn on the customer box, which comes back through
        // eventFilter and runs the customer flow's focusIn.
        m_screen.header()->accNo->setFocus();
        return true;
    }
    if (k->key() == Qt::Key_Down || isEnter(k)) {
        m_screen.focusCursor(RowCol::Code);
        return true;
    }
    return false;
}

} // namespace cnorda
