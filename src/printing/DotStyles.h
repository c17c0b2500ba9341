#pragma once

#include "DotInvoice.h"
#include "TextPrinter.h"

namespace cnorda {

// The dot-matrix invoice layouts 0 to 6, statement by statement. Each
// writes one invoice through the line writer; style 6 also chooses its
// fonts (the byte back-end ignores them).
namespace DotStyles {

// The running totals over the staged rows.
struct Totals
{
    double disc = 0;   // quantity x price x discount % / 100
    double gross = 0;  // the staged gross amounts (style 1: price x quantity)
    double stax = 0;   // (bonus + quantity) x sales tax
};
Totals totalsOf(const QList<StagedRow> &rows, bool grossFromPrice);

// The length names are cut to in a style (0: kept whole).
int nameCut(int style, bool warranty);
// True for the styles that print on the page printer.
inline bool onPage(int style) { return style == 6; }
// Style 6's page: 12000 twips wide, 200 twips a line for the lines, 25
// more and the blank lines, plus 1000 with the heading and 2800 with a
// warranty.
int pageHeightTwips(const DotInvoice &d);
inline constexpr int kPageWidthTwips = 12000;

void style0(TextPrinter &p, const DotInvoice &d);
void style1(TextPrinter &p, const DotInvoice &d);
void style2(TextPrinter &p, const DotInvoice &d);
void style3(TextPrinter &p, const DotInvoice &d);
void style4(TextPrinter &p, const DotInvoice &d);
void style5(TextPrinter &p, const DotInvoice &d);
void style6(TextPrinter &p, const DotInvoice &d);
// The style by number; false (nothing written) outside 0 to 6.
bool print(int style, TextPrinter &p, const DotInvoice &d);

// Blocks the styles share.
void reverseFeed(TextPrinter &p, int feedLines);
void blankLines(TextPrinter &p, int count);
void warrantyCore(TextPrinter &p, const DotInvoice &d);
// Account, name, salesman, the customer's address and city with date,
// time and number, the right side at column 55 (styles 2 and 5).
void cityCustomer(TextPrinter &p, const DotInvoice &d);

} // namespace DotStyles
} // namespace cnorda
