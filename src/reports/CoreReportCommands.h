#pragma once

#include <QString>

class QMdiArea;
class QWidget;

namespace cnorda {

class Database;
class ScreenRegistry;

// Ties the core's reports and the default-printer switch to the main
// window: menu commands by key, report windows in the workspace.
namespace CoreReportCommands {

// "YearReport" (the administrator gate's "YEAR" route and the year report
// item), "CompRep" ("Company &Wise Report") and "mnuChDef" ("Change Default
// Printer", F6), each on the shared connection.
void registerAll(ScreenRegistry &registry);

// Report windows open as child windows of the workspace.
void attachReportWindows(QMdiArea *workspace);

// F6: the queue's next printer becomes current and the main window's
// caption names it. Returns the printer's name.
QString changeDefaultPrinter(const Database &db, QWidget *mainWindow);

} // namespace CoreReportCommands
} // namespace cnorda
