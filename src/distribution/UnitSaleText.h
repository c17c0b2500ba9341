#pragma once

#include "UnitSaleTable.h"

#include <QByteArray>

namespace cnorda {

class Database;

// The unit-wise stock and sale report as 137-column dot-matrix text: the
// reverse feeds, the business heading, the title and period, then per item
// group a heading, one line per item and the group's total line, and the
// grand total. Quantities print as written in the table (units or
// packs/units); the sums and values are always worked from units.
namespace UnitSaleText {

struct Input {
    QString companyEntry; // code, six spaces, name
    QDate from, to, today;
    int feedLines = 0;
};

QByteArray bytes(const Database &db, const QList<UnitSaleTable::Line> &lines, const Input &in);

} // namespace UnitSaleText
} // namespace cnorda
