#pragma once

namespace cnorda {

// Registers the Data menu's database tools as commands of the screen
// registry: "mnuCheckData" ("Check Database for Errors"), "mnuFixQty" ("Fix
// Stock Quantity") and "CopyData" ("Dat Backup Location:"). Each works on
// the shared connection.
void registerDataCommands();

} // namespace cnorda
