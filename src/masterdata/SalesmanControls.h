#pragma once

// The object names of the controls of the salesman screen (SalesmanScreen)
// that its tests look up: the screen sets them from here and the tests find
// the controls by them.
namespace cnorda::SalesmanControls {

inline constexpr char id[] = "Text1";        // the salesman's number
inline constexpr char name[] = "Text2";
inline constexpr char mobile[] = "Text3";
inline constexpr char save[] = "Command1";   // "&Save"
inline constexpr char clear[] = "Command5";  // "Clear"
inline constexpr char remove[] = "Command2"; // "&Delete"
inline constexpr char list[] = "MSH";        // the salesmen
inline constexpr char byDate[] = "Check1";   // "Date": the dates frame is usable while ticked
inline constexpr char from[] = "DTP1";       // first day
inline constexpr char to[] = "DTP2";         // last day
inline constexpr char fromInv[] = "Text4";   // first invoice
inline constexpr char toInv[] = "Text5";     // last invoice
inline constexpr char fromGroup[] = "Combo3"; // first group letter

} // namespace cnorda::SalesmanControls
