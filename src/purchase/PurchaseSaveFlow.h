#pragma once

namespace cnorda {

class PurchaseEntry;

// The save on the purchase entry screen's widgets: reads the supplier,
// tax status and return boxes, runs PurchaseSaveLogic and shows its
// outcome.
namespace PurchaseSaveFlow {

void save(PurchaseEntry &screen);

} // namespace PurchaseSaveFlow
} // namespace cnorda
