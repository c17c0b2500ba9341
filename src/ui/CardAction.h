#pragma once

#include <functional>

namespace cnorda {

// One step of a card screen. A database failure ends the step and is shown
// (error icon, title "Database Error"); the screen goes on with its next
// step. True when the step ran.
namespace CardAction {

bool run(const std::function<void()> &step);

} // namespace CardAction
} // namespace cnorda
