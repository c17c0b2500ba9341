#pragma once

// Small pieces the dot-matrix card styles share: the printer's control
// codes, rules, roundings and the padded fields of the narrow styles.

#include "core/Numbers.h"
#include "printing/PrintText.h"
#include "printing/TextPrinter.h"

namespace cnorda::CardStyleKit {

inline constexpr int kCancelCondensed = 18; // DC2: back to 10 characters an inch
inline constexpr int kCondensed = 15;       // SI
inline constexpr int kDoubleWidth = 14;     // SO: to the end of the line
inline constexpr int kLineFeed = 10;

inline QString chr(int code) { return PrintText::chr(code); }
inline int len(const QString &s) { return TextPrinter::len(s); }
inline int len(qint64 v) { return TextPrinter::len(v); }

// A line of width copies of c.
inline void rule(TextPrinter &p, int width, QChar c = u'-')
{
    p.fill(width, c).end();
}

// A line holding one line feed: it moves the paper on by two.
inline void feedLine(TextPrinter &p)
{
    p.text(chr(kLineFeed)).end();
}

// Whole units, halves away from zero.
inline double wholeAway(double v)
{
    return Numbers::roundHalfAway(v, 0);
}

// The card total rounded to whole units and written with ".00".
inline QString wholeWithCents(const QString &total)
{
    return PrintText::fmt0(wholeAway(Numbers::leadingNumber(total))) + QStringLiteral(".00");
}

// x left-aligned / right-aligned in w characters. A value wider than its
// room is written whole and pushes what follows along.
inline QString padded(const QString &x, int w)
{
    return x + PrintText::spc(w - len(x));
}
inline QString inWidth(const QString &x, int w)
{
    return PrintText::spc(w - len(x)) + x;
}

// A quantity joined into a field: its digits, with a minus sign when
// negative, no blanks.
inline QString digits(qint64 v)
{
    return QString::number(v);
}

// A bonus is there when its text holds more than blanks.
inline bool hasBonus(const QString &bonus)
{
    return !bonus.trimmed().isEmpty();
}

} // namespace cnorda::CardStyleKit
