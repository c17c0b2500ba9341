#pragma once

#include <QString>
#include <QVariant>

namespace cnorda {

// How the item editor reads and shows the numbers of its boxes.
namespace StockText {

// The numeric value of a box's text: its leading number ("12.5kg" is 12.5,
// "" and "." are 0), as the boxes have always been read.
double val(const QString &text);
// True when the whole trimmed text is a number ("12", "1.5", "3."); a blank
// box is not a number.
bool isNumber(const QString &text);
// A stored number as the boxes show it: no trailing zeros ("5", "2.5");
// an empty value shows as the empty text.
QString plain(const QVariant &value);
// A LIKE pattern that matches the texts beginning with prefix: the
// wildcards of the prefix are escaped with '\' (use ESCAPE '\').
QString likePrefix(const QString &prefix);
// The number at the end of a "name      code" list entry (0 when none).
qint64 trailingCode(const QString &entry);

} // namespace StockText
} // namespace cnorda
