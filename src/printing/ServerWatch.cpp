/*
 * Repeated calls of releaseSilent compare the beats of the claiming servers with those kept in
 * m_seen and release claims whose beat stood still for the wait; the first sight of a server
 * starts its wait.
 */
#include "ServerWatch.h"

#include "RemoteQueue.h"

#include <QDebug>

namespace cnorda {

ServerWatch::ServerWatch(qint64 staleMs) : m_staleMs(staleMs)
{
    m_clock.start();
}

int ServerWatch::releaseSilent(const Database &db, const QString &self)
{
    const qint64 now = m_clock.elapsed();
    int released = 0;
    QHash<QString, Seen> seen;
    for (const auto &[server, beat] : RemoteQueue::claimingServers(db, self)) {
        // Names that differ just in case share one entry.
        const QString key = server.toLower();
        Seen s = m_seen.value(key, Seen{beat, now});
        if (s.beat != beat)
            s = Seen{beat, now};
        if (now - s.since >= m_staleMs) {
            const int n = RemoteQueue::releaseClaimsOf(db, server, beat);
            if (n > 0)
                qWarning().noquote() << "Remote print: the print server" << server << "has shown no sign of life;"
                                     << n << "request(s) it held wait again.";
            released += n;
            // The wait starts anew even if nothing was released, so the next try comes a full wait
            // later.
            s = Seen{beat, now};
        }
        seen.insert(key, s);
    }
    // Servers that hold no claim any more are forgotten.
    m_seen = seen;
    return released;
}

} // namespace cnorda
