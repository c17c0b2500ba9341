#pragma once

// The object names of the controls of the main window (MainWindow and its
// MenuBuilder) that its tests look up: the window sets them from here and the
// tests find the controls by them. A menu item that opens a route is named
// as its route.
namespace cnorda::MainWindowControls {

inline constexpr char toolBar[] = "Tb1"; // the tool bar of screen buttons

// The top menus.
inline constexpr char openMenu[] = "mnuOpen";     // "&Open"
inline constexpr char addMenu[] = "mnuAdd";       // "&Add"
inline constexpr char reportMenu[] = "mnuRep";    // "&Report"
inline constexpr char distMenu[] = "mnuDist";     // "&Distribution"
inline constexpr char securityMenu[] = "mnuSec";  // "&Security"
inline constexpr char colourMenu[] = "mnuColor";  // "&Color"
inline constexpr char dataMenu[] = "mnuData";     // "&Data"
inline constexpr char options[] = "mnuOpt";       // "O&ptions", on the menu bar itself

// Their items.
inline constexpr char mainPassword[] = "mnuMPW";        // "Mian Password"
inline constexpr char ledger[] = "Legr";                // "Led&ger"
inline constexpr char bankLedger[] = "Bnk";             // "Bank Ledger"
inline constexpr char receivable[] = "Crdt";            // "Accout Receivable"
inline constexpr char addCompany[] = "Addcomp";         // "Company"
inline constexpr char stockPurchase[] = "Fresh";        // "Stock Purchase"
inline constexpr char addCustomer[] = "cust";           // "Custom&er"
inline constexpr char stockBeforeToday[] = "Yest";      // "Stock &Before Today"
inline constexpr char yearReport[] = "YearRepo";        // "&Year Report"
inline constexpr char closingReport[] = "CloseRpt";     // "Cl&osing Report"
inline constexpr char loginEnable[] = "PWEN";           // login password "&Enable"
inline constexpr char loginDisable[] = "PWDIS";         // login password "&Disable"
inline constexpr char ledgerLocked[] = "LGR1";          // "Ledger": "Enable", the lock on
inline constexpr char ledgerOpen[] = "LGr2";            // "Ledger": "Disable", behind the password
inline constexpr char editDatabase[] = "STKTab";        // "Edit Database"
inline constexpr char databaseSettings[] = "Edt";       // "&DataBase Settings"
inline constexpr char databaseUpdate[] = "mnuDU";       // "Data Base Update"
inline constexpr char tableView[] = "mnuTabVw";         // the tables to view
inline constexpr char dataImport[] = "mnuDataImport";   // "Data Import"
inline constexpr char closing[] = "Closing";            // "Closing"

// Buttons of the tool bar.
inline constexpr char mainButton[] = "1a";          // "Main"
inline constexpr char searchButton[] = "10a";       // "Search"
inline constexpr char creditDebitButton[] = "12c";  // "Crd Dbt"

} // namespace cnorda::MainWindowControls
