#pragma once

#include "CardRules.h"
#include "LineCommitter.h"
#include "PurchaseLayout.h"

#include <QByteArray>
#include <QDate>
#include <QPair>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace cnorda {

class Database;

// Everything the save of a purchase card (or a purchase return) needs from
// the entry screen, as plain values.
struct PurchaseSaveRequest
{
    PurchaseLayout layout = PurchaseLayout::Detailed;
    QList<QStringList> lines;      // the committed lines, 17 cells each (CardCol)
    QString supplierText;          // the supplier box as typed
    QString supplierCaption;       // the supplier label
    TaxStatus taxStatus = TaxStatus::NoAdvTx;
    double rateFiler = 0;          // advance-tax rates of the options, percent
    double rateNonFiler = 0;
    bool avgCostOn = false;        // weighted average cost on purchase
    double shownBalance = 0;       // the supplier balance the screen shows (status panel 7)
    QDate today;
    QString workstation;           // whose autosave rows go

    // A saved card (or return) reopened by its number and saved again.
    bool editing = false;
    qint64 cardNo = 0;
    QDate oldCardDate;             // its date, used only when its header has gone
    qint64 oldParty = 0;           // its supplier when it was opened
    double oldDue = 0;             // its unpaid items total then
    bool oldAppAdvt = false;       // its header's advance-tax switch and rate
    double oldAdvtRate = 0;
    QList<QPair<QString, QString>> oldItemList; // code and batch of its stored lines
    // The card as it was read when reopened (CardStamp); when set, the save
    // refuses a card that was changed since, writing nothing.
    QByteArray stamp;

    // A return: the amount goes against the supplier's account (a credit
    // row) rather than being received directly.
    bool adjustInCredit = false;
};

struct PurchaseSaveResult
{
    // Set when the save was refused: nothing was written.
    std::optional<Refusal> refusal;
    bool supplierRefused = false;  // the refusal concerns the supplier box
    qint64 cardNo = 0;             // the card's (or return's) number
    qint64 supplier = 0;
    double supplierBalance = 0;    // the supplier's AMT after the save
};

// The save of a purchase card: header, lines, new items, item prices and
// average cost, the lots of the Batch Expiry layout, the payment record,
// the autosave rows of the workstation, the supplier ledger row with the
// balances of the supplier (and of the card's former supplier), the day
// row and the stock of the card's items, old and new. One write
// transaction with the number taken inside it: a refusal writes nothing,
// and when any statement fails nothing of the card is stored and DbError
// is thrown.
namespace PurchaseSaver {

PurchaseSaveResult save(const Database &db, const PurchaseSaveRequest &request);

// The refusals a save (card or return) gives before it writes: old data,
// no line, a supplier box that is not a number, a supplier that does not
// exist. Reads only; throws DbError when a read fails.
std::optional<PurchaseSaveResult> refusal(const Database &db, const PurchaseSaveRequest &request);
// The refusal of a reopened card (or return) whose stored rows changed
// since it was opened (its stamp no longer matches). Reads only.
std::optional<PurchaseSaveResult> changedRefusal(const Database &db, const PurchaseSaveRequest &request, bool isReturn);

// The supplier number the box holds; nothing when it is no whole number.
std::optional<qint64> supplierOf(const QString &text);

// The card's total as its grand total label shows it: every line's net
// and advance tax as their "0.00" texts, summed, to the cent.
double cardTotal(const QList<QStringList> &lines);

inline constexpr const char *kNoLinesText = "There is no stock item in the list";
inline constexpr const char *kNoLinesTitle = "No stock to add";
inline constexpr const char *kNoSupplierText = "Enter a valid supplier, please.";
inline constexpr const char *kUnknownSupplierText =
    "Supplier with the given code dos not exist. Enter a valid supplier, please.";
inline constexpr const char *kSupplierTitle = "Supplier";

} // namespace PurchaseSaver
} // namespace cnorda
