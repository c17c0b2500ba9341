#pragma once

#include "core/KeyFilters.h"

#include <optional>

class QWidget;

namespace cnorda {

// The one way a box that takes a number is set up: the characters its
// number may have (its key filter: digits, and the point or the sign where
// the number has one) and the size limit of the books (NumberLimit) on the
// whole text, typed or pasted, with a message naming what was refused. The
// box carries its kind, so the screens' number boxes can be listed and
// checked together.
namespace NumberBox {

enum class Kind {
    Amount,   // money: at most 12 digits before the point and 2 after it
    Quantity, // quantities, prices, rates, percentages: 12 digits before the point
    Code,     // digits that name something (a number, a code, a phone): no size limit here
};

// Sets the box up as a number box of kind whose characters pass filter.
void install(QWidget *box, Kind kind, KeyFilter filter);

// Money in whole units or with cents as filter allows.
inline void amount(QWidget *box, KeyFilter filter = OnlyNumber) { install(box, Kind::Amount, std::move(filter)); }
inline void quantity(QWidget *box, KeyFilter filter = OnlyDigits) { install(box, Kind::Quantity, std::move(filter)); }
inline void code(QWidget *box, KeyFilter filter = OnlyDigits) { install(box, Kind::Code, std::move(filter)); }

// The kind the box was set up with, nullopt for any other box.
std::optional<Kind> kindOf(const QWidget *box);

} // namespace NumberBox
} // namespace cnorda
