#pragma once

#include "core/Database.h"
#include "reports/CoreReports.h"

#include <functional>

namespace cnorda {

// The "Print" buttons of the master data cards: each prepares its layout
// with the business heading and its rows; show() puts it on screen.
namespace MasterCardPrints {

using Prepared = CoreReports::Prepared;

// Companies that have items, with their item counts, by name (ComR).
Prepared companies(const Database &db);
// Every supplier by name: account, name, address, amount (rptPay).
Prepared suppliers(const Database &db);
// Every area by name (rptArea).
Prepared areas(const Database &db);
// Customers above account 3 whose area exists, by account (rptCust).
Prepared customers(const Database &db);

// Prepares and shows; a failure is reported as every print reports it
// ("Printer Page !!" or "Print Error"). True when the report was shown.
bool show(const std::function<Prepared()> &prepare);

} // namespace MasterCardPrints
} // namespace cnorda
