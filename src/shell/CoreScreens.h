#pragma once

namespace cnorda {

// Registers the core's own screens and commands with the screen registry:
// the sixteen "&Color" items (by their menu names), the business point
// information "STR" and the data setting tool "DataSet". Each works on the
// shared connection.
void registerCoreScreens();

} // namespace cnorda
