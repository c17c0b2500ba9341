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
// SNO is the request's key: it is taken in the write transaction that adds
// the row (or moves it to the end), and a unique index guards it.
namespace RemoteQueue {

struct Request
{
    qint64 sno = 0;
    qint64 invNo = 0;
    QString requester;  // the workstation tag of the one that asked
    int tries = 0;      // failed prints so far
    QString lastError;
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
// Claims a waiting request for this server: true only when this server's
// update changed the row.
bool claim(const Database &db, qint64 sno, const QString &server, const QDateTime &now);
// The claimed request was printed: the row goes.
void done(const Database &db, qint64 sno, const QString &server);
// The claimed request failed: back to waiting behind every other request,
// with one more try counted and the reason kept.
void failed(const Database &db, qint64 sno, const QString &server, const QString &reason);
// Claims older than kStaleSeconds (a server stopped while printing) wait
// again; gives how many.
int releaseStale(const Database &db, const QDateTime &now);

// This workstation's requests that failed kTellAfterTries times or more
// and that its user has not been told about.
QList<Request> untold(const Database &db, const QString &requester);
// Marks the request as told; false when another call marked it first.
bool markTold(const Database &db, qint64 sno);

// What one row holds, for the tests.
std::optional<Request> find(const Database &db, qint64 sno);

inline constexpr int kStaleSeconds = 5 * 60;
inline constexpr int kTellAfterTries = 3;
inline constexpr const char *kTitle = "Print To Remote";
inline constexpr const char *kNotSavedText =
    "This invoice is not saved yet. Save it before printing it on the remote printer.";
// "Invoice <n> is waiting for the remote printer: <reason>"
QString waitingText(qint64 invNo, const QString &reason);
// The time text of ClaimedAt.
QString stamp(const QDateTime &at);

} // namespace RemoteQueue
} // namespace cnorda
