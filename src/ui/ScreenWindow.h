#pragma once

class QMdiSubWindow;
class QWidget;

namespace cnorda {

// Closes a screen: its child window when the main window holds it, else the
// screen's own window.
void closeScreenWindow(QWidget *screen);

// True when the screen is the main window's active child window (the
// current one, also while a dialog of the program has the focus); a screen
// shown as a window of its own counts when that window is active.
bool isActiveScreen(const QWidget *screen);

// False while the screen lies in a child window of the main window that is
// not the active one: a screen that puts its keys somewhere later (from a
// timer, on a show) asks first, or it would pull the keys and its window
// to the front from the window the user is in. The workspace shows a child
// window afresh whenever it restores it from maximised for another one.
bool mayTakeKeys(const QWidget *screen);

// Puts the keys in the first box of `within` that takes typing (in tab
// order: an enabled, visible, editable line box, combo or spin box); false
// when there is none.
bool focusFirstBox(QWidget *within);

// Starts remembering which widget of each child window last had the keys,
// for the two calls below (the main window calls it once), and giving the
// keys back, when a dialog or another window of its own that has them
// goes, to the window that had them when it was shown.
void trackScreenFocus();

// Watches a child window of the main window's workspace from before its
// first show on (the main window calls it for every one): whenever it
// closes or hides while it has the keys (Esc, Close, Ctrl+F4, its close
// box, a print or not), the child window that had them before it gets them
// back where they were and comes to the front, whatever the workspace or
// the window manager would activate instead; it comes maximised when the
// user left it maximised or the window that went was (the workspace
// maximises each next window the user goes to). A window the keys only
// passed through while another went (the main menu behind the others) is
// never picked for it, and a window the program opens meanwhile keeps the
// keys. Keys that slip out of a window still there, because their box was
// hidden or switched off, go back to it.
void watchScreenWindow(QMdiSubWindow *sub);

// Hides a screen (kept loaded); a watched child window hands the keys back
// as it does when it closes (watchScreenWindow): shown as the hidden one
// was (maximised stays maximised), active, with its focus where it was.
void hideScreenWindow(QWidget *screen);

// Brings a screen's child window to the front: active, maximised when asked,
// with its focus where it was (in keys, when that is a box of the window).
void activateScreenWindow(QWidget *screen, bool maximised, QWidget *keys = nullptr);

// Maximises the child window of a screen that opens maximised inside the
// main window, once the show under way is done (screens call it on their
// first show); a screen in a window of its own stays as it is.
void maximiseScreenWindow(QWidget *screen);

} // namespace cnorda
