#pragma once

#include <QElapsedTimer>
#include <QHash>
#include <QString>

namespace cnorda {

class Database;

// How a print server judges that another server holding a claim has
// stopped: it notes each claiming server's beat (RemoteQueue::beat) and the
// moment, on this computer's steady clock, when it last saw the beat
// change. A claim is given up only when the beat has stood still for the
// whole wait; the two computers' clocks are never compared, so a clock set
// wrong on either side changes nothing.
class ServerWatch
{
public:
    explicit ServerWatch(qint64 staleMs = qint64(5) * 60 * 1000);

    // Looks at every claiming server but `self` and gives up the claims of
    // those silent for the whole wait; gives how many claims.
    int releaseSilent(const Database &db, const QString &self);

    void setStaleAfter(qint64 ms) { m_staleMs = ms; }
    qint64 staleAfter() const { return m_staleMs; }

private:
    struct Seen
    {
        qint64 beat = -1;
        qint64 since = 0;  // m_clock's reading when the beat was first seen so
    };

    QElapsedTimer m_clock;
    QHash<QString, Seen> m_seen;
    qint64 m_staleMs;
};

} // namespace cnorda
