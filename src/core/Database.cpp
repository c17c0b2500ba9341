#include "Database.h"
#include "WriteTransaction.h"
#include "BackgroundWork.h"

#include <QAtomicInt>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlRecord>
#include <QSqlResult>
#include <QThread>

#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <thread>

namespace cnorda {

namespace {
QAtomicInt g_connectionCounter;
Database *g_shared = nullptr;

// How long, in all, a save may wait for other workstations before it gives
// up: long enough for any save of the program to finish on another one.
constexpr int kLockWaitMs = 15000;
// A waiting connection looks again after a short random sleep, so that the
// waiting workstations do not all look at the same moment and each has an
// even chance at the moment the file comes free.
constexpr int kPollMinMs = 1;
constexpr int kPollMaxMs = 4;
// A connection that begins a write transaction right after ending one first
// leaves the file free a little longer than the waiters' sleeps, so one of
// them takes its turn instead of the same workstation winning every time.
constexpr int kTurnGapMs = kPollMaxMs + 1;
constexpr int kTurnJitterMs = 2;
// A wait shorter than this is not worth a notice on the screen.
constexpr qint64 kNoticeAfterNs = 300'000'000;

// The statement under way on this thread changes the file (or starts a
// write transaction), and it gave up because the program's own work
// beside the screens held the lock.
thread_local bool t_statementWrites = false;
thread_local bool t_putOffByOwnWork = false;

bool onMainThread()
{
    const QCoreApplication *app = QCoreApplication::instance();
    return app && QThread::currentThread() == app->thread();
}

QString ownWorkText()
{
    return QStringLiteral("This workstation's own work on the whole database (the day's data check or copy) is "
                          "under way; the change waits until it has ended. Try again in a moment.");
}

Database::LockWaitNotice &lockWaitNotice()
{
    static Database::LockWaitNotice notice;
    return notice;
}

void sleepMs(qint64 ms)
{
    if (ms > 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

// The statement's text from its first word on.
QStringView words(const QString &sql)
{
    QStringView v(sql);
    qsizetype i = 0;
    while (i < v.size() && v.at(i).isSpace())
        ++i;
    return v.mid(i);
}

bool startsWithAny(const QString &sql, std::initializer_list<QLatin1String> firstWords)
{
    const QStringView s = words(sql);
    for (const QLatin1String &w : firstWords) {
        if (s.startsWith(w, Qt::CaseInsensitive))
            return true;
    }
    return false;
}

bool isRead(const QString &sql)
{
    return startsWithAny(sql, {QLatin1String("SELECT"), QLatin1String("WITH")});
}

// A change of rows whose statement gives no rows back.
bool isWrite(const QString &sql)
{
    return startsWithAny(sql, {QLatin1String("INSERT"), QLatin1String("UPDATE"), QLatin1String("DELETE"),
                               QLatin1String("REPLACE")});
}

// The rows a plain "INSERT INTO t ... VALUES (...), (...)" writes (its
// tuples), and the table's name; 0 for any other statement (one that may
// store fewer rows by its own words: INSERT OR IGNORE, an upsert, an
// INSERT ... SELECT, REPLACE).
int insertedRows(const QString &sql, QString *table)
{
    const QStringView s = words(sql);
    static const QRegularExpression head(
        QStringLiteral("^INSERT\\s+INTO\\s+([A-Za-z0-9_.\"\\[\\]]+)"), QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = head.match(s.toString());
    if (!m.hasMatch() || s.contains(QLatin1String("SELECT"), Qt::CaseInsensitive)
        || s.contains(QLatin1String("ON CONFLICT"), Qt::CaseInsensitive))
        return 0;
    const qsizetype values = s.indexOf(QLatin1String("VALUES"), 0, Qt::CaseInsensitive);
    if (values < 0)
        return 0;
    int tuples = 0, depth = 0;
    QChar quote;
    for (qsizetype i = values + 6; i < s.size(); ++i) {
        const QChar ch = s.at(i);
        if (!quote.isNull()) {
            if (ch == quote)
                quote = QChar();
        } else if (ch == QLatin1Char('\'') || ch == QLatin1Char('"')) {
            quote = ch;
        } else if (ch == QLatin1Char('(')) {
            if (depth++ == 0)
                ++tuples;
        } else if (ch == QLatin1Char(')')) {
            --depth;
        }
    }
    *table = m.captured(1);
    return tuples;
}

// A save that stored fewer rows than it wrote (a trigger in the file that
// another program made kept some out) goes no further: its transaction
// stores nothing then.
void checkStored(const QString &sql, int stored)
{
    QString table;
    const int written = insertedRows(sql, &table);
    if (written > 0 && stored >= 0 && stored < written)
        throw DbError(QStringLiteral("The save stored %1 of the %2 rows it wrote into %3: a trigger in the database "
                                     "file keeps rows out, so nothing was saved. Remove the trigger (DROP TRIGGER "
                                     "in the database tool) and save again.")
                          .arg(stored)
                          .arg(written)
                          .arg(table),
                      sql);
}

bool changesSchema(const QString &sql)
{
    return startsWithAny(sql, {QLatin1String("CREATE"), QLatin1String("ALTER"), QLatin1String("DROP"),
                               QLatin1String("ATTACH"), QLatin1String("DETACH"), QLatin1String("VACUUM"),
                               QLatin1String("REINDEX")});
}

// Kept statements of one connection, at most: texts built with varying
// names beyond that start the set again.
constexpr int kKeptStatements = 256;

sqlite3_stmt *statementOf(const QSqlQuery &q)
{
    const QVariant v = q.result() ? q.result()->handle() : QVariant();
    if (v.isValid() && qstrcmp(v.typeName(), "sqlite3_stmt*") == 0)
        return *static_cast<sqlite3_stmt *const *>(v.constData());
    return nullptr;
}

// A file whose pages do not hold what the engine expects.
bool isMalformed(const QSqlError &e)
{
    bool ok = false;
    const int code = e.nativeErrorCode().toInt(&ok);
    return ok && ((code & 0xff) == SQLITE_CORRUPT || (code & 0xff) == SQLITE_NOTADB);
}

// SQLITE_BUSY in the driver's error (primary code of an extended one).
bool isBusy(const QSqlError &e)
{
    bool ok = false;
    const int code = e.nativeErrorCode().toInt(&ok);
    return ok && (code & 0xff) == SQLITE_BUSY;
}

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
                 : connectionName),
      m_lockWaitMs(kLockWaitMs)
{
}

Database::~Database()
{
    close();
    if (g_shared == this)
        g_shared = nullptr;
}

bool Database::open(const QString &file, QString *error, OpenMode mode)
{
    close();
    const QFileInfo info(file);
    const bool readOnly = mode == OpenMode::ReadOnly;
    if (readOnly && !info.isFile()) {
        if (error)
            *error = QStringLiteral("The file %1 does not exist").arg(info.absoluteFilePath());
        return false;
    }
    if (!readOnly && !QDir().mkpath(info.absolutePath())) {
        if (error)
            *error = QStringLiteral("Cannot create the folder %1").arg(info.absolutePath());
        return false;
    }
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
        db.setDatabaseName(info.absoluteFilePath());
        if (readOnly)
            db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        if (!db.open()) {
            if (error)
                *error = db.lastError().text();
            db = QSqlDatabase();
            QSqlDatabase::removeDatabase(m_name);
            return false;
        }
    }
    m_file = info.absoluteFilePath();
    m_readOnly = readOnly;
    {
        const QVariant v = handle().driver()->handle();
        if (v.isValid() && qstrcmp(v.typeName(), "sqlite3*") == 0)
            m_sqlite = *static_cast<sqlite3 *const *>(v.constData());
    }
    if (!m_sqlite) {
        if (error)
            *error = QStringLiteral("The database driver gives no connection handle");
        close();
        return false;
    }
    // Replaces the driver's single long busy timeout (see waitForLock).
    sqlite3_busy_handler(m_sqlite, &Database::busyHandler, this);
    // The file may sit on a share that several workstations open: keep the
    // rollback journal (WAL needs shared memory that a network share lacks).
    const char *pragmas[] = {
        "PRAGMA foreign_keys = ON",
        "PRAGMA journal_mode = DELETE",
        "PRAGMA cache_size = -65536",
        "PRAGMA temp_store = MEMORY",
    };
    for (const char *p : pragmas) {
        // A file opened for reading keeps the journal mode it has.
        if (readOnly && qstrncmp(p, "PRAGMA journal_mode", 19) == 0)
            continue;
        QString err;
        if (!tryExec(QString::fromLatin1(p), {}, &err)) {
            if (error)
                *error = err;
            close();
            return false;
        }
    }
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
    m_kept.clear();
    if (!QSqlDatabase::contains(m_name))
        return;
    {
        QSqlDatabase db = QSqlDatabase::database(m_name, false);
        if (db.isOpen())
            db.close();
    }
    QSqlDatabase::removeDatabase(m_name);
    m_file.clear();
    m_readOnly = false;
    m_sqlite = nullptr;
    m_depth = 0;
    m_wait = {};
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
    return m_sqlite;
}

void Database::setLockWaitLimit(int ms) const
{
    m_lockWaitMs = qMax(0, ms);
}

QString Database::busyText() const
{
    return QStringLiteral("Another workstation kept the database busy for more than %1 seconds; gave up waiting. "
                          "Try again in a moment.")
        .arg(QString::number(m_lockWaitMs / 1000.0, 'g', 3));
}

void Database::setLockWaitNotice(LockWaitNotice notice)
{
    lockWaitNotice() = std::move(notice);
}

// --- waiting for other workstations ------------------------------------------

int Database::busyHandler(void *self, int)
{
    return static_cast<const Database *>(self)->waitForLock() ? 1 : 0;
}

// SQLite calls this while the lock a statement needs is held by another
// connection; true retries. Each retry comes after a short random sleep
// rather than one long wait, and all waits of one allowance count together.
bool Database::waitForLock() const
{
    QElapsedTimer spent;
    spent.start();
    const qint64 limitNs = qint64(m_lockWaitMs) * 1'000'000;
    // The program's own whole-file work beside the screens holds the lock.
    // While it holds the user's input back, whatever the screens' thread
    // would change comes from a timer: it gives up at once (and tries again
    // later); a read, which waits only for the moment the work's changes
    // are written, waits as always. The notice about other workstations is
    // not shown while the program's own work runs.
    const bool ownWork = onMainThread() && BackgroundWork::runningOn(m_file);
    if (ownWork && (t_statementWrites || m_depth > 0) && BackgroundWork::holdsInputOn(m_file)) {
        m_wait.gaveUp = true;
        t_putOffByOwnWork = true;
        return false;
    }
    if (m_wait.waitedNs >= limitNs) {
        m_wait.gaveUp = true;
        return false;
    }
    if (!ownWork && !m_wait.noticed && m_wait.waitedNs >= kNoticeAfterNs) {
        m_wait.noticed = true;
        notify(LockWait::Begins);
    } else if (m_wait.noticed) {
        notify(LockWait::Continues);
    }
    const qint64 leftMs = (limitNs - m_wait.waitedNs + 999'999) / 1'000'000;
    sleepMs(qMin<qint64>(leftMs, QRandomGenerator::global()->bounded(kPollMinMs, kPollMaxMs + 1)));
    m_wait.waitedNs += qMax<qint64>(1, spent.nsecsElapsed());
    return true;
}

void Database::notify(LockWait phase) const
{
    const LockWaitNotice &notice = lockWaitNotice();
    if (!notice)
        return;
    m_wait.inHandler = true;
    try {
        notice(phase);
    } catch (...) {
        // A screen that cannot show the notice must not break the statement
        // waiting underneath it; the wait itself goes on unchanged.
    }
    m_wait.inHandler = false;
}

void Database::awaitTurn() const
{
    if (!m_lastWriteEnd.isValid())
        return;
    const qint64 gap = kTurnGapMs + QRandomGenerator::global()->bounded(kTurnJitterMs + 1);
    sleepMs(gap - m_lastWriteEnd.elapsed());
}

void Database::writeEnded() const
{
    m_lastWriteEnd.start();
}

// --- statements -------------------------------------------------------------------

bool Database::transactionAlive() const
{
    return m_sqlite && sqlite3_get_autocommit(m_sqlite) == 0;
}

void Database::requireTransactionAlive(const QString &sql) const
{
    if (!transactionAlive())
        throw DbError(QStringLiteral("The database ended the transaction after an earlier error."), sql);
}

void Database::beforeStatement(const QString &sql) const
{
    if (m_wait.inHandler)
        throw DbError(QStringLiteral("A statement was started while the connection waits for another workstation."),
                      sql);
    // After SQLite rolled the transaction back by itself, every further
    // statement would run and commit on its own.
    if (m_depth > 0)
        requireTransactionAlive(sql);
    if (m_faults.counting && isRead(sql) && ++m_faults.reads == m_faults.failAt) {
        if (m_faults.rollBack && transactionAlive())
            sqlite3_exec(m_sqlite, "ROLLBACK", nullptr, nullptr, nullptr);
        throw DbError(QStringLiteral("disk I/O error"), sql);
    }
    // A damaged file takes no more changes, save in a transaction that
    // began before the damage was found (it rolls back on its failure).
    if (m_damaged && m_depth == 0 && !isRead(sql)
        && !sql.trimmed().startsWith(QLatin1String("PRAGMA"), Qt::CaseInsensitive))
        throw DbError(damagedText(m_damage), sql);
    if (m_depth == 0)
        m_wait = {};
    t_statementWrites = !isRead(sql);
    t_putOffByOwnWork = false;
}

QString Database::damagedText(const QString &reason) const
{
    const QString why = reason.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(reason);
    return QStringLiteral("The database file %1 is damaged%2. Nothing is saved into it until the data check finds "
                          "it whole; restore the last copy of the database if the check cannot mend it.")
        .arg(QDir::toNativeSeparators(m_file), why);
}

QString Database::ioErrorText(const QString &reason) const
{
    return QStringLiteral("The data check could not read or write the database file %1 (%2), not at a second try "
                          "either. This is an error of reaching the file, not damage found in it: the file is not "
                          "marked damaged and saves go on. Run the data check again later; if the error comes back, "
                          "check the disk or the network connection to the file.")
        .arg(QDir::toNativeSeparators(m_file), reason);
}

namespace {

// A message of the engine's check that says a page could not be read,
// rather than that a page read holds something wrong: the page's read
// failed with the error code it names (anything but damage), or the page
// was not got at all.
bool isUnreadPage(const QString &message)
{
    static const QRegularExpression unable(QStringLiteral("unable to get the page\\. error code=(\\d+)"));
    const QRegularExpressionMatch m = unable.match(message);
    if (m.hasMatch()) {
        const int code = m.captured(1).toInt() & 0xff;
        return code != SQLITE_CORRUPT && code != SQLITE_NOTADB;
    }
    return message.contains(QLatin1String("failed to get page"));
}

} // namespace

Database::Intact Database::checkIntact(QString *reason) const
{
    if (!isOpen()) {
        if (reason)
            *reason = QStringLiteral("The database is not open");
        return Intact::Unread;
    }
    QString why;
    for (int attempt = 0; attempt < 2; ++attempt) {
        const int malformedBefore = m_malformedSeen;
        try {
            const Rows rows = this->rows(QStringLiteral("PRAGMA quick_check"));
            if (rows.size() == 1 && rows.first().value(0).toString().compare(QLatin1String("ok"),
                                                                              Qt::CaseInsensitive) == 0) {
                markChecked(true);
                return Intact::Whole;
            }
            // The pages below one that could not be read are never reached,
            // and are then told as never used: the check saw only part of
            // the file, and the part it missed says nothing.
            const auto unread = std::find_if(rows.cbegin(), rows.cend(),
                                             [](const Row &r) { return isUnreadPage(r.value(0).toString()); });
            if (unread == rows.cend() && !rows.isEmpty()) {
                markChecked(false);
                return Intact::Damaged;
            }
            why = rows.isEmpty() ? QStringLiteral("the check gave no answer") : unread->value(0).toString();
        } catch (const DbError &e) {
            // A statement that met a malformed page has marked the file.
            if (m_malformedSeen != malformedBefore)
                return Intact::Damaged;
            why = e.message();
        }
    }
    if (reason)
        *reason = why;
    return Intact::Unread;
}

void Database::markChecked(bool whole) const
{
    if (whole) {
        m_damaged = false;
        m_damage.clear();
    } else if (!m_damaged) {
        m_damaged = true;
        m_damage = QStringLiteral("the data check found errors");
    }
}

void Database::afterStatement() const
{
    if (m_wait.noticed) {
        m_wait.noticed = false;
        notify(LockWait::Ends);
    }
}

void Database::fail(const QSqlQuery &q, const QString &sql) const
{
    if (t_putOffByOwnWork)
        throw DbError(ownWorkText(), sql);
    if (m_wait.gaveUp || isBusy(q.lastError()))
        throw DbError(busyText(), sql);
    if (isMalformed(q.lastError())) {
        ++m_malformedSeen;
        m_damaged = true;
        m_damage = q.lastError().databaseText();
        throw DbError(damagedText(m_damage), sql);
    }
    throw DbError(q.lastError().text(), sql);
}

bool Database::control(const char *sql) const
{
    return m_sqlite && sqlite3_exec(m_sqlite, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

QSqlQuery Database::prepare(const QString &sql, const QVariantList &binds) const
{
    QSqlQuery q(handle());
    q.setForwardOnly(true);
    if (!q.prepare(sql))
        fail(q, sql);
    for (const QVariant &b : binds)
        q.addBindValue(b);
    return q;
}

std::shared_ptr<QSqlQuery> Database::kept(const QString &sql) const
{
    const auto found = m_kept.constFind(sql);
    if (found != m_kept.constEnd())
        return *found;
    auto q = std::make_shared<QSqlQuery>(handle());
    q->setForwardOnly(true);
    if (!q->prepare(sql))
        fail(*q, sql);
    if (m_kept.size() >= kKeptStatements)
        m_kept.clear();
    m_kept.insert(sql, q);
    return q;
}

template <typename Use>
auto Database::runWith(const QString &sql, const QVariantList &binds, bool keep, Use &&use) const
{
    if (!isOpen())
        throw DbError(QStringLiteral("The database is not open"), sql);
    beforeStatement(sql);
    const StatementScope scope{*this};
    if (keep) {
        const std::shared_ptr<QSqlQuery> q = kept(sql);
        sqlite3_stmt *stmt = statementOf(*q);
        // Binds that do not fit the statement go the ordinary way, which
        // reports the mismatch as before.
        if (stmt && sqlite3_bind_parameter_count(stmt) == binds.size()) {
            for (int i = 0; i < binds.size(); ++i)
                q->bindValue(i, binds.at(i));
            if (!q->exec())
                fail(*q, sql);
            // A kept read left open would hold the file's read lock.
            struct Reset {
                QSqlQuery &q;
                ~Reset() { q.finish(); }
            } reset{*q};
            return use(*q);
        }
    } else if (changesSchema(sql)) {
        m_kept.clear();
    }
    QSqlQuery q = prepare(sql, binds);
    if (!q.exec())
        fail(q, sql);
    return use(q);
}

QSqlQuery Database::exec(const QString &sql, const QVariantList &binds) const
{
    if (isWrite(sql)) {
        runWith(sql, binds, true, [&sql](QSqlQuery &q) { checkStored(sql, q.numRowsAffected()); });
        return QSqlQuery(handle());
    }
    // A read's rows are the caller's to walk: its statement is its own.
    return runWith(sql, binds, false, [](QSqlQuery &q) { return std::move(q); });
}

bool Database::tryExec(const QString &sql, const QVariantList &binds, QString *error) const
{
    try {
        exec(sql, binds);
        return true;
    } catch (const DbError &e) {
        // A failure that ended the save's transaction must stop the save.
        if (m_depth > 0 && !transactionAlive())
            throw;
        if (error)
            *error = e.message();
        return false;
    }
}

int Database::execCount(const QString &sql, const QVariantList &binds) const
{
    return runWith(sql, binds, isWrite(sql), [&sql](QSqlQuery &q) {
        const int n = q.numRowsAffected();
        checkStored(sql, n);
        return n;
    });
}

QVariant Database::scalar(const QString &sql, const QVariantList &binds) const
{
    try {
        return runWith(sql, binds, isRead(sql) || isWrite(sql),
                       [](QSqlQuery &q) { return q.next() ? q.value(0) : QVariant(); });
    } catch (const DbError &) {
        // Outside a transaction a failed lookup reads as "nothing found";
        // inside one the transaction's work must not go on without it.
        if (m_depth > 0)
            throw;
    }
    return QVariant();
}

Rows Database::rows(const QString &sql, const QVariantList &binds) const
{
    return runWith(sql, binds, isRead(sql) || isWrite(sql), [](QSqlQuery &q) { return allRows(q); });
}

void Database::execScript(const QString &script) const
{
    if (!m_sqlite)
        throw DbError(QStringLiteral("The database is not open"));
    beforeStatement(QString());
    m_kept.clear();
    const StatementScope scope{*this};
    char *msg = nullptr;
    const QByteArray utf8 = script.toUtf8();
    if (sqlite3_exec(m_sqlite, utf8.constData(), nullptr, nullptr, &msg) != SQLITE_OK) {
        const bool busy = m_wait.gaveUp || (sqlite3_errcode(m_sqlite) & 0xff) == SQLITE_BUSY;
        const QString text = busy ? busyText() : QString::fromUtf8(msg ? msg : "script failed");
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
        // As scalar: no columns outside a transaction, the error inside one.
        if (m_depth > 0)
            throw;
    }
    return out;
}

bool Database::columnExists(const QString &table, const QString &column) const
{
    return columns(table).contains(column, Qt::CaseInsensitive);
}

QString Database::likeCondition(const QString &column)
{
    return column + QStringLiteral(" LIKE ? ESCAPE '\\'");
}

QString Database::likePrefix(const QString &typed)
{
    QString out;
    out.reserve(typed.size() + 2);
    for (QChar c : typed) {
        if (c == u'\\' || c == u'%' || c == u'_')
            out.append(u'\\');
        out.append(c);
    }
    out.append(u'%');
    return out;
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
    : m_db(&db), m_query(db.kept(sql)), m_sql(sql)
{
}

void Statement::execute(const QVariantList &binds)
{
    m_db->beforeStatement(m_sql);
    const Database::StatementScope scope{*m_db};
    for (int i = 0; i < binds.size(); ++i)
        m_query->bindValue(i, binds.at(i));
    if (!m_query->exec())
        m_db->fail(*m_query, m_sql);
}

void Statement::run(const QVariantList &binds)
{
    execute(binds);
    m_query->finish();
}

Rows Statement::rows(const QVariantList &binds)
{
    execute(binds);
    Rows out = allRows(*m_query);
    m_query->finish();
    return out;
}

// ---------------------------------------------------------------------------

WriteTransaction::WriteTransaction(const Database &db)
    : m_db(db), m_level(db.m_depth)
{
    if (m_level == 0) {
        if (m_db.isDamaged())
            throw DbError(m_db.damagedText(m_db.m_damage), QStringLiteral("BEGIN IMMEDIATE"));
        m_db.awaitTurn();
        // exec at depth 0 starts the waiting allowance the whole
        // transaction shares.
        m_db.exec(QStringLiteral("BEGIN IMMEDIATE"));
    } else {
        const QString sql = QStringLiteral("SAVEPOINT sp%1").arg(m_level);
        m_db.requireTransactionAlive(sql);
        m_db.exec(sql);
    }
    ++m_db.m_depth;
}

WriteTransaction::~WriteTransaction()
{
    rollback();
}

void WriteTransaction::commit()
{
    if (!m_open)
        throw DbError(QStringLiteral("The transaction is already closed"));
    const QString sql = m_level == 0 ? QStringLiteral("COMMIT") : QStringLiteral("RELEASE sp%1").arg(m_level);
    m_db.requireTransactionAlive(sql);
    m_db.exec(sql);
    m_open = false;
    --m_db.m_depth;
    if (m_level == 0)
        m_db.writeEnded();
}

void WriteTransaction::rollback()
{
    if (!m_open)
        return;
    m_open = false;
    --m_db.m_depth;
    // Failures here are no news: when SQLite already ended the transaction
    // there is nothing left to roll back.
    if (m_level == 0) {
        m_db.control("ROLLBACK");
        m_db.writeEnded();
    } else if (m_db.transactionAlive()) {
        const QByteArray name = "sp" + QByteArray::number(m_level);
        m_db.control(("ROLLBACK TO " + name).constData());
        m_db.control(("RELEASE " + name).constData());
    }
}

} // namespace cnorda
