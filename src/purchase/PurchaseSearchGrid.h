#pragma once

#include "ui/PickGrid.h"

namespace cnorda {

// The search grid of the purchase entry screen (Frame7 with the grid MSF):
// items in every layout, suppliers in the Detailed layout, with the side
// boxes TxtCd, txtName, txtSTP and txtQty showing the highlighted row.
using PurchaseSearchGrid = PickGrid;

} // namespace cnorda
