/*
 * Takes the higher of the two tables' top numbers plus one: with 14 in the headers and 16 in the
 * lines, the next is 17.
 */
#include "CardNumbering.h"

#include "core/Routines.h"

namespace cnorda::CardNumbering {

qint64 next(const Database &db, bool isReturn)
{
    const QString header = isReturn ? QStringLiteral("PRetM") : QStringLiteral("PurchM");
    const QString lines = isReturn ? QStringLiteral("StockReturn") : QStringLiteral("StCard");
    const QString crd = QStringLiteral("CRD");
    return qMax(Routines::maxNo(db, header, crd), Routines::maxNo(db, lines, crd)) + 1;
}

} // namespace cnorda::CardNumbering
