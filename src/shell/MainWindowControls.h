#pragma once

// The object names of the controls of the main window (MainWindow and its
// MenuBuilder) that its tests look up: the window sets them from here and the
// tests find the controls by them.
namespace cnorda::MainWindowControls {

inline constexpr char toolBar[] = "Tb1"; // the tool bar of screen buttons

} // namespace cnorda::MainWindowControls
