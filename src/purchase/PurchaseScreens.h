#pragma once

namespace cnorda {

// Registers the purchase entry screen in its three layouts (Stock, shStock,
// StockEx) with the screen registry (called once from main).
void registerPurchaseScreens();

} // namespace cnorda
