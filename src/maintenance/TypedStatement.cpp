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

// Functions that reach past the database: loading a program into the
// engine, or (where the engine has them) reading and writing other files.
bool isDeniedFunction(const char *name)
{
    static const char *const denied[] = {"load_extension", "readfile", "writefile", "edit", "fts3_tokenizer"};
    for (const char *d : denied)
        if (sqlite3_stricmp(name, d) == 0)
            return true;
    return false;
}

// Refuses the action, naming it to the user (the first refusal met).
int refuse(TypedStatement::Gate *gate, const QString &text)
{
    if (gate->refusal.isEmpty())
        gate->refusal = text;
    return SQLITE_DENY;
}

// The engine asks this for every action of the statement while it prepares
// it, whatever comments or spelling the text uses.
int gateKeeper(void *data, int action, const char *first, const char *second, const char *, const char *)
{
    auto *gate = static_cast<TypedStatement::Gate *>(data);
    switch (action) {
    case SQLITE_ATTACH:
    case SQLITE_DETACH:
        return refuse(gate, TypedStatement::refusalText(TypedStatement::Refused::OtherFile));
    case SQLITE_TRANSACTION:
        return refuse(gate, TypedStatement::refusalText(TypedStatement::Refused::Transaction,
                                                        QString::fromUtf8(first ? first : "")));
    case SQLITE_SAVEPOINT:
        return refuse(gate, TypedStatement::refusalText(TypedStatement::Refused::Savepoint));
    case SQLITE_PRAGMA:
        gate->pragma = true;
        if (first && readsWithArgument(first)) {
            gate->pragmaReads = true;
            return SQLITE_OK;
        }
        if (second)
            return refuse(gate, TypedStatement::refusalText(TypedStatement::Refused::PragmaValue,
                                                            QString::fromUtf8(first ? first : "")));
        return SQLITE_OK;
    case SQLITE_CREATE_TRIGGER:
    case SQLITE_CREATE_TEMP_TRIGGER:
        return refuse(gate, TypedStatement::refusalText(TypedStatement::Refused::Trigger));
    case SQLITE_FUNCTION:
        if (second && isDeniedFunction(second))
            return refuse(gate, TypedStatement::refusalText(TypedStatement::Refused::Function,
                                                            QString::fromUtf8(second).toLower()));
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

// The first word of a statement, comments and empty statements (a lone
// ";") before it left out.
QByteArray firstWord(const char *sql)
{
    const char *p = sql;
    for (;;) {
        while (*p && std::strchr(" \t\r\n\f\v;", *p))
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

QString TypedStatement::refusalText(Refused what, const QString &name)
{
    switch (what) {
    case Refused::Transaction:
        return QStringLiteral("%1 is not run here: each statement runs in a transaction of its own, which it would "
                              "begin or end.")
            .arg(name.isEmpty() ? QStringLiteral("A statement that begins or ends a transaction") : name.toUpper());
    case Refused::Savepoint:
        return QStringLiteral("SAVEPOINT and RELEASE are not run here: each statement runs in a transaction of its "
                              "own, which they would nest in or end.");
    case Refused::OtherFile:
        return QStringLiteral("ATTACH and DETACH are not run here: a statement reaches this database file only.");
    case Refused::PragmaValue:
        return QStringLiteral("PRAGMA %1 with a value is not run here: it would change how the database is saved or "
                              "checked. A pragma that only reads runs.")
            .arg(name.toLower());
    case Refused::Trigger:
        return QStringLiteral("CREATE TRIGGER is not run here: a trigger would change what every save does without "
                              "the save knowing. DROP TRIGGER removes one that another program made.");
    case Refused::Function:
        return QStringLiteral("%1 is not allowed here: it reaches past the database (a program loaded into the "
                              "database engine, or another file).")
            .arg(name);
    case Refused::Vacuum:
        return QStringLiteral("VACUUM is not run here: it rewrites the whole database file (or writes another) and "
                              "cannot run inside the statement's transaction.");
    }
    return QString();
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
    if (!m_gate.refusal.isEmpty()) {
        m_error = m_gate.refusal;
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
    // its first word, which no comment or empty statement can hide. Only
    // explained (EXPLAIN), it runs nothing, nor does anything else.
    const bool explained = sqlite3_stmt_isexplain(m_stmt) != 0;
    m_explainsAWrite = explained && (m_gate.changesRows || m_gate.definition);
    if (!explained && firstWord(sqlite3_sql(m_stmt)) == "VACUUM") {
        m_error = refusalText(Refused::Vacuum);
        return;
    }
    m_changesRows = m_gate.changesRows && !m_gate.definition && !explained;
}

TypedStatement::~TypedStatement()
{
    sqlite3_finalize(m_stmt);
}

bool TypedStatement::readsOnly() const
{
    // A pragma may set something while the engine calls it reading; those
    // that read about a table or an index do not.
    return ok() && (!m_gate.pragma || m_gate.pragmaReads) && sqlite3_stmt_readonly(m_stmt)
           && sqlite3_column_count(m_stmt) > 0;
}

QString TypedStatement::text() const
{
    return m_stmt ? QString::fromUtf8(sqlite3_sql(m_stmt)) : QString();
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
    const int changed = m_changesRows ? sqlite3_changes(m_handle) : 0;
    const QString error = QString::fromUtf8(sqlite3_errmsg(m_handle));
    // Done with: a statement left open keeps the transaction it ran in
    // from being committed.
    sqlite3_reset(m_stmt);
    if (rc != SQLITE_DONE) {
        const QString sql = QString::fromUtf8(sqlite3_sql(m_stmt));
        if (!m_gate.refusal.isEmpty())
            throw DbError(m_gate.refusal, sql);
        throw DbError(error, sql);
    }
    return changed;
}

} // namespace cnorda
