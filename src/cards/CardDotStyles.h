#pragma once

#include "printing/PrintStaging.h"

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>

namespace cnorda {

class TextPrinter;

// What a dot-matrix card style prints: the staged rows of this workstation
// and the heading values of the screen that asks.
struct CardDotText
{
    QString cardNumber;  // as the screen's style prints it
    QString supplier;
    QDate date;          // invalid: printed as nothing
    QString dateLabel;   // a viewer's date caption ("05 - Mar - 2024")
    QString total;       // the card total's caption (T)
    bool viewer = false; // printed from a card viewer, not an entry screen
    bool businessHeading = false; // "Print Sale point Name as Heading on Invoice Print"
    bool discountPercent = false; // "Print Discount in Amount ...": ticked prints the percentage
    QString bizName, bizAddress, bizPhone;
    int blankLines = 0;
    int lineCount = 0;   // the screen's card lines (sizes the page styles' page)
    int lineHeight = 0;  // twips a line, for the page styles' page height
    int fontSize = 0;    // the page styles' font size (0: the draft size)
    QList<StagedRow> rows;
};

// The dot-matrix card styles written through the line writer: plain text
// with the printer's ESC/P codes.
namespace CardDotStyles {

// Style 0: 135 columns, condensed.
void style0(TextPrinter &p, const CardDotText &card);
// Style 1: 66 columns for half paper, condensed.
void style1(TextPrinter &p, const CardDotText &card);
// Style 3: a ruled table 115 columns wide from column 9, condensed.
void style3(TextPrinter &p, const CardDotText &card);
// Style 4: 78 columns at normal pitch in padded fields.
void style4(TextPrinter &p, const CardDotText &card);
// Style 5: 80 columns at normal pitch, never condensed.
void style5(TextPrinter &p, const CardDotText &card);

// True for the styles written to the port as bytes (0, 1, 3, 4, 5).
bool has(int style);
// The length item names are cut to in a style (0: kept whole).
int nameCut(int style);
// The bytes of a style built here (empty for any other).
QByteArray bytes(int style, const CardDotText &card);

// The card date as the styles print it ("January 05, 2022").
QString dateText(const QDate &date);

} // namespace CardDotStyles
} // namespace cnorda
