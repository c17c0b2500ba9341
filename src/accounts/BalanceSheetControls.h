#pragma once

// The object names of the controls of the balance sheet (BalanceSheetScreen)
// that its tests look up: the screen sets them from here and the tests find
// the controls by them.
namespace cnorda::BalanceSheetControls {

inline constexpr char assets[] = "MSAss";             // the assets grid
inline constexpr char liabilities[] = "MSLiab";       // the liabilities grid
inline constexpr char assetsTotal[] = "LblAssets";    // total of the assets
inline constexpr char liabilitiesTotal[] = "LblLiab"; // total of the liabilities
inline constexpr char net[] = "LblNet";               // the net line

} // namespace cnorda::BalanceSheetControls
