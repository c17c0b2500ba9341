#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>
#include <utility>

namespace cnorda {

class Database;

// What the launcher reads when it opens: its lists and defaults. Each
// read gives an empty result when its table is missing or empty.
namespace DistLoad {

// Areas in code order: code, three spaces, name in capitals.
QStringList areasByCode(const Database &db);
// Areas in order of name: code, three spaces, name.
QStringList areasByName(const Database &db);
// Code, six spaces, name, in code order.
QStringList suppliers(const Database &db);
QStringList companies(const Database &db);
QStringList salesmen(const Database &db);
// The years of the month summary.
QStringList years(const Database &db);
// The lowest and highest number of the invoices dated today (return
// invoices included); none when there is no invoice today.
std::optional<std::pair<qint64, qint64>> todaysInvoices(const Database &db, const QDate &today);
// The name of the customer with that account number; empty when none.
QString customerName(const Database &db, const QString &accountText);
// The twenty-six item-group letters.
QStringList groupLetters();

} // namespace DistLoad
} // namespace cnorda
