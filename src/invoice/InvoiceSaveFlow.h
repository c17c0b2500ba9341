#pragma once

#include "InvoiceSaveLogic.h"

#include <QString>
#include <functional>

namespace cnorda {

class InvoiceEntryScreen;

// The screen side of saving on an invoice window: reads the header boxes,
// asks InvoiceSaveLogic for the step and shows its outcome (texts, colours,
// focus), then prints and sends the text message the outcome carries. Also
// the new invoice, the clearing of the window and its closing.
class InvoiceSaveFlow
{
public:
    explicit InvoiceSaveFlow(InvoiceEntryScreen &screen);

    InvoiceSaveLogic &logic() { return m_logic; }
    const InvoiceSaveLogic &logic() const { return m_logic; }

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
    // "&Exit": closes the window; the closing asks about unsaved lines.
    void exitScreen();
    // True when the window may close (asks when lines are not saved).
    bool mayClose() const { return m_logic.mayClose(); }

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
    const QString &lastMessage() const { return m_logic.lastMessage(); }

    static constexpr const char *kLossQuestion = InvoiceSaveLogic::kLossQuestion;

private:
    HeaderFacts header() const;
    void apply(const SaveOutcome &o);

    InvoiceEntryScreen &m_screen;
    InvoiceSaveLogic m_logic;
};

} // namespace cnorda
