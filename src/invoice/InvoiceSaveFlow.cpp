/*
 * Carries an invoice window through saving, receipts, printing and starting afresh by putting the
 * logic's answers into the widgets. The save, the jump to the received box and the posting each
 * get a SaveOutcome from m_logic and pass it to apply(), which touches only what the outcome sets,
 * then moves the focus, prints and sends the message. While an amount is typed, the boxes are
 * updated directly and nothing is posted. newInv() builds on clearInvScreen(), which empties the
 * model before the widgets are redrawn from it.
 */
#include "InvoiceSaveFlow.h"
#include "InvoiceEntryScreen.h"
#include "InvoiceCustomerFlow.h"
#include "InvoiceEditFlow.h"
#include "InvoiceHeader.h"
#include "InvoiceOpening.h"
#include "InvoicePanels.h"
#include "InvoiceTotals.h"
#include "PanelBar.h"

#include "core/Colours.h"
#include "platform/Clock.h"
#include "sms/Sms.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>

namespace cnorda {

namespace {

// The gateway reports its own failures; the saved invoice stays as it is.
InvoiceSaveFlow::MessageSender &sender()
{
    // One sender for the whole program, created on first use and returned by reference, so
    // setMessageSender() replaces it for all invoice windows at once.
    static InvoiceSaveFlow::MessageSender s = [](qint64 acc, const QString &phone, const QString &text) {
        Sms::sendSmsTo(acc, phone, text);
    };
    return s;
}

} // namespace

InvoiceSaveFlow::InvoiceSaveFlow(InvoiceEntryScreen &screen)
    : m_screen(screen), m_logic(screen.db(), screen.model())
{
}

void InvoiceSaveFlow::setMessageSender(MessageSender s)
{
    sender() = std::move(s);
}

// Texts are passed on as typed. The logic takes the salesman's number from the first four
// characters of the combo text, so an entry must begin with it.
HeaderFacts InvoiceSaveFlow::header() const
{
    const InvoiceHeader *h = m_screen.header();
    HeaderFacts f;
    f.accNo = h->accNo->text();
    f.name = h->name->text();
    f.address = h->address->text();
    f.phone = h->phone->text();
    f.salesman = h->salesman->currentText();
    f.cnic = h->cnic->text();
    f.returnInvoice = h->returnInvoice->isChecked();
    return f;
}

// An unset field leaves its widget alone, while a set but empty string blanks it: recovery()
// clears the new balance box that way.
void InvoiceSaveFlow::apply(const SaveOutcome &o)
{
    InvoiceEntryScreen &s = m_screen;
    InvoiceHeader *h = s.header();
    InvoiceTotals *t = s.totals();
    if (o.invNoCaption)
        h->invNoCaption->setText(*o.invNoCaption);
    if (o.dayProfit)
        s.itemBar()->setText(ItemBarPanel::DayProfit, *o.dayProfit);
    if (o.invoiceProfit)
        s.itemBar()->setText(ItemBarPanel::InvoiceProfit, *o.invoiceProfit);
    if (o.status)
        s.setStatus(*o.status, InvoiceOpening::colorOf(o.statusColour));
    if (o.grandTotal)
        t->grandTotal->setText(*o.grandTotal);
    if (o.invNoBox)
        h->invNo->setText(*o.invNoBox);
    // Later receipts go to the account stored with the invoice, so these boxes must not name
    // another one.
    if (o.lockCustomer) {
        h->accNo->setReadOnly(true);
        h->name->setReadOnly(true);
    }
    // Set when the save is refused for a CNIC under 15 characters; the box has to be editable
    // before the focus moves there.
    if (o.unlockTaxBoxes) {
        h->cnic->setReadOnly(false);
        h->ntn->setReadOnly(false);
    }
    if (o.received)
        t->received->setText(*o.received);
    if (o.newBalance)
        t->newBalance->setText(*o.newBalance);
    if (o.balanceWithInvoice)
        s.itemBar()->setText(ItemBarPanel::BalanceWithInvoice, *o.balanceWithInvoice);
    if (o.balanceCaption) {
        h->prevCaption->setText(*o.balanceCaption);
        h->prevCaption->show();
        h->prevBalance->show();
    }
    if (o.balance)
        h->prevBalance->setText(*o.balance);
    if (o.itemsCounter)
        s.countBar()->setText(CountBarPanel::Items, *o.itemsCounter);
    if (o.counterSale)
        s.countBar()->setText(CountBarPanel::CounterSale, *o.counterSale);

    switch (o.focus) {
    case SaveOutcome::Focus::Stay:
        break;
    case SaveOutcome::Focus::Customer:
        h->accNo->setFocus(Qt::OtherFocusReason);
        h->accNo->selectAll();
        break;
    case SaveOutcome::Focus::Code:
        s.focusCursor(RowCol::Code);
        break;
    case SaveOutcome::Focus::Cnic:
        h->cnic->setFocus(Qt::OtherFocusReason);
        break;
    case SaveOutcome::Focus::Received:
        t->received->setFocus(Qt::OtherFocusReason);
        if (o.selectReceived)
            t->received->selectAll();
        break;
    }

    if (o.print)
        InvoicePrinting::print(*o.print);
    // Calling an empty std::function throws, so an empty sender has to be tested for here.
    if (o.message && sender())
        sender()(o.message->accNo, o.message->phone, o.message->text);
}

// --- the save and the receipts ----------------------------------------------------

void InvoiceSaveFlow::save()
{
    // There is no early return below, so the clock starts again after a refused or failed save
    // too.
    m_screen.stopClock();
    const SaveOutcome o = m_logic.save(header());
    // A saved invoice is never autosaved; the next new invoice starts it.
    if (o.done) {
        m_screen.editFlow().stopAutosave();
        m_screen.showRowsAsSaved();
    }
    apply(o);
    m_screen.startClock();
}

void InvoiceSaveFlow::goRecovery()
{
    apply(m_logic.goRecovery(m_screen.header()->returnInvoice->isChecked()));
}

// Does nothing unless a saved invoice of an account customer is shown. For a sale of 1000 with 500
// owed before and 300 received, the new balance is 1200; posting again still counts from the 500
// taken at the save.
void InvoiceSaveFlow::postReceived()
{
    apply(m_logic.postReceived(m_screen.totals()->received->text()));
}

// Before the save, the outcome only sends the cursor back to the code box. Afterwards a text that
// is no number, such as the "Recovery" set by clearInvScreen(), is emptied for typing, while an
// amount like 300 stays.
void InvoiceSaveFlow::receivedFocusIn()
{
    QLineEdit *box = m_screen.totals()->received;
    const SaveOutcome o = m_logic.receivedFocusIn(box->text());
    if (!o.done) {
        apply(o);
        return;
    }
    m_screen.grid()->paint(box, InvoiceOpening::colorOf(Colour::LightYellow), Qt::blue);
    if (o.received)
        box->setText(*o.received);
}

// Drops the figure shown while typing. After a posting for an existing customer, prevBalance holds
// the new balance, so an amount typed but not posted leaves no trace in newBalance.
void InvoiceSaveFlow::receivedFocusOut()
{
    QLineEdit *box = m_screen.totals()->received;
    m_screen.grid()->paint(box, m_screen.grid()->colours().back, Qt::cyan);
    m_screen.totals()->newBalance->setText(m_screen.header()->prevBalance->text());
}

void InvoiceSaveFlow::receivedEdited()
{
    m_screen.totals()->newBalance->setText(m_logic.newBalanceWhileTyping(m_screen.totals()->received->text()));
}

// --- print -------------------------------------------------------------------------

InvoicePrintJob InvoiceSaveFlow::printJob() const
{
    // For a saved invoice only the return tick is used from these boxes; the customer's details
    // come from the copy kept at the save.
    return m_logic.printJob(header());
}

void InvoiceSaveFlow::print()
{
    InvoicePrinting::print(printJob());
}

void InvoiceSaveFlow::printOnly()
{
    const std::optional<InvoicePrintJob> job = m_logic.printOnly(header());
    if (!job)
        return;
    // The logic has just recomputed the model's totals, so the screen is brought in line with the
    // paper.
    m_screen.showTotals();
    InvoicePrinting::print(*job);
}

// --- new invoice and closing ----------------------------------------------------------

void InvoiceSaveFlow::clearInvScreen()
{
    InvoiceEntryScreen &s = m_screen;
    InvoiceHeader *h = s.header();
    InvoiceTotals *t = s.totals();

    // Has to come first: it empties the model and rereads the advance tax terms that the following
    // steps rely on.
    const qint64 next = m_logic.clear();
    s.applyAdvanceTax();
    for (int v = 0; v < InvoiceRowGrid::kRows; ++v)
        s.grid()->clearRow(v);
    s.redrawRows();

    h->name->clear();
    h->address->clear();
    PanelBar *bar = s.itemBar();
    // The day's profit and the counter-sale text are not reset, as they belong to the day and not
    // to one invoice.
    for (int p : {ItemBarPanel::Stock, ItemBarPanel::Cost, ItemBarPanel::Margin, ItemBarPanel::Retail})
        bar->setText(p, QString());
    bar->setText(ItemBarPanel::InvoiceProfit, QStringLiteral("0"));
    bar->setText(ItemBarPanel::BalanceWithInvoice, QStringLiteral("0"));
    bar->setText(ItemBarPanel::LineProfit, QStringLiteral("0"));
    s.countBar()->setText(CountBarPanel::Items, QStringLiteral("Items : 0 / 0"));
    t->total->setText(QStringLiteral("0.00"));
    t->advTax->setText(QStringLiteral("0.00"));
    t->grandTotal->setText(QStringLiteral("0.00"));
    h->track->setText(QStringLiteral("Track : "));
    s.batchBar()->clearAll();

    // Only a forecast: 58 shows as "Inv # :58" until the save puts its own number in the caption
    // and "End" in the box.
    h->invNoCaption->setText(QStringLiteral("Inv # :") + QString::number(next));
    h->invNo->setText(QString::number(next));

    // Takes back the "New Balance =" caption that a posting leaves here.
    h->prevCaption->setText(QStringLiteral("Prev Balance:"));
    h->prevCaption->hide();
    h->prevBalance->clear();
    h->phone->setText(QStringLiteral("0"));
    h->returnInvoice->setChecked(false);
    t->received->setText(QStringLiteral("Recovery"));
    t->newBalance->clear();
    h->date->setText(Clock::today().toString(QStringLiteral("dd - MM - yyyy")));
}

void InvoiceSaveFlow::newInv()
{
    InvoiceEntryScreen &s = m_screen;
    clearInvScreen();
    s.customerFlow().clear();
    // Sets the model's date to today and zeroes the received amount and previous balances kept
    // from the last invoice, which a print would otherwise still show.
    m_logic.startNew();
    // Restarts what save() stopped, once the old lines are gone from the model.
    s.editFlow().startAutosave();
    s.setStatus(QStringLiteral("Status"), InvoiceOpening::colorOf(Colour::SilverGrey));
    s.totals()->loadUnsaved->setEnabled(true);
    s.applyColours();
    s.header()->phone->setText(QStringLiteral("0"));
    // Drawn again because clearInvScreen() drew the rows before the colours were applied.
    s.redrawRows();
}

// Inside an MDI area the sub-window is closed, which in turn asks the screen to close, so both
// branches reach the same question.
void InvoiceSaveFlow::exitScreen()
{
    // The closing itself asks about unsaved lines, whatever closes the window.
    if (auto *sub = qobject_cast<QMdiSubWindow *>(m_screen.parentWidget()))
        sub->close();
    else
        m_screen.close();
}

} // namespace cnorda
