#pragma once

// The object names of the controls of the sale report screen
// (SaleReportScreen) that its tests look up: the screen sets them from here
// and the tests find the controls by them.
namespace cnorda::SaleReportControls {

inline constexpr char grouped[] = "Option2"; // "Grouped"
inline constexpr char show[] = "Command1";   // "Show List"
inline constexpr char grid[] = "MSG";        // the list shown
inline constexpr char dateOn[] = "Check1";   // "Date"
inline constexpr char from[] = "DTP1";       // the date range's From
inline constexpr char to[] = "DTP2";         // the date range's To
inline constexpr char numbersOn[] = "Check2"; // the invoice number range
inline constexpr char numberFrom[] = "Text4"; // its From
inline constexpr char numberTo[] = "Text5";   // its To

} // namespace cnorda::SaleReportControls
