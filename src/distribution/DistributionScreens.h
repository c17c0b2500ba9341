#pragma once

namespace cnorda {

// Registers the distribution launcher (Dist) with the screen registry and
// its report commands with DistActions (called once from main).
void registerDistributionScreens();

} // namespace cnorda
