#include "InvoiceScreens.h"

#include "core/ScreenRegistry.h"

namespace cnorda {

void registerInvoiceScreens()
{
}

} // namespace cnorda
