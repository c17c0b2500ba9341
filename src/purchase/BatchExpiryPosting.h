#pragma once

#include <QDate>
#include <QString>

namespace cnorda {

class Database;

// The lot rows of the Batch Expiry layout: per item and batch, the units in
// hand (bonus included), the lot's cost and sale price, its expiry date and
// its serial within the item (the sale takes the lowest serials first).
// Both run inside the caller's write transaction; a failure throws DbError.
namespace BatchExpiryPosting {

// PostBatchExpiry: adds the quantity to the Expiry row of the item and
// batch (a new row takes the item's next serial) and moves its cost, sale
// price, expiry date and card to this purchase; adds it to the first Batch
// row of the item and batch (a new row takes the expiry date, an existing
// one keeps its own) with the cost and sale price; the Batch row's name is
// the item master's.
void post(const Database &db, const QString &itemCode, const QString &batch, qint64 quantity,
          const QDate &expiry, qint64 cardNo, double cost, double salePrice);

// Takes a quantity that a saved card had added back off the item's Expiry
// and Batch rows of that batch (the first of each), before the card is
// saved again; a batch that has no row is left alone.
void takeBack(const Database &db, const QString &itemCode, const QString &batch, qint64 quantity);

} // namespace BatchExpiryPosting
} // namespace cnorda
