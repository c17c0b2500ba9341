#pragma once

namespace cnorda {

// The keys every screen answers the same way (the main window installs them
// once, for the whole program):
// - Enter on a focused push or tool button presses it, as Space does, on
//   every screen and dialog; a button that takes Enter itself (a dialog's
//   default buttons) or a screen's own handler on the button comes first.
// - While a screen of the main window's workspace has the keys, its own Alt
//   keys (the underlined letters of its buttons, tabs, frames and the
//   labels of its boxes) win over the menu bar's: Alt+S on a screen with a
//   "&Save" button saves, where the menu bar's "&Security" would otherwise
//   share the key and the first press would only move the focus. A letter
//   the screen does not use stays the menu bar's. Two controls of the
//   screen with one letter take the focus in turn, as Qt does.
void installScreenKeys();

} // namespace cnorda
