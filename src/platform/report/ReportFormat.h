#pragma once

#include <QDate>
#include <QString>
#include <QVariant>

namespace cnorda {

// A figure a report hands over already shaped to its decimals (an amount
// to the cent, a quantity in whole units): it reads as its text
// ("1234567.80") wherever a text is asked for, as its number wherever a
// number is, and the renderer draws it as a figure, whole, never cut.
struct ReportFigure {
    double value = 0;
    int decimals = 0;

    QString text() const;
    bool operator==(const ReportFigure &o) const { return value == o.value && decimals == o.decimals; }
};

// The formats report fields use. Numbers: "0", "0.0", "0.00", "#,##0",
// "#,##0.00" and "0.00%" (the value times 100), rounded half away from zero;
// a value that is not a number prints as it is. Dates: a pattern of
// d/M/y letters ("dd-MMM-yyyy") over an ISO date value, with English month
// names. No format: the value's text (a whole real number without ".0"; a
// real number of more than two decimals rounded to two, "77.27").
namespace ReportFormat {

QString apply(const QVariant &value, const QString &format);
bool isDateFormat(const QString &format);
// A figure rounded half away from zero to the decimals, as a value for a
// report's row (see ReportFigure).
QVariant figure(double value, int decimals);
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
// Half away from zero, exact at any size: the decimal the value stands for
// (its shortest form that reads back as the same value) is rounded digit by
// digit. Where the value's binary steps are far finer than the place kept,
// a value two steps under a half (the error arithmetic on decimals leaves)
// counts as the half.
double roundHalfAway(double value, int decimals);
// "%D": the long date; "%d": the short date.
QString longDate(const QDate &d);
QString shortDate(const QDate &d);
// An ISO date or date-time text (or a date value) as a date; invalid otherwise.
QDate toDate(const QVariant &value);

} // namespace ReportFormat
} // namespace cnorda

Q_DECLARE_METATYPE(cnorda::ReportFigure)
