#pragma once

#include "PrintRemote.h"
#include "RemoteQueue.h"

#include <QString>
#include <optional>

namespace cnorda {

class Database;

// One tick of the remote print poll on this workstation. Every tick:
//   - unless this workstation is set to "Print To Remote ", it beats (its
//     sign of life) and gives up the claims of servers that have shown none
//     for five minutes (ServerWatch);
//   - this workstation's own requests that keep failing, or that no server
//     has taken for ten minutes, are told to its user, once each;
//   - unless set to "Print To Remote ", it serves the waiting request with
//     the lowest number: claims it, prints what it claimed in its own
//     dot-matrix style (whatever its printer kind) and deletes it, or, when
//     the print fails, puts it back behind the others.
// A tick that finds the connection busy (a write transaction or a wait for
// another workstation under way) does nothing; the next one tries again.
namespace PrintServer {

enum class Served {
    NotServing,  // this workstation queues, it does not serve
    Idle,        // nothing waits
    Printed,
    Failed,      // printed nothing (or not all); the request waits again
    Taken,       // another server claimed it first
    Busy,        // the database could not be used on this tick
    Started,     // claimed; the print runs (PrintPoll finishes it)
};

struct Tick
{
    Served served = Served::Idle;
    qint64 invNo = 0;
    QString reason;
};

// A request this server has claimed, with its print made ready.
struct Claimed
{
    RemoteQueue::Request request;
    PrintRemote::Job job;
};

// A whole tick, the print included.
Tick tick(const Database &db);

// The tick up to the print: the beat, the silent servers, the requester's
// news and the claim. When a request is claimed, `claimed` holds it and the
// tick says Started: the caller sends the job and calls finish().
Tick begin(const Database &db, std::optional<Claimed> &claimed);
// The sign of life and the requester's news alone, for the ticks that come
// while a print runs.
void keepAlive(const Database &db);
// Deletes a printed request, or puts it back behind the others when the
// print failed. A request that was no longer this server's is logged and
// said on this workstation.
Tick finish(const Database &db, const Claimed &claimed, const PrintRemote::Result &printed);

// Claims the request that was read and prints it, as a tick does.
Tick serve(const Database &db, const RemoteQueue::Request &seen);

// Tells the user of this workstation about its requests that failed three
// times or waited ten minutes untaken, each once; gives how many were told.
int tellRequester(const Database &db);

// This server's own claims left from before its start wait again.
int releaseOwnClaims(const Database &db);

// How long another server's beat must stand still before its claims are
// given up (five minutes; shorter in tests).
void setStaleAfterMs(qint64 ms);

} // namespace PrintServer
} // namespace cnorda
