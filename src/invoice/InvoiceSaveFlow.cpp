#include "InvoiceSaveFlow.h"
#include "CustomerLookup.h"
#include "FrmInv1.h"
#include "InvoiceCustomerFlow.h"
#include "InvoiceHeader.h"
#include "InvoiceLineFlow.h"
#include "InvoiceOpening.h"
#include "InvoicePanels.h"
#include "InvoicePrinting.h"
#include "InvoiceSaver.h"
#include "InvoiceTotals.h"
#include "PanelBar.h"
#include "ReceiptPosting.h"

#include "core/Colours.h"
#include "core/Database.h"
#include "core/Numbers.h"
#include "core/Passwords.h"
#include "core/Recompute.h"
#include "core/Settings.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "platform/Workstation.h"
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
    static InvoiceSaveFlow::MessageSender s = [](qint64 acc, const QString &phone, const QString &text) {
        Sms::sendSmsTo(acc, phone, text);
    };
    return s;
}

Options::PaymentMode paymentMode()
{
    return Settings::live().options.paymentMode;
}

} // namespace

InvoiceSaveFlow::InvoiceSaveFlow(FrmInv1 &screen)
    : m_screen(screen)
{
}

void InvoiceSaveFlow::setMessageSender(MessageSender s)
{
    sender() = std::move(s);
}

double InvoiceSaveFlow::grandTotalShown() const
{
    return Numbers::roundHalfAway(m_screen.model().grandTotal());
}

// --- the save ------------------------------------------------------------------

bool InvoiceSaveFlow::lossAccepted()
{
    if (!dialogs().question(QString::fromLatin1(kLossQuestion), QStringLiteral("Negative Profit"), false))
        return false;
    const auto typed = dialogs().input(QStringLiteral("Enter the administrator password"),
                                       QStringLiteral("Negative Profit"), QString(), true);
    if (!typed)
        return false;
    if (!Passwords::adminMatches(*typed)) {
        dialogs().message(QStringLiteral("Password invalid. The invoice is not saved."), QStringLiteral("Sorry!"),
                          Dialogs::Icon::Critical);
        return false;
    }
    return true;
}

bool InvoiceSaveFlow::checksPass()
{
    InvoiceModel &m = m_screen.model();
    InvoiceHeader *h = m_screen.header();
    if (m.saved) {
        dialogs().message(QStringLiteral("Invoice is already saved."), QStringLiteral("Saved"),
                          Dialogs::Icon::Critical);
        return false;
    }
    if (m.advTerms.advTaxOn && !CustomerLookup::isCounterSale(m.accNo) && h->cnic->text().trimmed().size() < 15) {
        dialogs().message(QStringLiteral("Enter Customer CNIC # Please."), QStringLiteral("CNIC No."),
                          Dialogs::Icon::Critical);
        h->cnic->setReadOnly(false);
        h->ntn->setReadOnly(false);
        h->cnic->setFocus();
        return false;
    }
    if (m.profit() < 0 && !lossAccepted()) {
        m.printAllowed = false;
        return false;
    }
    if (h->returnInvoice->isChecked()) {
        dialogs().message(FrmInv1::notAvailableText(QStringLiteral("Saving a return invoice")),
                          QString::fromLatin1(FrmInv1::kNotAvailableTitle), Dialogs::Icon::Information);
        return false;
    }
    return true;
}

InvoiceSaveRequest InvoiceSaveFlow::request(std::optional<double> received) const
{
    const InvoiceModel &m = m_screen.model();
    InvoiceHeader *h = m_screen.header();
    InvoiceSaveRequest r;
    r.lines = m.lines();
    r.accNo = m.accNo;
    r.name = h->name->text();
    r.address = h->address->text();
    r.salesman = qint64(LineMath::leadingNumber(h->salesman->currentText().trimmed().left(4)));
    r.prevBalance = m.prevBalance();
    r.grandTotal = m.grandTotal();
    r.profitShown = Numbers::roundHalfAway(m.profit());
    r.date = m.date;
    r.workstation = Workstation::tag();
    r.advTaxOn = m.advTerms.advTaxOn;
    r.filer = m.customerFiler;
    r.rateFiler = m.advTerms.rateFiler;
    r.rateNonFiler = m.advTerms.rateNonFiler;
    r.editing = m.editing;
    r.editInvNo = m_screen.invoiceNo();
    r.loadedDate = m.loadedDate;
    r.loadedProfit = m.loadedProfit;
    r.loadedCodes = m.loadedCodes;
    r.invAccNo = m.invAccNo;
    r.received = received;
    return r;
}

