#pragma once

#include "DistActions.h"
#include "UnitSaleTable.h"

#include "platform/report/ReportData.h"
#include "platform/report/ReportLayout.h"

namespace cnorda {

// The launcher's unit-wise, area-wise, yearly, supplier, customer and
// stock-sale reports (their buttons' commands).
namespace DistReports {

// Registers the commands with DistActions.
void registerActions();

// The unit-wise buttons.
enum class UnitButton { StockAndSale, Short, WithBonus, WithoutClosing };
void unitWise(const DistRequest &r, UnitButton button);
void areaReport(const DistRequest &r);        // "Report" of "Area Company Sale"
void areaDetailed(const DistRequest &r);      // "Detailed Report"
void yearlySale(const DistRequest &r);        // "Show Report" of "Yearly Sale Report"
void supplierReport(const DistRequest &r);    // "Report" of "Supplier Stock Position"
void companyCustomers(const DistRequest &r);  // "Show Report" of "Customer of a compnay"
void dueAmounts(const DistRequest &r);        // "Due Amounts"
void stockSale(const DistRequest &r);         // "Stock Sale Report"

// A grouped unit-wise layout's rows from its command, with the values a
// layout works out from quantities (Tot, Netval, Clval, RetVal) taken from
// the built lines' units: with packs/units texts in the table, the text
// would give wrong figures.
ReportData unitValuesFromLines(const ReportData &data, const QList<UnitSaleTable::Line> &lines);

// The page-fit refusal of the two Legal landscape reports.
inline const char *const kLegalText =
    "This Report needs the Legal Page size in Landscape orientation. Set the page and then Try.";
inline const char *const kLegalTitle = "Page Size + Orientation";

// The command key of the supplier stock position report and the arguments
// it is given: "supplier" (the account number) and "supplierEntry" (the
// whole list entry).
inline const char *const kSupplierStockCommand = "rptSupSt";

} // namespace DistReports
} // namespace cnorda
