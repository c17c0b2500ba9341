#pragma once

#include <QString>

namespace cnorda {

struct RenderedReport;

// Whether a Code 39 symbol can scan in a bar field on a given printer: every
// narrow bar and gap (one module) must be at least one whole printer dot,
// the quiet zones included, or the printed bars run together. Code 39 gives
// every character the same width, so a field takes codes up to a length.
namespace BarFit {

// Printer dots across a width in twips at a resolution.
double dots(double twips, int dpi);
// The modules a code of the given number of characters takes, with its
// start and stop characters and both quiet zones.
int modules(int characters);
// The longest code that fits a field this many dots wide (0: none does).
int longest(double fieldDots);
// Whether the code's symbol fits a field this many dots wide.
bool fits(const QString &code, double fieldDots);
// The refusal of a code that does not fit: the item and the longest code
// that fits those labels at that resolution.
QString refusal(const QString &code, int dpi, int longestCode);
// The labels of a laid-out report at a printer's resolution: the refusal of
// the first bar text that does not fit the narrowest bar field, or an empty
// text when every one fits (or the report has no bars).
QString check(const RenderedReport &report, int dpi);

} // namespace BarFit
} // namespace cnorda
