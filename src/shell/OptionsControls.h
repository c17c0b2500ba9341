#pragma once

// The object names of the options screen (OptionsScreen) and of its controls
// that its tests look up: the screen sets them from here and the tests find
// the screen and its controls by them.
namespace cnorda::OptionsControls {

inline constexpr char screen[] = "opt";          // the screen itself, in the main window
inline constexpr char thermal[] = "Option3";     // "Thermal Printer"
inline constexpr char alwaysCash[] = "Option35"; // "Always on Cash"
inline constexpr char blankLines[] = "Text2";    // "Blank line space after invoice"
inline constexpr char save[] = "Command2";
inline constexpr char close[] = "Command1";

} // namespace cnorda::OptionsControls
