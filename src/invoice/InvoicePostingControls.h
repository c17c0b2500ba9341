#pragma once

// The object names of the controls of the invoice posting screen
// (InvoicePostingScreen) that its tests look up: the screen sets them from
// here and the tests find the controls by them.
namespace cnorda::InvoicePostingControls {

inline constexpr char save[] = "Command1"; // "Save"

} // namespace cnorda::InvoicePostingControls
