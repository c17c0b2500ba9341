#pragma once

#include <QString>

namespace cnorda {

// Rounding and display of amounts. Figures shown as "0.00" and "0" round
// half away from zero; balances the invoice screen shows in whole units take
// halves to the even unit.
namespace Numbers {

// Rounds to the given decimals, halves away from zero, exact at any size
// (the report formats' rule: a half goes away from zero, less is dropped).
double roundHalfAway(double value, int decimals = 0);
// Rounds to whole units, halves to the even unit.
double roundHalfEven(double value);

// "0.00": two decimals, no thousands separator.
QString fmt2(double value);
// "0": whole units.
QString fmt0(double value);
// Any fixed number of decimals, halves away from zero.
QString fixed(double value, int decimals);
// A number without forced decimals, to 15 significant digits ("25.5",
// "100", "0"; never "-0"), as reports print a field without a format.
QString plain(double value);

// Reads stored text or a number the way the program reads settings and
// amounts: an empty or non-numeric value reads as 0.
double toDouble(const QVariant &value);
int toInt(const QVariant &value);

// The numeric value at the start of a typed or printed text, as the boxes
// and the prints read it: leading spaces skipped, an optional sign, digits
// and one decimal point; whatever follows is ignored; no number at all
// reads 0 ("12k" -> 12, "." -> 0, "" -> 0).
double leadingNumber(const QString &text);

} // namespace Numbers
} // namespace cnorda
