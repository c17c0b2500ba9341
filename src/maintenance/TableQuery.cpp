/*
 * Judges a typed query by preparing it without running it, then hands the accepted text to
 * Routines::fillGrid. Each refusal returns early with its reason in error and the grid already
 * emptied.
 */
#include "TableQuery.h"

#include "TypedStatement.h"
#include "core/Database.h"

namespace cnorda::TableQuery {

bool run(const Database &db, const QString &query, Routines::Grid *grid, QString *error)
{
    *grid = Routines::Grid{};
    // Outlives the block below, whose end finalizes the judged statement before the grid's query
    // runs on the same database.
    QString statement;
    {
        TypedStatement typed(db, query);
        if (!typed.ok()) {
            *error = typed.error();
            return false;
        }
        if (typed.isPragma() && !typed.readsAbout()) {
            *error = QStringLiteral("Table View runs only the pragmas that read about a table or an index (such as "
                                    "table_info); this one was not run.");
            return false;
        }
        if (typed.explainsAWrite()) {
            *error = QStringLiteral("Table View does not explain a statement that changes the data; the database "
                                    "tool shows how such a statement runs.");
            return false;
        }
        if (!typed.readsOnly()) {
            *error = QStringLiteral("Table View only shows rows. This statement would change the data or gives no "
                                    "rows, so it was not run.");
            return false;
        }
        // The one statement judged, without what follows it (a note after
        // the ";"), which the grid's query would take for a second one.
        statement = typed.text();
    }
    // If fillGrid throws, the assignment never happens, so the grid stays empty.
    try {
        *grid = Routines::fillGrid(db, statement);
    } catch (const DbError &e) {
        *error = e.message();
        return false;
    }
    return true;
}

} // namespace cnorda::TableQuery
