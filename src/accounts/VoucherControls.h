#pragma once

// The object names of the voucher screens' controls (VoucherScreen: receipts,
// payments, credit and debit notes) that tests look up: the screen sets them
// from here and the tests find the controls by them.
namespace cnorda::VoucherControls {

// The line being typed, left to right.
inline constexpr char lineNo[] = "Text1";   // the line's number, shown
inline constexpr char entryNo[] = "Text2";  // the entry's number, shown
inline constexpr char code[] = "Text3";     // the account code of the line
inline constexpr char name[] = "Text4";     // the account's name, filled in
inline constexpr char previous[] = "Text5"; // the account's balance before
inline constexpr char salesman[] = "Combo1"; // customer vouchers only
inline constexpr char details[] = "Text6";
inline constexpr char due[] = "Text7";
inline constexpr char paid[] = "Text8";
inline constexpr char balance[] = "Text9";  // the new balance, shown

inline constexpr char lines[] = "MSCA";     // the entry's lines
inline constexpr char pick[] = "MsSrc";     // the accounts found by name
inline constexpr char totalDue[] = "Label3";
inline constexpr char totalPaid[] = "Label4";

inline constexpr char save[] = "Command1";          // "Save"
inline constexpr char clear[] = "Command3";         // "Clear"
inline constexpr char accountReport[] = "Command9"; // "Customer Report" / "Supplier Report"
inline constexpr char loadNo[] = "Text10";          // "Load Entry #"
inline constexpr char previousEntry[] = "Command5"; // "Prev <<"

// The reports tab.
inline constexpr char reportSalesman[] = "Combo2"; // customer vouchers only

} // namespace cnorda::VoucherControls
