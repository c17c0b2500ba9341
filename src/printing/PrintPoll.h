#pragma once

#include <QObject>
#include <QTimer>

namespace cnorda {

class Database;

// The 4-second timer of the remote print poll (PrintServer::tick). It is
// started once the user has logged in; ticks never overlap, even when a
// tick shows a message or waits for another workstation.
class PrintPoll : public QObject
{
    Q_OBJECT
public:
    static constexpr int kIntervalMs = 4000;

    explicit PrintPoll(const Database &db, QObject *parent = nullptr);

    // Starts the timer (a second call changes nothing).
    void start();
    void stop();
    bool isActive() const { return m_timer.isActive(); }
    int interval() const { return m_timer.interval(); }

    // One tick now, as the timer runs it.
    void runTick();

private:
    const Database &m_db;
    QTimer m_timer;
    bool m_inTick = false;
};

} // namespace cnorda
