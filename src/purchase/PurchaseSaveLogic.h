#pragma once

#include "LineCommitter.h"
#include "PurchaseLayout.h"

#include <QString>
#include <optional>

namespace cnorda {

class Database;
class PurchaseCard;

// What the entry screen holds besides the card when it saves.
struct PurchaseFormFacts
{
    QString supplierText;     // the supplier box
    QString supplierCaption;  // the supplier label
    QString shownBalance;     // status panel 7: the supplier's balance as shown
    TaxStatus taxStatus = TaxStatus::NoAdvTx;
    bool returnTicked = false; // "Return Stock"
    QString workstation;
};

// What the screen shows after the save; only the fields that are set change.
struct PurchaseSaveOutcome
{
    enum class Focus { Stay, Supplier, Code, Payments };
    bool saved = false;                   // the card (or return) is stored now
    Focus focus = Focus::Stay;
    std::optional<QString> cardCaption;   // "Card # : n"
    bool savedCaption = false;            // "SAVED" ("Saved") in green
    bool emptyPayments = false;           // the payments box emptied for the amount paid
    std::optional<QString> balancePanel;  // status panel 7
};

// "&Save To Data Base", F5 and F4 on the purchase entry screen, without
// widgets: the question, the refusals in their order, the return's
// questions, the save, and the payment question after it. Messages and
// questions go through dialogs(); the card's number and saved flag are set
// here, the rest is left to the screen by the outcome.
namespace PurchaseSaveLogic {

PurchaseSaveOutcome save(const Database &db, const LayoutProfile &profile, PurchaseCard &card,
                         const PurchaseFormFacts &facts);

inline constexpr const char *kQuestion = "Do you want to save this purchase card?";
inline constexpr const char *kQuestionTitle = "Save";
inline constexpr const char *kAlreadySavedText = "This stock is already saved. Can not save again.\nReffesh it with F12";
inline constexpr const char *kAlreadySavedTitle = "Already Saved";
// "Return Stock" is held while a card is reopened; should it differ from
// what was opened all the same, nothing is saved.
inline constexpr const char *kReopenedKindText =
    "A reopened card is saved as it was opened: a purchase card as a card, a return as a return.";
inline constexpr const char *kReturnQuestion = "Do you wnat to return the stock entered?";
inline constexpr const char *kReturnTitle = "Return Perchase";
inline constexpr const char *kCreditQuestion =
    "Is the amount Received directly OR Adjusted in the Credit?\nYes For Direct Receive\nNo  For Using credit";
inline constexpr const char *kCreditTitle = "Return";
inline constexpr const char *kNotSavedText = "The purchase card could not be saved. Nothing of it was stored.\n";
inline constexpr const char *kReturnNotSavedText = "The purchase return could not be saved. Nothing of it was stored.\n";
inline constexpr const char *kNotSavedTitle = "Not Saved";

} // namespace PurchaseSaveLogic
} // namespace cnorda
