/*
 * Reads the YearRep table into twelve monthly profits and expenses, and supplies the year list and
 * month labels that go with them.
 */
#include "YearChart.h"

#include "core/Numbers.h"

#include <QLocale>

namespace cnorda::YearChart {

Year read(const Database &db, int year)
{
    Year y;
    for (const Row &r : db.rows(QStringLiteral("SELECT Mont, Profit, Cprofit, Exp FROM YearRep WHERE Yr = ?"), {year})) {
        if (r.at(0).isNull())
            continue;
        const int m = Numbers::toInt(r.at(0));
        if (m < 1 || m > 12)
            continue;
        // Months count from 1 and the arrays from 0, so March, month 3, fills index 2.
        y.profit[m - 1] = Numbers::toDouble(r.at(1)) + Numbers::toDouble(r.at(2));
        y.expenses[m - 1] = Numbers::toDouble(r.at(3));
    }
    return y;
}

QStringList years(const Database &db)
{
    QStringList out;
    for (const Row &r : db.rows(QStringLiteral("SELECT DISTINCT Yr FROM YearRep WHERE Yr IS NOT NULL ORDER BY Yr")))
        out << QString::number(Numbers::toInt(r.at(0)));
    return out;
}

QStringList monthNames()
{
    // A fixed locale keeps the names English whatever the machine's language.
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    QStringList out;
    for (int m = 1; m <= 12; ++m)
        out << english.monthName(m, QLocale::ShortFormat);
    return out;
}

} // namespace cnorda::YearChart
