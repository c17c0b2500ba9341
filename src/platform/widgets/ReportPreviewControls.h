#pragma once

// The object names of the parts of the report preview window
// (ReportPreviewWindow) that its tests look up: the window sets them from
// here and the tests find the parts by them.
namespace cnorda::ReportPreviewControls {

inline constexpr char preview[] = "preview";  // the page shown (a ReportPageView)
inline constexpr char close[] = "actClose";   // the "Close" action of the tool bar
inline constexpr char zoomIn[] = "actZoomIn";         // "Zoom In"
inline constexpr char zoomOut[] = "actZoomOut";       // "Zoom Out"
inline constexpr char pageWidth[] = "actPageWidth";   // "Page Width"
inline constexpr char wholePage[] = "actWholePage";   // "Whole Page"

} // namespace cnorda::ReportPreviewControls
