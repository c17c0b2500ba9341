#pragma once

// The object names of the controls of the password gate (GateDialog,
// "Enter  Password ") that its tests look up: the dialog sets them from here
// and the tests find the controls by them.
namespace cnorda::GateControls {

inline constexpr char password[] = "Text1"; // the password typed
inline constexpr char ok[] = "Command1";    // "&Ok"

} // namespace cnorda::GateControls
