#pragma once

// The object names of the controls of "Business Point Information"
// (BusinessPointInfo) that its tests look up: the screen sets them from here
// and the tests find the controls by them.
namespace cnorda::BusinessPointInfoControls {

inline constexpr char owner[] = "Text2";
inline constexpr char name[] = "Text3";
inline constexpr char address[] = "Text4";
inline constexpr char phone[] = "Text5";
inline constexpr char save[] = "Command1"; // "Sa&ve"
// The warranty blocks: four lines and the text under them, block by block.
inline constexpr const char *warranty[2][5] = {{"Text6", "Text7", "Text8", "Text1", "Text9"},
                                               {"Text13", "Text12", "Text11", "Text14", "Text10"}};
inline constexpr char monogramBrowse[] = "Command3"; // the monogram's "Browse"
inline constexpr char userCode[] = "Text15";         // "User Code:"

} // namespace cnorda::BusinessPointInfoControls
