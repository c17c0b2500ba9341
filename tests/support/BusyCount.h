#pragma once

// Counts how often a connection found the file locked by another one; each
// time it gives up at once instead of waiting. Tests use it to show that an
// operation waits for no other workstation.

#include "core/Database.h"

#include <sqlite3.h>

namespace cnorda::test {

struct BusyCount
{
    int calls = 0;
    explicit BusyCount(const Database &db) { sqlite3_busy_handler(db.sqlite(), &BusyCount::onBusy, this); }
    static int onBusy(void *self, int)
    {
        ++static_cast<BusyCount *>(self)->calls;
        return 0;
    }
};

} // namespace cnorda::test
