#pragma once

#include <QString>

namespace cnorda {

class Database;

// The layout of the database file: made on the first start, at the current
// version, with every table, saved query, starting row and settings row.
class Schema
{
public:
    // The schema version kept in info row 13, Vallu2.
    static constexpr int kCurrentVersion = 7;

    // True when the file holds no settings table yet (a new, empty file).
    static bool isEmpty(const Database &db);
    // Creates everything in one transaction; throws DbError on failure.
    static void create(const Database &db);
    // Creates the layout when the file is new; an existing file is left as
    // it is. Throws DbError when the creation fails.
    static void ensure(const Database &db);

    // Names of every table and saved query a new file holds.
    static QStringList tableNames();
    static QStringList viewNames();
    // The tables the schema marks "-- emptied by: run" (a maintenance run
    // such as "deletion" or "import"), in the order the schema makes them.
    static QStringList tablesEmptiedBy(const QString &run);
    // Deletes every row of those tables (inside the caller's transaction;
    // throws DbError), children before the rows they point to: the schema
    // makes a table before the tables that point to it.
    static void emptyTables(const Database &db, const QString &run);

private:
    static QString resource(const QString &name);
    static void insertStartingRows(const Database &db);
};

} // namespace cnorda
