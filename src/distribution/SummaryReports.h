#pragma once

#include "DistActions.h"

namespace cnorda {

// The launcher's invoice summaries and posting, claim reports and sale
// listings (their buttons' commands).
namespace SummaryReports {

// Registers the commands with DistActions.
void registerActions();

void stockInvoiceSummary(const DistRequest &r); // "Print Report"
void continuousInvoices(const DistRequest &r);  // "Continuos Invoice"
void postingOfInvoices(const DistRequest &r);   // "Show Report" of "Invoices Summary"
void itemSaleSummary(const DistRequest &r);     // "Sale Summary"
void discountClaim(const DistRequest &r);       // "Show Report" of "Discount Claim"
void bonusClaim(const DistRequest &r);          // "Report" of "Bonus Claim"
void tradePriceClaim(const DistRequest &r);     // "Report" of "TP Claim"
void customerCompanySale(const DistRequest &r); // "Show Report" of "Customer Company Sale"
void dateWiseSale(const DistRequest &r);        // "Show Report" of "Date Wise Sale Report"
void customerSaleSummary(const DistRequest &r); // "Summary"
void salesmanInvoices(const DistRequest &r);    // "Report" of "Salesman"
void areaInvoices(const DistRequest &r);        // "Sow Area Report"

} // namespace SummaryReports
} // namespace cnorda
