#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>

class QFileDevice;

namespace cnorda {

// A file the program writes for the user (an export, a workbook) replaced
// whole or not at all. The new file is written beside the old one without
// a name where the file system allows it (so a program killed while it
// writes leaves nothing there), synced, read back byte for byte, and only
// then put in the old one's place in one step. Whatever fails, the old
// file stays byte for byte and nothing is left beside it.
namespace FileReplace {

// Writes bytes in place of the file at path as above. False with the
// reason in why ("the disk is full", the system's own words otherwise).
// The parts that writes to path killed midway left where the file system
// gives the new file a name from the start (untouched for half an hour)
// are removed first. The file keeps the permissions of the one it
// replaces.
bool write(const QString &path, const QByteArray &bytes, QString *why);
// As write(), a failure given as the user reads it (message may be null):
// "The file <path> cannot be written: the disk is full."
bool writeTelling(const QString &path, const QByteArray &bytes, QString *message);
QString notWrittenText(const QString &path, const QString &why);

// The reason a failed write gives for the user: "the disk is full" when
// the disk (or the user's quota on it) has no room left.
QString reason(int error);
QString reason(const QFileDevice &file);
inline constexpr const char *kDiskFull = "the disk is full";

// Which parts killed writes left beside a target removeStaleParts takes.
enum class StaleParts {
    // Those no one has written to for a while: another workstation may be
    // writing one into the same folder right now.
    Untouched,
    // Every one: the caller is the only writer there now.
    All,
};

// Removes what writes killed midway left in folder: the parts
// ("<target>.XXXXXX.part" and a database engine's "<part>-journal" beside
// it) of targets whose file names match targetName (wildcards * and ?).
// Nothing else is touched. Returns the files removed.
QStringList removeStaleParts(const QString &folder, const QString &targetName, StaleParts which);

// How long a part may lie untouched before StaleParts::Untouched takes it.
constexpr int kStalePartMinutes = 30;

// The tests' disk: asked before each piece written to a file for the user
// (the target's path, the bytes of it written so far, the size of the
// piece). An error number (ENOSPC) fails the write there as the disk
// would; 0 lets it go on. nullptr: the disk as it is.
using Fault = std::function<int(const QString &path, qint64 done, qint64 size)>;
void setFault(Fault fault);
// What the tests' disk says for that piece (0 without one).
int fault(const QString &path, qint64 done, qint64 size);

} // namespace FileReplace
} // namespace cnorda
