#pragma once

#include <QDate>
#include <QString>
#include <QVariant>

namespace cnorda {

// The formats report fields use. Numbers: "0", "0.0", "0.00", "#,##0",
// "#,##0.00" and "0.00%" (the value times 100), rounded half away from zero;
// a value that is not a number prints as it is. Dates: a pattern of
// d/M/y letters ("dd-MMM-yyyy") over an ISO date value, with English month
// names. No format: the value's text (a whole real number without ".0"; a
// real number of more than two decimals rounded to two, "77.27").
namespace ReportFormat {

QString apply(const QVariant &value, const QString &format);
bool isDateFormat(const QString &format);
// Whether a value holds a number of its own type (a numeric column's
// value), not a text that happens to read as one.
bool isNumber(const QVariant &value);
QString number(double value, const QString &format);
// A number written without forced decimals, to 15 significant digits:
// "25.5", "100", "0.333333333333333", "0" (never "-0"); whole numbers up to
// 999999999999999 in full, larger and smaller ones with an exponent
// ("1e+15", "1e-05"). The one form of a plain number in every screen,
// print and file of the program (a report field without a format prints
// a number of more than two decimals rounded to two).
QString plain(double value);
// Half away from zero with an allowance for the binary error of decimals.
double roundHalfAway(double value, int decimals);
// "%D": the long date; "%d": the short date.
QString longDate(const QDate &d);
QString shortDate(const QDate &d);
// An ISO date or date-time text (or a date value) as a date; invalid otherwise.
QDate toDate(const QVariant &value);

} // namespace ReportFormat
} // namespace cnorda
