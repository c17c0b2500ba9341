#include "MasterDataScreens.h"

namespace cnorda {

// Each group of screens registers itself; see the register* functions of
// this folder.
void registerCardScreens();
void registerItemScreens();

void registerMasterDataScreens()
{
    registerCardScreens();
    registerItemScreens();
}

} // namespace cnorda
