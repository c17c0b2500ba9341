#include "PrintServer.h"

#include "PrintRemote.h"

#include "core/Database.h"
#include "core/Settings.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "platform/Workstation.h"

#include <QDebug>

namespace cnorda::PrintServer {

Tick serve(const Database &db, const RemoteQueue::Request &request)
{
    if (!RemoteQueue::claim(db, request.sno, Workstation::tag(), Clock::now())) {
        Tick t;
        t.served = Served::Taken;
        t.invNo = request.invNo;
        return t;
    }
    // The claim is committed before printing: no lock is held meanwhile.
    return printClaimed(db, request);
}

Tick printClaimed(const Database &db, const RemoteQueue::Request &request)
{
    Tick t;
    t.invNo = request.invNo;
    const QString server = Workstation::tag();
    PrintRemote::Result printed;
    try {
        printed = PrintRemote::print(db, request.invNo);
    } catch (const DbError &e) {
        printed = {false, e.message()};
    }
    if (printed.ok) {
        RemoteQueue::done(db, request.sno, server);
        t.served = Served::Printed;
        return t;
    }
    qWarning().noquote() << "Remote print of invoice" << request.invNo << "failed:" << printed.reason;
    RemoteQueue::failed(db, request.sno, server, printed.reason);
    t.served = Served::Failed;
    t.reason = printed.reason;
    return t;
}

int tellRequester(const Database &db)
{
    int told = 0;
    for (const RemoteQueue::Request &r : RemoteQueue::untold(db, Workstation::tag())) {
        if (!RemoteQueue::markTold(db, r.sno))
            continue;
        dialogs().message(RemoteQueue::waitingText(r.invNo, r.lastError), QString::fromLatin1(RemoteQueue::kTitle),
                          Dialogs::Icon::Warning);
        ++told;
    }
    return told;
}

Tick tick(const Database &db)
{
    Tick t;
    // Another piece of work of this connection is under way (a save that
    // waits, a nested event loop): never join its transaction.
    if (db.inTransaction()) {
        t.served = Served::Busy;
        return t;
    }
    // A closed period's copy is only read: its queue is that period's past.
    if (db.readOnly()) {
        t.served = Served::NotServing;
        return t;
    }
    try {
        RemoteQueue::releaseStale(db, Clock::now());
        tellRequester(db);
        if (Settings::live().options.printRemote) {
            t.served = Served::NotServing;
            return t;
        }
        const std::optional<RemoteQueue::Request> next = RemoteQueue::nextWaiting(db);
        if (!next)
            return t;
        return serve(db, *next);
    } catch (const DbError &e) {
        qWarning().noquote() << "Remote print poll:" << e.message();
        t.served = Served::Busy;
        t.reason = e.message();
        return t;
    }
}

} // namespace cnorda::PrintServer
