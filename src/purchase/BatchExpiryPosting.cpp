/*
 * Moves purchased units into and out of the lot rows that Expiry and Batch hold per item and
 * batch. Posting settles the Expiry row first, because its serial is then given to the Batch row,
 * so that both carry the same number for the lot. Taking back only lowers the quantities in both.
 * Nothing here opens a transaction, so the caller's must cover the several statements.
 */
#include "BatchExpiryPosting.h"

#include "core/Database.h"
#include "core/Routines.h"

namespace cnorda::BatchExpiryPosting {

namespace {

QVariant isoOrNull(const QDate &d)
{
    return d.isValid() ? QVariant(d.toString(Qt::ISODate)) : QVariant();
}

// The condition of the first row (lowest serial) of an item and batch, for
// tables whose rows have no key of their own: binds item, batch, item, batch.
QString firstOf(const char *table, const char *serial)
{
    // A null serial counts as 0 and so comes before 1. The text has four placeholders, which is
    // why callers append item and batch twice after their own values.
    return QStringLiteral("Itemcode = ? AND Batch = ? AND COALESCE(%2, 0) = "
                          "(SELECT MIN(COALESCE(%2, 0)) FROM %1 WHERE Itemcode = ? AND Batch = ?)")
        .arg(QLatin1String(table), QLatin1String(serial));
}

bool exists(const Database &db, const char *table, const QString &itemCode, const QString &batch)
{
    return Routines::recExists(db, QLatin1String(table), QStringLiteral("Itemcode"),
                               QStringLiteral("Itemcode = ? AND Batch = ?"), {itemCode, batch});
}

} // namespace

void post(const Database &db, const QString &itemCode, const QString &batch, qint64 quantity,
          const QDate &expiry, qint64 cardNo, double cost, double salePrice)
{
    // Expiry: one row per item and batch; where an older copy left two, the
    // purchase goes to the first, so that no quantity is lost.
    const QVariantList both{itemCode, batch, itemCode, batch};
    qint64 serial = 0;
    if (!exists(db, "Expiry", itemCode, batch)) {
        // The serial counts within the item, so batches of different items may share a number.
        serial = Routines::nextNoWhere(db, QStringLiteral("Expiry"), QStringLiteral("BSno"),
                                       QStringLiteral("Itemcode = ?"), {itemCode});
        db.exec(QStringLiteral("INSERT INTO Expiry (Itemcode, Batch, BSno, Qty, Exp_Date, Card, Cst, STP) "
                               "VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                {itemCode, batch, serial, quantity, isoOrNull(expiry), cardNo, cost, salePrice});
    } else {
        serial = db.scalar(QStringLiteral("SELECT MIN(COALESCE(BSno, 0)) FROM Expiry WHERE Itemcode = ? AND Batch = ?"),
                           {itemCode, batch}).toLongLong();
        // The quantity is added while cost, price, expiry and card are overwritten: 10 in hand
        // plus 5 bought gives 15, all at the new cost.
        db.exec(QStringLiteral("UPDATE Expiry SET Qty = COALESCE(Qty, 0) + ?, Cst = ?, STP = ?, Exp_Date = ?, "
                               "Card = ? WHERE ") + firstOf("Expiry", "BSno"),
                QVariantList{quantity, cost, salePrice, isoOrNull(expiry), cardNo} + both);
    }

    const QVariant name = db.scalar(QStringLiteral("SELECT ItemName FROM Stock WHERE Itemcode = ?"), {itemCode});
    const QString itemName = name.isNull() ? QStringLiteral("") : name.toString();
    if (exists(db, "Batch", itemCode, batch)) {
        // The serial is set last: it picks the row first.
        db.exec(QStringLiteral("UPDATE Batch SET Qty = COALESCE(Qty, 0) + ?, Cst = ?, STP = ?, ItemName = ? WHERE ")
                    + firstOf("Batch", "BSNo"),
                QVariantList{quantity, cost, salePrice, itemName} + both);
        // With Batch serials 2 and 7 and an Expiry serial of 9, setting 9 first would make the
        // other update land on row 7.
        db.exec(QStringLiteral("UPDATE Batch SET BSNo = ? WHERE ") + firstOf("Batch", "BSNo"),
                QVariantList{serial} + both);
    } else {
        db.exec(QStringLiteral("INSERT INTO Batch (Itemcode, Batch, BSNo, Qty, Expiry, ItemName, Cst, STP) "
                               "VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                {itemCode, batch, serial, quantity, isoOrNull(expiry), itemName, cost, salePrice});
    }
}

// An update that finds no row changes nothing, so no existence test is needed. Cost, price, expiry
// and serial stay as the last purchase left them, and a row that reaches 0 is kept.
void takeBack(const Database &db, const QString &itemCode, const QString &batch, qint64 quantity)
{
    const QVariantList both{itemCode, batch, itemCode, batch};
    db.exec(QStringLiteral("UPDATE Expiry SET Qty = COALESCE(Qty, 0) - ? WHERE ") + firstOf("Expiry", "BSno"),
            QVariantList{quantity} + both);
    db.exec(QStringLiteral("UPDATE Batch SET Qty = COALESCE(Qty, 0) - ? WHERE ") + firstOf("Batch", "BSNo"),
            QVariantList{quantity} + both);
}

} // namespace cnorda::BatchExpiryPosting
