#pragma once

#include <QString>
#include <optional>

namespace cnorda {

// The most a box may take and a worked figure may reach: what the books hold
// to the cent. Amounts and quantities are kept as doubles, which carry 15 to
// 16 significant digits: 999,999,999,999.99 (14 digits) is exact to the
// cent, so is a sum of up to about ninety such amounts (2^53 cents), and the
// prints write every figure up to it in full. A larger one would be stored
// with other cents than typed, or shown with an exponent.
namespace NumberLimit {

inline constexpr int kWholeDigits = 12;
inline constexpr int kCents = 2;
inline constexpr double kLargest = 999999999999.99;
inline constexpr char kTitle[] = "Too Large";

// The refusal of a box's text when one of its numbers has more than
// kWholeDigits digits before its point (leading zeros not counted) or, for
// a box that takes money (toTheCent), more than kCents after it. The text
// may hold other characters around its numbers ("-", "/", "k"); each run of
// digits and points is judged on its own. The message names the text.
std::optional<QString> typed(const QString &text, bool toTheCent);

// The refusal of an amount as a save receives it: text that is no number
// ("abc2000") or one typed() refuses to the cent; an empty text is none.
std::optional<QString> amount(const QString &text);

// The refusal of a figure worked out of the boxes (a line total, a card
// total) beyond kLargest either way; caption names it in the message.
std::optional<QString> figure(const QString &caption, double value);

} // namespace NumberLimit
} // namespace cnorda
