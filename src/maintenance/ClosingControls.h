#pragma once

// The object names of the controls of the "Closing" screen (ClosingScreen)
// that its tests look up: the screen sets them from here and the tests find
// the controls by them.
namespace cnorda::ClosingControls {

inline constexpr char password[] = "Text1";        // "Enter Admin PassWord"
inline constexpr char items[] = "lblItems";        // "Total Items : "
inline constexpr char liabilities[] = "lblLiab";   // "Liabilities : "
inline constexpr char invoices[] = "lblInvoices";  // "Total Invoices : "
inline constexpr char close[] = "Command1";        // "Close Data"
inline constexpr char setZero[] = "Command4";      // "Set quantity to zero"
inline constexpr char connectOld[] = "Command5";   // "Connect to closing"

} // namespace cnorda::ClosingControls
