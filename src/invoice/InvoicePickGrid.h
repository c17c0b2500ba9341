#pragma once

#include "ui/PickGrid.h"

namespace cnorda {

// The floating pick grid of the invoice screen (Frame9 with the grid MSF2):
// customers or items, with the detail boxes of the highlighted row under it.
using InvoicePickGrid = PickGrid;

} // namespace cnorda
