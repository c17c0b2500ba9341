#include "TypedStatement.h"

#include "core/Database.h"

#include <sqlite3.h>

#include <cstring>

namespace cnorda {

namespace {

// Pragmas that take an argument only to name what they read about.
bool readsWithArgument(const char *name)
{
    static const char *const reading[] = {"table_info",  "table_xinfo",       "table_list",
                                          "index_info",  "index_xinfo",       "index_list",
                                          "foreign_key_list", "foreign_key_check", "integrity_check",
                                          "quick_check"};
    for (const char *r : reading)
        if (sqlite3_stricmp(name, r) == 0)
            return true;
    return false;
}

bool isDefinition(int action)
{
    switch (action) {
    case SQLITE_CREATE_INDEX: case SQLITE_CREATE_TABLE: case SQLITE_CREATE_TEMP_INDEX:
    case SQLITE_CREATE_TEMP_TABLE: case SQLITE_CREATE_TEMP_TRIGGER: case SQLITE_CREATE_TEMP_VIEW:
    case SQLITE_CREATE_TRIGGER: case SQLITE_CREATE_VIEW: case SQLITE_DROP_INDEX: case SQLITE_DROP_TABLE:
    case SQLITE_DROP_TEMP_INDEX: case SQLITE_DROP_TEMP_TABLE: case SQLITE_DROP_TEMP_TRIGGER:
    case SQLITE_DROP_TEMP_VIEW: case SQLITE_DROP_TRIGGER: case SQLITE_DROP_VIEW: case SQLITE_ALTER_TABLE:
    case SQLITE_CREATE_VTABLE: case SQLITE_DROP_VTABLE:
        return true;
    default:
        return false;
    }
}

// The engine asks this for every action of the statement while it prepares
// it, whatever comments or spelling the text uses.
int gateKeeper(void *data, int action, const char *first, const char *second, const char *, const char *)
{
    auto *gate = static_cast<TypedStatement::Gate *>(data);
    switch (action) {
    case SQLITE_ATTACH:
    case SQLITE_DETACH:
    case SQLITE_TRANSACTION:
    case SQLITE_SAVEPOINT:
        gate->refused = true;
        return SQLITE_DENY;
    case SQLITE_PRAGMA:
        gate->pragma = true;
        if (second && !(first && readsWithArgument(first))) {
            gate->refused = true;
            return SQLITE_DENY;
        }
        return SQLITE_OK;
    case SQLITE_INSERT:
    case SQLITE_UPDATE:
    case SQLITE_DELETE:
        // The schema table is written by CREATE and DROP, which change no rows.
        if (first && sqlite3_strnicmp(first, "sqlite_", 7) != 0)
            gate->changesRows = true;
        return SQLITE_OK;
    default:
        if (isDefinition(action))
            gate->definition = true;
        return SQLITE_OK;
    }
}

// The first word of a statement, comments before it left out.
QByteArray firstWord(const char *sql)
{
    const char *p = sql;
    for (;;) {
        while (*p && std::strchr(" \t\r\n\f\v", *p))
            ++p;
        if (p[0] == '-' && p[1] == '-') {
            while (*p && *p != '\n')
                ++p;
        } else if (p[0] == '/' && p[1] == '*') {
            const char *end = std::strstr(p + 2, "*/");
            p = end ? end + 2 : p + std::strlen(p);
        } else {
            break;
        }
    }
    const char *start = p;
    while ((*p >= 'A' && *p <= 'Z') || (*p >= 'a' && *p <= 'z'))
        ++p;
    return QByteArray(start, int(p - start)).toUpper();
}

} // namespace

QString TypedStatement::refusalText()
{
    return QStringLiteral("Statements that begin or end a transaction, or attach other files, are not run here.");
}

void TypedStatement::arm()
{
    sqlite3_set_authorizer(m_handle, &gateKeeper, &m_gate);
}

void TypedStatement::disarm()
{
    sqlite3_set_authorizer(m_handle, nullptr, nullptr);
}

TypedStatement::TypedStatement(const Database &db, const QString &text) : m_handle(db.sqlite())
{
    if (!m_handle) {
        m_error = QStringLiteral("The database is not open");
        return;
    }
    const QByteArray utf8 = text.toUtf8();
    const char *const end = utf8.constData() + utf8.size();
    const char *next = utf8.constData();
    arm();
    // Empty statements (a lone ';') and comments before the statement are
    // passed over; so are those after it, but a second statement is refused.
    int rc = SQLITE_OK;
    while (rc == SQLITE_OK && next < end) {
        sqlite3_stmt *stmt = nullptr;
        const char *tail = nullptr;
        rc = sqlite3_prepare_v2(m_handle, next, int(end - next), &stmt, &tail);
        if (stmt && m_stmt) {
            sqlite3_finalize(stmt);
            m_error = QStringLiteral("Only one statement is run at a time.");
            break;
        }
        if (stmt)
            m_stmt = stmt;
        if (!tail || tail <= next)
            break;
        next = tail;
    }
    disarm();
    if (!m_error.isEmpty())
        return;
    if (m_gate.refused) {
        m_error = refusalText();
        return;
    }
    if (rc != SQLITE_OK) {
        m_error = QString::fromUtf8(sqlite3_errmsg(m_handle));
        return;
    }
    if (!m_stmt) {
        m_error = QStringLiteral("There is no statement to run.");
        return;
    }
    // VACUUM asks the engine nothing while it is prepared; it is known by
    // its first word, which no comment can hide.
    if (firstWord(sqlite3_sql(m_stmt)) == "VACUUM") {
        m_error = refusalText();
        return;
    }
    m_changesRows = m_gate.changesRows && !m_gate.definition;
}

TypedStatement::~TypedStatement()
{
    sqlite3_finalize(m_stmt);
}

bool TypedStatement::readsOnly() const
{
    // A pragma may set something while the engine calls it reading.
    return ok() && !m_gate.pragma && sqlite3_stmt_readonly(m_stmt) && sqlite3_column_count(m_stmt) > 0;
}

int TypedStatement::run()
{
    if (!ok())
        throw DbError(m_error);
    // A change of the schema makes the engine prepare the statement again
    // while it runs: the same judge looks at it then.
    arm();
    int rc;
    while ((rc = sqlite3_step(m_stmt)) == SQLITE_ROW) {
    }
    disarm();
    if (rc != SQLITE_DONE) {
        const QString sql = QString::fromUtf8(sqlite3_sql(m_stmt));
        if (m_gate.refused)
            throw DbError(refusalText(), sql);
        throw DbError(QString::fromUtf8(sqlite3_errmsg(m_handle)), sql);
    }
    return m_changesRows ? sqlite3_changes(m_handle) : 0;
}

} // namespace cnorda
