#pragma once

#include <QDate>
#include <QString>
#include <QVariant>

namespace cnorda {

// The formats report fields use. Numbers: "0", "0.0", "0.00", "#,##0",
// "#,##0.00" and "0.00%" (the value times 100), rounded half away from zero;
// a value that is not a number prints as it is. Dates: a pattern of
// d/M/y letters ("dd-MMM-yyyy") over an ISO date value, with English month
// names. No format: the value's text (a whole real number without ".0").
namespace ReportFormat {

QString apply(const QVariant &value, const QString &format);
bool isDateFormat(const QString &format);
QString number(double value, const QString &format);
// Half away from zero with an allowance for the binary error of decimals.
double roundHalfAway(double value, int decimals);
// "%D": the long date; "%d": the short date.
QString longDate(const QDate &d);
QString shortDate(const QDate &d);
// An ISO date or date-time text (or a date value) as a date; invalid otherwise.
QDate toDate(const QVariant &value);

} // namespace ReportFormat
} // namespace cnorda
