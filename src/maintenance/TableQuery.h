#pragma once

#include "core/Routines.h"

#include <QString>

namespace cnorda {

class Database;

// The table view's query (frmTable): a typed query that only reads fills
// the grid; a statement that would change data is refused before it runs.
namespace TableQuery {

// The grid of the query; false with the text to show when it is refused or
// fails (the grid is then empty).
bool run(const Database &db, const QString &query, Routines::Grid *grid, QString *error);

} // namespace TableQuery
} // namespace cnorda
