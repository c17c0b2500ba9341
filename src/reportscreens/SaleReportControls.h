#pragma once

// The object names of the controls of the sale report screen
// (SaleReportScreen) that its tests look up: the screen sets them from here
// and the tests find the controls by them.
namespace cnorda::SaleReportControls {

inline constexpr char grouped[] = "Option2"; // "Grouped"
inline constexpr char show[] = "Command1";   // "Show List"
inline constexpr char grid[] = "MSG";        // the list shown

} // namespace cnorda::SaleReportControls
