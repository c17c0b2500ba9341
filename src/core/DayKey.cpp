/*
 * Turns a date into its key texts and matches stored text by rebuilding them, never parsing it.
 */
#include "DayKey.h"

namespace cnorda::DayKey {

QString of(const QDate &day)
{
    return day.toString(QStringLiteral("yyyyMMdd"));
}

QString oldFormOf(const QDate &day)
{
    return QString::number(day.day()) + QString::number(day.month()) + QString::number(day.year());
}

bool isDay(const QString &stored, const QDate &day)
{
    // Blanks around the stored key must not defeat the exact comparison.
    const QString s = stored.trimmed();
    return s == of(day) || s == oldFormOf(day);
}

} // namespace cnorda::DayKey