void InvoiceSaveFlow::save()
{
    if (!checksPass())
        return;
    InvoiceModel &m = m_screen.model();
    m.printAllowed = true;

    const bool account = !CustomerLookup::isCounterSale(m.accNo);
    const Options::PaymentMode mode = paymentMode();
    const double total = grandTotalShown();
    // "Recovery on Permission" records nothing as received until an amount
    // is typed: an unanswered receipt must not read as a paid invoice.
    std::optional<double> received;
    if (account)
        received = mode == Options::PaymentMode::AlwaysCash ? total : 0.0;

    m_screen.stopClock();
    InvoiceSaveResult result;
    try {
        result = InvoiceSaver::save(m_screen.db(), request(received));
    } catch (const DbError &e) {
        m_screen.startClock();
        dialogs().message(QStringLiteral("The invoice could not be saved. Nothing of it was stored.\n") + e.message(),
                          QStringLiteral("Not Saved"), Dialogs::Icon::Critical);
        return;
    }
    showSaved(result.invNo, result.dayProfit);

    InvoiceTotals *t = m_screen.totals();
    m_prevBalance = m.prevBalance();
    if (account) {
        switch (mode) {
        case Options::PaymentMode::AlwaysCredit:
            t->received->setText(QStringLiteral("0"));
            afterPosting(0.0);
            break;
        case Options::PaymentMode::AlwaysCash:
            t->received->setText(Numbers::fmt0(total));
            afterPosting(total);
            break;
        case Options::PaymentMode::RecoveryOnPermission:
            if (dialogs().question(QStringLiteral("Do you want to Use Credit section?"), QStringLiteral("CREDIT"),
                                   false)) {
                m_received = 0;
                goRecovery();
            } else {
                t->received->setText(Numbers::fmt0(total));
                postReceived();
            }
            break;
        }
    }

    m.loadedCodes.clear();
    m.loadedProfit = 0;
    m_screen.countBar()->setText(CountBarPanel::Items, QStringLiteral("Items : ") + QString::number(m.row()) + QStringLiteral(" / ")
                                        + QString::number(m.count()));
    m_screen.startClock();
    if (!account)
        printIfAsked();
    m_screen.countBar()->setText(
        2, QStringLiteral("C.Sale : ")
               + Numbers::fmt0(InvoiceOpening::counterSaleToday(m_screen.db(), Clock::today())));

    if (account && mode != Options::PaymentMode::RecoveryOnPermission) {
        const bool cash = mode == Options::PaymentMode::AlwaysCash;
        sendMessage(cash ? total : 0.0, cash ? m_prevBalance : total + m_prevBalance);
    }
}

void InvoiceSaveFlow::showSaved(qint64 invNo, double dayProfit)
{
    InvoiceModel &m = m_screen.model();
    InvoiceHeader *h = m_screen.header();
    m_screen.setInvoiceNo(invNo);
    h->invNoCaption->setText(QStringLiteral("Inv # :") + QString::number(invNo));
    m_screen.itemBar()->setText(ItemBarPanel::DayProfit, Numbers::fmt0(dayProfit));
    m_screen.itemBar()->setText(ItemBarPanel::InvoiceProfit, Numbers::fmt0(m.profit()));
    m.saved = true;
    m.locked = true;
    m.stored = true;
    m.dirty = false;
    m_screen.setStatus(QStringLiteral("Saved"), InvoiceOpening::colorOf(Colour::DarkGreen));
    m_screen.totals()->grandTotal->setText(Numbers::fmt0(grandTotalShown()) + QStringLiteral(".00"));
    h->invNo->setText(QStringLiteral("End"));
}

// --- receipts ------------------------------------------------------------------

