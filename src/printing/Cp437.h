#pragma once

#include <QByteArray>
#include <QString>

namespace cnorda {

// The dot-matrix printers' own character set (code page 437). Each
// character becomes exactly one byte, so the printed columns stay where the
// layouts counted them: a character the code page lacks prints as "?".
// Control codes and ASCII pass as they are.
namespace Cp437 {

QByteArray encode(const QString &text);
// One byte for one Unicode code point.
char byteOf(char32_t codePoint);

} // namespace Cp437
} // namespace cnorda
