#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>

namespace cnorda {

class Database;

// The remote print queue (table RemPrint), shared by every workstation. A
// workstation set to "Print To Remote " adds a request for a saved invoice;
// a workstation that prints locally serves the requests, lowest number
// first, one at a time.
//
// A request's life: waiting (LC 1); claimed by one server (LC 2, the
// server's tag and the time in ClaimedBy and ClaimedAt); printed and
// deleted, or failed and back to waiting behind every other request with
// its tries counted and the reason kept. A claim is taken by one UPDATE
// that must change exactly one row, so two servers never print one request.
// SNO orders the queue; it is taken in the write transaction that adds the
// row (or moves it to the end), a unique index guards it, and it starts
// again at 1 when the queue is empty. The request's Token never changes and
// is never given twice: a claim names it, so a server that read a request a
// moment ago never claims a later one that took the same SNO.
//
// Only the server that claimed a request gives it up (failed, or at its own
// start-up); another server does so only when the claiming server has shown
// no sign of life (PrintBeat) for kStaleSeconds on the judging server's own
// clock (ServerWatch). Requesters never touch claims.
namespace RemoteQueue {

struct Request
{
    qint64 sno = 0;
    qint64 invNo = 0;
    QString requester;  // the workstation tag of the one that asked
    int tries = 0;      // failed prints so far
    QString lastError;
    QString token;      // names this request for good
    QString queuedAt;   // on the requester's clock
};

enum class Asked {
    Queued,
    NotSaved,  // refused with kNotSavedText, nothing queued
    Failed,    // the database refused (said already)
};

// Adds a request for the invoice on behalf of this workstation, when the
// invoice is saved (the caller's flag, and lines under that number in the
// database); otherwise says so and queues nothing.
Asked ask(const Database &db, qint64 invNo, bool saved);

// True when the invoice has lines saved under its number.
bool isSaved(const Database &db, qint64 invNo);
// Adds the request row in one write transaction and gives its SNO.
// Throws DbError when the database refuses (nothing added).
qint64 add(const Database &db, qint64 invNo, const QString &requester);

// The waiting request with the lowest SNO; none when nothing waits.
std::optional<Request> nextWaiting(const Database &db);
// Claims the request that was read (by its token) for this server. Gives
// the request as it stands after the claim, to be printed as it is; none
// when another server has it or it is gone.
std::optional<Request> claim(const Database &db, const Request &seen, const QString &server, const QDateTime &now);
// The claimed request was printed: the row goes. False when the claim was
// no longer there (the caller says so).
bool done(const Database &db, const Request &claimed, const QString &server);
// The claimed request failed: back to waiting behind every other request,
// with one more try counted and the reason kept. False when the claim was
// no longer there.
bool failed(const Database &db, const Request &claimed, const QString &server, const QString &reason);

// This server's sign of life: its beat counted up.
void beat(const Database &db, const QString &server);
// The servers that hold claims (other than `except`) and their beats; -1
// for a server that never beat.
QList<QPair<QString, qint64>> claimingServers(const Database &db, const QString &except);
// Gives up the claims of a server whose beat still is `beat` (-1: none);
// gives how many.
int releaseClaimsOf(const Database &db, const QString &server, qint64 beat);
// At a server's own start: its claims wait again (it printed none of them
// to the end, or it would have deleted them).
int releaseOwn(const Database &db, const QString &server);

// This workstation's requests to tell its user about, not told yet: failed
// kTellAfterTries times or more, or waiting untaken for kTellAfterSeconds
// since they were queued (both times on this workstation's clock).
QList<Request> untold(const Database &db, const QString &requester, const QDateTime &now);
// Marks the request as told; false when another call marked it first.
bool markTold(const Database &db, const Request &request);

// What one row holds, for the tests.
std::optional<Request> find(const Database &db, qint64 sno);

inline constexpr int kStaleSeconds = 5 * 60;
inline constexpr int kTellAfterTries = 3;
inline constexpr int kTellAfterSeconds = 10 * 60;
inline constexpr const char *kTitle = "Print To Remote";
inline constexpr const char *kNotSavedText =
    "This invoice is not saved yet. Save it before printing it on the remote printer.";
inline constexpr const char *kUntakenReason = "no print server has taken it for 10 minutes.";
// "Invoice <n> is waiting for the remote printer: <reason>"
QString waitingText(qint64 invNo, const QString &reason);
// What the user of a request is told: the last failure, or that no server
// took it.
QString waitingText(const Request &request);
// "Invoice <n> was printed here, but its request had been taken from this
// workstation meanwhile: it may be printed once more."
QString claimLostText(qint64 invNo);
// The time text of ClaimedAt and QueuedAt.
QString stamp(const QDateTime &at);

} // namespace RemoteQueue
} // namespace cnorda
