/*
 * Connects the invoice number box, the restore command and the autosave timer to the logic that
 * reads and writes invoices. Opening a number first asks about unsaved lines, then clears the
 * window, lets the logic fill the model, and last shows the result over the customer's present
 * data. Restoring follows the same order with the workstation's unsaved rows. Both show a database
 * error in a message and stop, leaving a cleared window.
 */
#include "InvoiceEditFlow.h"
#include "InvoiceEntryScreen.h"
#include "InvoiceAutosave.h"
#include "InvoiceCustomerFlow.h"
#include "InvoiceHeader.h"
#include "InvoiceLineFlow.h"
#include "InvoicePanels.h"
#include "InvoiceSaveFlow.h"
#include "InvoiceTotals.h"
#include "PanelBar.h"

#include "core/Database.h"
#include "core/Numbers.h"
#include "platform/Dialogs.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>

namespace cnorda {

InvoiceEditFlow::InvoiceEditFlow(InvoiceEntryScreen &screen)
    : m_screen(screen), m_logic(screen.db(), screen.model())
{
    m_timer = new QTimer(this);
    // Starts from the interval of an empty invoice, 10 seconds; later ticks adjust it to the line
    // count. The timer does not run until startAutosave().
    m_timer->setInterval(InvoiceAutosave::intervalMs(0));
    connect(m_timer, &QTimer::timeout, this, &InvoiceEditFlow::autosaveNow);
}

InvoiceEditFlow::~InvoiceEditFlow()
{
    // The rows stay for a restore; no window owns them any more.
    InvoiceAutosave::releaseOwner(m_screen.model().autosaveKey());
}

// --- the number box ----------------------------------------------------------------

void InvoiceEditFlow::numberEnter()
{
    open(m_screen.header()->invNo->text());
}

// With 120 as the next free number, the first Up opens 119. At 0 there is no lower number, and the
// text in the box is opened as it stands.
void InvoiceEditFlow::numberUp()
{
    QLineEdit *box = m_screen.header()->invNo;
    if (m_logic.browseNumber() > 0)
        box->setText(QString::number(m_logic.browseUp()));
    open(box->text());
}

void InvoiceEditFlow::numberDown()
{
    QLineEdit *box = m_screen.header()->invNo;
    // browseDown() returns the same number at the limit, and then the box keeps its text. Below
    // it, 118 becomes 119.
    const qint64 before = m_logic.browseNumber();
    if (m_logic.browseDown() != before)
        box->setText(QString::number(m_logic.browseNumber()));
    open(box->text());
}

void InvoiceEditFlow::numberEscape()
{
    m_screen.focusCursor(RowCol::Code);
}

void InvoiceEditFlow::numberSave()
{
    InvoiceModel &m = m_screen.model();
    if (m.count() == 0 || m.saved) {
        dialogs().message(QStringLiteral("Invoice already Saved. Can not again"), QStringLiteral("Already Saved"),
                          Dialogs::Icon::Critical);
        return;
    }
    // The customer is settled before the question is asked; false means the pick grid is open and
    // the user must choose first.
    if (!m_screen.customerFlow().settle())
        return;
    if (!dialogs().question(QStringLiteral("Do you want to save the List?"), QStringLiteral("NOT Saved")))
        return;
    // Settling may have changed the customer, and with it the balance and the tax of the lines, so
    // the totals are worked out again before the save.
    m.recomputeTotals();
    m_screen.showTotals();
    m.printAfterSave = false;
    m_screen.saveInvoice();
}

void InvoiceEditFlow::numberNew()
{
    m_screen.newInvoiceKey(false);
}

void InvoiceEditFlow::numberFocusIn()
{
    m_screen.header()->invNo->clear();
}

void InvoiceEditFlow::numberFocusOut()
{
    m_screen.header()->invNo->setText(QStringLiteral("End"));
}

void InvoiceEditFlow::open(const QString &text)
{
    // Asked before anything is cleared, so a refusal leaves the window and its lines as they were.
    if (m_logic.hasUnsavedLines()
        && !dialogs().question(QString::fromLatin1(InvoiceEditLogic::kRefreshQuestion), QStringLiteral("NOT Saved!"),
                               false))
        return;
    QLineEdit *box = m_screen.header()->invNo;
    const qint64 invNo = qint64(Numbers::leadingNumber(text));
    // The logic expects an emptied model to load into. Called after the load, this would throw
    // away the lines just read.
    m_screen.newInv();

    OpenedInvoice o;
    try {
        o = m_logic.open(invNo);
    } catch (const DbError &e) {
        dialogs().message(QStringLiteral("The invoice could not be read.\n") + e.message(), QStringLiteral("Search Fail"),
                          Dialogs::Icon::Critical);
        return;
    }
    if (!o.found) {
        dialogs().message(QString::fromLatin1(InvoiceEditLogic::kNotFoundText), QStringLiteral("Search Fail"),
                          Dialogs::Icon::Information);
        // The focus comes first because gaining it empties the box; the text put back before that
        // would be lost.
        box->setFocus(Qt::OtherFocusReason);
        box->setText(text);
        box->selectAll();
        // The window is empty now, so a marked model makes the tick take away rows this window
        // still owned, rather than leave the discarded lines for a restore.
        autosaveNow();
        return;
    }
    // Fills the header from the customer's row as it is today. It has to come before showOpened(),
    // which puts the saved name, address, filer flag and balance over it. An invoice without lines
    // stops at this stage.
    m_screen.customerFlow().takeAccount(o.header.accNo);
    if (o.hasLines)
        showOpened(o);
    autosaveNow();
}

void InvoiceEditFlow::showOpened(const OpenedInvoice &o)
{
    InvoiceEntryScreen &s = m_screen;
    InvoiceHeader *h = s.header();
    InvoiceModel &m = s.model();
    const StoredHeader &stored = o.header;

    s.setInvoiceNo(stored.invNo);
    h->date->setText(stored.date.toString(QStringLiteral("dd - MM - yyyy")));
    h->accNo->setText(QString::number(stored.accNo));
    h->name->setText(stored.name);
    h->address->setText(stored.address);
    selectSalesman(o);
    // The header as saved, not as the customer's row reads today.
    m.customerFiler = stored.filer;
    if (o.customerExists) {
        // Replaces the present balance set by takeAccount() with the one stored on the invoice.
        // When the customer no longer exists, the balance stays cleared.
        m.setPrevBalance(stored.balance);
        h->prevCaption->setText(QStringLiteral("Prev Balance:"));
        h->prevCaption->show();
        h->prevBalance->setText(Numbers::fmt0(m.prevBalance()));
        h->prevBalance->show();
        // Without a received amount the box is left alone, which is different from showing a
        // received 0.
        if (o.received)
            s.totals()->received->setText(LineMath::plain(*o.received));
    }
    s.redrawRows();
    s.showTotals();
    s.itemBar()->setText(ItemBarPanel::InvoiceProfit, Numbers::fmt0(m.loadedProfit));
    s.countBar()->setText(CountBarPanel::Items, QStringLiteral("Items : ") + QString::number(m.row())
                                                    + QStringLiteral(" / ") + QString::number(m.count()));
    h->invNoCaption->setText(QStringLiteral("Inv # :") + QString::number(stored.invNo));
    s.setStatusNotSaved();
    // The focus stays in the number box, ready for the next number.
    h->invNo->setFocus(Qt::OtherFocusReason);
    // The box often has the focus already, and then no focus event empties it. After Up, for
    // instance, it would still show the number just opened.
    h->invNo->clear();
}

void InvoiceEditFlow::selectSalesman(const OpenedInvoice &o)
{
    QComboBox *box = m_screen.header()->salesman;
    for (int i = 0; i < box->count(); ++i) {
        // An entry begins with the salesman's number, so its first four characters are enough: "12
        // Name" gives "12  " and matches salesman 12.
        if (qint64(Numbers::leadingNumber(box->itemText(i).trimmed().left(4))) == o.header.salesman) {
            box->setCurrentIndex(i);
            return;
        }
    }
    // A salesman removed since: shown as the invoice holds him.
    box->addItem(o.salesman);
    box->setCurrentIndex(box->count() - 1);
}

// --- restore ---------------------------------------------------------------------------

void InvoiceEditFlow::loadUnsaved()
{
    InvoiceEntryScreen &s = m_screen;
    // Runs before the rows are read, so the window is cleared even when there turns out to be
    // nothing to restore.
    s.saveFlow().clearInvScreen();
    RestoredInvoice r;
    try {
        // Fills the model and also makes this window the owner of the rows, so that its save is
        // the one that deletes them.
        r = m_logic.restore();
    } catch (const DbError &e) {
        dialogs().message(QStringLiteral("The unsaved invoice could not be read.\n") + e.message(),
                          QStringLiteral("Load Unsaved Inv"), Dialogs::Icon::Critical);
        return;
    }
    if (!r.any)
        return;
    // Goes before showTotals(), because it sets the previous balance again after clearing the old
    // customer's fields.
    s.customerFlow().showRestored(r);
    s.redrawRows();
    s.setStatusNotSaved();
    s.showTotals();
    s.countBar()->setText(CountBarPanel::Items, QStringLiteral("Items : ") + QString::number(s.model().row() + 1)
                                                    + QStringLiteral(" / ") + QString::number(s.model().count()));
    s.focusCursor(RowCol::Code);
}

// --- autosave ----------------------------------------------------------------------------

void InvoiceEditFlow::startAutosave()
{
    m_timer->start();
}

void InvoiceEditFlow::stopAutosave()
{
    m_timer->stop();
}

// Serves the timer as well as open(), which calls it directly to bring the stored rows in line
// with the window at once.
void InvoiceEditFlow::autosaveNow()
{
    // Taken from the box, not the model, so the rows carry the account the user sees at this
    // moment.
    const qint64 acc = qint64(Numbers::leadingNumber(m_screen.header()->accNo->text()));
    // No value means that nothing was marked as changed, and the interval stays. Otherwise it
    // follows the line count: going from 50 to 51 lines moves it from 10 to 20 seconds.
    if (const std::optional<int> next = m_logic.autosaveTick(acc))
        m_timer->setInterval(*next);
}

} // namespace cnorda
