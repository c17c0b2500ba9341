#pragma once

namespace cnorda {

// Registers the sales invoice screens with the screen registry.
void registerInvoiceScreens();

} // namespace cnorda
