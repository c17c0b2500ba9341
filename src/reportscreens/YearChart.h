#pragma once

#include "core/Database.h"

#include <QStringList>
#include <array>

namespace cnorda {

// The daily report's year chart: each month's profit (Profit + Cprofit),
// expenses and net profit of one year of the month summary.
namespace YearChart {

struct Year {
    std::array<double, 12> profit{}, expenses{};
    double net(int monthIndex) const { return profit[monthIndex] - expenses[monthIndex]; }
};

// A month with several rows takes the row read last; rows whose month is
// empty or outside 1 to 12 are skipped; a month without a row has 0.
// Throws DbError.
Year read(const Database &db, int year);
// The years of the month summary, ascending.
QStringList years(const Database &db);
// January to December, short English names.
QStringList monthNames();

} // namespace YearChart
} // namespace cnorda
