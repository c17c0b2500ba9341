#pragma once

// The object names of the controls of the printer queue panel
// (PrinterQueuePanel) that its tests look up: the panel sets them from here
// and the tests find the controls by them.
namespace cnorda::PrinterQueueControls {

inline constexpr char installed[] = "List1";     // "Installed Printers"
inline constexpr char queue[] = "MSDP";          // "Printer in Queue"
inline constexpr char add[] = "Command4";        // "Add >>"
inline constexpr char remove[] = "Command5";     // "<< Remove"
inline constexpr char setDefault[] = "Command6"; // "Set Selected as Default"

} // namespace cnorda::PrinterQueueControls
