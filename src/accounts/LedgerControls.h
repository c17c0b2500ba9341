#pragma once

// The object names of the ledger screen's controls (LedgerScreen and its
// search popup, LedgerPopup) that tests look up: the screen sets them from
// here and the tests find the controls by them.
namespace cnorda::LedgerControls {

// The basic information.
inline constexpr char code[] = "Text1";   // the item, customer or supplier code
inline constexpr char name[] = "Label2";  // its name, filled in
inline constexpr char from[] = "DTP1";
inline constexpr char to[] = "DTP2";
inline constexpr char find[] = "Command1"; // "&Find"

inline constexpr char tabs[] = "SST"; // item, customer and supplier ledgers

// The item ledger.
inline constexpr char itemTabs[] = "SSTS";
inline constexpr char itemSales[] = "MSs";
inline constexpr char itemReturns[] = "MSR";
inline constexpr char totals[] = "Frame1";
inline constexpr char total[] = "Label6";   // "Total :"
inline constexpr char profit[] = "Label16"; // "Profit Total :"
inline constexpr char netPosition[] = "Frame3";
inline constexpr char netTitle[] = "Label7"; // the item's name over the figures
inline constexpr char opening[] = "Label11";
inline constexpr char purchase[] = "Label12";
inline constexpr char sale[] = "Label13";
inline constexpr char returned[] = "Label14";
inline constexpr char purchaseReturn[] = "Label15";
inline constexpr char net[] = "Label10";

// The customer ledger.
inline constexpr char customerTabs[] = "SSTC";
inline constexpr char customerSales[] = "MScS";
inline constexpr char customerLedger[] = "MSCL";
inline constexpr char customerReport[] = "Command3"; // "Report"

// The search popup: its caption and frames, and the boxes of each row,
// named by these prefixes and the row's number from 0 ("T1_0").
inline constexpr char popupCaption[] = "Label9";
inline constexpr char popupHeader[] = "Frm4";
inline constexpr char popup[] = "Pan";
inline constexpr char popupCode[] = "T1_";
inline constexpr char popupName[] = "L1_";
inline constexpr char popupThird[] = "L2_";
inline constexpr char popupFourth[] = "L3_";

} // namespace cnorda::LedgerControls
