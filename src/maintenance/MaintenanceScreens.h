#pragma once

namespace cnorda {

// Registers the Data menu's maintenance screens: the database tool
// "DataChng", the table view "frmTable", the import "frmDataImport" and the
// closing screen "Clos". Each works on the shared connection.
void registerMaintenanceScreens();

} // namespace cnorda
