#pragma once

#include "DotBlocks.h"
#include "RemoteInvoice.h"
#include "TextPrinter.h"

namespace cnorda {

// The print server's dot-matrix layouts 0 to 6 of a saved invoice. They
// carry the names and control codes of the invoice window's layouts with
// layouts of their own: the values come from the saved tables, no balance
// and no reverse feed is printed, and names are shortened for the print
// only.
namespace RemoteStyles {

// The length names are cut to in a style (0: kept whole).
int nameCut(int style, bool warranty);
// Style 6's page: 12000 twips wide; 200 twips a line for the lines, 25 more
// and the blank lines, plus 1000 with the heading and 2800 with a warranty.
int pageHeightTwips(const RemoteInvoice &inv);

// The invoice's total as its ledger row holds it, with two decimals: a
// sale's in whole units ("1615.00"), a return's (a negative number) to the
// cent.
QString ledgerTotal(const RemoteInvoice &inv, double net);

void style0(TextPrinter &p, const RemoteInvoice &inv);
void style1(TextPrinter &p, const RemoteInvoice &inv);
void style2(TextPrinter &p, const RemoteInvoice &inv);
void style3(TextPrinter &p, const RemoteInvoice &inv);
void style4(TextPrinter &p, const RemoteInvoice &inv);
// Pages break only on a server set to "Laser Printer" with "1- General
// Simple Style".
void style5(TextPrinter &p, const RemoteInvoice &inv);
void style6(TextPrinter &p, const RemoteInvoice &inv);
// The style by number; false (nothing written) outside 0 to 6.
bool print(int style, TextPrinter &p, const RemoteInvoice &inv);

// The saved invoice's account, name, address, date, number and salesman,
// with this workstation's time.
DotStyles::HeaderFields fieldsOf(const RemoteInvoice &inv);
// The account rows of styles 3 to 6: the name in capitals and the
// salesman placeholder, then the salesman on a row of his own.
void accountRows(TextPrinter &p, const RemoteInvoice &inv, int indent, int at);

// A stored number as the layouts join it into a text ("10", "25.5", "0").
QString digits(double v);
// ... and as a number item (" 10 ", "-2 ").
QString numberItem(double v);
// The length of digits(v).
int digitsLen(double v);

} // namespace RemoteStyles
} // namespace cnorda
