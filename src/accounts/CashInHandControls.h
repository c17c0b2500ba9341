#pragma once

// The object names of the controls of the "Cash Transactions" screen
// (CashInHandScreen) that its tests look up: the screen sets them from here
// and the tests find the controls by them.
namespace cnorda::CashInHandControls {

inline constexpr char tabs[] = "SSTab1";    // the tabs: today, the period
inline constexpr char from[] = "DTP1";      // first day of the period
inline constexpr char opening[] = "Label4"; // today's opening balance
inline constexpr char closing[] = "Label5"; // today's closing balance
inline constexpr char amount[] = "Text1";   // the corrected opening balance
inline constexpr char grid[] = "MSF";       // the movements

} // namespace cnorda::CashInHandControls
