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
    QString total;       // the card total's caption (T)
    bool businessHeading = false; // "Print Sale point Name as Heading on Invoice Print"
    QString bizName, bizAddress, bizPhone;
    int blankLines = 0;
    QList<StagedRow> rows;
};

// The dot-matrix card styles written through the line writer: plain text
// with the printer's ESC/P codes.
namespace CardDotStyles {

// Style 0: 135 columns, condensed.
void style0(TextPrinter &p, const CardDotText &card);
// Style 1: 66 columns for half paper, condensed.
void style1(TextPrinter &p, const CardDotText &card);

// True for the styles built here.
bool has(int style);
// The length item names are cut to in a style (0: kept whole).
int nameCut(int style);
// The bytes of a style built here (empty for any other).
QByteArray bytes(int style, const CardDotText &card);

// The card date as the styles print it ("January 05, 2022").
QString dateText(const QDate &date);

} // namespace CardDotStyles
} // namespace cnorda
