/*
 * Gathers what the purchase screen needs as it opens: its colours, the highest item code, whether
 * autosaved rows exist and whether the clock is plausible. stampExpiryDates also writes, filling
 * in missing expiry dates. The functions share no state.
 */
#include "PurchaseOpening.h"

#include "core/Database.h"
#include "core/Info.h"
#include "core/InfoCells.h"
#include "core/ScreenColours.h"
#include "core/StockText.h"

namespace cnorda::PurchaseOpening {

QColor colorOf(qint64 value)
{
    // 255 gives pure red and 65280 pure green; bits above the third byte are ignored.
    return QColor(int(value & 0xFF), int((value >> 8) & 0xFF), int((value >> 16) & 0xFF));
}

PurchaseColours colours(const Database &db)
{
    const ColourSet c = ScreenColours::live().read(db, ScreenColours::Screen::Purchase);
    return {colorOf(c.back), colorOf(c.gridBack), colorOf(c.gridText), colorOf(c.gridLine)};
}

QString itemCodeHint(const Database &db)
{
    // Codes are read in C++: how a database turns "12A" into a number is
    // its own business, the hint's rule is the leading number.
    const Rows rows = db.rows(QStringLiteral("SELECT Itemcode FROM Stock"));
    bool any = false;
    double best = 0;
    for (const Row &r : rows) {
        const double v = Numbers::leadingNumber(r.value(0).toString());
        // The flag lets the first code count even if its number is negative, and tells an empty
        // table from a best value of 0.
        if (!any || v > best)
            best = v;
        any = true;
    }
    return any ? StockText::plain(best) : QStringLiteral("0");
}

int stampExpiryDates(const Database &db, const QDate &today)
{
    return db.execCount(QStringLiteral("UPDATE StCard SET Exp_Date = ? WHERE Exp_Date IS NULL OR Exp_Date = ''"),
                        {today.addDays(kExpiryDays).toString(Qt::ISODate)});
}

bool hasAutosaveRows(const Database &db, const QString &workstationTag)
{
    const Rows r = db.rows(QStringLiteral("SELECT COUNT(*) FROM ChngStock WHERE CompN = ?"), {workstationTag});
    return !r.isEmpty() && r.first().value(0).toLongLong() > 0;
}

bool clockLooksWrong(const QDate &today)
{
    // An invalid QDate has year 0 and so also counts as wrong.
    return today.year() < 2021;
}

} // namespace cnorda::PurchaseOpening
