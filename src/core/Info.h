#pragma once

#include <QString>
#include <QVariant>

namespace cnorda {

class Database;

// One settings cell: a row of the info table and one of its value columns.
// Every value is stored as text; a Null cell means "never set".
namespace Info {

enum class Col { Vallu0, Vallu2, Vallu4, Valu };

} // namespace Info

// One settings cell: a row and one of its value columns. InfoCells.h names
// every cell the program uses.
struct InfoCell {
    int nbr;
    Info::Col col = Info::Col::Vallu0;
};

namespace Info {

// The cell's value; an invalid QVariant when the row is missing or the
// statement fails (inside a write transaction a failure throws DbError),
// a null one when the cell is Null.
QVariant get(const Database &db, int nbr, Col col = Col::Vallu0);
// The cell as text ("" for Null or missing).
QString text(const Database &db, int nbr, Col col = Col::Vallu0);
// True when the row exists and the cell is Null (or the row is missing).
bool isNull(const Database &db, int nbr, Col col = Col::Vallu0);
// Writes one cell. Throws DbError on failure.
void set(const Database &db, int nbr, Col col, const QString &value);
inline void set(const Database &db, int nbr, const QString &value) { set(db, nbr, Col::Vallu0, value); }
// Writes the value only where the cell is Null; a cell that holds a value
// is only read.
void setIfNull(const Database &db, int nbr, Col col, const QString &value);
// Writes one cell, making the row when an older file lacks it. Throws
// DbError on failure.
void put(const Database &db, int nbr, Col col, const QString &value);
inline void put(const Database &db, int nbr, const QString &value) { put(db, nbr, Col::Vallu0, value); }

// The same, by a named cell.
inline QVariant get(const Database &db, InfoCell c) { return get(db, c.nbr, c.col); }
inline QString text(const Database &db, InfoCell c) { return text(db, c.nbr, c.col); }
inline bool isNull(const Database &db, InfoCell c) { return isNull(db, c.nbr, c.col); }
inline void set(const Database &db, InfoCell c, const QString &value) { set(db, c.nbr, c.col, value); }
inline void setIfNull(const Database &db, InfoCell c, const QString &value) { setIfNull(db, c.nbr, c.col, value); }
inline void put(const Database &db, InfoCell c, const QString &value) { put(db, c.nbr, c.col, value); }

} // namespace Info
} // namespace cnorda
