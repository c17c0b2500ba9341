#include "Database.h"
#include "WriteTransaction.h"

#include <QAtomicInt>
#include <QDir>
#include <QFileInfo>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlRecord>

#include <sqlite3.h>

namespace cnorda {

namespace {
QAtomicInt g_connectionCounter;
Database *g_shared = nullptr;

// How long a workstation waits for another one's write to finish before a
// statement fails: long enough for any save of the program.
constexpr int kBusyTimeoutMs = 15000;

// Every row a run query gives, each with all its columns.
Rows allRows(QSqlQuery &q)
{
    Rows out;
    const int n = q.record().count();
    while (q.next()) {
        Row r;
        r.reserve(n);
        for (int i = 0; i < n; ++i)
            r.append(q.value(i));
        out.append(std::move(r));
    }
    return out;
}
} // namespace

Database::Database(const QString &connectionName)
    : m_name(connectionName.isEmpty()
                 ? QStringLiteral("cnorda-%1").arg(g_connectionCounter.fetchAndAddRelaxed(1))
                 : connectionName)
{
}

Database::~Database()
{
    close();
    if (g_shared == this)
        g_shared = nullptr;
}

bool Database::open(const QString &file, QString *error)
{
    close();
    const QFileInfo info(file);
    if (!QDir().mkpath(info.absolutePath())) {
        if (error)
            *error = QStringLiteral("Cannot create the folder %1").arg(info.absolutePath());
        return false;
    }
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
        db.setDatabaseName(info.absoluteFilePath());
        db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(kBusyTimeoutMs));
        if (!db.open()) {
            if (error)
                *error = db.lastError().text();
            db = QSqlDatabase();
            QSqlDatabase::removeDatabase(m_name);
            return false;
        }
    }
    m_file = info.absoluteFilePath();
    // The file may sit on a share that several workstations open: keep the
    // rollback journal (WAL needs shared memory that a network share lacks).
    const char *pragmas[] = {
        "PRAGMA foreign_keys = ON",
        "PRAGMA journal_mode = DELETE",
        "PRAGMA cache_size = -65536",
        "PRAGMA temp_store = MEMORY",
    };
    for (const char *p : pragmas) {
        QString err;
        if (!tryExec(QString::fromLatin1(p), {}, &err)) {
            if (error)
                *error = err;
            close();
            return false;
        }
    }
    sqlite3_busy_timeout(sqlite(), kBusyTimeoutMs);
    // A file that is not a database fails here rather than at the first use.
    QString err;
    if (!tryExec(QStringLiteral("SELECT count(*) FROM sqlite_master"), {}, &err)) {
        if (error)
            *error = err;
        close();
        return false;
    }
    return true;
}

void Database::close()
{
    if (!QSqlDatabase::contains(m_name))
        return;
    {
        QSqlDatabase db = QSqlDatabase::database(m_name, false);
        if (db.isOpen())
            db.close();
    }
    QSqlDatabase::removeDatabase(m_name);
    m_file.clear();
    m_depth = 0;
}

bool Database::isOpen() const
{
    return QSqlDatabase::contains(m_name) && QSqlDatabase::database(m_name, false).isOpen();
}

QSqlDatabase Database::handle() const
{
    return QSqlDatabase::database(m_name, false);
}

sqlite3 *Database::sqlite() const
{
    const QVariant v = handle().driver()->handle();
    if (v.isValid() && qstrcmp(v.typeName(), "sqlite3*") == 0)
        return *static_cast<sqlite3 *const *>(v.constData());
    return nullptr;
}

QSqlQuery Database::prepare(const QString &sql, const QVariantList &binds) const
{
    QSqlQuery q(handle());
    q.setForwardOnly(true);
    if (!q.prepare(sql))
        throw DbError(q.lastError().text(), sql);
    for (const QVariant &b : binds)
        q.addBindValue(b);
    return q;
}

QSqlQuery Database::exec(const QString &sql, const QVariantList &binds) const
{
    if (!isOpen())
        throw DbError(QStringLiteral("The database is not open"), sql);
    QSqlQuery q = prepare(sql, binds);
    if (!q.exec())
        throw DbError(q.lastError().text(), sql);
    return q;
}

bool Database::tryExec(const QString &sql, const QVariantList &binds, QString *error) const
{
    try {
        exec(sql, binds);
        return true;
    } catch (const DbError &e) {
        if (error)
            *error = e.message();
        return false;
    }
}

