#pragma once

// The object names of the voucher screens' controls (VoucherScreen: receipts,
// payments, credit and debit notes) that tests look up: the screen sets them
// from here and the tests find the controls by them.
namespace cnorda::VoucherControls {

inline constexpr char code[] = "Text3"; // the account code of the line
inline constexpr char name[] = "Text4"; // the account's name, filled in

} // namespace cnorda::VoucherControls
