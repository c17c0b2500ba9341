#pragma once

// The object names of the controls of the expenses screen (ExpensesScreen)
// that its tests look up: the screen sets them from here and the tests find
// the controls by them.
namespace cnorda::ExpensesControls {

inline constexpr char sno[] = "Text1";           // number of the expense being entered
inline constexpr char head[] = "Combo3";         // expense head of the entry
inline constexpr char details[] = "Text4";       // details of the entry
inline constexpr char amount[] = "Text5";        // amount of the entry
inline constexpr char entries[] = "AsGrd";       // the day's entries
inline constexpr char entriesTotal[] = "Label3"; // total of the day's entries

} // namespace cnorda::ExpensesControls
