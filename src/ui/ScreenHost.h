#pragma once

#include "Routes.h"

#include <QObject>
#include <QStringList>
#include <functional>

class QWidget;

namespace cnorda {

// What the host tells the screens it holds.
class ScreenHostNotifier : public QObject
{
    Q_OBJECT
signals:
    // The invoice screens show their profit panels from now on.
    void profitPanelsShown();
};

// What the routes, the gate, the main menu screen and the screens ask of the
// window that holds the screens (the main window; a recording double in
// tests).
class ScreenHost
{
public:
    virtual ~ScreenHost() = default;
    // Opens the target's screen; false when no such screen is available.
    virtual bool openTarget(const ScreenTarget &target) = 0;
    // Closes those of the named screens that are open.
    virtual void closeScreens(const QStringList &keys) = 0;
    virtual void closeActiveChild() = 0;
    // The invoice screens' profit panels, shown from now on.
    virtual void showProfitPanels() = 0;
    // Brings the month summary up to date and shows the year report.
    virtual void showYearReport() = 0;
    // The lock check marks of the Security menu follow the rows.
    virtual void refreshLocks() = 0;

    // Shows a screen made by the caller as a child window; the screen is
    // shown on its own when the host holds no child windows.
    virtual QWidget *showScreen(QWidget *screen, ShowMode mode);
    // The main menu screen's "Copying Data Base. Please Wait ....." notice.
    virtual void showCopyingNotice(bool) {}
    // Hides the main menu screen (it stays loaded).
    virtual void hideMainMenu() {}
    // Moves the program to other data (a closed period's copy and back):
    // closes every child window first (one with unsaved work asks), then
    // runs switchOver; when that succeeds the menus follow the old-data
    // flag, and on a closed period's copy the main menu screen is loaded
    // again. False when a window stayed open (nothing was switched) or
    // switchOver failed.
    virtual bool switchData(const std::function<bool()> &switchOver) { return switchOver(); }

    ScreenHostNotifier *notifier() { return &m_notifier; }

    // The host holding a screen: the first parent widget that is one.
    static ScreenHost *of(const QWidget *screen);
    // Every top-level window that is a host.
    static QList<ScreenHost *> all();

private:
    ScreenHostNotifier m_notifier;
};

} // namespace cnorda
