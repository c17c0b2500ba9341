#include "TypedStatement.h"

#include "core/Database.h"

#include <QRegularExpression>

#include <sqlite3.h>

namespace cnorda {

namespace {

QString firstWord(const QString &text)
{
    static const QRegularExpression first(QStringLiteral("^\\s*([A-Za-z]+)"));
    return first.match(text).captured(1).toUpper();
}

// Statements that end, nest or leave the surrounding transaction, or
// reach other files: never run from a typed text.
bool controlsTransaction(const QString &text)
{
    const QString word = firstWord(text);
    return word == QLatin1String("BEGIN") || word == QLatin1String("COMMIT") || word == QLatin1String("END")
        || word == QLatin1String("ROLLBACK") || word == QLatin1String("SAVEPOINT")
        || word == QLatin1String("RELEASE") || word == QLatin1String("ATTACH") || word == QLatin1String("DETACH")
        || word == QLatin1String("VACUUM");
}

} // namespace

TypedStatement::TypedStatement(const Database &db, const QString &text) : m_db(db)
{
    sqlite3 *handle = db.sqlite();
    if (!handle) {
        m_error = QStringLiteral("The database is not open");
        return;
    }
    const QByteArray utf8 = text.toUtf8();
    const char *tail = nullptr;
    if (sqlite3_prepare_v2(handle, utf8.constData(), int(utf8.size()), &m_stmt, &tail) != SQLITE_OK) {
        m_error = QString::fromUtf8(sqlite3_errmsg(handle));
        return;
    }
    if (!m_stmt) {
        m_error = QStringLiteral("There is no statement to run.");
        return;
    }
    if (tail && !QByteArray(tail).trimmed().isEmpty() && QByteArray(tail).trimmed() != ";") {
        m_error = QStringLiteral("Only one statement is run at a time.");
        return;
    }
    if (controlsTransaction(text))
        m_error = QStringLiteral("Statements that begin or end a transaction, or attach other files, are not run here.");
}

TypedStatement::~TypedStatement()
{
    sqlite3_finalize(m_stmt);
}

bool TypedStatement::readsOnly() const
{
    if (!m_stmt || !sqlite3_stmt_readonly(m_stmt) || sqlite3_column_count(m_stmt) == 0)
        return false;
    // A setting changed by a pragma counts as reading for SQLite.
    const QString word = firstWord(QString::fromUtf8(sqlite3_sql(m_stmt)));
    return word == QLatin1String("SELECT") || word == QLatin1String("WITH") || word == QLatin1String("VALUES");
}

int TypedStatement::run()
{
    if (!ok())
        throw DbError(m_error);
    sqlite3 *handle = m_db.sqlite();
    int rc;
    while ((rc = sqlite3_step(m_stmt)) == SQLITE_ROW) {
    }
    if (rc != SQLITE_DONE)
        throw DbError(QString::fromUtf8(sqlite3_errmsg(handle)), QString::fromUtf8(sqlite3_sql(m_stmt)));
    return sqlite3_changes(handle);
}

} // namespace cnorda