int Database::execCount(const QString &sql, const QVariantList &binds) const
{
    QSqlQuery q = exec(sql, binds);
    return q.numRowsAffected();
}

QVariant Database::scalar(const QString &sql, const QVariantList &binds) const
{
    try {
        QSqlQuery q = exec(sql, binds);
        if (q.next())
            return q.value(0);
    } catch (const DbError &) {
    }
    return QVariant();
}

Rows Database::rows(const QString &sql, const QVariantList &binds) const
{
    QSqlQuery q = exec(sql, binds);
    return allRows(q);
}

void Database::execScript(const QString &script) const
{
    sqlite3 *h = sqlite();
    if (!h)
        throw DbError(QStringLiteral("The database is not open"));
    char *msg = nullptr;
    const QByteArray utf8 = script.toUtf8();
    if (sqlite3_exec(h, utf8.constData(), nullptr, nullptr, &msg) != SQLITE_OK) {
        const QString text = QString::fromUtf8(msg ? msg : "script failed");
        sqlite3_free(msg);
        throw DbError(text, script.left(200));
    }
}

bool Database::tableExists(const QString &table) const
{
    return scalar(QStringLiteral("SELECT 1 FROM sqlite_master WHERE type IN ('table','view') "
                                 "AND name = ? COLLATE NOCASE"),
                  {table}).isValid();
}

QStringList Database::columns(const QString &table) const
{
    QStringList out;
    try {
        const Rows rs = rows(QStringLiteral("SELECT name FROM pragma_table_info(?)"), {table});
        for (const Row &r : rs)
            out.append(r.value(0).toString());
    } catch (const DbError &) {
    }
    return out;
}

bool Database::columnExists(const QString &table, const QString &column) const
{
    return columns(table).contains(column, Qt::CaseInsensitive);
}

Database &Database::shared()
{
    Q_ASSERT_X(g_shared, "Database::shared", "no shared connection installed");
    return *g_shared;
}

void Database::setShared(Database *db) { g_shared = db; }
bool Database::hasShared() { return g_shared != nullptr; }

// ---------------------------------------------------------------------------

Statement::Statement(const Database &db, const QString &sql)
    : m_query(db.handle()), m_sql(sql)
{
    m_query.setForwardOnly(true);
    if (!m_query.prepare(sql))
        throw DbError(m_query.lastError().text(), sql);
}

void Statement::execute(const QVariantList &binds)
{
    for (int i = 0; i < binds.size(); ++i)
        m_query.bindValue(i, binds.at(i));
    if (!m_query.exec())
        throw DbError(m_query.lastError().text(), m_sql);
}

void Statement::run(const QVariantList &binds)
{
    execute(binds);
    m_query.finish();
}

Rows Statement::rows(const QVariantList &binds)
{
    execute(binds);
    Rows out = allRows(m_query);
    m_query.finish();
    return out;
}

// ---------------------------------------------------------------------------

WriteTransaction::WriteTransaction(const Database &db)
    : m_db(db), m_level(db.m_depth)
{
    if (m_level == 0)
        m_db.exec(QStringLiteral("BEGIN IMMEDIATE"));
    else
        m_db.exec(QStringLiteral("SAVEPOINT sp%1").arg(m_level));
    ++m_db.m_depth;
}

WriteTransaction::~WriteTransaction()
{
    if (m_open) {
        try {
            rollback();
        } catch (const DbError &) {
        }
    }
}

void WriteTransaction::commit()
{
    if (!m_open)
        throw DbError(QStringLiteral("The transaction is already closed"));
    if (m_level == 0)
        m_db.exec(QStringLiteral("COMMIT"));
    else
        m_db.exec(QStringLiteral("RELEASE sp%1").arg(m_level));
    m_open = false;
    --m_db.m_depth;
}

void WriteTransaction::rollback()
{
    if (!m_open)
        return;
    m_open = false;
    --m_db.m_depth;
    if (m_level == 0) {
        m_db.tryExec(QStringLiteral("ROLLBACK"));
    } else {
        m_db.tryExec(QStringLiteral("ROLLBACK TO sp%1").arg(m_level));
        m_db.tryExec(QStringLiteral("RELEASE sp%1").arg(m_level));
    }
}

} // namespace cnorda
