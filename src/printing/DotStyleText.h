/*
 * Pulls text and number helpers into one namespace and adds shorthands for lengths, control codes
 * and fillers. The layout files open it inside their anonymous namespaces, so the short names stay
 * local to each.
 */
#pragma once

// The short names the layout files write their statements with.

#include "PrintText.h"
#include "TextPrinter.h"
#include "core/Numbers.h"

namespace cnorda::DotStyles::Text {

using PrintText::chr;
using PrintText::fill;
using PrintText::fmt2;
using PrintText::spc;
using Numbers::leadingNumber;

inline int len(const QString &s) { return TextPrinter::len(s); }
inline int len(qint64 v) { return TextPrinter::len(v); }
inline QString c(int code) { return chr(code); }

inline constexpr QChar kDash = u'-';
inline constexpr QChar kSpace = u' ';
inline const QString kBar = QStringLiteral("|");
inline const QString kBarEnd = QStringLiteral(" |");

} // namespace cnorda::DotStyles::Text
