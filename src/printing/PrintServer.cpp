/*
 * Serves the shared print queue from this workstation, one request per tick. begin() shows the
 * sign of life, releases silent servers' claims, tells the local user about stuck requests and
 * claims the next waiting one; PrintRemote::send() prints it and finish() writes the outcome back
 * to the queue. tick() runs that whole path, while callers that print elsewhere call begin(),
 * keepAlive() during the print and finish() afterwards. The ServerWatch behind watch() is shared
 * by these calls, and the claim names this workstation by Workstation::tag(), which finish()
 * passes again to prove ownership.
 */
#include "PrintServer.h"

#include "ServerWatch.h"

#include "core/Database.h"
#include "core/Settings.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "platform/Workstation.h"

#include <QDebug>

namespace cnorda::PrintServer {

namespace {

ServerWatch &watch()
{
    // One watch lives from the first call until the program ends, so setStaleAfterMs() changes the
    // same object that lookAround() asks on each tick. The seconds are widened to qint64 before
    // the multiplication: 300 s become 300000 ms.
    static ServerWatch w(qint64(RemoteQueue::kStaleSeconds) * 1000);
    return w;
}

bool serving()
{
    return !Settings::live().options.printRemote;
}

// The beat and the silent servers' claims, for a serving workstation.
void lookAround(const Database &db)
{
    if (!serving())
        return;
    const QString self = Workstation::tag();
    // The own beat is written first, so this workstation shows life even on a tick where judging
    // the others throws.
    RemoteQueue::beat(db, self);
    watch().releaseSilent(db, self);
}

// Claims the request that was read and prepares its print. Gives nothing when the claim was lost
// between reading and claiming; a DbError from the claim itself goes on to the caller.
std::optional<Claimed> take(const Database &db, const RemoteQueue::Request &seen)
{
    const std::optional<RemoteQueue::Request> mine = RemoteQueue::claim(db, seen, Workstation::tag(), Clock::now());
    if (!mine)
        return std::nullopt;
    Claimed c;
    c.request = *mine;
    try {
        c.job = PrintRemote::prepare(db, mine->invNo);
    } catch (const DbError &e) {
        // The request is already claimed here, so the error is kept in the job instead of thrown:
        // the caller still gets a Claimed that it can take through finish().
        c.job.refused = e.message();
    }
    return c;
}

Tick started(const Claimed &c)
{
    Tick t;
    t.served = Served::Started;
    t.invNo = c.request.invNo;
    return t;
}

} // namespace

void setStaleAfterMs(qint64 ms)
{
    watch().setStaleAfter(ms);
}

int releaseOwnClaims(const Database &db)
{
    return RemoteQueue::releaseOwn(db, Workstation::tag());
}

Tick finish(const Database &db, const Claimed &claimed, const PrintRemote::Result &printed)
{
    Tick t;
    t.invNo = claimed.request.invNo;
    const QString server = Workstation::tag();
    if (printed.ok) {
        // The tick counts as printed even when done() finds no claim, because the paper is out.
        // The user is warned since the request may be served a second time.
        t.served = Served::Printed;
        if (!RemoteQueue::done(db, claimed.request, server)) {
            const QString text = RemoteQueue::claimLostText(claimed.request.invNo);
            qWarning().noquote() << "Remote print:" << text;
            dialogs().message(text, QString::fromLatin1(RemoteQueue::kTitle), Dialogs::Icon::Warning);
        }
        return t;
    }
    qWarning().noquote() << "Remote print of invoice" << claimed.request.invNo << "failed:" << printed.reason;
    // failed() gives false when the claim was released meanwhile. That is only logged: nothing was
    // completed here, and the row is already out of this server's hands.
    if (!RemoteQueue::failed(db, claimed.request, server, printed.reason))
        qWarning().noquote() << "Remote print: the request of invoice" << claimed.request.invNo
                             << "was no longer this workstation's.";
    t.served = Served::Failed;
    t.reason = printed.reason;
    return t;
}

Tick serve(const Database &db, const RemoteQueue::Request &seen)
{
    // DbError is not caught on this path, unlike in tick(), so a caller of serve() has to handle
    // it.
    const std::optional<Claimed> c = take(db, seen);
    if (!c) {
        Tick t;
        t.served = Served::Taken;
        t.invNo = seen.invNo;
        return t;
    }
    // The claim is committed before printing: no lock is held meanwhile.
    return finish(db, *c, PrintRemote::send(c->job));
}

int tellRequester(const Database &db)
{
    int told = 0;
    for (const RemoteQueue::Request &r : RemoteQueue::untold(db, Workstation::tag(), Clock::now())) {
        // Marked before the message is shown, so that another look at the queue while the message
        // is open does not tell the same request again. A request that another call marked first
        // is skipped and not counted.
        if (!RemoteQueue::markTold(db, r))
            continue;
        dialogs().message(RemoteQueue::waitingText(r), QString::fromLatin1(RemoteQueue::kTitle),
                          Dialogs::Icon::Warning);
        ++told;
    }
    return told;
}

void keepAlive(const Database &db)
{
    if (db.inTransaction())
        return;
    try {
        lookAround(db);
        tellRequester(db);
    } catch (const DbError &e) {
        qWarning().noquote() << "Remote print poll:" << e.message();
    }
}

Tick begin(const Database &db, std::optional<Claimed> &claimed)
{
    // Cleared before any early return, so a filled `claimed` after the call means that this call
    // made the claim.
    claimed.reset();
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
        lookAround(db);
        tellRequester(db);
        if (!serving()) {
            t.served = Served::NotServing;
            return t;
        }
        const std::optional<RemoteQueue::Request> next = RemoteQueue::nextWaiting(db);
        // The tick still holds its default here, Served::Idle with invoice number 0.
        if (!next)
            return t;
        claimed = take(db, *next);
        if (!claimed) {
            t.served = Served::Taken;
            t.invNo = next->invNo;
            return t;
        }
        return started(*claimed);
    } catch (const DbError &e) {
        qWarning().noquote() << "Remote print poll:" << e.message();
        // `claimed` is still empty when the claim throws, since take() assigns nothing then;
        // tick() therefore returns this result without printing.
        t.served = Served::Busy;
        t.reason = e.message();
        return t;
    }
}

Tick tick(const Database &db)
{
    std::optional<Claimed> claimed;
    const Tick t = begin(db, claimed);
    if (!claimed)
        return t;
    try {
        return finish(db, *claimed, PrintRemote::send(claimed->job));
    } catch (const DbError &e) {
        qWarning().noquote() << "Remote print poll:" << e.message();
        Tick busy;
        busy.served = Served::Busy;
        // Unlike a Busy tick from begin(), this one carries the invoice number, because a request
        // had already been claimed when the database refused.
        busy.invNo = claimed->request.invNo;
        busy.reason = e.message();
        return busy;
    }
}

} // namespace cnorda::PrintServer
