#pragma once

class QWidget;

namespace cnorda {

// Closes a screen: its child window when the main window holds it, else the
// screen's own window.
void closeScreenWindow(QWidget *screen);

// True when the screen is the main window's active child window (the
// current one, also while a dialog of the program has the focus); a screen
// shown as a window of its own counts when that window is active.
bool isActiveScreen(const QWidget *screen);

} // namespace cnorda
