#pragma once

namespace cnorda {

// Registers the barcode label screens frmBC and frmBCDN with the screen
// registry (called once from main).
void registerBarcodeScreens();

} // namespace cnorda
