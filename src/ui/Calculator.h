#pragma once

namespace cnorda {

// The desktop calculator the main window's menu and the report screens
// start: the program named by CNORDA_CALCULATOR, else the first one found.
namespace Calculator {

// Starts it; when none can be started, says "Calculater missing" and
// gives false.
bool start();

} // namespace Calculator
} // namespace cnorda
