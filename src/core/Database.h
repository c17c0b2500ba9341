#pragma once

#include "DbError.h"

#include <QElapsedTimer>
#include <QHash>
#include <QList>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariant>
#include <functional>
#include <memory>

struct sqlite3;

namespace cnorda {

using Row = QVariantList;
using Rows = QList<QVariantList>;

class Database;

// One statement prepared once and run many times with new values (the
// row-by-row walks run thousands of times per posting). It is the
// connection's kept statement of the same text (see Database), so a
// Statement made anew for every save prepares nothing after the first.
class Statement
{
public:
    Statement(const Database &db, const QString &sql);
    // Runs with these values; throws DbError on failure.
    void run(const QVariantList &binds);
    // Runs a query with these values and gives every row.
    Rows rows(const QVariantList &binds);

private:
    void execute(const QVariantList &binds);

    const Database *m_db;
    std::shared_ptr<QSqlQuery> m_query;
    QString m_sql;
};

// One connection to the database file. Every statement takes its values as
// bound parameters ('?' placeholders); table and column names in SQL text are
// constants of the caller, never text from a user, a file or the database.
//
// Each instance is its own connection; the program uses one, reached through
// Database::shared(), and tests open two on one file to act as two
// workstations. An instance belongs to the thread that opened it.
//
// Errors: a failed statement throws DbError. The few calls documented to
// give an empty value instead (scalar, tableExists, columns, and the lookups
// built on them) do so only outside a write transaction: inside one every
// failure throws, so a save never carries on past a statement that failed.
//
// Kept statements: reads through scalar() and rows(), writes (INSERT,
// UPDATE, DELETE) through exec() and Statement are prepared once per
// connection and text and kept for the next run; a read is reset as soon as
// its rows are read, so a kept statement never holds a lock. exec() of a read
// gives the caller its own statement, since the caller walks its rows. A
// change of the schema through the connection drops the kept statements.
//
// Waiting for other workstations: a statement that finds the file locked
// retries after short random sleeps. A write transaction has one waiting
// allowance for its start and all its statements together (a statement
// outside a transaction has its own); when it is used up the statement
// throws DbError with busyText().
class Database
{
public:
    explicit Database(const QString &connectionName = QString());
    ~Database();
    Database(const Database &) = delete;
    Database &operator=(const Database &) = delete;

    enum class OpenMode { ReadWrite, ReadOnly };

    // Opens (creating it when missing) the file and applies the connection
    // settings: foreign keys, waiting for locks, rollback journal, page cache.
    // ReadOnly opens an existing file only, creates nothing (no folder, no
    // file) and refuses every statement that would write.
    bool open(const QString &file, QString *error = nullptr, OpenMode mode = OpenMode::ReadWrite);
    void close();
    bool isOpen() const;
    QString fileName() const { return m_file; }
    bool readOnly() const { return m_readOnly; }
    QString connectionName() const { return m_name; }
    QSqlDatabase handle() const;
    sqlite3 *sqlite() const;

    // Runs one statement; throws DbError on failure. A read gives its rows
    // to walk; a change (INSERT, UPDATE, DELETE) gives an inactive query
    // (execCount tells the rows it changed).
    QSqlQuery exec(const QString &sql, const QVariantList &binds = {}) const;
    // Runs one statement; false (and the error text) on failure. Inside a
    // write transaction that the failure ended, it throws instead.
    bool tryExec(const QString &sql, const QVariantList &binds = {},
                 QString *error = nullptr) const;
    // Rows changed by one statement; throws on failure.
    int execCount(const QString &sql, const QVariantList &binds = {}) const;
    // First column of the first row; an invalid QVariant when there is no
    // row. A failed statement gives an invalid QVariant too outside a write
    // transaction (the shared lookups read that as empty or 0) and throws
    // inside one.
    QVariant scalar(const QString &sql, const QVariantList &binds = {}) const;
    // Every row; throws on failure.
    Rows rows(const QString &sql, const QVariantList &binds = {}) const;
    // Runs a script of several statements without parameters (schema text
    // shipped with the program). Throws on the first failure.
    void execScript(const QString &script) const;

    bool tableExists(const QString &table) const;
    bool columnExists(const QString &table, const QString &column) const;
    QStringList columns(const QString &table) const;

    // Open write transactions of this connection (WriteTransaction keeps it).
    int transactionDepth() const { return m_depth; }
    bool inTransaction() const { return m_depth > 0; }

    // The waiting allowance, in milliseconds (15 s unless set). 0: a
    // statement that finds the file locked gives up at once (a write that
    // may be put off, see NoWait).
    int lockWaitLimit() const { return m_lockWaitMs; }
    void setLockWaitLimit(int ms) const;
    // For its scope, the connection's statements wait for no lock: what
    // finds the file locked throws DbError with busyText() at once. For a
    // write that can as well be made later, never worth a stand-still.
    class NoWait
    {
    public:
        explicit NoWait(const Database &db) : m_db(db), m_limit(db.lockWaitLimit()) { db.setLockWaitLimit(0); }
        ~NoWait() { m_db.setLockWaitLimit(m_limit); }
        NoWait(const NoWait &) = delete;
        NoWait &operator=(const NoWait &) = delete;

