#pragma once

#include "CardRules.h"
#include "LineCommitter.h"
#include "PurchaseLayout.h"

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <optional>

namespace cnorda {

class Database;

// A saved purchase card (or return) read back for the entry screen: its
// lines in the layout's form and the state a later commit, save and print
// of the reopened card rely on.
struct ReopenedCard
{
    qint64 cardNo = 0;
    bool isReturn = false;
    QList<QStringList> lines;       // 17 cells each, lowest line number first
    QDate oldCardDate;              // the header's date (invalid without a header)
    bool oldAppAdvt = false;        // the header's advance-tax switch and rate
    double oldAdvtRate = 0;
    // The tax status the header was saved with (its Filer column read the
    // way its own table stores it); no advance tax without a header.
    TaxStatus taxStatus = TaxStatus::NoAdvTx;
    qint64 oldParty = 0;            // the supplier of the lines
    QList<QPair<QString, QString>> oldItemList; // code and batch, highest line number first
    double itemsTotal = 0;
    double advTaxTotal = 0;
    double oldDue = 0;              // the card's unpaid items total, whole units
    // Set when exactly one supplier has the lines' account number: its name,
    // the balance the screen shows (without this card when it has a payment
    // record) and, with a payment record, the amount paid as stored.
    std::optional<QString> supplierName;
    std::optional<double> shownBalance;
    std::optional<QString> paid;
    QByteArray stamp;               // CardStamp of the card as read
};

struct ReopenResult
{
    std::optional<Refusal> refusal; // nothing was loaded
    std::optional<ReopenedCard> card;
};

// Reopening a saved card by its number (Enter in the card-number box, or the
// card viewers' "Edit"), without widgets. Reads only.
namespace CardReopening {

// The card (isReturn: the purchase return) whose number the text starts
// with. Refused in old-data mode ("Old Data") and when the number has no
// lines ("Card Number " + the text + " does not exists", "SNot found"). A
// return never shows a payment: the payment records belong to cards.
// Throws DbError when a read fails.
ReopenResult load(const Database &db, PurchaseLayout layout, const QString &numberText, bool isReturn);

inline constexpr const char *kNotFoundTitle = "SNot found";

} // namespace CardReopening
} // namespace cnorda
