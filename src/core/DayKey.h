#pragma once

#include <QDate>
#include <QString>

namespace cnorda {

// The key of a day kept in the settings rows 2 and 6. Written as "yyyyMMdd";
// the older form (day, month and year run together without leading zeros,
// "5" "3" "2021" -> "532021") is still read. The older form cannot tell some
// days apart (11 January and 1 November both give "1112021"), so a stored
// old key counts as today's only when it is today's old key.
namespace DayKey {

QString of(const QDate &day);
QString oldFormOf(const QDate &day);
// True when the stored key names this day, in either form.
bool isDay(const QString &stored, const QDate &day);

} // namespace DayKey
} // namespace cnorda
