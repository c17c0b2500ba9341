#pragma once

#include <QString>
#include <functional>
#include <optional>

namespace cnorda {

class FrmInv1;
struct InvoicePrintJob;
struct InvoiceSaveRequest;

// Saving on an invoice window and what follows it: the checks before the
// save, the payment of an account customer, the amount received typed in
// the received box, the print and the text message; also the new invoice
// and the clearing of the window.
class InvoiceSaveFlow
{
public:
    explicit InvoiceSaveFlow(FrmInv1 &screen);

    // F5 / F4 once the keys' own checks passed ("Save and Print" has set
    // the model's printAfterSave).
    void save();
    // Home once the invoice is saved.
    void goRecovery();
    // Enter in the received box.
    void postReceived();
    // The received box's events.
    void receivedFocusIn();
    void receivedFocusOut();
    void receivedEdited();

    // F12 / "Clear": an empty new invoice.
    void newInv();
    // The window back to empty, the number forecast again, the missing
    // ledger rows repaired.
    void clearInvScreen();
    // "&Exit".
    void exitScreen();

    // The print of the invoice the window shows.
    void print();
    // F8: print without saving.
    void printOnly();
    InvoicePrintJob printJob() const;

    // Where the customer's text messages go: the SMS gateway unless a test
    // records them; an empty sender sends nothing.
    using MessageSender = std::function<void(qint64 accNo, const QString &phone, const QString &text)>;
    static void setMessageSender(MessageSender sender);
    // The last message built for the customer (sent or not).
    const QString &lastMessage() const { return m_lastMessage; }

    static inline const char *kLossQuestion =
        "You have loss in thie invoice. Do you want to Save this invoice in any case?\n"
        " If Yes then you have to type your PASSWORD then you can print and save this invoice.\n"
        "Otherwise Cancel it by pressing NO";

private:
    bool checksPass();
    bool lossAccepted();
    InvoiceSaveRequest request(std::optional<double> received) const;
    void showSaved(qint64 invNo, double dayProfit);
    // The screen side of a posting: balances shown, print, message.
    void afterPosting(double amount);
    void sendMessage(double paid, double balance);
    void printIfAsked();
    double grandTotalShown() const;

    FrmInv1 &m_screen;
    // Kept for the print and the message.
    double m_prevBalance = 0;
    double m_received = 0;
    QString m_lastMessage;
};

} // namespace cnorda
