#pragma once

#include <QList>
#include <optional>
#include <QString>
#include <QStringList>

namespace cnorda {

class Database;

// The main window's load: the steps that bring a freshly opened database and
// this computer's files into shape before the main menu is shown. Every step
// runs on its own; one that fails is listed with its reason and the next one
// still runs.
class Startup
{
public:
    struct Failure {
        QString step;   // the step, as the user reads it
        QString reason; // the database's (or the file system's) reason
    };
    struct Result {
        QStringList failedSteps;
        QList<Failure> failures;
        // The schema version the file held before the upgrade, once read.
        std::optional<int> schemaVersion;
        bool ok() const { return failures.isEmpty(); }
        void add(const QString &step, const QString &reason);
    };

    // Runs the data and file steps in order and loads the settings into
    // Settings::live(). The screens' own steps (menus, main menu screen,
    // caption) are the main window's.
    static Result run(const Database &db);

    // The two halves of run(). runData holds the steps that grow with the
    // file (schema version and upgrade with its repairs, stock recount); it
    // touches neither this computer's files nor the live settings, so it may
    // run on a connection of its own on another thread (StartupJob) while
    // the loading screen shows. runRest is the rest, on the program's
    // connection and the screens' thread, adding its failures to r.
    static Result runData(const Database &db);
    static void runRest(const Database &db, Result &r);
    // runData in two parts for the start: runSchema (schema version and
    // upgrade without the ledger check) before the main window, runCounts
    // (the ledger check, told as part of the upgrade, and the stock recount:
    // the reads of the whole file) while it is already in use. Their work is
    // runData's.
    static Result runSchema(const Database &db);
    static void runCounts(const Database &db, Result &r);

    // The one message that lists every failed step with its reason; empty
    // when nothing failed.
    static QString failureText(const Result &result);
    static QString failureTitle();

    // Single steps, public for the tests. Each throws std::runtime_error (a
    // DbError for the database) with the reason when it fails.
    static void createComputerFiles();
    static void createExportFiles();
    static void deleteEmptyCashRows(const Database &db);
    static void resetDayProfitOnNewDay(const Database &db);
    static void purgeRemotePrintQueue(const Database &db);
};

} // namespace cnorda
