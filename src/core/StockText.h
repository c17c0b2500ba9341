#pragma once

#include <QString>
#include <QVariant>

namespace cnorda {

// How the item editor reads and shows the numbers of its boxes.
namespace StockText {

// True when the whole trimmed text is a number ("12", "1.5", "3."); a blank
// box is not a number.
bool isNumber(const QString &text);
// A stored number as the boxes show it: no trailing zeros ("5", "2.5");
// an empty value shows as the empty text.
QString plain(const QVariant &value);
// The number at the end of a "name      code" list entry (0 when none).
qint64 trailingCode(const QString &entry);

} // namespace StockText
} // namespace cnorda
