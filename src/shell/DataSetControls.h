#pragma once

// The object names of the controls of the data setting tool (DataSetScreen)
// that its tests look up: the screen sets them from here and the tests find
// the controls by them.
namespace cnorda::DataSetControls {

inline constexpr char password[] = "Text1";   // "Enter Password"
inline constexpr char options[] = "Frame2";   // "Data Management": the sixteen option boxes
inline constexpr char box[] = "Check%1";      // option box n, n from 1 to 16 (QString::arg)
inline constexpr char proceed[] = "Command1"; // "Proceed the Request"

} // namespace cnorda::DataSetControls
