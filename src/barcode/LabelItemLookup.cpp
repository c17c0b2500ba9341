/*
 * Looks up stock items for the label screens: one query fills the picker, another reads a single
 * price for the preview line.
 */
#include "LabelItemLookup.h"

#include "core/Database.h"
#include "core/Numbers.h"

namespace cnorda::LabelItemLookup {

Routines::Grid find(const Database &db, const QString &typed)
{
    // The code test takes the first bound value and the LIKE condition put in for %1 the second,
    // so the two must stay in this order.
    return Routines::fillGrid(
        db,
        QStringLiteral("SELECT Itemcode AS ItemCode, ItemName, Perpr AS Cost, STP, Retail, Stock AS Qty FROM Stock "
                       "WHERE Itemcode = ? OR %1 ORDER BY ItemName")
            .arg(Database::likeCondition(QStringLiteral("ItemName"))),
        {typed, Database::likePrefix(typed)});
}

QString priceLine(const Database &db, const QString &boxText, bool retail)
{
    const QString code = boxText.trimmed();
    if (code.isEmpty())
        return QString();
    const QVariant price = db.scalar(retail ? QStringLiteral("SELECT Retail FROM Stock WHERE Itemcode = ?")
                                            : QStringLiteral("SELECT STP FROM Stock WHERE Itemcode = ?"),
                                     {code});
    // A null price, or one that is not a number, leaves ok false and so gives the code alone, as a
    // price of 0 does.
    bool ok = false;
    const double value = price.isNull() ? 0.0 : price.toString().trimmed().toDouble(&ok);
    if (!ok || value <= 0.0)
        return code;
    return code + QStringLiteral("  Rs. ") + Numbers::fmt2(value);
}

} // namespace cnorda::LabelItemLookup
