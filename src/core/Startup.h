#pragma once

#include <QStringList>

namespace cnorda {

class Database;

// The main window's load: the steps that bring a freshly opened database and
// this computer's files into shape before the main menu is shown. Every step
// runs on its own; one that fails is listed and the next one still runs.
class Startup
{
public:
    struct Result {
        QStringList failedSteps;
        bool ok() const { return failedSteps.isEmpty(); }
    };

    // Runs the data and file steps in order and loads the settings into
    // Settings::live(). The screens' own steps (menus, main menu screen,
    // caption) are the main window's.
    static Result run(const Database &db);

    // Single steps, public for the tests.
    static void createComputerFiles();
    static void createExportFiles();
    static void deleteEmptyCashRows(const Database &db);
    static void resetDayProfitOnNewDay(const Database &db);
    static void purgeRemotePrintQueue(const Database &db);
};

} // namespace cnorda
