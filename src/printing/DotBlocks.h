#pragma once

// The statements the dot-matrix layouts of the invoice print, the reprint
// and the print server have in common: column headings, heading and
// customer blocks, the line rows of the staged figures and the totals
// lines. What a caller prints differently is passed in.

#include "DotInvoice.h"
#include "TextPrinter.h"

#include <initializer_list>
#include <optional>

namespace cnorda::DotStyles {

// The customer values of a header block as one print source gives them.
struct HeaderFields
{
    QString account, name, address, date, time, number, salesman;
};

// One figure of a line row: what is written where it stands alone, its
// digits where they are joined into a text, and the length it aligns on.
struct Figure
{
    QString item, digits;
    int len = 0;
};

// A line as the rows of styles 0 to 3 print it, from a staged row or from
// a saved line.
struct LineFigures
{
    QString code, name, batch;
    QString gross, discValue;
    QString discPct;  // the barred layout's percent column
    bool bonusShown = false;  // the dash leader's bonus form
    Figure qty, bonus, price, disc, stax, net;
};
// The staged texts as they stand; the quantity as a number item.
LineFigures figuresOf(const StagedRow &r);
// A text that is its own item, digits and length.
Figure textFigure(const QString &text);

// --- Column headings, between their rules.
void wideColumns(TextPrinter &p);                // style 0
void halfPageColumns(TextPrinter &p, int qtyTab); // style 1
void dashLeaderColumns(TextPrinter &p);          // style 2
void barredColumns(TextPrinter &p);              // style 3
void largeColumns(TextPrinter &p);               // style 5

// --- Tops of a page: title and business heading.
// Condensed name, address and phone (styles 0 and 2).
void condensedHeading(TextPrinter &p, const DotInvoice &d);
// Style 0 of the reprint and the server (and the server's style 4): the
// title at 30, then the heading; condensedEnd adds the SI after the phone.
void shortTop(TextPrinter &p, const DotInvoice &d, bool condensedEnd);
// Name, address and phone with no codes (style 1 of the reprint and server).
void plainHeading(TextPrinter &p, const DotInvoice &d);
// Style 3: the title at 35 and the indented heading.
void barredTop(TextPrinter &p, const DotInvoice &d);
// Style 5: the centred heading, the title and the bold or normal code.
void largeTop(TextPrinter &p, const DotInvoice &d);
// Style 6: the fonts, the heading and the spaced title.
void pageTop(TextPrinter &p, const DotInvoice &d);

// --- Customer blocks.
// "Customer :account/ name", address and date, salesman and number (style 0).
void wideCustomer(TextPrinter &p, const HeaderFields &f);
// Account, name, address and salesman rows with date, time and number on
// the right at column `at`; gap follows each colon.
void labelledCustomer(TextPrinter &p, const HeaderFields &f, int at, const QString &gap);
// "Account No    : " with the date, "CUSTOMER NAME : " with "Sal.Man  : ",
// "Address       : " with "Invoice No :", from column indent, the right
// side at column at.
void accountCustomer(TextPrinter &p, const HeaderFields &f, int indent, int at);
// Style 4's customer rows of a page: the number is written as given.
void memoCustomer(TextPrinter &p, const DotInvoice &d, int page, int pages, const QString &address,
                  const QString &number);
// Style 4's business rows, SI before each when condensed.
void memoBusiness(TextPrinter &p, const DotInvoice &d, bool condensed);
// Style 4's pages of lines, 20 to a page, each under its business and
// customer rows, up to the totals: the first page with firstAddress and
// firstNumber, the following ones with laterAddress and laterNumber and
// their business rows condensed when laterCondensed.
void memoPages(TextPrinter &p, const DotInvoice &d, const QString &firstAddress, const QString &firstNumber,
               bool laterCondensed, const QString &laterAddress, const QString &laterNumber);

// --- Line rows of the staged figures.
void wideRow(TextPrinter &p, int k, const LineFigures &f);
void halfPageRow(TextPrinter &p, const LineFigures &f, int qtyTab);
// disc: the discount column as the caller prints it.
void dashLeaderRow(TextPrinter &p, const LineFigures &f, const Figure &disc);
void barredRow(TextPrinter &p, const LineFigures &f);
void memoRow(TextPrinter &p, const StagedRow &r);
// Quantity and bonus in filled columns of the given widths.
QString qtyBonus(const StagedRow &r, int qtyWidth, int bonusWidth, QChar filler);
// Price, tax, discount and net between bars; the tax column is staxWidth wide.
QString priceColumns(const DotInvoice &d, const StagedRow &r, int staxWidth);

// --- Totals.
// The line count, the tax right-aligned within width, the discount in 10
// and the total in totalWidth.
QString itemsTotal(int count, int width, const QString &staxTot, const QString &discTot, const QString &total,
                   int totalWidth);
// Style 0's totals from the gross on; the total is right-aligned as if
// alignText stood there.
void wideTotals(TextPrinter &p, double gross, const QString &discTot, const QString &staxTot,
                const QString &alignText, const QString &total);
// Style 2's tabbed totals row up to the tax (the caller writes the total).
TextPrinter &tabbedTotals(TextPrinter &p, int count, const QString &discTot, const QString &staxTot);
// Style 2's rule and "FINAL AMOUNT" with two empty lines.
void finalAmount(TextPrinter &p, const QString &whole);
// Style 3's totals row up to the tax (the count only where given).
TextPrinter &barredTotals(TextPrinter &p, std::optional<int> count, const QString &discTot, const QString &staxTot);
// The large "Invoice Total : " line: margin, then pad spaces before the amount.
void bigTotal(TextPrinter &p, int margin, int pad, const QString &whole);
// Style 4's discount and the total twice, right-aligned before column right.
void memoTail(TextPrinter &p, const QString &discTot, const QString &total, int right);

// --- Warranties.
// The lead statements, the warranty, and a form feed when asked.
void warranty(TextPrinter &p, const DotInvoice &d, std::initializer_list<QString> leads, bool formFeed);
void halfPageWarranty(TextPrinter &p, const DotInvoice &d);
void pageWarranty(TextPrinter &p, const DotInvoice &d);

void emptyLines(TextPrinter &p, int count);

} // namespace cnorda::DotStyles
