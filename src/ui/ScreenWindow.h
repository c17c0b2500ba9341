#pragma once

class QWidget;

namespace cnorda {

// Closes a screen: its child window when the main window holds it, else the
// screen's own window.
void closeScreenWindow(QWidget *screen);

} // namespace cnorda
