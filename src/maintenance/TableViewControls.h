#pragma once

// The object names of the controls of the "Table View" screen
// (TableViewScreen) that its tests look up: the screen sets them from here
// and the tests find the controls by them.
namespace cnorda::TableViewControls {

inline constexpr char query[] = "Text1";   // the statement typed
inline constexpr char show[] = "Command1"; // "Show"
inline constexpr char grid[] = "MS";       // the rows shown

} // namespace cnorda::TableViewControls
