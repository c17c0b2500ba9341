#pragma once

#include "platform/report/ReportLayout.h"

namespace cnorda {

// Report layouts of the ledger screen, declared as data.
namespace LedgerLayouts {

// "SALES SUMMARY" of one item: Label1 the item line; eight detail boxes
// bound in the order date, invoice, account, customer, quantity, bonus,
// total, salesman; "Page # " with the page number and count at the foot of
// every page; "T O T A L : " with the sums of Qty, Bonus and Total.
ReportLayout rptSrchSummary();

} // namespace LedgerLayouts
} // namespace cnorda
