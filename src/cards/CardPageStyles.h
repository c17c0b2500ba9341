#pragma once

#include "CardDotStyles.h"

#include <QString>

namespace cnorda {

class TextPrinter;

// The dot-matrix card styles drawn on the page printer (2 and 6): the same
// columns as the port styles, one column being the font's average character
// width, on a page 12000 twips wide whose height follows the line count.
namespace CardPageStyles {

inline constexpr int kPageWidthTwips = 12000;
// The tallest page a printer takes; a taller card goes on over further
// pages of this height.
inline constexpr int kMaxPageTwips = 32767;
// Style 6's line height, kept for the rest of the run once it has printed.
inline constexpr int kStyle6LineHeight = 200;

// True for the styles drawn on the page printer.
bool has(int style);

// The page height the style asks for, in twips, before the printer's
// limit: by the line count, the blank lines and the business heading, from
// an entry screen or a viewer. Style 6 counts its own line height.
int pageHeightTwips(int style, const CardDotText &card);
// The page handed to the printer: that height up to the limit.
int printedPageTwips(int style, const CardDotText &card);

// The printer's draft font when the computer has it, else a fixed-pitch
// font of the same pitch.
QString draftFamily();

// Style 2: 78 columns with hyphen leaders, in the draft font at 10 points.
void style2(TextPrinter &p, const CardDotText &card);
// Style 6: numbered rows between bars, in the draft font at the print
// font size (10 points when none is set).
void style6(TextPrinter &p, const CardDotText &card);
// The style by number; false (nothing drawn) for any other.
bool draw(int style, TextPrinter &p, const CardDotText &card);

} // namespace CardPageStyles
} // namespace cnorda
