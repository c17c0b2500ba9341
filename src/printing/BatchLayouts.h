#pragma once

#include "platform/report/ReportLayout.h"

namespace cnorda {

// The batch-expiry and monogram page layouts, declared as data (A4
// portrait, twips, window title "Invoice"). Each call gives a fresh copy at
// its design texts; the detail boxes bind to the rows by position.
namespace BatchLayouts {

// rptInvExp: invoices, return invoices, purchase cards and returns, with
// each line's batch and expiry month.
ReportLayout rptInvExp();

// rptInvDist: invoices with the business's monogram in the heading and a
// signature picture over the signature line. Its advance-tax and grand
// totals are its own sums over the columns AdvTx and NetAdv.
ReportLayout rptInvDist();

} // namespace BatchLayouts
} // namespace cnorda
