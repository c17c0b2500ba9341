#include "PrintPoll.h"

#include "PrintServer.h"

namespace cnorda {

PrintPoll::PrintPoll(const Database &db, QObject *parent) : QObject(parent), m_db(db)
{
    m_timer.setInterval(kIntervalMs);
    connect(&m_timer, &QTimer::timeout, this, &PrintPoll::runTick);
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
    if (m_inTick)
        return;
    m_inTick = true;
    PrintServer::tick(m_db);
    m_inTick = false;
}

} // namespace cnorda
