#pragma once

#include "core/Database.h"

namespace cnorda {

// The tests' way to make a read fail inside the program's own statements:
// the n-th read statement (SELECT) of a connection, counted from arming,
// fails with "disk I/O error". With endsTransaction the failure also rolls
// back the open transaction, as SQLite does by itself after a failed read
// of the disk.
class DatabaseFaults
{
public:
    static void countReads(const Database &db) { db.m_faults = {true, 0, 0, false}; }
    static void failRead(const Database &db, int n, bool endsTransaction)
    {
        db.m_faults = {true, 0, n, endsTransaction};
    }
    static int readsSeen(const Database &db) { return db.m_faults.reads; }
    static void clear(const Database &db) { db.m_faults = {}; }
};

} // namespace cnorda
