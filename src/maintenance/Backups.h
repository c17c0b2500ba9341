#pragma once

#include "DatabaseCopy.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>

namespace cnorda {

class Database;

// The dated copies of the database: the daily copy of the first opening of
// the day, one folder per day under the backup root, and the copy into the
// folder chosen on the Data menu, one dated file per day.
//
// Clearing old copies touches only what this program made: a daily folder
// named exactly by its date that holds nothing but the copy, and in the
// chosen folder only files named exactly as its dated copies. Copies 7 to 60
// days old are cleared; the six latest days and anything older stay.
namespace Backups {

// "dd-MMM-yyyy" with English month abbreviations ("05-Mar-2021").
QString dayName(const QDate &day);

// The daily copy: <backup root>/<dd-MMM-yyyy>/CNordaData.db
QString dailyFolder(const QDate &day);
QString dailyCopyFile(const QDate &day);
// Makes today's copy (replacing an earlier one of today only once the new one
// is complete). False, with the reason, when the copy could not be made.
bool makeDailyCopy(const Database &db, const QDate &today, QString *error = nullptr,
                   const DatabaseCopy::Options &options = {});
// Removes the daily folders of 7 to 60 days before today that hold only the
// program's copy. Returns the folders removed.
QStringList pruneDailyCopies(const QDate &today);

// The copy into a chosen folder: <folder>/CNordaData_yyyy-MM-dd.db
QString folderCopyName(const QDate &day);
// The names of such copies of every day, as a wildcard pattern.
QString folderCopyPattern();
// Makes today's copy there, after removing the parts that copies of any
// day killed midway left in the folder (untouched for a while).
bool copyIntoFolder(const Database &db, const QString &folder, const QDate &today,
                    QString *error = nullptr, const DatabaseCopy::Options &options = {});
// Removes the folder's dated copies of 7 to 60 days before today. Returns
// the files removed.
QStringList rotateFolderCopies(const QString &folder, const QDate &today);

// The Data menu's "Dat Backup Location:" item. The folder kept in the
// settings (row 81) is used when it exists; a folder that is gone is
// forgotten with "Location is not available. Set a new location please.",
// and then chooseFolder asks for one (an empty answer cancels). The chosen
// folder is kept for the next time. Reports completion or the failure.
enum class FolderCopy { Copied, Failed, Cancelled };
FolderCopy copyToBackupFolder(const Database &db, const std::function<QString()> &chooseFolder,
                              const DatabaseCopy::Options &options = {});

} // namespace Backups
} // namespace cnorda