void InvoiceSaveFlow::goRecovery()
{
    const InvoiceModel &m = m_screen.model();
    if (CustomerLookup::isCounterSale(m.accNo)) {
        dialogs().message(QStringLiteral("The Customer is a counter Sale. Can not Credit Section"),
                          QStringLiteral("Sorry !"), Dialogs::Icon::Critical);
        return;
    }
    if (m_screen.header()->returnInvoice->isChecked())
        return;
    QLineEdit *box = m_screen.totals()->received;
    box->setFocus(Qt::OtherFocusReason);
    box->selectAll();
    m_screen.totals()->newBalance->clear();
}

void InvoiceSaveFlow::postReceived()
{
    InvoiceModel &m = m_screen.model();
    if (CustomerLookup::isCounterSale(m.accNo) || !m.saved || !m.stored)
        return;
    const double amount = LineMath::leadingNumber(m_screen.totals()->received->text());
    Receipt r;
    r.invNo = m_screen.invoiceNo();
    r.accNo = m.accNo;
    r.invAccNo = m.editing ? m.invAccNo : 0;
    r.grandTotal = grandTotalShown();
    r.amount = amount;
    r.editing = m.editing;
    try {
        ReceiptPosting::post(m_screen.db(), r);
    } catch (const DbError &e) {
        dialogs().message(QStringLiteral("The amount received could not be posted.\n") + e.message(),
                          QStringLiteral("Not Posted"), Dialogs::Icon::Critical);
        return;
    }
    afterPosting(amount);
}

void InvoiceSaveFlow::afterPosting(double amount)
{
    InvoiceModel &m = m_screen.model();
    InvoiceHeader *h = m_screen.header();
    // The invoice's own previous balance stays the one the print and the
    // message show, however often an amount is posted.
    m_prevBalance = m.prevBalance();
    m_received = amount;
    m.setReceived(amount);
    if (CustomerLookup::exists(m_screen.db(), m.accNo)) {
        h->prevCaption->setText(QStringLiteral("New Balance ="));
        h->prevCaption->show();
        h->prevBalance->show();
        h->prevBalance->setText(Numbers::fmt0(m.newBalance()));
    }
    m_screen.focusCursor(RowCol::Code);
    printIfAsked();
    if (paymentMode() == Options::PaymentMode::RecoveryOnPermission) {
        const double total = grandTotalShown();
        sendMessage(amount, total + m_prevBalance - amount);
    }
}

void InvoiceSaveFlow::receivedFocusIn()
{
    QLineEdit *box = m_screen.totals()->received;
    if (!m_screen.model().saved) {
        m_screen.focusCursor(RowCol::Code);
        return;
    }
    m_screen.grid()->paint(box, InvoiceOpening::colorOf(Colour::LightYellow), Qt::blue);
    bool number = false;
    box->text().trimmed().toDouble(&number);
    if (!number)
        box->clear();
}

void InvoiceSaveFlow::receivedFocusOut()
{
    QLineEdit *box = m_screen.totals()->received;
    m_screen.grid()->paint(box, m_screen.grid()->colours().back, Qt::cyan);
    m_screen.totals()->newBalance->setText(m_screen.header()->prevBalance->text());
}

void InvoiceSaveFlow::receivedEdited()
{
    InvoiceModel &m = m_screen.model();
    m.setReceived(LineMath::leadingNumber(m_screen.totals()->received->text()));
    m_screen.totals()->newBalance->setText(Numbers::fmt0(m.newBalance()));
}

// --- print and message -------------------------------------------------------------

InvoicePrintJob InvoiceSaveFlow::printJob() const
{
    const InvoiceModel &m = m_screen.model();
    InvoiceHeader *h = m_screen.header();
    InvoicePrintJob j;
    j.invNo = m_screen.invoiceNo();
    j.saved = m.saved;
    j.editing = m.editing;
    j.printAllowed = m.printAllowed;
    j.prevBalance = m_prevBalance;
    j.received = m_received;
    j.grandTotal = m_screen.totals()->grandTotal->text();
    j.accNo = h->accNo->text();
    j.name = h->name->text();
    j.address = h->address->text();
    j.salesman = h->salesman->currentText();
    j.returnInvoice = h->returnInvoice->isChecked();
    j.date = m.editing ? m.loadedDate : m.date;
    j.lines = m.lines();
    return j;
}

void InvoiceSaveFlow::print()
{
    InvoicePrinting::print(printJob());
}

void InvoiceSaveFlow::printIfAsked()
{
    InvoiceModel &m = m_screen.model();
    if (!m.printAfterSave)
        return;
    m.printAfterSave = false;
    print();
}

