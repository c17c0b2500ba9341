#pragma once

// The object names of the controls of the short daily sale screen
// (ShortDailySaleScreen) that its tests look up: the screen sets them from
// here and the tests find the controls by them.
namespace cnorda::ShortDailySaleControls {

inline constexpr char period[] = "Option1_%1"; // period n (QString::arg): 0 "&Today", 1 "This &Month", 2 "&Date wise"
inline constexpr char from[] = "DTP1";         // first day, shown for "&Date wise"
inline constexpr char to[] = "DtP2";           // last day, shown for "&Date wise"
inline constexpr char summary[] = "Option2_0"; // "Summary"
inline constexpr char detail[] = "Option2_1";  // "Detail Report"
inline constexpr char show[] = "Command1";     // "Sho&w"

} // namespace cnorda::ShortDailySaleControls
