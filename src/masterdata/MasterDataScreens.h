#pragma once

namespace cnorda {

// Registers the screens of the master data and accounts with the screen
// registry (called once from main).
void registerMasterDataScreens();

} // namespace cnorda
