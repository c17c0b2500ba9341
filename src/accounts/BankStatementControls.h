#pragma once

// The object names of the controls of the bank ledger (BankStatementScreen)
// that its tests look up: the screen sets them from here and the tests find
// the controls by them.
namespace cnorda::BankStatementControls {

inline constexpr char banks[] = "Combo1";  // the bank chosen
inline constexpr char bankGrid[] = "DGB";  // the banks
inline constexpr char header[] = "Label6"; // heading of the chosen bank's entries
inline constexpr char details[] = "Text2"; // details of the entry
inline constexpr char amount[] = "Text3";  // amount of the entry

} // namespace cnorda::BankStatementControls
