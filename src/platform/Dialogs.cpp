#include "Dialogs.h"
#include "QtDialogs.h"

namespace cnorda {

namespace {
Dialogs *g_installed = nullptr;
}

Dialogs &Dialogs::instance()
{
    if (g_installed)
        return *g_installed;
    static QtDialogs qtDialogs;
    return qtDialogs;
}

void Dialogs::setInstance(Dialogs *d) { g_installed = d; }

} // namespace cnorda
