#pragma once

#include "platform/report/ReportLayout.h"

namespace cnorda {

// Report layouts of the master data cards and the salesman card, declared as
// data. Detail text boxes are bound by position to the statement a print
// passes (ShowRpt); headings carry the business labels SetRptHead fills.
namespace MasterCardLayouts {

// "Company List": code, company name, item count; footer with the number of
// companies and the total of the item counts.
ReportLayout comR();
// "Area Report": area code and name; footer "TOTAL" with the number of areas.
ReportLayout rptArea();
// "Customer Details": eight columns of the query and the fixed distributor
// code under "DSCode".
ReportLayout rptCust();
// "AMOUNT PAYABLE": account, name, address, amount; footer "TOTAL" with the
// sum of the amounts.
ReportLayout rptPay();
// "Salesman Report": six columns over one row per item; the heading labels
// LblSaleman, LblDates, LblInvoices, LblArea, LblCompany, LblGroups and the
// footer label LblTotal are set by the report.
ReportLayout rptSaleman();

} // namespace MasterCardLayouts
} // namespace cnorda
