#include "StartupJob.h"
#include "BackgroundWork.h"
#include "Database.h"
#include "Recompute.h"

#include <QThread>

namespace cnorda {

StartupJob::StartupJob(const QString &file) : m_file(file) {}

StartupJob::~StartupJob()
{
    if (m_thread) {
        m_thread->wait();
        delete m_thread;
    }
    Recompute::startCheckEnds(m_file);
}

void StartupJob::start(std::function<void()> whenSchemaDone, std::function<void()> whenDone)
{
    if (m_thread)
        return;
    m_whenSchemaDone = std::move(whenSchemaDone);
    m_thread = QThread::create([this] { run(); });
    QObject::connect(m_thread, &QThread::finished, &m_context, [this, whenDone = std::move(whenDone)] {
        if (!m_schemaDone) {
            // The steps stopped before telling (the file did not open).
            m_schemaDone = true;
            if (m_whenSchemaDone)
                m_whenSchemaDone();
        }
        m_done = true;
        if (whenDone)
            whenDone();
    });
    m_thread->start();
}

void StartupJob::run()
{
    Database db(QStringLiteral("DbStartup"));
    if (!db.open(m_file))
        return;
    const auto tell = [this] {
        QMetaObject::invokeMethod(
            &m_context,
            [this] {
                if (m_schemaDone)
                    return;
                m_schemaDone = true;
                if (m_whenSchemaDone)
                    m_whenSchemaDone();
            },
            Qt::QueuedConnection);
    };
    try {
        m_schema = Startup::runSchema(db);
    } catch (...) {
        m_schema.add(QStringLiteral("Schema upgrade"), QString());
    }
    m_schemaClean = m_schema.ok() && !db.isDamaged();
    if (!m_schemaClean) {
        tell();
        return;
    }
    try {
        // Before the screens learn of it: an invoice window opened from now
        // on leaves the whole check to this one.
        Recompute::startCheckBegins(db);
    } catch (...) {
        // The invoice window then checks every invoice itself, as it would
        // without this job.
    }
    // The reads of the whole file run beside the main window: the screens'
    // timers put their writes off meanwhile.
    const BackgroundWork::Beside beside(m_file, false);
    tell();
    try {
        Startup::runCounts(db, m_counts);
    } catch (...) {
        m_counts.add(QStringLiteral("Stock recount"), QString());
    }
    m_countsClean = m_counts.ok() && !db.isDamaged();
    m_checkedUpTo = Recompute::missingLedgerCheckedUpTo(db);
    // A check that failed covers nothing: the program's connection runs
    // the whole of it again (MainWindow::takeCounts).
    if (!m_countsClean)
        Recompute::startCheckEnds(m_file);
}

void StartupJob::handOver(const Database &db) const
{
    // An invoice window opened meanwhile may have checked the newer
    // invoices already: its mark stays when it is the higher one.
    if (countsSucceeded() && Recompute::missingLedgerCheckedUpTo(db) < m_checkedUpTo)
        Recompute::markMissingLedgerChecked(db, m_checkedUpTo);
    Recompute::startCheckEnds(m_file);
}

} // namespace cnorda
