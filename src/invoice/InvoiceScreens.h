#pragma once

#include <QtGlobal>

namespace cnorda {

class InvoiceEntryScreen;
class ScreenHost;

// Registers the sales invoice screens with the screen registry.
void registerInvoiceScreens();

// "Edit Invoice" of the invoice view: refused as the main menu's invoice
// route refuses (a closed period's copy: the message, no window).
// Otherwise the saved invoice of that number is
// opened for editing in the first invoice window, as if its number were
// typed into the window's number box and Enter pressed (a window with
// unsaved lines asks first). With no invoice window open, a new one opens
// in host (the first main window when none is given).
InvoiceEntryScreen *openInvoiceForEditing(qint64 invNo, ScreenHost *host = nullptr);
// The route whose checks the hand-over runs.
inline constexpr const char *kEntryRoute = "PWRD1";

} // namespace cnorda
