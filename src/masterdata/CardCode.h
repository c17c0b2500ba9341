#pragma once

#include <QString>
#include <optional>

namespace cnorda {

// Codes typed into the cards' code boxes.
namespace CardCode {

// The whole number a code box holds, surrounding blanks ignored; nullopt
// when the box is blank or holds anything but digits (or a number too large
// to be a code).
std::optional<qint64> parse(const QString &text);

} // namespace CardCode
} // namespace cnorda
