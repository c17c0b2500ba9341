#pragma once

#include "CardRules.h"
#include "PurchaseLayout.h"

#include <QDate>
#include <QString>
#include <optional>

namespace cnorda {

class Database;

// Enter in the payments box of a saved purchase card, as plain values.
struct PaymentRequest
{
    PurchaseLayout layout = PurchaseLayout::Detailed;
    qint64 cardNo = 0;
    bool editMode = false;       // the card was reopened by its number
    bool isReturn = false;       // "Return Stock" is ticked
    qint64 oldParty = 0;
    QString supplierText;        // the supplier box
    QString supplierCaption;     // the supplier label
    QString amountText;          // the payments box: the amount paid
    double shownBalance = 0;     // status panel 7: the balance before the card
    double grandTotal = 0;       // G. TOTAL
    double itemsTotal = 0;       // TOTAL
    double advTaxTotal = 0;      // Advance Tax
    QDate today;
};

struct PaymentResult
{
    std::optional<Refusal> refusal; // nothing was written
    bool focusSupplier = false;
    bool supplierFound = false;
    double balance = 0;             // the supplier's balance shown afterwards: its ledger's walk, whole units
};

// The amount really paid for a saved card: the supplier's day row, the
// cash-book row of a reopened card, the card's ledger row (the card's total
// charged, the amount paid credited, the rest owed), the supplier's balance
// walked again from its whole ledger (the figure returned and kept in the day
// row), and the card's one payment record. One
// write transaction: a refusal writes nothing and a failure stores nothing
// (DbError is thrown).
namespace SupplierPayment {

PaymentResult pay(const Database &db, const PaymentRequest &request);

inline constexpr const char *kNoSupplierText = "There is no Supplier code present in Supplier Code Box. Fill it, please";
inline constexpr const char *kNoSupplierTitle = "No Supplier code";
inline constexpr const char *kReturnText =
    "A purchase return takes no payment: its amount is settled in the supplier's account.";
inline constexpr const char *kReturnTitle = "Return";
inline constexpr const char *kOtherSupplierText =
    "This card belongs to supplier %1. Put that number back into the supplier box, please.";
inline constexpr const char *kOtherSupplierTitle = "Supplier";
inline constexpr const char *kNotSavedText = "The payment could not be saved. Nothing of it was stored.\n";
inline constexpr const char *kNotSavedTitle = "Not Saved";

} // namespace SupplierPayment
} // namespace cnorda
