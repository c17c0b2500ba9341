#pragma once

namespace cnorda {

// Registers the report screens (the daily report "DLREP", the sale report
// "frmSale", the short daily sale "DSale" and the purchase report "frmPRC")
// with the screen registry (called once from main).
void registerReportScreens();

class ScreenRegistry;
// The stock screens (expiry "frmExp", stock summary "frmStockSummary",
// company-wise stock "frmCompStock") and the Report menu's quick reports and
// stock exports as commands.
void registerStockReports(ScreenRegistry &registry);

} // namespace cnorda
