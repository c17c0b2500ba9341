#pragma once

// The object names of the pick grid's detail boxes (PickGrid, under the
// grid of the invoice and purchase item lookups) that tests look up: the
// grid sets them from here and the tests find the boxes by them.
namespace cnorda::PickGridControls {

inline constexpr char code[] = "TxtCd";    // the highlighted row's code
inline constexpr char name[] = "txtName";  // its name
inline constexpr char price[] = "txtSTP";  // its price
inline constexpr char quantity[] = "txtQty"; // its quantity

} // namespace cnorda::PickGridControls
