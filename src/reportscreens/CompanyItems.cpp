/*
 * Reads companies and their items for the company tab, and converts between company codes and
 * picker entries. pickerEntries and codeOfEntry belong together: one lays the code out at the
 * front of the text, the other reads it back, so the padding and the cut must change together.
 * Each call queries the database afresh and keeps nothing.
 */
#include "CompanyItems.h"

#include "core/Numbers.h"
#include "reports/ReportBinding.h"

#include <QSet>

namespace cnorda::CompanyItems {

ReportTable companies(const Database &db)
{
    return ReportBinding::query(db, QStringLiteral("SELECT Sno, Name FROM Company ORDER BY Name"));
}

QStringList pickerEntries(const Database &db)
{
    QStringList out;
    for (const QVariantList &r : companies(db).rows)
        out << r.value(0).toString().leftJustified(9, QLatin1Char(' ')) + r.value(1).toString();
    return out;
}

qint64 codeOfEntry(const QString &entry)
{
    // "12" padded to 9 characters and followed by the name is cut to "12" plus five blanks, which
    // trims to "12" and gives 12.
    return qint64(Numbers::leadingNumber(entry.left(7).trimmed()));
}

ReportTable items(const Database &db, qint64 company)
{
    return ReportBinding::query(db,
                                QStringLiteral("SELECT Itemcode AS Code, ItemName AS Name, "
                                               "COALESCE(Stock, 0) + COALESCE(Bonus, 0) AS Qty "
                                               "FROM Stock WHERE Cmp = ? ORDER BY ItemName"),
                                {company});
}

qint64 nextFreeCode(const Database &db)
{
    QSet<qint64> used;
    for (const Row &r : db.rows(QStringLiteral("SELECT Sno FROM Company WHERE Sno IS NOT NULL")))
        used.insert(r.at(0).toLongLong());
    if (used.isEmpty())
        return 1;
    // Codes 0, 1 and 3 give 2, while 1 and 2 give 0. The loop ends because the set is finite.
    qint64 code = 0;
    while (used.contains(code))
        ++code;
    return code;
}

std::optional<QString> nameOf(const Database &db, qint64 code)
{
    const Rows r = db.rows(QStringLiteral("SELECT Name FROM Company WHERE Sno = ?"), {code});
    if (r.size() != 1)
        return std::nullopt;
    const QString name = r.first().at(0).toString();
    return name.isEmpty() ? QStringLiteral("  ") : name;
}

} // namespace cnorda::CompanyItems
