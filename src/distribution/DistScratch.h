#pragma once

#include <QString>

namespace cnorda {

class Database;

// The distribution reports' scratch tables (GRP, TempArSale, ArSale,
// YearSale) as private tables of the connection: a temporary table of the
// same name and columns hides the file's own one for this connection only.
// Two workstations building the same report never mix their rows, a build
// takes no write lock on the shared file, and the report commands that read
// the table by its plain name read this connection's rows.
namespace DistScratch {

// Makes the connection's table (as the file defines it) when it has none.
// Throws DbError when the file lacks the table.
void ensure(const Database &db, const QString &table);
// Ensures the table and deletes its rows.
void empty(const Database &db, const QString &table);

} // namespace DistScratch
} // namespace cnorda
