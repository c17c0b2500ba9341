#pragma once

#include <QList>
#include <QString>

namespace cnorda {

// One line of a purchase card that is not saved yet, as its entry screen
// holds it (the fields of the working rows, by their names there).
struct CardLineToPrint
{
    int sn = 0;          // line number, from 0
    QString code;
    QString name;
    double stock = 0;    // quantity
    double bon = 0;      // bonus
    double tp = 0;       // trade price
    double stp = 0;      // sale price
    double disc = 0;     // percent
    double stax = 0;     // sales tax per unit
    double advTx = 0;
    double net = 0;
    double retail = 0;
    QString batch;
    QString expiry;
};

// What a page layout reads of the screen that asks for the print: the
// salesman it shows, and for a card not saved yet its supplier and lines.
// Each screen passes its own, so two open screens never print each
// other's values, and an unsaved card prints what its screen holds now
// rather than what the last autosave wrote.
struct AskingScreen
{
    QString salesman;      // invoice window: the salesman box; invoice view: its salesman label
    QString supplierCode;  // unsaved card: the supplier code box
    QString supplierName;  // unsaved card: the supplier name label
    QList<CardLineToPrint> cardLines;
};

} // namespace cnorda
