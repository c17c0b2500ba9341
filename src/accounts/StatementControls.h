#pragma once

// The object names of the statement windows' controls (StatementWindow: the
// customer statement and the supplier detail report) that tests look up:
// the window sets them from here and the tests find the controls by them.
namespace cnorda::StatementControls {

inline constexpr char account[] = "Text1";
inline constexpr char name[] = "Label2"; // the account's name, filled in
inline constexpr char from[] = "DTP1";
inline constexpr char to[] = "DTP2";
inline constexpr char list[] = "DG";     // the accounts found by name
inline constexpr char show[] = "Command1"; // "Show Report"

} // namespace cnorda::StatementControls
