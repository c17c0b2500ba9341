#include "InvoiceSaveLogic.h"
#include "CustomerLookup.h"
#include "InvoiceAutosave.h"
#include "InvoiceModel.h"
#include "InvoiceOpening.h"
#include "InvoiceSaver.h"
#include "InvoiceStamp.h"
#include "ReceiptPosting.h"
#include "ReturnInvoiceSaver.h"

#include "core/Colours.h"
#include "core/Database.h"
#include "core/InvoiceBalance.h"
#include "core/Numbers.h"
#include "core/Passwords.h"
#include "core/Recompute.h"
#include "core/Session.h"
#include "core/Settings.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "platform/Workstation.h"
#include "ui/Routes.h"

namespace cnorda {

namespace {

Options::PaymentMode paymentMode()
{
    return liveOptions().paymentMode;
}

} // namespace

InvoiceSaveLogic::InvoiceSaveLogic(const Database &db, InvoiceModel &model)
    : m_db(db), m_model(model)
{
}

QString InvoiceSaveLogic::noCustomerText(qint64 accNo)
{
    return QStringLiteral("There is no customer with Acc No ") + QString::number(accNo)
         + QStringLiteral(". Enter the customer, please.");
}

void InvoiceSaveLogic::refuseOldData()
{
    dialogs().message(Routes::oldDataMessage(QString()), QString::fromLatin1(Routes::kOldDataTitle),
                      Dialogs::Icon::Warning);
}

QString InvoiceSaveLogic::notAvailableText(const QString &function)
{
    return function + QStringLiteral(" is not available yet.");
}

double InvoiceSaveLogic::grandTotal() const
{
    return Numbers::roundHalfAway(m_model.grandTotal());
}

qint64 InvoiceSaveLogic::account() const
{
    return m_model.savedInvoiceShown() ? m_model.storedAccNo : m_model.accNo;
}

// --- the save ------------------------------------------------------------------

bool InvoiceSaveLogic::lossAccepted()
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

bool InvoiceSaveLogic::checksPass(const HeaderFacts &h, SaveOutcome &out)
{
    InvoiceModel &m = m_model;
    if (m.saved) {
        dialogs().message(QStringLiteral("Invoice is already saved."), QStringLiteral("Saved"),
                          Dialogs::Icon::Critical);
        return false;
    }
    // Only the counter-sale accounts go without a customer row: a credit
    // sale to nobody would leave a receivable no customer carries, and an
    // account that was typed but not found is no counter sale either.
    const bool counterSale = m.accNo >= 1 && m.accNo <= 3;
    if (!counterSale && !CustomerLookup::exists(m_db, m.accNo)) {
        dialogs().message(noCustomerText(m.accNo), QString::fromLatin1(kNoCustomerTitle), Dialogs::Icon::Critical);
        out.focus = SaveOutcome::Focus::Customer;
        return false;
    }
    if (m.advTerms.advTaxOn && !CustomerLookup::isCounterSale(m.accNo) && h.cnic.trimmed().size() < 15) {
        dialogs().message(QStringLiteral("Enter Customer CNIC # Please."), QStringLiteral("CNIC No."),
                          Dialogs::Icon::Critical);
        out.unlockTaxBoxes = true;
        out.focus = SaveOutcome::Focus::Cnic;
        return false;
    }
    if (m.profit() < 0 && !lossAccepted()) {
        m.printAllowed = false;
        return false;
    }
    return true;
}

SaveOutcome InvoiceSaveLogic::save(const HeaderFacts &h)
{
    const auto notSaved = [](const DbError &e) {
        dialogs().message(QStringLiteral("The invoice could not be saved. Nothing of it was stored.\n") + e.message(),
                          QStringLiteral("Not Saved"), Dialogs::Icon::Critical);
    };
    SaveOutcome out;
    // A closed period's copy is never changed: not by a sale, not by a
    // return invoice.
    if (Session::oldData()) {
        refuseOldData();
        return out;
    }
    // The checks read the database too; a failed read stops the save as a
    // failed write does, before anything is stored.
    try {
        if (!checksPass(h, out))
            return out;
    } catch (const DbError &e) {
        notSaved(e);
        return out;
    }
    InvoiceModel &m = m_model;
    m.printAllowed = true;
    if (h.returnInvoice)
        return saveReturn(h);

    const bool account = !CustomerLookup::isCounterSale(m.accNo);
    const Options::PaymentMode mode = paymentMode();
    const double total = grandTotal();

    InvoiceSaveRequest r;
    r.lines = m.lines();
    r.accNo = m.accNo;
    r.name = h.name;
    r.address = h.address;
    r.salesman = qint64(Numbers::leadingNumber(h.salesman.trimmed().left(4)));
    r.prevBalance = m.prevBalance();
    r.grandTotal = m.grandTotal();
    r.date = m.date;
    r.workstation = Workstation::tag();
    r.advTaxOn = m.advTerms.advTaxOn;
    r.filer = m.customerFiler;
    r.rateFiler = m.advTerms.rateFiler;
    r.rateNonFiler = m.advTerms.rateNonFiler;
    r.editing = m.editing;
    r.editInvNo = m_invNo;
    r.loadedDate = m.loadedDate;
    r.loadedCodes = m.loadedCodes;
    r.invAccNo = m.invAccNo;
    r.stamp = m.stamp;
    // What was received stays received; only "Always on Cash" pays the
    // charge (or its change) with the save. "Recovery on Permission" asks
    // afterwards, and an unanswered receipt changes nothing.
    r.payment = mode == Options::PaymentMode::AlwaysCash ? InvoiceSaveRequest::Payment::Cash
                                                          : InvoiceSaveRequest::Payment::Keep;
    r.clearAutosave = InvoiceAutosave::ownedBy(m.autosaveKey());

    InvoiceSaveResult result;
    try {
        result = InvoiceSaver::save(m_db, r);
    } catch (const DbError &e) {
        notSaved(e);
        return out;
    }
    if (result.changed) {
        dialogs().message(QString::fromLatin1(InvoiceStamp::kChangedText),
                          QString::fromLatin1(InvoiceStamp::kChangedTitle), Dialogs::Icon::Critical);
        return out;
    }
    out.done = true;
    if (r.clearAutosave)
        InvoiceAutosave::releaseOwner(m.autosaveKey());
    m_returnedBefore = result.returnedBefore;
    m_saved = h;
    m_saved.accNo = QString::number(m.accNo);
    m.storedAccNo = m.accNo;
    showSaved(result.invNo, result.dayProfit, out);

    m_prevBalance = m.prevBalance();
    m_prevLedger = m.prevBalanceInLedger();
    const double posted = result.posted.value_or(0.0);
    if (account) {
        switch (mode) {
        case Options::PaymentMode::AlwaysCredit:
        case Options::PaymentMode::AlwaysCash:
            out.received = Numbers::fmt0(posted);
            afterPosting(posted, out);
            break;
        case Options::PaymentMode::RecoveryOnPermission:
            if (dialogs().question(QStringLiteral("Do you want to Use Credit section?"), QStringLiteral("CREDIT"),
                                   false)) {
                m_received = posted;
                m.setReceived(posted);
                if (posted != 0.0)
                    out.received = LineMath::plain(posted);
                recovery(out);
            } else {
                out.received = Numbers::fmt0(result.cashReceived);
                post(result.cashReceived, out);
            }
            break;
        }
    }

    // The opened invoice's items and profit stay until the next new
    // invoice: its lines change only by opening it again.
    m.freed.clear();
    out.itemsCounter = QStringLiteral("Items : ") + QString::number(m.row()) + QStringLiteral(" / ")
                     + QString::number(m.count());
    if (!account)
        printIfAsked(out);
    out.counterSale = QStringLiteral("C.Sale : ") + Numbers::fmt0(InvoiceOpening::counterSaleToday(m_db, Clock::today()));

    if (account && mode != Options::PaymentMode::RecoveryOnPermission)
        message(posted, total + m_prevBalance - posted, out);
    return out;
}

SaveOutcome InvoiceSaveLogic::saveReturn(const HeaderFacts &h)
{
    SaveOutcome out;
    InvoiceModel &m = m_model;
    // Both answers before anything is written: the return and its
    // settlement are stored together or not at all.
    if (!dialogs().question(QString::fromLatin1(kReturnQuestion), QStringLiteral("Return Invoice"), true))
        return out;
    const bool adjusted =
        !dialogs().question(QString::fromLatin1(kSettleQuestion), QStringLiteral("Direct Return OR Debit"), false);

    ReturnSaveRequest r;
    r.lines = m.lines();
    r.accNo = m.accNo;
    r.name = h.name;
    r.address = h.address;
    r.salesman = qint64(Numbers::leadingNumber(h.salesman.trimmed().left(4)));
    r.prevBalance = m.prevBalance();
    r.grandTotal = m.grandTotal();
    r.workstation = Workstation::tag();
    r.clearAutosave = InvoiceAutosave::ownedBy(m.autosaveKey());
    r.adjusted = adjusted;

    ReturnSaveResult result;
    try {
        result = ReturnInvoiceSaver::save(m_db, r);
    } catch (const DbError &e) {
        dialogs().message(QStringLiteral("The return invoice could not be saved. Nothing of it was stored.\n")
                              + e.message(),
                          QStringLiteral("Not Saved"), Dialogs::Icon::Critical);
        return out;
    }
    out.done = true;
    if (r.clearAutosave)
        InvoiceAutosave::releaseOwner(m.autosaveKey());
    m_saved = h;
    m_saved.accNo = QString::number(m.accNo);
    m.storedAccNo = m.accNo;
    m_prevBalance = m.prevBalance();
    m_prevLedger = m.prevBalanceInLedger();
    m_received = 0;
    m_returnedBefore = 0;
    m.settlement = adjusted ? InvoiceModel::Settlement::ReturnToAccount : InvoiceModel::Settlement::ReturnInCash;
    showSaved(result.invNo, result.dayProfit, out);
    // A return shows the day's profit to the cent and G.TOTAL as entered.
    out.dayProfit = LineMath::plain(Numbers::roundHalfAway(result.dayProfit, 2));
    out.grandTotal.reset();
    if (adjusted && result.balance)
        out.balance = Numbers::fmt0(InvoiceBalance::wholeShown(*result.balance));
    // The balance after the return: lowered by it when adjusted in the
    // account, as it was when paid back in cash.
    out.newBalance = Numbers::fmt0(m.newBalance());
    out.balanceWithInvoice = Numbers::fmt0(m.balanceWithInvoice());
    printIfAsked(out);
    return out;
}

void InvoiceSaveLogic::showSaved(qint64 invNo, double dayProfit, SaveOutcome &out)
{
    InvoiceModel &m = m_model;
    m_invNo = invNo;
    m.saved = true;
    m.locked = true;
    m.stored = true;
    m.dirty = false;
    out.invNoCaption = QStringLiteral("Inv # :") + QString::number(invNo);
    out.invNoBox = QStringLiteral("End");
    out.dayProfit = Numbers::fmt0(dayProfit);
    out.invoiceProfit = Numbers::fmt0(m.profit());
    out.status = QStringLiteral("Saved");
    out.statusColour = Colour::DarkGreen;
    out.grandTotal = Numbers::fmt0(grandTotal()) + QStringLiteral(".00");
    out.lockCustomer = true;
}

// --- receipts ------------------------------------------------------------------

void InvoiceSaveLogic::recovery(SaveOutcome &out) const
{
    out.focus = SaveOutcome::Focus::Received;
    out.selectReceived = true;
    out.newBalance = QString();
}

SaveOutcome InvoiceSaveLogic::goRecovery(bool returnInvoice) const
{
    SaveOutcome out;
    if (CustomerLookup::isCounterSale(account())) {
        dialogs().message(QStringLiteral("The Customer is a counter Sale. Can not Credit Section"),
                          QStringLiteral("Sorry !"), Dialogs::Icon::Critical);
        return out;
    }
    if (returnInvoice)
        return out;
    out.done = true;
    recovery(out);
    return out;
}

SaveOutcome InvoiceSaveLogic::postReceived(const QString &receivedText)
{
    SaveOutcome out;
    // Only a saved invoice of an account customer takes an amount, and
    // always for the customer it is stored for.
    if (!m_model.savedInvoiceShown() || CustomerLookup::isCounterSale(m_model.storedAccNo))
        return out;
    post(Numbers::leadingNumber(receivedText), out);
    return out;
}

void InvoiceSaveLogic::post(double amount, SaveOutcome &out)
{
    const InvoiceModel &m = m_model;
    Receipt r;
    r.invNo = m_invNo;
    r.accNo = m.storedAccNo;
    r.invAccNo = m.editing ? m.invAccNo : 0;
    r.grandTotal = grandTotal();
    r.amount = amount;
    r.editing = m.editing;
    r.returnedBefore = m_returnedBefore;
    try {
        ReceiptPosting::post(m_db, r);
    } catch (const DbError &e) {
        dialogs().message(QStringLiteral("The amount received could not be posted.\n") + e.message(),
                          QStringLiteral("Not Posted"), Dialogs::Icon::Critical);
        return;
    }
    out.done = true;
    afterPosting(amount, out);
}

void InvoiceSaveLogic::afterPosting(double amount, SaveOutcome &out)
{
    InvoiceModel &m = m_model;
    // The previous balance taken at the save stays the one the print and
    // the message show, however often an amount is posted.
    m_received = amount;
    m.setReceived(amount);
    // "New Bal" and "New Balance =" both read G.TOTAL as saved (whole
    // units, as the ledger) + previous balance - received.
    const QString newBalance = Numbers::fmt0(m.newBalance());
    out.newBalance = newBalance;
    if (CustomerLookup::exists(m_db, m.storedAccNo)) {
        out.balanceCaption = QStringLiteral("New Balance =");
        out.balance = newBalance;
    }
    out.focus = SaveOutcome::Focus::Code;
    printIfAsked(out);
    if (paymentMode() == Options::PaymentMode::RecoveryOnPermission)
        message(amount, grandTotal() + m_prevBalance - amount, out);
}

SaveOutcome InvoiceSaveLogic::receivedFocusIn(const QString &receivedText) const
{
    SaveOutcome out;
    if (!m_model.saved) {
        out.focus = SaveOutcome::Focus::Code;
        return out;
    }
    out.done = true;
    bool number = false;
    receivedText.trimmed().toDouble(&number);
    if (!number)
        out.received = QString();
    return out;
}

QString InvoiceSaveLogic::newBalanceWhileTyping(const QString &receivedText)
{
    m_model.setReceived(Numbers::leadingNumber(receivedText));
    return Numbers::fmt0(m_model.newBalance());
}

// --- print and message -------------------------------------------------------------

InvoicePrintJob InvoiceSaveLogic::printJob(const HeaderFacts &header) const
{
    const InvoiceModel &m = m_model;
    // A saved invoice prints with the customer it was saved for.
    const HeaderFacts &h = m.savedInvoiceShown() ? m_saved : header;
    InvoicePrintJob j;
    j.invNo = m_invNo;
    j.saved = m.saved;
    j.editing = m.editing;
    j.printAllowed = m.printAllowed;
    // The paper prints the previous balance as the ledger holds it, to the
    // cent (a return adjusted earlier leaves cents in the account).
    j.prevBalance = m_prevLedger;
    j.received = m_received;
    j.grandTotal = Numbers::fmt2(m.grandTotalShown());
    j.accNo = h.accNo;
    j.name = h.name;
    j.address = h.address;
    j.salesman = h.salesman;
    j.returnInvoice = header.returnInvoice;
    j.refunded = m.settlement == InvoiceModel::Settlement::ReturnInCash;
    j.date = m.editing ? m.loadedDate : m.date;
    j.lines = m.lines();
    return j;
}

void InvoiceSaveLogic::printIfAsked(SaveOutcome &out)
{
    if (!m_model.printAfterSave)
        return;
    m_model.printAfterSave = false;
    out.print = printJob(m_saved);
}

std::optional<InvoicePrintJob> InvoiceSaveLogic::printOnly(const HeaderFacts &header)
{
    if (m_model.count() == 0)
        return std::nullopt;
    if (!dialogs().question(QStringLiteral("This will only print the invoice\nDo you want to print the List?"),
                            QStringLiteral("ONLY Print")))
        return std::nullopt;
    m_model.recomputeTotals();
    // Set with the print: a received amount entered afterwards prints again.
    m_model.printAfterSave = true;
    return printJob(header);
}

void InvoiceSaveLogic::message(double paid, double balance, SaveOutcome &out)
{
    const SharedValues &s = Settings::live().shared;
    if (s.smsKind == 0 || s.smsS3.trimmed().isEmpty() || CustomerLookup::isCounterSale(m_model.storedAccNo))
        return;
    ReceiptPosting::Message msg;
    msg.name = m_saved.name;
    msg.date = m_model.editing ? m_model.loadedDate : m_model.date;
    msg.invNo = m_invNo;
    msg.grandTotal = grandTotal();
    msg.prevBalance = m_prevBalance;
    msg.paid = paid;
    msg.balance = balance;
    m_lastMessage = ReceiptPosting::messageText(msg);
    out.message = CustomerMessage{m_model.storedAccNo, m_saved.phone.trimmed(), m_lastMessage};
}

// --- new invoice and closing ---------------------------------------------------------

qint64 InvoiceSaveLogic::clear()
{
    reset();
    // A closed period's copy is only read.
    if (Session::oldData())
        return m_invNo;
    try {
        Recompute::fixMissingInvOfNewInvoices(m_db);
    } catch (const DbError &) {
        // Harmless to skip: the repair adds missing ledger rows only, and the
        // start-up and the next clearing run it again.
    }
    return m_invNo;
}

qint64 InvoiceSaveLogic::reset()
{
    InvoiceModel &m = m_model;
    m.clear();
    // The stored settings, not the options object: the options screen may
    // hold a change not saved yet, and another workstation may have saved
    // one since this window opened.
    m.advTerms = InvoiceOpening::advanceTaxTerms(m_db);
    m_saved = HeaderFacts();

    // Read first: at nearly every new invoice the balances are 0 already,
    // and F12 then takes no write lock.
    try {
        if (!Session::oldData()
            && m_db.scalar(QStringLiteral("SELECT 1 FROM Customer WHERE AccNo BETWEEN 1 AND 3 "
                                       "AND COALESCE(BALANCE, 0) <> 0")).isValid())
            m_db.exec(QStringLiteral("UPDATE Customer SET BALANCE = 0 WHERE AccNo BETWEEN 1 AND 3"));
    } catch (const DbError &) {
        // Safe to skip: the counter-sale accounts carry no ledger, and the
        // next clearing sets their balances to 0 again.
    }

    m_invNo = InvoiceSaver::nextInvoiceNo(m_db);
    return m_invNo;
}

void InvoiceSaveLogic::startNew()
{
    m_model.date = Clock::today();
    m_prevBalance = m_prevLedger = 0;
    m_received = 0;
    m_returnedBefore = 0;
}

bool InvoiceSaveLogic::mayClose() const
{
    if (m_model.count() == 0 || m_model.saved)
        return true;
    return dialogs().question(QStringLiteral("This invoice is not saved. Do you want to exit?"),
                              QStringLiteral("NOT Saved !"), true);
}

} // namespace cnorda
