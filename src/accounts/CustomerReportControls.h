#pragma once

// The object names of the controls of the customer report dialog
// (CustomerReportDialog) that its tests look up: the screen sets them from
// here and the tests find the controls by them.
namespace cnorda::CustomerReportControls {

inline constexpr char area[] = "Combo1";       // the area chosen
inline constexpr char byAddress[] = "Option6"; // order by address
inline constexpr char negative[] = "Option5";  // only negative balances

} // namespace cnorda::CustomerReportControls
