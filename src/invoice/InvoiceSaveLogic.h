#pragma once

#include "InvoicePrinting.h"

#include <QString>
#include <functional>
#include <optional>

namespace cnorda {

class Database;
class InvoiceModel;

// What the invoice window's header boxes hold when a step runs.
struct HeaderFacts
{
    QString accNo;            // the customer box
    QString name;             // the name box
    QString address;          // the address label
    QString phone;            // the phone label
    QString salesman;         // the salesman box
    QString cnic;             // the CNIC box
    bool returnInvoice = false;
};

// A text message to the customer, ready to send.
struct CustomerMessage
{
    qint64 accNo = 0;
    QString phone;
    QString text;
};

// What the window shows after a step of the save, the receipt or the
// clearing. Only the fields that are set change; the screen applies them in
// this order, then prints and sends the message.
struct SaveOutcome
{
    enum class Focus { Stay, Customer, Code, Cnic, Received };

    bool done = false;                    // the step ran (false: refused)
    Focus focus = Focus::Stay;
    bool selectReceived = false;          // the received box's text selected
    bool unlockTaxBoxes = false;          // CNIC and NTN open for typing
    bool lockCustomer = false;            // the saved invoice's customer stays

    std::optional<QString> invNoCaption;  // "Inv # :" + number
    std::optional<QString> invNoBox;      // the number box ("End" once saved)
    std::optional<QString> status;        // the status label ...
    qint64 statusColour = 0;              // ... in this stored colour value
    std::optional<QString> grandTotal;    // "G.TOTAL:"
    std::optional<QString> invoiceProfit; // profit panel of the invoice
    std::optional<QString> dayProfit;     // profit panel of the day
    std::optional<QString> itemsCounter;  // "Items : n / m"
    std::optional<QString> counterSale;   // "C.Sale : n"
    std::optional<QString> received;      // the received box
    std::optional<QString> newBalance;    // "New Bal"
    std::optional<QString> balanceWithInvoice; // the balance panel
    std::optional<QString> balanceCaption; // "Prev Balance:" / "New Balance =", shown
    std::optional<QString> balance;       // the figure beside it, shown

    std::optional<InvoicePrintJob> print; // print this once the rest is shown
    std::optional<CustomerMessage> message; // send this last
};

// The decisions of saving on an invoice window and of what follows it, with
// no widget: the checks before the save, the save itself, the payment of an
// account customer, the amount received, the print and the text message,
// the new invoice and the closing question. Messages and questions go
// through dialogs(); the window only shows the outcome.
//
// Once an invoice is saved its customer is the one stored with it: the
// receipt, the print and the message take that customer, whatever the
// customer box holds afterwards.
class InvoiceSaveLogic
{
public:
    InvoiceSaveLogic(const Database &db, InvoiceModel &model);

    // F5 / F4 once the keys' own checks passed ("Save and Print" has set the
    // model's printAfterSave). An opened invoice is saved again under the
    // number the window shows (invNo()).
    SaveOutcome save(const HeaderFacts &header);

    // Home once the invoice is saved.
    SaveOutcome goRecovery(bool returnInvoice) const;
    // Enter in the received box.
    SaveOutcome postReceived(const QString &receivedText);
    // The received box gets the focus: not done (the focus goes back to the
    // code box) on an unsaved invoice; otherwise done, with an empty
    // received text when the box holds no number (such as "Recovery").
    SaveOutcome receivedFocusIn(const QString &receivedText) const;
    // "New Bal" while the amount is typed.
    QString newBalanceWhileTyping(const QString &receivedText);

    // The print of the invoice the window shows.
    InvoicePrintJob printJob(const HeaderFacts &header) const;
    // F8: the job to print without saving, when the user agrees.
    std::optional<InvoicePrintJob> printOnly(const HeaderFacts &header);

    // The window back to empty: the advance-tax terms of new lines read from
    // the stored settings, the counter-sale balances set to 0, the number
    // forecast again, the missing ledger rows of the invoices saved since the
    // last check repaired. Returns the number. Writes only what changes: a
    // clearing that finds everything in order takes no write lock.
    qint64 clear();
    // clear() without the repair.
    qint64 reset();
    // A new invoice after clear(): today's date, nothing kept for the print.
    void startNew();

    // Closing the window: true when it may close (asks when lines are
    // committed and not saved).
    bool mayClose() const;

    qint64 invNo() const { return m_invNo; }
    void setInvNo(qint64 invNo) { m_invNo = invNo; }

    // The last message built for the customer (sent or not).
    const QString &lastMessage() const { return m_lastMessage; }

    // The refusal of a save for an account with no customer row.
    static QString noCustomerText(qint64 accNo);
    static constexpr const char *kNoCustomerTitle = "Customer ?";
    // The refusal of every write on a closed period's copy.
    static void refuseOldData();
    // What a function of later work says.
    static QString notAvailableText(const QString &function);
    static constexpr const char *kNotAvailableTitle = "Not Available";
    static constexpr const char *kReturnQuestion = "Do you want to return the  invoice?";
    static constexpr const char *kSettleQuestion = "Is the amount Returned directly OR Adjusted in the Debit?\n"
                                                   "Yes For Direct Return\n"
                                                   "No  For Using Debiit";
    static constexpr const char *kLossQuestion =
        "You have loss in thie invoice. Do you want to Save this invoice in any case?\n"
        " If Yes then you have to type your PASSWORD then you can print and save this invoice.\n"
        "Otherwise Cancel it by pressing NO";

private:
    bool checksPass(const HeaderFacts &header, SaveOutcome &out);
    bool lossAccepted();
    // The return invoice's save, after the checks of every save.
    SaveOutcome saveReturn(const HeaderFacts &header);
    // The account the invoice belongs to: the stored one once saved.
    qint64 account() const;
    void showSaved(qint64 invNo, double dayProfit, SaveOutcome &out);
    void post(double amount, SaveOutcome &out);
    void afterPosting(double amount, SaveOutcome &out);
    void recovery(SaveOutcome &out) const;
    void printIfAsked(SaveOutcome &out);
    void message(double paid, double balance, SaveOutcome &out);
    double grandTotal() const;

    const Database &m_db;
    InvoiceModel &m_model;
    qint64 m_invNo = 0;
    // The saved invoice's customer, as stored with it.
    HeaderFacts m_saved;
    // Kept for the print and the message.
    double m_prevBalance = 0;
    double m_prevLedger = 0; // the same to the cent, as the ledger holds it
    double m_received = 0;
    // What returns had taken off the shown invoice's lines before it was
    // saved again (its ledger row keeps charging it).
    double m_returnedBefore = 0;
    QString m_lastMessage;
};

} // namespace cnorda
