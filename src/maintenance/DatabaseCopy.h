#pragma once

#include <QDateTime>
#include <QString>

namespace cnorda {

class Database;

// Copies of the live database file. The copy goes through SQLite's backup
// interface, so other workstations may go on writing: the copy is always one
// consistent state of the file, never half of a save.
namespace DatabaseCopy {

// Writes a copy of the open database to target, replacing an earlier copy
// only once the new one is complete. The copy is readable by its owner only.
bool copyTo(const Database &db, const QString &target, QString *error = nullptr);

// The evening copy made when the main menu is left by its Exit key: only
// after 6:00 pm, into the backup folder, replacing the copy there. Returns
// true when a copy was made.
bool eveningCopy(const Database &db, const QDateTime &now);

} // namespace DatabaseCopy
} // namespace cnorda
