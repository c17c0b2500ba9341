/*
 * Keeps the remote print queue in table RemPrint and the servers' beats in PrintBeat. A request
 * enters through ask() and add(), is found by nextWaiting(), taken by claim() and ends in done(),
 * or goes back to the end through failed(). No state is held in memory: each change repeats in its
 * WHERE clause what the caller believes about the row, and the number of changed rows tells
 * whether that was still true. Callers must therefore heed the returned flags, since a claim can
 * be released between two calls.
 */
#include "RemoteQueue.h"

#include "core/Database.h"
#include "core/WriteTransaction.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "platform/Workstation.h"

#include <QDebug>
#include <QUuid>

namespace cnorda::RemoteQueue {

namespace {

// Reads by position, so the order here must match kColumns, which the queries that feed it start
// with.
Request requestOf(const Row &r)
{
    Request q;
    q.sno = r.value(0).toLongLong();
    q.invNo = r.value(1).toLongLong();
    q.requester = r.value(2).toString();
    q.tries = r.value(3).toInt();
    q.lastError = r.value(4).toString();
    q.token = r.value(5).toString();
    q.queuedAt = r.value(6).toString();
    return q;
}

// The trailing space lets a WHERE clause be joined on directly. The COALESCE calls turn the NULLs
// of older rows into 0 or empty text.
const char *const kColumns = "SELECT SNO, NBR, USR, COALESCE(Tries, 0), COALESCE(LastError, ''), "
                             "COALESCE(Token, ''), COALESCE(QueuedAt, '') FROM RemPrint ";

// The number after every request's: the end of the queue.
qint64 endOfQueue(const Database &db)
{
    // Claimed rows count as well as waiting ones, and an empty table gives 1. Callers ask inside
    // their write transaction, so that no other writer takes the same number before the row is
    // stored.
    return db.scalar(QStringLiteral("SELECT COALESCE(MAX(SNO), 0) + 1 FROM RemPrint")).toLongLong();
}

// A request of a file made before tokens has none: it is named by its SNO
// alone, as it was then.
const char *const kThisClaim = "COALESCE(Token, '') = ? AND SNO = ? AND LC = 2 AND ClaimedBy = ?";

} // namespace

QString waitingText(qint64 invNo, const QString &reason)
{
    return QStringLiteral("Invoice %1 is waiting for the remote printer: %2").arg(invNo).arg(reason);
}

QString waitingText(const Request &request)
{
    // A failure takes precedence over the waiting time: once a try has failed, its reason is told,
    // however long the request has waited.
    return waitingText(request.invNo, request.tries > 0 ? request.lastError : QString::fromLatin1(kUntakenReason));
}

QString claimLostText(qint64 invNo)
{
    return QStringLiteral("Invoice %1 was printed here, but its request had been taken from this workstation "
                          "meanwhile: it may be printed once more.")
        .arg(invNo);
}

QString stamp(const QDateTime &at)
{
    return at.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

bool isSaved(const Database &db, qint64 invNo)
{
    if (invNo == 0)
        return false;
    // The join asks for both halves of an invoice, the lines in Invoice and the header in InvPar;
    // a number with just one of them counts as not saved.
    return !db.rows(QStringLiteral("SELECT 1 FROM Invoice i JOIN InvPar p ON p.InvNo = i.InvNo "
                                   "WHERE i.InvNo = ? LIMIT 1"),
                    {invNo})
                .isEmpty();
}

qint64 add(const Database &db, qint64 invNo, const QString &requester)
{
    WriteTransaction tx(db);
    // Number and insert belong to one transaction. With SNO 4 and 6 in the table the new request
    // gets 7; gaps are not filled, so it cannot jump ahead of older ones.
    const qint64 sno = endOfQueue(db);
    db.exec(QStringLiteral("INSERT INTO RemPrint (SNO, LC, NBR, USR, Tries, Told, Token, QueuedAt) "
                           "VALUES (?, 1, ?, ?, 0, 0, ?, ?)"),
            {sno, invNo, requester, QUuid::createUuid().toString(QUuid::WithoutBraces), stamp(Clock::now())});
    tx.commit();
    return sno;
}

Asked ask(const Database &db, qint64 invNo, bool saved)
{
    const QString title = QString::fromLatin1(kTitle);
    try {
        // The caller's flag is tested first, so an invoice known to be unsaved needs no query. A
        // number saved in the database is still refused when the flag is false.
        if (!saved || !isSaved(db, invNo)) {
            dialogs().message(QString::fromLatin1(kNotSavedText), title, Dialogs::Icon::Information);
            return Asked::NotSaved;
        }
        add(db, invNo, Workstation::tag());
        return Asked::Queued;
    } catch (const DbError &e) {
        qWarning().noquote() << "Remote print request failed:" << e.message();
        dialogs().message(QStringLiteral("The print request could not be queued. Nothing was printed.\n")
                              + e.message(),
                          title, Dialogs::Icon::Critical);
        return Asked::Failed;
    }
}

std::optional<Request> nextWaiting(const Database &db)
{
    const Rows rows = db.rows(QLatin1String(kColumns) + QStringLiteral("WHERE LC = 1 ORDER BY SNO LIMIT 1"));
    if (rows.isEmpty())
        return std::nullopt;
    return requestOf(rows.first());
}

std::optional<Request> claim(const Database &db, const Request &seen, const QString &server, const QDateTime &now)
{
    WriteTransaction tx(db);
    // LC = 1 in the condition decides a race: the first server changes one row, and a second one
    // with the same request finds LC at 2, changes none and gets nothing.
    const int changed = db.execCount(
        QStringLiteral("UPDATE RemPrint SET LC = 2, ClaimedBy = ?, ClaimedAt = ? "
                       "WHERE COALESCE(Token, '') = ? AND SNO = ? AND LC = 1"),
        {server, stamp(now), seen.token, seen.sno});
    if (changed != 1)
        return std::nullopt; // another server has it, or it is gone (the transaction rolls back)
    // What is printed is what was claimed, read under the claim.
    const Rows rows = db.rows(QLatin1String(kColumns) + QStringLiteral("WHERE COALESCE(Token, '') = ? AND SNO = ?"),
                              {seen.token, seen.sno});
    tx.commit();
    // There is a row to read, because the update above matched it by the same token and SNO inside
    // this transaction.
    return requestOf(rows.first());
}

// Deletes the row only while it is still claimed by this server. If the claim was released or
// passed to another server, nothing is deleted and the result is false.
bool done(const Database &db, const Request &claimed, const QString &server)
{
    return db.execCount(QStringLiteral("DELETE FROM RemPrint WHERE ") + QLatin1String(kThisClaim),
                        {claimed.token, claimed.sno, server})
        == 1;
}

bool failed(const Database &db, const Request &claimed, const QString &server, const QString &reason)
{
    WriteTransaction tx(db);
    // Taken while the failed row is still in the table, so the number is above its own too: with
    // 4, 5 and 6 queued, a failed 4 becomes 7. The token stays the same, but the caller's copy now
    // holds an outdated SNO and no longer names the row.
    const qint64 end = endOfQueue(db);
    const int changed = db.execCount(
        QStringLiteral("UPDATE RemPrint SET LC = 1, SNO = ?, Tries = COALESCE(Tries, 0) + 1, LastError = ?, "
                       "ClaimedBy = NULL, ClaimedAt = NULL WHERE ")
            + QLatin1String(kThisClaim),
        {end, reason, claimed.token, claimed.sno, server});
    tx.commit();
    return changed == 1;
}

// Counts up instead of storing a time, so a judging server only has to see whether the number
// moves and need not compare its clock with this one. The first beat finds no row to update and
// inserts 1, in the same transaction.
void beat(const Database &db, const QString &server)
{
    WriteTransaction tx(db);
    if (db.execCount(QStringLiteral("UPDATE PrintBeat SET Beat = COALESCE(Beat, 0) + 1 WHERE Server = ?"), {server})
        == 0)
        db.exec(QStringLiteral("INSERT INTO PrintBeat (Server, Beat) VALUES (?, 1)"), {server});
    tx.commit();
}

QList<QPair<QString, qint64>> claimingServers(const Database &db, const QString &except)
{
    QList<QPair<QString, qint64>> out;
    // The left join keeps servers without a beat row and gives them -1, which a real beat, counted
    // up from 1, does not reach. DISTINCT gives a server with several claims once.
    const Rows rows = db.rows(QStringLiteral(
        "SELECT DISTINCT r.ClaimedBy, COALESCE(b.Beat, -1) FROM RemPrint r "
        "LEFT JOIN PrintBeat b ON b.Server = r.ClaimedBy WHERE r.LC = 2 AND COALESCE(r.ClaimedBy, '') <> ?"),
        {except});
    for (const Row &r : rows)
        out.append({r.value(0).toString(), r.value(1).toLongLong()});
    return out;
}

// Puts the server's claimed requests back to waiting if its beat still is the one judged: when it
// was judged at 41 and has since reached 42, no row changes. SNO and Tries stay, so the requests
// keep their place and no failed print is counted.
int releaseClaimsOf(const Database &db, const QString &server, qint64 beat)
{
    // The beat is compared in the same statement: a server that beat since
    // it was judged keeps its claims.
    return db.execCount(
        QStringLiteral("UPDATE RemPrint SET LC = 1, ClaimedBy = NULL, ClaimedAt = NULL "
                       "WHERE LC = 2 AND COALESCE(ClaimedBy, '') = ? "
                       "AND COALESCE((SELECT Beat FROM PrintBeat WHERE Server = ?), -1) = ?"),
        {server, server, beat});
}

// Asks for no beat, so it also releases a claim whose print is still running. It must run before
// this server starts claiming; otherwise the finished print would find its claim gone.
int releaseOwn(const Database &db, const QString &server)
{
    return db.execCount(QStringLiteral("UPDATE RemPrint SET LC = 1, ClaimedBy = NULL, ClaimedAt = NULL "
                                       "WHERE LC = 2 AND ClaimedBy = ?"),
                        {server});
}

QList<Request> untold(const Database &db, const QString &requester, const QDateTime &now)
{
    QList<Request> out;
    // The stamps are compared as text, which works because their fixed width runs from year to
    // second. At 12:00:00 the limit is 11:50:00, and a request queued at that second is included.
    // Rows without a queue time qualify through their failed tries alone, and those count even
    // while the request is claimed.
    const Rows rows = db.rows(QLatin1String(kColumns)
                                  + QStringLiteral("WHERE USR = ? AND COALESCE(Told, 0) = 0 AND "
                                                   "(COALESCE(Tries, 0) >= ? OR "
                                                   " (LC = 1 AND COALESCE(QueuedAt, '') <> '' AND QueuedAt <= ?)) "
                                                   "ORDER BY SNO"),
                              {requester, kTellAfterTries, stamp(now.addSecs(-kTellAfterSeconds))});
    for (const Row &r : rows)
        out.append(requestOf(r));
    return out;
}

bool markTold(const Database &db, const Request &request)
{
    // The test on Told lets one of several callers win. If failed() has moved the request since it
    // was read, the SNO no longer matches: the result is false, and the row stays untold for a
    // later untold() to find.
    return db.execCount(QStringLiteral("UPDATE RemPrint SET Told = 1 WHERE COALESCE(Token, '') = ? AND SNO = ? "
                                       "AND COALESCE(Told, 0) = 0"),
                        {request.token, request.sno})
        == 1;
}

// Looks by SNO alone, in whatever state the row is, so after failed() the old number no longer
// finds the request.
std::optional<Request> find(const Database &db, qint64 sno)
{
    const Rows rows = db.rows(QLatin1String(kColumns) + QStringLiteral("WHERE SNO = ?"), {sno});
    if (rows.isEmpty())
        return std::nullopt;
    return requestOf(rows.first());
}

} // namespace cnorda::RemoteQueue
