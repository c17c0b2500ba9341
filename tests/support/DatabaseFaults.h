#pragma once

#include "core/Database.h"

#include <QFile>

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

// A file damaged on the disk: count pages zeroed from the middle of the
// database file at path on. Gives the page size, 0 when the file could not
// be written.
inline int zeroPages(const QString &path, int count)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadWrite))
        return 0;
    const QByteArray head = f.read(100);
    int pageSize = (quint8(head.at(16)) << 8) | quint8(head.at(17));
    if (pageSize == 1)
        pageSize = 65536;
    const qint64 pages = f.size() / pageSize;
    for (qint64 p = pages / 2; p < pages / 2 + count && p < pages; ++p) {
        f.seek(p * pageSize);
        f.write(QByteArray(pageSize, '\0'));
    }
    return pageSize;
}

} // namespace cnorda
