#pragma once

#include "RemoteQueue.h"

#include <QString>

namespace cnorda {

class Database;

// One tick of the remote print poll on this workstation. Every tick:
//   - claims left by a server that stopped while printing are released;
//   - this workstation's own requests that keep failing are told to its
//     user, once each;
//   - unless this workstation is set to "Print To Remote ", it serves the
//     waiting request with the lowest number: claims it, prints it in its
//     own dot-matrix style (whatever its printer kind) and deletes it, or,
//     when the print fails, puts it back behind the others.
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
};

struct Tick
{
    Served served = Served::Idle;
    qint64 invNo = 0;
    QString reason;
};

Tick tick(const Database &db);

// Claims and prints one request, as a tick does after choosing it.
Tick serve(const Database &db, const RemoteQueue::Request &request);
// Prints a request this workstation has claimed; deletes it when printed,
// puts it back behind the others when not.
Tick printClaimed(const Database &db, const RemoteQueue::Request &request);

// Tells the user of this workstation about its requests that failed three
// times, each once; gives how many were told.
int tellRequester(const Database &db);

} // namespace PrintServer
} // namespace cnorda
