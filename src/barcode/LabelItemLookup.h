#pragma once

#include "core/Routines.h"

#include <QList>
#include <QString>

namespace cnorda {

class Database;

// The label screens' item lookup and the price line of their previews.
namespace LabelItemLookup {

// The picker's column widths in twips: "S.NO", code, name, "Cost", STP,
// Retail and "Qty".
inline const QList<int> kPickerWidths = {500, 2000, 4500, 1000, 1000, 1000, 1500};

// FindItem: the items whose code equals the text as typed or whose name
// begins with it (LIKE wildcards in the text match only themselves), by
// name, as the picker lists them: "S.NO", ItemCode, ItemName, Cost, STP,
// Retail, Qty. Throws DbError.
Routines::Grid find(const Database &db, const QString &typed);

// The price line under a bar preview: for the box's text trimmed, the code,
// two blanks, "Rs. " and the chosen price as "0.00" while the text is an
// item's code whose price is above 0; the code alone otherwise; empty for a
// blank box. Throws DbError.
QString priceLine(const Database &db, const QString &boxText, bool retail);

} // namespace LabelItemLookup
} // namespace cnorda
