#pragma once

#include "core/Numbers.h"

#include <QString>

namespace cnorda {

// The small text rules of the dot-matrix layouts: numbers read from staged
// text, the formats the layouts print and the filler texts they join.
namespace PrintText {

// "0.00" and "0": halves away from zero.
QString fmt2(double value);
QString fmt0(double value);
// Whole units with halves to the even unit, written with two decimals and
// no digit before the point when it is 0 (".00", "2250.00", "2252.00").
QString grossWhole(double value);
// A figure written in its shortest form without exponent, to 15
// significant digits (1250.5, 1234567.89, 0): every amount up to
// 999,999,999,999.99 prints exactly, and the binary dust of a long sum
// (0.1 + 0.2) drops off.
QString figure(double value);
// A stored quantity as a number is written: "5", "2.5".
using Numbers::plain;

// n spaces / n copies of c; empty when n is 0 or below.
QString spc(int n);
QString fill(int n, QChar c);
// One character of the printer's code page (control codes included).
inline QString chr(int code) { return QString(QChar(code)); }

} // namespace PrintText
} // namespace cnorda
