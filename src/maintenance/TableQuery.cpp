#include "TableQuery.h"

#include "TypedStatement.h"
#include "core/Database.h"

namespace cnorda::TableQuery {

bool run(const Database &db, const QString &query, Routines::Grid *grid, QString *error)
{
    *grid = Routines::Grid{};
    {
        TypedStatement typed(db, query);
        if (!typed.ok()) {
            *error = typed.error();
            return false;
        }
        if (!typed.readsOnly()) {
            *error = QStringLiteral("Table View only shows rows. This statement would change the data or gives no "
                                    "rows, so it was not run.");
            return false;
        }
    }
    try {
        *grid = Routines::fillGrid(db, query);
    } catch (const DbError &e) {
        *error = e.message();
        return false;
    }
    return true;
}

} // namespace cnorda::TableQuery
