#pragma once

// The object names of the controls of the expiry report screen
// (ExpiryReportScreen) that its tests look up: the screen sets them from here
// and the tests find the controls by them.
namespace cnorda::ExpiryReportControls {

inline constexpr char show[] = "Command1"; // "Show List"
inline constexpr char grid[] = "MSG";      // the list shown

} // namespace cnorda::ExpiryReportControls
