/*
 * Turns key presses, focus changes and clicks on the watched boxes and lists into calls on the
 * screen and its lookup and line flows. Each event enters through eventFilter, which first asks
 * the grid whether the object is a row box and then hands a key to the handler for that box. A
 * handler returns true when the key is used up and false when the box should still get it. The one
 * piece of state is m_dotBox, set when a decimal point is let through and cleared when a row box
 * gets the focus.
 */
#include "PurchaseKeyMap.h"
#include "PurchaseEntry.h"
#include "PurchaseLineFlow.h"
#include "PurchaseLookupFlow.h"
#include "PurchaseRowGrid.h"
#include "PurchaseSearchGrid.h"

#include <QDateEdit>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>

namespace cnorda {

namespace {

bool isEnter(const QKeyEvent *k)
{
    // Qt reports the main Enter key as Key_Return and the keypad one as Key_Enter, so both have to
    // be tested.
    return k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
}

// A focus change that only comes from a message box or popup over the window.
bool passingFocus(QEvent *e)
{
    const Qt::FocusReason r = static_cast<QFocusEvent *>(e)->reason();
    return r == Qt::ActiveWindowFocusReason || r == Qt::PopupFocusReason;
}

// The cells that take a decimal value.
bool decimalCell(const LayoutProfile &p, Cell c)
{
    switch (c) {
    case Cell::Retail: case Cell::CpDis: case Cell::TP: case Cell::Stax: case Cell::Disc: return true;
    // In Batch Expiry this cell holds a month and not a number, so the one-point rule doesn't
    // apply to it there.
    case Cell::SalePrice: return p.layout != PurchaseLayout::BatchExpiry;
    default: return false;
    }
}

} // namespace

PurchaseKeyMap::PurchaseKeyMap(PurchaseEntry &screen)
    : QObject(&screen), m_screen(screen)
{
}

// Call this once, after the screen has built its widgets. Qt keeps a single entry for a repeated
// event filter, but the two connects at the end would be doubled, and one entered signal would
// then run gridEntered() twice.
void PurchaseKeyMap::install()
{
    for (QLineEdit *b : m_screen.grid()->allBoxes())
        b->installEventFilter(this);
    for (QObject *o : {static_cast<QObject *>(m_screen.supplierBox()), static_cast<QObject *>(m_screen.cardNumberBox()),
                       static_cast<QObject *>(m_screen.paymentsBox()), static_cast<QObject *>(m_screen.companyList()),
                       static_cast<QObject *>(m_screen.supplierList()), static_cast<QObject *>(m_screen.titleLabel())})
        o->installEventFilter(this);
    // The picker can be null, so it is kept out of the list above, whose entries are used without
    // a check.
    if (QDateEdit *picker = m_screen.expiryPicker())
        picker->installEventFilter(this);
    connect(m_screen.searchGrid(), &PurchaseSearchGrid::entered, this, [this] { m_screen.lookups().gridEntered(); });
    connect(m_screen.searchGrid(), &PurchaseSearchGrid::escaped, this, [this] { m_screen.lookups().gridEscaped(); });
}

bool PurchaseKeyMap::eventFilter(QObject *watched, QEvent *event)
{
    int visible = 0;
    Cell cell = Cell::Code;
    // visible and cell mean something only when locate() returns true, so the cases below test
    // rowBox before they use them.
    const bool rowBox = m_screen.grid()->locate(watched, &visible, &cell);
    switch (event->type()) {
    case QEvent::KeyPress: {
        auto *k = static_cast<QKeyEvent *>(event);
        // The point rule comes first because it may swallow the key; otherwise the key goes on to
        // cellKey().
        if (rowBox)
            return oneDecimalPoint(watched, cell, k) || cellKey(visible, cell, k);
        if (watched == m_screen.supplierBox())
            return supplierKey(k);
        if (watched == m_screen.cardNumberBox())
            return cardNumberKey(k);
        if (watched == m_screen.paymentsBox())
            return paymentsKey(k);
        if (watched == m_screen.companyList() && (isEnter(k) || k->key() == Qt::Key_Escape)) {
            m_screen.lookups().companyListPicked();
            return true;
        }
        if (watched == m_screen.supplierList() && (isEnter(k) || k->key() == Qt::Key_Escape)) {
            m_screen.lookups().supplierListPicked(isEnter(k));
            return true;
        }
        if (watched == m_screen.expiryPicker() && isEnter(k)) {
            m_screen.lines().pickerEnter();
            return true;
        }
        break;
    }
    case QEvent::FocusIn:
        // When a message box takes the window's focus and gives it back, neither half counts as
        // leaving or entering: the row's focus actions don't run, a half-typed card number isn't
        // wiped and m_dotBox stays set.
        if (passingFocus(event))
            break;
        if (rowBox) {
            m_dotBox = nullptr;
            m_screen.boxFocusIn(visible, cell);
        } else if (watched == m_screen.cardNumberBox()) {
            // Entering the box empties it and leaving writes "End" back, so a number typed here
            // lasts only for the visit.
            m_screen.cardNumberBox()->clear();
        } else if (watched == m_screen.supplierBox() && m_screen.profile().selectsSupplierOnFocus) {
            m_screen.supplierBox()->selectAll();
        }
        break;
    case QEvent::FocusOut:
        if (passingFocus(event))
            break;
        if (rowBox)
            m_screen.boxFocusOut(visible, cell);
        else if (watched == m_screen.cardNumberBox())
            m_screen.cardNumberBox()->setText(QStringLiteral("End"));
        break;
    // Qt sends the second press of a double click as MouseButtonDblClick, so both types take the
    // same path and a fast second click isn't missed.
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        if (watched == m_screen.titleLabel()) {
            m_screen.titleClicked();
            return true;
        }
        // While the expiry picker is shown, a click on an expiry box brings
        // it over the cursor's row.
        if (rowBox && cell == Cell::SalePrice && m_screen.expiryPicker() && m_screen.expiryPicker()->isVisible()) {
            // This test stands before the row test below, because a click on the expiry box of
            // another row would otherwise end in clickOtherRow() and never get here.
            m_screen.lines().expiryClicked();
            return true;
        }
        // A click never moves the cursor to another row.
        if (rowBox && visible != m_screen.window().curBox()) {
            m_screen.clickOtherRow(cell);
            return true;
        }
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

// Returns true to swallow the key. In "1.5." the first point stores the box in m_dotBox and is
// passed on; the second finds the same box there and is dropped. The rule counts key presses, not
// the points in the text.
bool PurchaseKeyMap::oneDecimalPoint(QObject *box, Cell cell, QKeyEvent *k)
{
    if (k->text() != QLatin1String(".") || !decimalCell(m_screen.profile(), cell))
        return false;
    if (m_dotBox == box)
        return true; // a second point in one visit
    m_dotBox = box;
    return false;
}

bool PurchaseKeyMap::cellKey(int visible, Cell cell, QKeyEvent *k)
{
    // The code box has its own key set. Left isn't in it, so that key is passed on to the box.
    if (cell == Cell::Code)
        return codeKey(visible, k);
    // The display cells take no keys of their own; the bonus cell only
    // while bonus is allowed.
    if (cell == Cell::Net || cell == Cell::AdvTax || (cell == Cell::Bonus && !m_screen.bonusAllowed()))
        return false;
    // "-" in the Detailed sale price box takes the typed number off the retail.
    if (cell == Cell::SalePrice && m_screen.profile().layout == PurchaseLayout::Detailed
        && k->text() == QLatin1String("-")) {
        // The minus is used up here and doesn't show in the box; in the other layouts it is passed
        // on like any other character.
        m_screen.lines().salePriceDiscountKey();
        return true;
    }
    switch (k->key()) {
    case Qt::Key_Down:
        m_screen.moveDown(cell);
        return true;
    case Qt::Key_Up:
        m_screen.moveUp(cell);
        return true;
    case Qt::Key_Left:
        m_screen.leftKey(cell);
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return enterKey(visible, cell);
    case Qt::Key_F10:
        m_screen.undoRow();
        m_screen.focusCursor(Cell::Code);
        return true;
    case Qt::Key_F12:
        m_screen.newCard();
        return true;
    default:
        break;
    }
    return false;
}

bool PurchaseKeyMap::codeKey(int visible, QKeyEvent *k)
{
    switch (k->key()) {
    case Qt::Key_Down:
        m_screen.moveDown(Cell::Code);
        return true;
    case Qt::Key_Up:
        m_screen.moveUp(Cell::Code);
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        m_screen.lookups().itemEnter(visible);
        return true;
    case Qt::Key_End:
        m_screen.endInCode();
        return true;
    case Qt::Key_Home:
        m_screen.homeKey();
        return true;
    case Qt::Key_F10:
        m_screen.undoRow();
        m_screen.focusCursor(Cell::Code);
        return true;
    case Qt::Key_F7:
        m_screen.tickReturn();
        return true;
    case Qt::Key_F9:
        m_screen.deleteKey();
        return true;
    case Qt::Key_F4:
        m_screen.savePrintKey();
        return true;
    case Qt::Key_F5:
        m_screen.saveKey();
        return true;
    case Qt::Key_F12:
        m_screen.newCardFromCode();
        return true;
    default:
        break;
    }
    return false;
}

// The result is true for each cell, so Enter never reaches the box itself. Company asks the lookup
// in every layout; Batch does so only in Batch Expiry and is a plain cell elsewhere.
bool PurchaseKeyMap::enterKey(int visible, Cell cell)
{
    switch (cell) {
    case Cell::Company:
        m_screen.lookups().companyEnter(visible);
        break;
    case Cell::Batch:
        if (m_screen.profile().layout == PurchaseLayout::BatchExpiry)
            m_screen.lookups().batchEnter(visible);
        else
            m_screen.cellEnter(cell);
        break;
    default:
        m_screen.cellEnter(cell);
        break;
    }
    return true;
}

// F7 is used up in each layout, as no profile flag is tested here.
bool PurchaseKeyMap::supplierKey(QKeyEvent *k)
{
    switch (k->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        m_screen.lookups().supplierEnter();
        return true;
    case Qt::Key_Down:
        m_screen.focusCursor(Cell::Code);
        return true;
    case Qt::Key_End:
        m_screen.endInSupplier();
        return true;
    case Qt::Key_F7:
        m_screen.tickReturn();
        return true;
    default:
        break;
    }
    return false;
}

bool PurchaseKeyMap::cardNumberKey(QKeyEvent *k)
{
    switch (k->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        m_screen.reopenKey();
        return true;
    case Qt::Key_F12:
        m_screen.newCard();
        return true;
    case Qt::Key_Home:
        m_screen.homeKey();
        return true;
    case Qt::Key_Escape:
        m_screen.focusCursor(Cell::Code);
        return true;
    default:
        break;
    }
    return false;
}

bool PurchaseKeyMap::paymentsKey(QKeyEvent *k)
{
    if (isEnter(k)) {
        m_screen.paymentKey();
        return true;
    }
    if (k->key() == Qt::Key_End) {
        m_screen.endInPayments();
        return true;
    }
    return false;
}

} // namespace cnorda
