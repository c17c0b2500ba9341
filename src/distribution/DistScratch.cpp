/*
 * Gives a connection its own empty copy of a table by running the file's stored CREATE TABLE text
 * again as a temporary table.
 */
#include "DistScratch.h"

#include "core/Database.h"
#include "core/Routines.h"

#include <QRegularExpression>

namespace cnorda::DistScratch {

void ensure(const Database &db, const QString &table)
{
    if (db.scalar(QStringLiteral("SELECT 1 FROM sqlite_temp_master WHERE type = 'table' AND name = ? COLLATE NOCASE"),
                  {table})
            .isValid())
        return;
    const QString sql = db.scalar(QStringLiteral("SELECT sql FROM main.sqlite_master "
                                                 "WHERE type = 'table' AND name = ? COLLATE NOCASE"),
                                  {table})
                            .toString();
    static const QRegularExpression head(QStringLiteral("^\\s*CREATE\\s+TABLE\\s+"),
                                         QRegularExpression::CaseInsensitiveOption);
    // A table the file lacks yields empty text, which fails this match too, so both cases throw
    // before anything is created.
    if (!head.match(sql).hasMatch())
        throw DbError(QStringLiteral("The database has no table %1.").arg(table));
    // Only the head changes, so the column list stays word for word: "CREATE TABLE GRP (a)"
    // becomes "CREATE TEMP TABLE GRP (a)".
    db.exec(QString(sql).replace(head, QStringLiteral("CREATE TEMP TABLE ")));
}

void empty(const Database &db, const QString &table)
{
    ensure(db, table);
    // The temp prefix keeps the delete away from the shared file's table of the same name. A table
    // name cannot be a bound value, hence identifier().
    db.exec(QStringLiteral("DELETE FROM temp.%1").arg(Routines::identifier(table)));
}

} // namespace cnorda::DistScratch
