#pragma once

#include "PurchaseLayout.h"
#include "PurchaseLookups.h"

#include "core/ItemFind.h"

#include <QList>
#include <QPair>
#include <QString>
#include <optional>

namespace cnorda {

// What an item lookup puts into the cursor's row, by layout: the cells it
// empties, the values it writes, the company cell's lock, the status panels
// and the cell that takes the focus. The screen carries it out.
struct PurchaseRowFill
{
    QList<Cell> emptied;                 // first
    QList<QPair<Cell, QString>> values;  // then
    bool lockCompany = false;
    bool unlockCompany = false;
    std::optional<QString> companyPanel; // panel 4
    std::optional<QString> stockPanel;   // panel 5
    std::optional<Cell> focus;           // its text selected
};

namespace ItemRowFill {

// The item name as the Short layout shows it, in the options' name style.
using ItemFind::styledName;

// Every lookup with a hit or none empties these cells of the row and
// unlocks the company cell (the Batch Expiry layout keeps a reopened card's
// row as it is).
PurchaseRowFill emptiedByLookup(PurchaseLayout layout, bool editMode);

// Exactly one item found: the row from the item master. batchText is the
// batch cell's text before the lookup; companyName the item's company
// (or "No Company").
PurchaseRowFill one(PurchaseLayout layout, const PurchaseItem &item, Options::ItemNameStyle nameStyle,
            const QString &batchText, bool editMode, const QString &companyName);

// Enter in the item search grid of the Short and Batch Expiry layouts: the
// row from the item read by the grid's code, with the grid's company name.
PurchaseRowFill fromGrid(PurchaseLayout layout, const PurchaseItem &item, Options::ItemNameStyle nameStyle,
                 const QString &gridCompanyName);

} // namespace ItemRowFill
} // namespace cnorda
