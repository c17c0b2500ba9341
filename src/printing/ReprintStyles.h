#pragma once

#include "DotBlocks.h"
#include "DotInvoice.h"
#include "TextPrinter.h"

namespace cnorda {

// The dot-matrix layouts 0 to 6 of a reprint from the invoice view. They
// are the invoice window's layouts with the view's header and total: the
// DotInvoice carries the view's values (custCode the account box,
// custCodeValue its number, custName the name label, addressCaption the
// address label, dateText the date, salesmanName the salesman label,
// invNoText the number label, totalCaption the TOTAL label, totalText and
// totalWhole that label as "0.00" and as whole units with ".00").
//
// No style prints a previous balance, an amount received or a net balance;
// the reverse feed goes out only for a single print, and only in styles 0,
// 2, 4 and 5.
namespace ReprintStyles {

// The length names are cut to (0: kept whole).
int nameCut(int style, bool warranty);
// Style 6's page: 12000 twips wide; 200 twips a line for the view's lines,
// 26 more and the blank lines, plus 1000 with the heading and 2800 with a
// warranty.
int pageHeightTwips(const DotInvoice &d);

// The view's account, name in capitals, address, date, number and
// salesman as the account rows of styles 3, 5 and 6 print them.
DotStyles::HeaderFields accountFields(const DotInvoice &d);

void style0(TextPrinter &p, const DotInvoice &d, bool singlePrint);
void style1(TextPrinter &p, const DotInvoice &d);
void style2(TextPrinter &p, const DotInvoice &d, bool singlePrint);
void style3(TextPrinter &p, const DotInvoice &d);
void style4(TextPrinter &p, const DotInvoice &d, bool singlePrint);
void style5(TextPrinter &p, const DotInvoice &d, bool singlePrint);
void style6(TextPrinter &p, const DotInvoice &d);
// The style by number; false (nothing written) outside 0 to 6.
bool print(int style, TextPrinter &p, const DotInvoice &d, bool singlePrint);

} // namespace ReprintStyles
} // namespace cnorda
