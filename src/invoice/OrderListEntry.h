#pragma once

#include <QString>

namespace cnorda {

class Database;

// Adding the item of an invoice line to the purchase order list.
namespace OrderListEntry {

// Adds a row (code, name, quantity 10, price 0) unless the list already has
// the code: then "Item is already entered" (titled "Entered") is shown and
// false returned. An empty code adds nothing; a failed write is told.
bool add(const Database &db, const QString &code, const QString &name);

} // namespace OrderListEntry
} // namespace cnorda
