#pragma once

#include "LedgerSearchList.h"

#include "core/Database.h"
#include "platform/report/ReportData.h"

namespace cnorda {

// What the ledger screen looks at: its three main tabs, in their order.
enum class LedgerKind { Items = 0, Customers = 1, Suppliers = 2 };

// The searches of the ledger screen and of the two statement windows. The
// typed text is bound and matched as the beginning of a name (wildcards
// escaped); it is compared with the code as well: an item's code as text,
// an account's number only when the text is a whole number, so a name that
// matches nothing never picks account 0.
namespace LedgerSearch {

// True for a text of digits only (surrounding blanks aside).
bool wholeNumber(const QString &text);

// The ledger screen's search by its main tab: items by name (code, name,
// trade price, stock), customers by name (number, name, address, balance),
// suppliers by name (number, name, a single space, amount to pay).
// Throws DbError.
QList<LedgerMatch> find(const Database &db, LedgerKind kind, const QString &text);
// The popup's column caption for the tab.
QString caption(LedgerKind kind);

// The customer statement's search: AccNo, Name, Address, City by name.
ReportTable customers(const Database &db, const QString &text);
// The supplier statement's search: AccNo, Name, Address by name.
ReportTable suppliers(const Database &db, const QString &text);

} // namespace LedgerSearch
} // namespace cnorda