    private:
        const Database &m_db;
        int m_limit;
    };
    // The message of a statement that gave up waiting.
    QString busyText() const;

    // What the screens are told while a statement of the thread waits for
    // another workstation: Begins once the wait has lasted a moment,
    // Continues after every retry (a chance to repaint; the notice must not
    // run statements), Ends when the statement goes on or gives up. Called
    // on the waiting connection's thread.
    enum class LockWait { Begins, Continues, Ends };
    using LockWaitNotice = std::function<void(LockWait)>;
    static void setLockWaitNotice(LockWaitNotice notice);

    // A statement met a malformed file: from then on this connection says
    // the file is damaged and refuses every write (a write transaction, a
    // statement that changes data) until checkIntact() finds it whole again.
    bool isDamaged() const { return m_damaged; }
    // What the engine's own check of the whole file found. Unread: the check
    // could not read the whole file (a read error of the disk or the share,
    // the file busy past the wait), twice, so it said nothing about the
    // file's pages.
    enum class Intact { Whole, Damaged, Unread };
    // Runs that check, and once more when a read failed on the way: only a
    // check that read the whole file decides. Whole clears the damaged
    // mark, Damaged sets it, Unread leaves it as it was; reason tells why
    // the file was not read.
    Intact checkIntact(QString *reason = nullptr) const;
    // The same mark from the verdict of a check of this file made on
    // another connection (the day's check runs on one of its own).
    void markChecked(bool whole) const;
    // "The database file <file> is damaged (<reason>). ..." with the ways out.
    QString damagedText(const QString &reason = QString()) const;
    // "The data check could not read or write the database file <file>
    // (<reason>) ..." for a check that an error of reaching the file stopped
    // twice: nothing is said about its pages and saves go on.
    QString ioErrorText(const QString &reason) const;

    // Searching by the beginning of a text. likeCondition() is
    // "<column> LIKE ? ESCAPE '\'" for a column name that is a constant of the
    // caller; likePrefix() the value to bind to it: the typed text with the
    // wildcards "%" and "_" and the escape "\" escaped, so that each matches
    // only itself, then "%".
    static QString likeCondition(const QString &column);
    static QString likePrefix(const QString &typed);

    // The program's shared connection.
    static Database &shared();
    static void setShared(Database *db);
    static bool hasShared();

private:
    friend class WriteTransaction;
    friend class Statement;
    friend class DatabaseFaults;   // the tests' fault injection

    QSqlQuery prepare(const QString &sql, const QVariantList &binds) const;
    // The kept statement of this text, prepared when there is none; throws
    // when it cannot be prepared.
    std::shared_ptr<QSqlQuery> kept(const QString &sql) const;
    // Runs one statement and hands it to use: the kept one of its text
    // (reset after use) when keep is set and the binds fit it, else one
    // prepared for this run.
    template <typename Use>
    auto runWith(const QString &sql, const QVariantList &binds, bool keep, Use &&use) const;
    // Checks before any statement: not inside a lock wait, the transaction
    // still open, a fault the tests asked for; starts the waiting allowance
    // of a statement outside a transaction.
    void beforeStatement(const QString &sql) const;
    void afterStatement() const;
    // Ends the screen notice of a statement however the statement leaves.
    struct StatementScope {
        const Database &db;
        ~StatementScope() { db.afterStatement(); }
    };
    [[noreturn]] void fail(const QSqlQuery &q, const QString &sql) const;
    // False once SQLite has rolled back the open transaction by itself
    // (it does so after some I/O errors).
    bool transactionAlive() const;
    void requireTransactionAlive(const QString &sql) const;
    // Transaction control that must not fail on the way out (ROLLBACK).
    bool control(const char *sql) const;
    // Leaves the file free for a moment when this connection's last write
    // transaction ended just now, so waiting workstations get their turn.
    void awaitTurn() const;
    void writeEnded() const;
    static int busyHandler(void *self, int count);
    bool waitForLock() const;
    void notify(LockWait phase) const;

    struct Wait {
        qint64 waitedNs = 0;    // time spent waiting in this allowance
        bool gaveUp = false;
        bool noticed = false;   // Begins was sent
        bool inHandler = false;
    };
    struct Faults {
        bool counting = false;
        int reads = 0;          // read statements seen since armed
        int failAt = 0;         // the read that fails (1-based; 0: none)
        bool rollBack = false;  // the failure also ends the transaction
    };

    QString m_name;
    QString m_file;
    sqlite3 *m_sqlite = nullptr;
    bool m_readOnly = false;
    mutable int m_lockWaitMs;
    mutable int m_depth = 0;
    mutable bool m_damaged = false;
    mutable QString m_damage;   // the engine's words when it was found
    mutable int m_malformedSeen = 0;  // statements that met a malformed page
    mutable Wait m_wait;
    mutable QElapsedTimer m_lastWriteEnd;
    mutable Faults m_faults;
    mutable QHash<QString, std::shared_ptr<QSqlQuery>> m_kept;
};

} // namespace cnorda
