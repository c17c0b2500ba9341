#pragma once

#include "core/ItemFind.h"
#include "core/Options.h"
#include "core/Routines.h"

#include <QDate>
#include <QList>
#include <QString>
#include <optional>

namespace cnorda {

class Database;

// An item as the invoice's line entry reads it from the item table.
struct ItemFacts
{
    QString code, name;
    double stax = 0, stock = 0, bonus = 0, perpr = 0, trade = 0, retail = 0, stp = 0;
    QString batch;
    bool advt = false;
};

// One batch of an item with units left.
struct BatchStock
{
    QString batch;
    double qty = 0;
    qint64 bsno = 0;
};

// What a lookup puts into the cursor's row.
struct RowFill
{
    QString code, name, stax, batch, price;
    std::optional<QString> disc; // the customer's last discount, when tracked
    bool batchLocked = false;
    bool advt = false;
    QString trackLabel;
};

// Finding items for the invoice's lines, the prices and batches they are
// sold at, and the item panels of the status bar.
namespace ItemLookup {

// Where a lookup came from: Enter in the code box or the item pick grid.
enum class Source { Code, PickGrid };

// What decides the row's content beyond the item.
struct FillTerms
{
    Options::ItemNameStyle nameStyle = Options::ItemNameStyle::InitialCapital;
    bool batchExpiry = false;  // "Batch Expiry Style"
    bool tracking = false;     // "Use Tracking Sale"
    qint64 customer = 0;       // the customer box's account
    Source source = Source::Code;
};

// Recounts the stock of the item whose code is the trimmed text, then
// returns the items whose name begins with the text or whose code equals
// it, in order of name (the text bound, LIKE wildcards escaped).
QList<ItemFacts> find(const Database &db, const QString &typed);
// The items with this code (normally one).
QList<ItemFacts> byCode(const Database &db, const QString &code);
// The pick grid's rows: items whose name begins with the text and whose
// company exists, in order of name; columns Itemcode, ItemName, company
// name, cost ("0.00"), sale price ("0.00") and total quantity.
Routines::Grid pickList(const Database &db, const QString &typed);

// The row's content for a found item. A lookup through the pick grid marks
// an item without a sale price (STP 0 becomes 1 in the item table), so that
// the first commit stores the typed price as its sale price.
RowFill fill(const Database &db, const ItemFacts &item, const FillTerms &terms);

// The item name in the style of the options screen.
using ItemFind::styledName;

// Track label for the customer and item: "Track   : TP ( Disc )    dd-MMM-yy"
// when exactly one track row exists, else "Track   :  0 ( 0 )". The three
// callers space it their own way.
enum class TrackStyle { Lookup, PickGrid, RowInfo };
QString trackLabel(const Database &db, qint64 customer, const QString &code, TrackStyle style);
inline constexpr const char *kNoTrack = "Track   :  0 ( 0 )";

// Status panels of an item: stock "Stock(Bonus)", cost "0.00", margin
// "D:<(trade - cost) x 100 / trade as 0>%" ("D:--%" when the trade price is
// 0: the ratio has no value), retail "0.00".
QString stockPanel(const ItemFacts &item);
QString costPanel(const ItemFacts &item);
QString marginPanel(const ItemFacts &item);
QString retailPanel(const ItemFacts &item);

// The next price of the price cycle (keypad "+"): retail -> trade ->
// sale price -> retail, comparing the shown price as "0.00".
QString nextPrice(const QString &shown, const ItemFacts &item);

// Batches of the item with units left, in batch number order.
QList<BatchStock> batchesWithStock(const Database &db, const QString &code);
// The batch bar: up to seven pairs of batch and quantity (14 texts).
QStringList batchBar(const QList<BatchStock> &batches);
// Units left in the item's batch (0 when there is no such batch row).
double batchQty(const Database &db, const QString &code, const QString &batch);
// Expiry date of the item's batch (null when none).
QDate batchExpiry(const Database &db, const QString &code, const QString &batch);

// Stores a typed sale price as the item's STP when the item carries the
// "no sale price yet" mark (STP 1); true when it did.
bool storeMarkedSalePrice(const Database &db, const QString &code, double price);

} // namespace ItemLookup
} // namespace cnorda
