#include "core/ScreenRegistry.h"

namespace cnorda {

// The master data cards and the salesman card.
void registerCardScreens()
{
}

} // namespace cnorda