void InvoiceSaveFlow::printOnly()
{
    InvoiceModel &m = m_screen.model();
    if (m.count() == 0)
        return;
    if (!dialogs().question(QStringLiteral("This will only print the invoice\nDo you want to print the List?"),
                            QStringLiteral("ONLY Print")))
        return;
    m.recomputeTotals();
    m_screen.showTotals();
    print();
}

void InvoiceSaveFlow::sendMessage(double paid, double balance)
{
    const SharedValues &s = Settings::live().shared;
    const InvoiceModel &m = m_screen.model();
    if (s.smsKind == 0 || s.smsS3.trimmed().isEmpty() || CustomerLookup::isCounterSale(m.accNo) || !sender())
        return;
    ReceiptPosting::Message msg;
    msg.name = m_screen.header()->name->text();
    msg.date = m.editing ? m.loadedDate : m.date;
    msg.invNo = m_screen.invoiceNo();
    msg.grandTotal = grandTotalShown();
    msg.prevBalance = m_prevBalance;
    msg.paid = paid;
    msg.balance = balance;
    m_lastMessage = ReceiptPosting::messageText(msg);
    sender()(m.accNo, m_screen.header()->phone->text().trimmed(), m_lastMessage);
}

// --- new invoice -------------------------------------------------------------------

void InvoiceSaveFlow::clearInvScreen()
{
    FrmInv1 &s = m_screen;
    InvoiceModel &m = s.model();
    InvoiceHeader *h = s.header();
    InvoiceTotals *t = s.totals();
    const Database &db = s.db();

    // The advance-tax settings may have changed on the options screen.
    Settings::readAdvanceTax(db, Settings::live().options);
    m.clear();
    m.advTerms = AdvTaxTerms();
    s.applyAdvanceTax();
    for (int v = 0; v < InvoiceRowGrid::kRows; ++v)
        s.grid()->clearRow(v);
    s.redrawRows();

    h->name->clear();
    h->address->clear();
    PanelBar *bar = s.itemBar();
    for (int p : {2, 4, 5, 8})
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

    try {
        db.exec(QStringLiteral("UPDATE Customer SET BALANCE = 0 WHERE AccNo BETWEEN 1 AND 3"));
    } catch (const DbError &) {
        // Set again at the next clearing.
    }

    const qint64 next = InvoiceSaver::nextInvoiceNo(db);
    s.setInvoiceNo(next);
    h->invNoCaption->setText(QStringLiteral("Inv # :") + QString::number(next));
    h->invNo->setText(QString::number(next));

    h->prevCaption->setText(QStringLiteral("Prev Balance:"));
    h->prevCaption->hide();
    h->prevBalance->clear();
    h->phone->setText(QStringLiteral("0"));
    h->returnInvoice->setChecked(false);
    t->received->setText(QStringLiteral("Recovery"));
    t->newBalance->clear();
    h->date->setText(Clock::today().toString(QStringLiteral("dd - MM - yyyy")));

    try {
        Recompute::fixMissingInv(db);
    } catch (const DbError &) {
        // The start-up and the next clearing repair what is left.
    }
}

void InvoiceSaveFlow::newInv()
{
    FrmInv1 &s = m_screen;
    clearInvScreen();
    s.customerFlow().clear();
    InvoiceModel &m = s.model();
    m.date = Clock::today();
    m_prevBalance = 0;
    m_received = 0;
    s.setStatus(QStringLiteral("Status"), InvoiceOpening::colorOf(Colour::SilverGrey));
    s.totals()->loadUnsaved->setEnabled(true);
    s.applyColours();
    s.header()->accNo->clear();
    s.header()->phone->setText(QStringLiteral("0"));
}

void InvoiceSaveFlow::exitScreen()
{
    const InvoiceModel &m = m_screen.model();
    if ((m.count() > 0 && !m.saved)
        && !dialogs().question(QStringLiteral("This invoice is not saved. Do you want to exit?"),
                               QStringLiteral("NOT Saved !"), true))
        return;
    if (auto *sub = qobject_cast<QMdiSubWindow *>(m_screen.parentWidget()))
        sub->close();
    else
        m_screen.close();
}

} // namespace cnorda
