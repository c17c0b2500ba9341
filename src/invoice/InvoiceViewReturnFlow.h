#pragma once

#include <QString>
#include <optional>

namespace cnorda {

class Database;
class InvoiceView;

// The returns of the invoice view as the user gives them: the refusals,
// the questions and the input boxes, all answered before anything is
// written, then one write and the view brought up to date. Works through
// the dialogs interface; the window redraws from the view afterwards.
class InvoiceViewReturnFlow
{
public:
    InvoiceViewReturnFlow(const Database &db, InvoiceView &view);

    enum class Outcome {
        Nothing,   // refused, answered No or cancelled: nothing written
        Returned,  // written; the view shows the result
        Reloaded,  // the invoice changed meanwhile: nothing written, the view read it again
        Failed,    // the write failed: nothing written
    };

    // "R" on the line under the cursor.
    Outcome returnItem();
    // F9: every line the view lists.
    Outcome returnWhole();

    static constexpr const char *kOldItemText = "You can not return an item of old data closing";
    static constexpr const char *kOldInvoiceText = "You can not return an invoice of old data closing";
    static constexpr const char *kOldTitle = "Sorry! Old Data";
    static constexpr const char *kReturnShownItemText = "Already return. Can not change";
    static constexpr const char *kReturnShownInvoiceText = "The Invoice is a return. Can not use the option";
    static constexpr const char *kReturnShownTitle = "Sorry! Return";
    static constexpr const char *kQtyPrompt = "How many items do you want to return";
    static constexpr const char *kBonusPrompt = "How many items of bonus do you want to return";
    static constexpr const char *kReturnTitle = "Return";
    static constexpr const char *kTooManyText = "Return can not be greater then Sale";
    static constexpr const char *kTooManyTitle = "Invalid";
    static constexpr const char *kWholeQuestion = "Do you want to return the whole invoice?";
    static constexpr const char *kWholeTitle = "Return Invoice";
    static constexpr const char *kWholeDoneText = "Invoice Returned";
    static constexpr const char *kSettleTitle = "Direct Return OR Debit";
    static constexpr const char *kChangedText =
        "The invoice was changed on another workstation since it was shown. Nothing was returned; it is shown "
        "again as it is now.";
    static constexpr const char *kFailedText = "The return could not be saved. Nothing was changed.\n";
    static QString itemQuestion(const QString &itemName);
    static QString settleQuestion();

private:
    // A typed number rounded to a whole one; nullopt for an empty,
    // cancelled, negative or non-numeric answer.
    static std::optional<double> wholeAnswer(const std::optional<QString> &answer);
    // "Yes For Direct Return": false; "No  For Using Debiit": true.
    static bool askAdjusted();

    const Database &m_db;
    InvoiceView &m_view;
};

} // namespace cnorda
