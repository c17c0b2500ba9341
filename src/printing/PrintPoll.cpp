#include "PrintPoll.h"

#include "core/BackgroundWork.h"
#include "core/Database.h"

#include <QDebug>

namespace cnorda {

PrintPoll::PrintPoll(const Database &db, QObject *parent) : QObject(parent), m_db(db)
{
    m_timer.setInterval(kIntervalMs);
    connect(&m_timer, &QTimer::timeout, this, &PrintPoll::runTick);
}

PrintPoll::~PrintPoll()
{
    if (m_writer && m_writer->isRunning() && !m_writer->wait(5000)) {
        // A write that hangs is left to end with the program; its request
        // stays claimed and waits again when this workstation starts.
        m_writer->setParent(nullptr);
        disconnect(m_writer, nullptr, this, nullptr);
        m_writer.clear();
    }
}

void PrintPoll::start()
{
    if (!m_timer.isActive())
        m_timer.start();
}

void PrintPoll::stop()
{
    m_timer.stop();
}

void PrintPoll::runTick()
{
    // The program's own whole-file work runs beside the screens (the day's
    // check and copy): the beat and the claim would wait for its lock on
    // the screens' thread. The tick is put off until the work has ended.
    if (BackgroundWork::runningOn(m_db.fileName())) {
        if (!m_putOff) {
            m_putOff = true;
            BackgroundWork::whenIdle(this, [this] {
                m_putOff = false;
                runTick();
            });
        }
        return;
    }
    if (m_inTick) {
        // A tick waits on a message: the sign of life goes on.
        PrintServer::keepAlive(m_db);
        return;
    }
    m_inTick = true;
    if (m_claimed) {
        PrintServer::keepAlive(m_db);
        if (m_result)
            settle(); // the deletion failed on an earlier tick
        m_inTick = false;
        return;
    }
    std::optional<PrintServer::Claimed> claimed;
    PrintServer::begin(m_db, claimed);
    if (claimed) {
        m_claimed = std::move(claimed);
        if (m_claimed->job.offThread()) {
            const PrintRemote::Job job = m_claimed->job;
            auto *result = new PrintRemote::Result;
            QThread *t = QThread::create([job, result] { *result = PrintRemote::send(job); });
            m_writer = t;
            connect(t, &QThread::finished, this, [this, t, result] {
                const PrintRemote::Result r = *result;
                delete result;
                t->deleteLater();
                printEnded(r);
            });
            t->start();
        } else {
            printEnded(PrintRemote::send(m_claimed->job));
        }
    }
    m_inTick = false;
}

void PrintPoll::printEnded(const PrintRemote::Result &result)
{
    m_result = result;
    settle();
}

void PrintPoll::settle()
{
    // Never join the transaction of a save that waits in a nested loop, nor
    // wait for the program's own work beside the screens: the next tick
    // settles it.
    if (!m_claimed || !m_result || m_db.inTransaction() || BackgroundWork::runningOn(m_db.fileName()))
        return;
    try {
        const PrintServer::Tick t = PrintServer::finish(m_db, *m_claimed, *m_result);
        m_claimed.reset();
        m_result.reset();
        emit served(t);
    } catch (const DbError &e) {
        // The file is busy: the request stays this server's and the next
        // tick settles it.
        qWarning().noquote() << "Remote print poll:" << e.message();
    }
}

} // namespace cnorda
