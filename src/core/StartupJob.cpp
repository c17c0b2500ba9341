#include "StartupJob.h"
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
    tell();
    try {
        Startup::runCounts(db, m_counts);
    } catch (...) {
        m_counts.add(QStringLiteral("Stock recount"), QString());
    }
    m_countsClean = m_counts.ok() && !db.isDamaged();
    m_checkedUpTo = Recompute::missingLedgerCheckedUpTo(db);
}

void StartupJob::handOver(const Database &db) const
{
    if (countsSucceeded())
        Recompute::markMissingLedgerChecked(db, m_checkedUpTo);
}

} // namespace cnorda
