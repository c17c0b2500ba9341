#pragma once

#include <QString>

struct sqlite3_stmt;

namespace cnorda {

class Database;

// One statement typed by the user (the database tool, the table view),
// prepared as typed. Exactly one statement is taken: an empty text and a
// text with a second statement are refused before anything runs, as are the
// statements that would end or change the transaction the tools run it in.
class TypedStatement
{
public:
    TypedStatement(const Database &db, const QString &text);
    ~TypedStatement();
    TypedStatement(const TypedStatement &) = delete;
    TypedStatement &operator=(const TypedStatement &) = delete;

    // False, with the reason, when the text cannot run.
    bool ok() const { return m_stmt != nullptr && m_error.isEmpty(); }
    QString error() const { return m_error; }
    // The statement only reads (and gives rows).
    bool readsOnly() const;
    // Runs it to its end; the rows it changed. Throws DbError on failure.
    int run();

private:
    const Database &m_db;
    sqlite3_stmt *m_stmt = nullptr;
    QString m_error;
};

} // namespace cnorda
