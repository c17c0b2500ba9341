#pragma once

namespace cnorda {

// Registers the report screens (the daily report "DLREP", the sale report
// "frmSale", the short daily sale "DSale" and the purchase report "frmPRC")
// with the screen registry (called once from main).
void registerReportScreens();

} // namespace cnorda
