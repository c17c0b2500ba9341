#pragma once

// The object names of the controls of the "Data Import" screen
// (DataImportScreen) that its tests look up: the screen sets them from here
// and the tests find the controls by them.
namespace cnorda::DataImportControls {

inline constexpr char password[] = "Text1";  // "Enter Admin Password:"
inline constexpr char login[] = "Command1";  // "Login"
inline constexpr char importFrame[] = "Frame2"; // shown after the login
inline constexpr char browse[] = "Command3"; // "Browse"
inline constexpr char path[] = "Label3";     // the file chosen
inline constexpr char check[] = "Command4";  // "Check Data Record"
inline constexpr char importData[] = "Command5"; // "Import Data"

} // namespace cnorda::DataImportControls
