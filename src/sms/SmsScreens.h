#pragma once

namespace cnorda {

// Registers the SMS gateway settings screen with the screen registry.
void registerSmsScreens();

} // namespace cnorda
