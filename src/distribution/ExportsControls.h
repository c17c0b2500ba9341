#pragma once

// The object names of the controls of the principal exports screen
// (ExportsScreen) that its tests look up: the screen sets them from here and
// the tests find the controls by them.
namespace cnorda::ExportsControls {

inline constexpr char from[] = "Dt1";             // first day of the exported period
inline constexpr char company[] = "Combo1";       // the company chosen
inline constexpr char groupFrom[] = "Combo2";     // first item group
inline constexpr char code[] = "Text1";           // the distributor code (designed "115")
inline constexpr char clear[] = "Command10";      // "Clear": the choices back to their defaults
inline constexpr char openFolder[] = "Command24"; // "Open Folder": the distributor's folder

} // namespace cnorda::ExportsControls
