#pragma once

#include <QString>

struct sqlite3;
struct sqlite3_stmt;

namespace cnorda {

class Database;

// One statement typed by the user (the database tool, the table view),
// prepared as typed. Exactly one statement is taken: an empty text and a
// text with a second statement are refused before anything runs; comments
// around it are not statements.
//
// The engine itself judges the statement while preparing it (its
// authorizer), so no way of writing one gets past the refusals: attaching
// or detaching files, beginning, ending or nesting a transaction, VACUUM,
// every PRAGMA that sets a value (a pragma that only reads, or reads
// about a table, runs), CREATE TRIGGER (TEMP too) and the functions that
// reach past the database (load_extension). Those would end the
// transaction the tools run the statement in, reach other files, or change
// what the connection's saves do without the saves knowing.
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
    // The statement only reads and gives rows (what the engine says of the
    // prepared statement); of the pragmas only those that read about a table
    // or an index count.
    bool readsOnly() const;
    // The statement is a pragma; readsAbout(): one that reads about a
    // table or an index (table_info, index_list, ...).
    bool isPragma() const { return m_gate.pragma; }
    bool readsAbout() const { return m_gate.pragmaReads; }
    // The statement inserts, changes or deletes rows of a table.
    bool changesRows() const { return m_changesRows; }
    // EXPLAIN (QUERY PLAN) of a statement that would change rows or the
    // schema: it runs nothing, but shows no rows of the data either.
    bool explainsAWrite() const { return m_explainsAWrite; }
    // Runs it to its end; the rows it changed (0 for a statement that
    // changes none). Throws DbError on failure.
    int run();

    // The text of the one statement taken (comments and empty statements
    // around it may be part of it; no second statement is).
    QString text() const;

    // What a refused statement is told: what was refused (name: the
    // transaction's word or the pragma's name) and why.
    // Function: name is the function's.
    enum class Refused { Transaction, Savepoint, OtherFile, PragmaValue, Vacuum, Trigger, Function };
    static QString refusalText(Refused what, const QString &name = QString());

    // What the engine is asked while the statement is prepared or run.
    struct Gate
    {
        QString refusal;          // what the first refused action met is told; empty: none met
        bool pragma = false;      // the statement is a pragma
        bool pragmaReads = false; // one that reads about a table or an index
        bool changesRows = false; // it writes rows of a table
        bool definition = false;  // it creates, drops or alters a table, view, index or trigger
    };

private:
    void arm();
    void disarm();

    sqlite3 *m_handle = nullptr;
    sqlite3_stmt *m_stmt = nullptr;
    QString m_error;
    Gate m_gate;
    bool m_changesRows = false;
    bool m_explainsAWrite = false;
};

} // namespace cnorda
