#pragma once

#include "DbError.h"

#include <QList>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariant>

struct sqlite3;

namespace cnorda {

using Row = QVariantList;
using Rows = QList<QVariantList>;

class Database;

// One statement prepared once and run many times with new values (the
// row-by-row walks run thousands of times per posting).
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

    QSqlQuery m_query;
    QString m_sql;
};

// One connection to the database file. Every statement takes its values as
// bound parameters ('?' placeholders); table and column names in SQL text are
// constants of the caller, never text from a user, a file or the database.
//
// Each instance is its own connection; the program uses one, reached through
// Database::shared(), and tests open two on one file to act as two
// workstations. An instance belongs to the thread that opened it.
class Database
{
public:
    explicit Database(const QString &connectionName = QString());
    ~Database();
    Database(const Database &) = delete;
    Database &operator=(const Database &) = delete;

    // Opens (creating it when missing) the file and applies the connection
    // settings: foreign keys, busy timeout, rollback journal, page cache.
    bool open(const QString &file, QString *error = nullptr);
    void close();
    bool isOpen() const;
    QString fileName() const { return m_file; }
    QString connectionName() const { return m_name; }
    QSqlDatabase handle() const;
    sqlite3 *sqlite() const;

    // Runs one statement; throws DbError on failure.
    QSqlQuery exec(const QString &sql, const QVariantList &binds = {}) const;
    // Runs one statement; false (and the error text) on failure.
    bool tryExec(const QString &sql, const QVariantList &binds = {},
                 QString *error = nullptr) const;
    // Rows changed by one statement; throws on failure.
    int execCount(const QString &sql, const QVariantList &binds = {}) const;
    // First column of the first row; an invalid QVariant when there is no row
    // or the statement fails (the shared lookups read that as empty or 0).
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

    // The program's shared connection.
    static Database &shared();
    static void setShared(Database *db);
    static bool hasShared();

private:
    friend class WriteTransaction;
    QSqlQuery prepare(const QString &sql, const QVariantList &binds) const;

    QString m_name;
    QString m_file;
    mutable int m_depth = 0;
};

} // namespace cnorda
