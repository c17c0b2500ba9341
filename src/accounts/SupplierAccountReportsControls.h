#pragma once

// The object names of the supplier account reports screen's controls
// (SupplierAccountReportsScreen) that tests look up: the screen sets them
// from here and the tests find the controls by them.
namespace cnorda::SupplierAccountReportsControls {

// The balance status choices, in the order of AccountStatements::BalanceFilter.
inline constexpr const char *balance[] = {"Option1", "Option2", "Option3", "Option4", "Option5", "Option6"};
inline constexpr char report[] = "Command1"; // "Report"

} // namespace cnorda::SupplierAccountReportsControls
