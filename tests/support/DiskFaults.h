#pragma once

// The tests' disk that fails. Writes: once armed, the n-th write to a
// database or journal file fails with an I/O error, and so does every later
// one until cleared (as a full disk or a lost share does). Reads: once
// armed, the n-th read of a database file fails with an I/O error, alone
// (a passing fault of the disk or the share) or with every later one. It is
// the engine's default file layer after install(), so every connection
// opened afterwards goes through it, on any thread; unarmed it passes
// everything on.

#include <sqlite3.h>

#include <atomic>

namespace cnorda::test {

class DiskFaults
{
public:
    // Idempotent; connections opened before it are not affected.
    static void install()
    {
        State &s = state();
        if (s.installed)
            return;
        s.real = sqlite3_vfs_find(nullptr);
        s.vfs = *s.real;
        s.vfs.iVersion = 1;
        s.vfs.zName = "cnorda-write-faults";
        s.vfs.szOsFile = int(sizeof(File)) + s.real->szOsFile;
        s.vfs.xOpen = &open;
        s.vfs.xDelete = [](sqlite3_vfs *, const char *name, int syncDir) {
            return state().real->xDelete(state().real, name, syncDir);
        };
        s.vfs.xAccess = [](sqlite3_vfs *, const char *name, int flags, int *out) {
            return state().real->xAccess(state().real, name, flags, out);
        };
        s.vfs.xFullPathname = [](sqlite3_vfs *, const char *name, int n, char *out) {
            return state().real->xFullPathname(state().real, name, n, out);
        };
        s.io = {};
        s.io.iVersion = 1;
        s.io.xClose = [](sqlite3_file *f) { return real(f)->pMethods->xClose(real(f)); };
        s.io.xRead = [](sqlite3_file *f, void *b, int n, sqlite3_int64 at) {
            State &st = state();
            if (reinterpret_cast<File *>(f)->mainDb && st.readsCounted) {
                const int seen = ++st.reads;
                const int at1 = st.readFailAt;
                if (at1 > 0 && (seen == at1 || (st.readsStayFailed && seen > at1))) {
                    ++st.readsFailed;
                    return SQLITE_IOERR_READ;
                }
            }
            return real(f)->pMethods->xRead(real(f), b, n, at);
        };
        s.io.xWrite = [](sqlite3_file *f, const void *b, int n, sqlite3_int64 at) {
            State &st = state();
            if (reinterpret_cast<File *>(f)->counted && st.failAt > 0 && ++st.writes >= st.failAt) {
                st.fired = true;
                return st.code;
            }
            return real(f)->pMethods->xWrite(real(f), b, n, at);
        };
        s.io.xTruncate = [](sqlite3_file *f, sqlite3_int64 n) { return real(f)->pMethods->xTruncate(real(f), n); };
        s.io.xSync = [](sqlite3_file *f, int flags) { return real(f)->pMethods->xSync(real(f), flags); };
        s.io.xFileSize = [](sqlite3_file *f, sqlite3_int64 *n) { return real(f)->pMethods->xFileSize(real(f), n); };
        s.io.xLock = [](sqlite3_file *f, int l) { return real(f)->pMethods->xLock(real(f), l); };
        s.io.xUnlock = [](sqlite3_file *f, int l) { return real(f)->pMethods->xUnlock(real(f), l); };
        s.io.xCheckReservedLock = [](sqlite3_file *f, int *out) {
            return real(f)->pMethods->xCheckReservedLock(real(f), out);
        };
        s.io.xFileControl = [](sqlite3_file *f, int op, void *arg) {
            return real(f)->pMethods->xFileControl(real(f), op, arg);
        };
        s.io.xSectorSize = [](sqlite3_file *f) { return real(f)->pMethods->xSectorSize(real(f)); };
        s.io.xDeviceCharacteristics = [](sqlite3_file *f) {
            return real(f)->pMethods->xDeviceCharacteristics(real(f));
        };
        s.installed = sqlite3_vfs_register(&s.vfs, 1) == SQLITE_OK;
    }
    static bool installed() { return state().installed; }

    // The n-th write from now (1-based) and every later one fail, with an
    // I/O error or as the given code says (SQLITE_FULL: the disk is full).
    static void failFrom(int n, int code = SQLITE_IOERR_WRITE)
    {
        State &s = state();
        s.failAt = n;
        s.code = code;
        s.writes = 0;
        s.fired = false;
    }
    // True when a write failed since failFrom.
    static bool fired() { return state().fired; }
    static void clear()
    {
        failFrom(0);
        State &s = state();
        s.readsCounted = false;
        s.readFailAt = 0;
    }

    // Counts the reads of database files from now on, failing none.
    static void countReads() { armReads(0, false); }
    // The n-th read of a database file from now (1-based) fails; with
    // stayFailed every later one too.
    static void failRead(int n, bool stayFailed = false) { armReads(n, stayFailed); }
    static int readsSeen() { return state().reads; }
    static int readsFailed() { return state().readsFailed; }

private:
    struct File
    {
        sqlite3_file base;
        bool counted;
        bool mainDb;
    };
    struct State
    {
        bool installed = false;
        sqlite3_vfs *real = nullptr;
        sqlite3_vfs vfs{};
        sqlite3_io_methods io{};
        int failAt = 0;
        int code = SQLITE_IOERR_WRITE;
        int writes = 0;
        bool fired = false;
        // The reads come from the checks' threads too.
        std::atomic<bool> readsCounted = false;
        std::atomic<int> reads = 0;
        std::atomic<int> readFailAt = 0;
        std::atomic<bool> readsStayFailed = false;
        std::atomic<int> readsFailed = 0;
    };
    static void armReads(int n, bool stayFailed)
    {
        State &s = state();
        s.readsCounted = false;
        s.reads = 0;
        s.readsFailed = 0;
        s.readFailAt = n;
        s.readsStayFailed = stayFailed;
        s.readsCounted = true;
    }
    static State &state()
    {
        static State s;
        return s;
    }
    // The real file lies right behind ours.
    static sqlite3_file *real(sqlite3_file *f)
    {
        return reinterpret_cast<sqlite3_file *>(reinterpret_cast<File *>(f) + 1);
    }
    static int open(sqlite3_vfs *, const char *name, sqlite3_file *f, int flags, int *outFlags)
    {
        auto *mine = reinterpret_cast<File *>(f);
        mine->base.pMethods = nullptr;
        mine->counted = (flags & (SQLITE_OPEN_MAIN_DB | SQLITE_OPEN_MAIN_JOURNAL)) != 0;
        mine->mainDb = (flags & SQLITE_OPEN_MAIN_DB) != 0;
        const int rc = state().real->xOpen(state().real, name, real(f), flags, outFlags);
        if (real(f)->pMethods)
            mine->base.pMethods = &state().io;
        return rc;
    }
};

} // namespace cnorda::test
