#pragma once

#include "Routes.h"

#include <QStringList>

namespace cnorda {

// What the routes, the gate and the main menu screen ask of the window that
// holds the screens (the main window; a recording double in tests).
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
};

} // namespace cnorda
