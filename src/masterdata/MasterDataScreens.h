#pragma once

namespace cnorda {

// Registers the screens of the master data cards and the item editor with
// the screen registry (called once from main).
void registerMasterDataScreens();

} // namespace cnorda
