#pragma once

#include <QString>
#include <QVariant>

namespace cnorda {

class Database;

// One settings cell: a row of the info table and one of its value columns.
// Every value is stored as text; a Null cell means "never set".
namespace Info {

enum class Col { Vallu0, Vallu2, Vallu4, Valu };

// The cell's value; an invalid QVariant when the row is missing or the
// statement fails, a null one when the cell is Null.
QVariant get(const Database &db, int nbr, Col col = Col::Vallu0);
// The cell as text ("" for Null or missing).
QString text(const Database &db, int nbr, Col col = Col::Vallu0);
// True when the row exists and the cell is Null (or the row is missing).
bool isNull(const Database &db, int nbr, Col col = Col::Vallu0);
// Writes one cell. Throws DbError on failure.
void set(const Database &db, int nbr, Col col, const QString &value);
inline void set(const Database &db, int nbr, const QString &value) { set(db, nbr, Col::Vallu0, value); }
// Writes the value only where the cell is Null.
void setIfNull(const Database &db, int nbr, Col col, const QString &value);

} // namespace Info
} // namespace cnorda
