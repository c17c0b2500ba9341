#pragma once

#include "Numbers.h"

namespace cnorda::InvoiceBalance {

// An invoice's total as its ledger row holds it: a sale in whole units, a
// return to the cent.
inline double ledgerTotal(double total, bool isReturn)
{
    return isReturn ? Numbers::roundHalfAway(total, 2) : Numbers::roundHalfAway(total);
}

// What an invoice of this total does to the customer's balance: a sale adds
// it, a return adjusted in the account takes it off, a return paid back in
// cash leaves the balance as it was.
inline double move(double total, bool isReturn, bool refunded)
{
    if (!isReturn)
        return total;
    return refunded ? 0.0 : -total;
}

// A balance as the invoice window shows it in whole units: to the cent
// first (a sum of cent amounts is a hair off in binary, and a half must be
// seen as a half), then halves to the even unit. Every whole-unit balance
// of the window (the header, the panel, "New Bal", the balance box) reads
// through this one rule, so one account never shows two balances.
inline double wholeShown(double balance)
{
    return Numbers::roundHalfEven(Numbers::roundHalfAway(balance, 2));
}

} // namespace cnorda::InvoiceBalance
