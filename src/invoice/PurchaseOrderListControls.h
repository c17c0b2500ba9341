#pragma once

// The object names of the controls of the purchase order list
// (PurchaseOrderListScreen) that its tests look up: the screen sets them from
// here and the tests find the controls by them.
namespace cnorda::PurchaseOrderListControls {

inline constexpr char count[] = "Label3";   // "Total : " and the number of items listed
inline constexpr char amount[] = "Label4";  // "Amount : " and the total of the list
inline constexpr char clear[] = "Command1"; // "Clear Table"

} // namespace cnorda::PurchaseOrderListControls
