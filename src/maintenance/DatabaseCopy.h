#pragma once

#include "platform/FileReplace.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <functional>

namespace cnorda {

class Database;
class WriteTransaction;

// Copies of the live database file. The copy goes through SQLite's backup
// interface, so other workstations may go on writing: the copy is always one
// consistent state of the file, never half of a save.
namespace DatabaseCopy {

// Puts the finished copy from in place of to; false with the reason when it
// cannot.
using ReplaceFn = std::function<bool(const QString &from, const QString &to, QString *error)>;

struct Options {
    // How long the copy waits in all while other workstations keep the
    // database locked, before it gives up and says so.
    int busyWaitMs = 60000;
    // The last step; the default renames the copy over the target in one
    // step (tests put a failing one here).
    ReplaceFn replace;
    // Called with the finished copy's file just before it is read back
    // (tests spoil it here).
    std::function<void(const QString &part)> beforeReadBack;
};

// Writes a copy of the open database to target. The copy is written to a
// new file in the target's folder (parts of earlier copies to target left
// untouched there for a while are removed first) and then renamed over the
// target in one step, so an earlier copy stays whole until the new one takes its place,
// and stays as it was when the copy fails. Before the rename the new file is
// read back whole (every page, on a read-only connection of its own); one
// that does not is removed, and the old copy stays. The copy is readable by
// its owner only. False with the reason in error when no copy was made.
bool copyTo(const Database &db, const QString &target, QString *error = nullptr, const Options &options = {});

// The same for a database whose connection holds the write lock (the runs
// that copy the file before they change it): such a connection cannot be
// copied from, so the copy reads through a second, read-only connection of
// its own, which may still read.
bool copyLockedTo(const Database &db, const QString &target, QString *error = nullptr, const Options &options = {});

// The copy a run makes before it changes the data (deleting, importing,
// closing), while tx holds the write lock, so the copy is the very state the
// changes start from (through copyLockedTo). When the copy fails, tx is
// rolled back, beforeMessage runs (the busy pointer goes back) and the user
// is told "The database could not be copied to <target>, so nothing was
// <notDone>." with the reason, under title. False then, with the reason in
// error.
struct ChangeCopy {
    QString notDone;   // "deleted", "imported", "closed"
    QString title;
    std::function<void()> beforeMessage;
};
bool copyBeforeChange(const Database &db, WriteTransaction &tx, const QString &target, const ChangeCopy &run,
                      QString *error, const Options &options = {});

// What copies killed midway left beside their targets is cleared as the
// other files the program writes for the user are.
using FileReplace::StaleParts;
using FileReplace::removeStaleParts;
using FileReplace::kStalePartMinutes;

// Renames from over to in one step (an existing to is replaced, never
// deleted first).
bool replaceAtomically(const QString &from, const QString &to, QString *error);

// The evening copy made when the main menu is left by its Exit key: only
// after 6:00 pm, into the backup folder, replacing the copy there. Returns
// true when a copy was made; a copy that fails is shown to the user.
bool eveningCopy(const Database &db, const QDateTime &now, const Options &options = {});

} // namespace DatabaseCopy
} // namespace cnorda
