#pragma once

// Records every statement one connection runs while the trace lives: its
// text with the bound values written in, and whether it only reads (SQLite's
// own verdict: a statement that may write, or BEGIN IMMEDIATE, does not).
// Tests use it to check that an operation wrote nothing, and to look at the
// query plan of every statement an operation ran.

#include "core/Database.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <sqlite3.h>

namespace cnorda::test {

class StatementTrace
{
public:
    struct Seen
    {
        QString sql;     // with the bound values written in
        bool readOnly = true;
    };

    explicit StatementTrace(const Database &db) : m_db(db.sqlite())
    {
        sqlite3_trace_v2(m_db, SQLITE_TRACE_STMT, &StatementTrace::onStatement, this);
    }
    ~StatementTrace() { sqlite3_trace_v2(m_db, 0, nullptr, nullptr); }
    StatementTrace(const StatementTrace &) = delete;
    StatementTrace &operator=(const StatementTrace &) = delete;

    const QList<Seen> &seen() const { return m_seen; }
    void clear() { m_seen.clear(); }

    // The statements that may have written (or took the write lock).
    QStringList writes() const
    {
        QStringList out;
        for (const Seen &s : m_seen) {
            if (!s.readOnly)
                out << s.sql;
        }
        return out;
    }

private:
    static int onStatement(unsigned type, void *self, void *stmt, void *text)
    {
        // Statements of triggers come as comments ("-- ..."): their own
        // statement was recorded already.
        const char *sql = static_cast<const char *>(text);
        if (type != SQLITE_TRACE_STMT || (sql && sql[0] == '-' && sql[1] == '-'))
            return 0;
        auto *st = static_cast<sqlite3_stmt *>(stmt);
        char *expanded = sqlite3_expanded_sql(st);
        static_cast<StatementTrace *>(self)->m_seen.append(
            {QString::fromUtf8(expanded ? expanded : sql), sqlite3_stmt_readonly(st) != 0});
        sqlite3_free(expanded);
        return 0;
    }

    sqlite3 *m_db;
    QList<Seen> m_seen;
};

} // namespace cnorda::test
