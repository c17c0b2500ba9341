/*
 * Rewrites one supplier's rows in PartyNet so that the day's row holds the given amount. The rows
 * dated today are counted, updated or added to, and the rows of other days are then deleted, with
 * the commit as the last step.
 */
#include "PartyNetUpkeep.h"

#include "core/Database.h"
#include "core/Numbers.h"
#include "core/WriteTransaction.h"

namespace cnorda::PartyNetUpkeep {

void keep(const Database &db, qint64 accNo, double amount, const QDate &today)
{
    WriteTransaction tx(db);
    const QString day = today.toString(Qt::ISODate);
    const int todays = Numbers::toInt(
        db.scalar(QStringLiteral("SELECT COUNT(*) FROM PartyNet WHERE Accno = ? AND Dat = ?"), {accNo, day}));
    if (todays == 1) {
        db.exec(QStringLiteral("UPDATE PartyNet SET Amount = ? WHERE Accno = ? AND Dat = ?"), {amount, accNo, day});
    } else if (todays == 0) {
        // This must be read before the DELETE below removes the row it comes from.
        const Rows latest = db.rows(QStringLiteral("SELECT Op FROM PartyNet WHERE Accno = ? AND Dat <> ? "
                                                   "ORDER BY Dat DESC LIMIT 1"),
                                    {accNo, day});
        const double op = latest.isEmpty() ? 0.0 : Numbers::toDouble(latest.first().value(0));
        db.exec(QStringLiteral("INSERT INTO PartyNet (Accno, Dat, Amount, Op) VALUES (?, ?, ?, ?)"),
                {accNo, day, amount, op});
    }
    // NULL dates are tested apart because Dat <> ? does not match them in SQL.
    db.exec(QStringLiteral("DELETE FROM PartyNet WHERE Accno = ? AND (Dat IS NULL OR Dat <> ?)"), {accNo, day});
    tx.commit();
}

} // namespace cnorda::PartyNetUpkeep
