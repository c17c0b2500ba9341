#include "core/ScreenRegistry.h"

namespace cnorda {

// The item master editor.
void registerItemScreens()
{
}

} // namespace cnorda
