#pragma once

#include "PrintServer.h"

#include <QObject>
#include <QPointer>
#include <QThread>
#include <QTimer>
#include <optional>

namespace cnorda {

class Database;

// The 4-second timer of the remote print poll (PrintServer). It is started
// once the user has logged in; ticks never overlap, even when a tick shows
// a message or waits for another workstation. The write to the printer
// port runs on a thread of its own, so a printer that blocks (out of paper,
// a print command that hangs) never freezes this workstation's screens;
// meanwhile the ticks go on beating, and the next request waits until the
// print has ended and its request is deleted or put back. While the
// program's own whole-file work runs beside the screens (BackgroundWork),
// the ticks are put off, and one runs once it has ended.
class PrintPoll : public QObject
{
    Q_OBJECT
public:
    static constexpr int kIntervalMs = 4000;

    explicit PrintPoll(const Database &db, QObject *parent = nullptr);
    ~PrintPoll() override;

    // Starts the timer (a second call changes nothing).
    void start();
    void stop();
    bool isActive() const { return m_timer.isActive(); }
    int interval() const { return m_timer.interval(); }
    void setInterval(int ms) { m_timer.setInterval(ms); }

    // One tick now, as the timer runs it.
    void runTick();
    // A print is under way (its write, or the deletion of its request).
    bool isPrinting() const { return m_claimed.has_value(); }

signals:
    // A claimed request's print has ended and its request is settled.
    void served(const cnorda::PrintServer::Tick &tick);

private:
    void printEnded(const PrintRemote::Result &result);
    void settle();

    const Database &m_db;
    QTimer m_timer;
    bool m_inTick = false;
    bool m_putOff = false;  // a tick waits for the end of the program's own work
    std::optional<PrintServer::Claimed> m_claimed;
    std::optional<PrintRemote::Result> m_result;  // printed, not yet settled
    QPointer<QThread> m_writer;
};

} // namespace cnorda
