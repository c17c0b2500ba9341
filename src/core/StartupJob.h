#pragma once

#include "Startup.h"

#include <QObject>
#include <QString>

#include <atomic>
#include <functional>

class QThread;

namespace cnorda {

class Database;

// The start's data steps on a connection of their own to the database
// file, on a thread of their own: the schema steps (Startup::runSchema)
// while the loading screen shows its animation, then the reads of the whole
// file (Startup::runCounts: the ledger check and the stock recount) while
// the main window is already open. The main window runs the rest of the
// start on the program's connection.
class StartupJob
{
public:
    explicit StartupJob(const QString &file);
    // Waits for the steps when they are still running.
    ~StartupJob();
    StartupJob(const StartupJob &) = delete;
    StartupJob &operator=(const StartupJob &) = delete;

    // Starts the steps. whenSchemaDone and whenDone run on this thread's
    // event loop once the schema steps, and then all of them, have ended
    // (however they ended); after a failed schema step the job stops.
    void start(std::function<void()> whenSchemaDone, std::function<void()> whenDone);
    bool schemaDone() const { return m_schemaDone; }
    bool isDone() const { return m_done; }

    // True when the schema steps ran and succeeded on a file found whole:
    // their work stands. Otherwise the program's connection runs every step
    // again itself, so a failure is met (and told) as it always was.
    bool schemaSucceeded() const { return m_schemaDone && m_schemaClean; }
    // The same for the ledger check and the stock recount, once done.
    bool countsSucceeded() const { return m_done && m_schemaClean && m_countsClean; }
    // The schema steps' result (their failures, the version read).
    const Startup::Result &schemaResult() const { return m_schema; }
    // The ledger check's and the recount's failures.
    const Startup::Result &countsResult() const { return m_counts; }

    // What the counts leave to the program's connection: the mark of the
    // invoices the missing-ledger check has looked at.
    void handOver(const Database &db) const;

private:
    void run();

    QString m_file;
    QObject m_context;
    QThread *m_thread = nullptr;
    std::function<void()> m_whenSchemaDone;
    bool m_schemaDone = false;
    bool m_done = false;
    // Written by the steps' thread before it tells the screens' thread.
    std::atomic<bool> m_schemaClean = false;
    std::atomic<bool> m_countsClean = false;
    qint64 m_checkedUpTo = -1;
    Startup::Result m_schema;
    Startup::Result m_counts;
};

} // namespace cnorda
