#pragma once

#include "PurchaseLayout.h"

#include "ui/PrintHook.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

namespace cnorda {

// The card a purchase entry screen prints: the one it shows, from memory,
// saved or not (the autosave rows lag the screen, and a reopened card may
// differ from what is stored).
struct PurchasePrintJob
{
    static constexpr const char *kNotSetUpText = "Printing of purchase cards is not set up yet. Nothing was printed.";

    PurchaseLayout layout = PurchaseLayout::Detailed;
    qint64 cardNo = 0;
    bool saved = false;
    bool editMode = false;
    bool isReturn = false;
    QString supplierCode;   // the supplier box
    QString supplierName;   // the supplier label
    QDate date;             // the card's date as the screen shows it
    QList<QStringList> lines; // the committed lines, 17 cells each
    double itemsTotal = 0;
    double advTaxTotal = 0;
};

// The one door from the purchase entry screens to the card print ("&Print"
// and F4). The card print sets its routine at start; until it does, a print
// says so and prints nothing.
using PurchasePrinting = PrintHook<PurchasePrintJob>;

} // namespace cnorda
