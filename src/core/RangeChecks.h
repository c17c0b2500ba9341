#pragma once

#include <QDate>
#include <QString>
#include <optional>

namespace cnorda {

// The checks of a report's From and To boxes before anything is listed: a
// range that can hold nothing, or a number no card or invoice can carry,
// is refused with its reason rather than shown as an empty or wrong list.
namespace RangeChecks {

inline constexpr char kDatesBackwardsText[] = "The starting date is after the ending date";

// The refusal of a date range whose From is after its To.
std::optional<QString> dates(const QDate &from, const QDate &to);

// The refusal of a number box that holds something other than a whole
// number (an empty box is no fault here), or a number beyond what a card or
// invoice number holds (32 bits): "noun" names the number in the message
// ("card", "invoice"), "caption" the box.
std::optional<QString> number(const QString &caption, const QString &noun, const QString &text);

// A From and To pair of number boxes, refused at its first fault: each box
// as number() refuses it, then a From after its To (both boxes filled).
std::optional<QString> numbers(const QString &caption, const QString &noun, const QString &from,
                               const QString &to);

// A report's whole range, refused at its first fault: the dates when
// datesOn, then the From and the To number boxes when numbersOn, as
// numbers() refuses them.
std::optional<QString> report(bool datesOn, const QDate &from, const QDate &to, bool numbersOn,
                              const QString &caption, const QString &noun, const QString &numberFrom,
                              const QString &numberTo);

} // namespace RangeChecks
} // namespace cnorda
