#pragma once

// The object names of the parts of the report preview window
// (ReportPreviewWindow) that its tests look up: the window sets them from
// here and the tests find the parts by them.
namespace cnorda::ReportPreviewControls {

inline constexpr char preview[] = "preview";  // the pages shown
inline constexpr char close[] = "actClose";   // the "Close" action of the tool bar

} // namespace cnorda::ReportPreviewControls
