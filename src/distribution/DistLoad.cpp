/*
 * Reads the lists and default values offered by the launcher, one query per function, and keeps
 * nothing between calls. The code and name lists all go through listOf(), which joins two columns
 * into one string. The list and invoice reads turn a DbError into an empty result, so one failing
 * table does not stop the others from loading.
 */
#include "DistLoad.h"

#include "core/Database.h"
#include "core/Routines.h"

namespace cnorda::DistLoad {

namespace {

// Expects the code in the first column of sql and the name in the second; the order of the list is
// that of the query. With upper set, only the name is capitalised.
QStringList listOf(const Database &db, const QString &sql, const QString &gap, bool upper = false)
{
    QStringList out;
    try {
        for (const Row &r : db.rows(sql)) {
            const QString name = r.value(1).toString();
            out << r.value(0).toString() + gap + (upper ? name.toUpper() : name);
        }
    } catch (const DbError &) {
        // A missing table leaves its list empty.
    }
    return out;
}

const QString kThree = QStringLiteral("   ");
const QString kSix = QStringLiteral("      ");

} // namespace

QStringList areasByCode(const Database &db)
{
    return listOf(db, QStringLiteral("SELECT SNO, Area FROM Terr ORDER BY SNO"), kThree, true);
}

QStringList areasByName(const Database &db)
{
    return listOf(db, QStringLiteral("SELECT SNO, Area FROM Terr ORDER BY Area, SNO"), kThree);
}

QStringList suppliers(const Database &db)
{
    return listOf(db, QStringLiteral("SELECT AccNo, Name FROM Topay ORDER BY AccNo"), kSix);
}

QStringList companies(const Database &db)
{
    return listOf(db, QStringLiteral("SELECT Sno, Name FROM Company ORDER BY Sno"), kSix);
}

QStringList salesmen(const Database &db)
{
    return listOf(db, QStringLiteral("SELECT SID, Name FROM Saleman ORDER BY SID"), kSix);
}

QStringList years(const Database &db)
{
    QStringList out;
    try {
        for (const Row &r : db.rows(QStringLiteral("SELECT DISTINCT Yr FROM YearRep WHERE Yr IS NOT NULL ORDER BY Yr")))
            out << r.value(0).toString();
    } catch (const DbError &) {
    }
    return out;
}

std::optional<std::pair<qint64, qint64>> todaysInvoices(const Database &db, const QDate &today)
{
    try {
        // The range runs from today up to but not including tomorrow, so values with a time of day
        // still count.
        const Rows r = db.rows(QStringLiteral("SELECT MIN(InvNo), MAX(InvNo) FROM InvPar WHERE Dat >= ? AND Dat < ?"),
                               {today.toString(Qt::ISODate), today.addDays(1).toString(Qt::ISODate)});
        // MIN and MAX give one row even when nothing matches, so the null in it is what tells that
        // there are no invoices.
        if (r.isEmpty() || r.first().value(0).isNull())
            return std::nullopt;
        return std::make_pair(r.first().value(0).toLongLong(), r.first().value(1).toLongLong());
    } catch (const DbError &) {
        return std::nullopt;
    }
}

QString customerName(const Database &db, const QString &accountText)
{
    bool ok = false;
    const qint64 acc = accountText.trimmed().toLongLong(&ok);
    // Empty or non-numeric text ends here without a query; blanks around a number are accepted.
    if (!ok)
        return QString();
    return Routines::getVal(db, QStringLiteral("Customer"), QStringLiteral("Name"), QStringLiteral("AccNo = ?"), {acc})
        .toString();
}

QStringList groupLetters()
{
    QStringList out;
    for (char c = 'A'; c <= 'Z'; ++c)
        out << QString(QLatin1Char(c));
    return out;
}

} // namespace cnorda::DistLoad
