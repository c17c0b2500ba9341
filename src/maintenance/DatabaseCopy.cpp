#include "DatabaseCopy.h"
#include "core/Database.h"
#include "core/WriteTransaction.h"

#include "platform/Dialogs.h"
#include "platform/FileReplace.h"
#include "platform/Paths.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <cerrno>
#include <filesystem>
#include <system_error>

#include <sqlite3.h>

namespace cnorda::DatabaseCopy {

namespace {

bool isBusy(int rc) { return rc == SQLITE_BUSY || rc == SQLITE_LOCKED; }

// What the engine says of a failure on the copy's connection; a full disk
// in the words every writer uses.
QString engineReason(sqlite3 *dest, int rc)
{
    const int code = dest ? sqlite3_errcode(dest) : rc;
    const int system = dest ? sqlite3_system_errno(dest) : 0;
    if ((rc & 0xff) == SQLITE_FULL || (code & 0xff) == SQLITE_FULL || system == ENOSPC || system == EDQUOT)
        return QString::fromLatin1(FileReplace::kDiskFull);
    if (dest && code != SQLITE_OK)
        return QString::fromUtf8(sqlite3_errmsg(dest));
    return QString::fromUtf8(sqlite3_errstr(rc));
}

// Copies the whole of source into the file at path; pages is how many it
// wrote. Retries while other workstations keep the database locked, for
// busyWaitMs in all.
bool backupInto(sqlite3 *source, const QString &path, int busyWaitMs, int *pages, QString *why)
{
    sqlite3 *dest = nullptr;
    if (sqlite3_open(QFile::encodeName(path).constData(), &dest) != SQLITE_OK) {
        *why = QString::fromUtf8(sqlite3_errmsg(dest));
        sqlite3_close(dest);
        return false;
    }
    sqlite3_backup *backup = sqlite3_backup_init(dest, "main", source, "main");
    int rc = sqlite3_errcode(dest);
    if (backup) {
        QElapsedTimer waited;
        waited.start();
        for (;;) {
            rc = sqlite3_backup_step(backup, -1);
            if (rc == SQLITE_OK)
                continue;
            if (!isBusy(rc) || waited.elapsed() >= busyWaitMs)
                break;
            sqlite3_sleep(100);
        }
        *pages = sqlite3_backup_pagecount(backup);
        sqlite3_backup_finish(backup);
    }
    if (rc == SQLITE_DONE) {
        const int closed = sqlite3_close(dest);
        if (closed == SQLITE_OK)
            return true;
        *why = engineReason(dest, closed);
        sqlite3_close_v2(dest);
        return false;
    }
    if (isBusy(rc))
        *why = QStringLiteral("Other workstations kept the database locked for more than %1 s; "
                              "the copy was not made. Try again later.")
                   .arg(busyWaitMs / 1000.0);
    else
        *why = engineReason(dest, rc);
    sqlite3_close(dest);
    return false;
}

// Reads the finished copy at path back whole on a read-only connection of
// its own, so nothing cached from the writing is trusted: the engine's
// quick check reads every page and checks the tree of every table and
// index, and the file must hold every page the copy wrote (an emptied file
// would pass the check as an empty database). False with what was found in why.
bool readsBackWhole(const QString &path, int pages, QString *why)
{
    sqlite3 *part = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &part, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        *why = QString::fromUtf8(sqlite3_errmsg(part));
        sqlite3_close(part);
        return false;
    }
    QStringList found;
    // The first few faults tell enough; a badly spoilt file has thousands.
    sqlite3_stmt *check = nullptr;
    int rc = sqlite3_prepare_v2(part, "PRAGMA quick_check(3)", -1, &check, nullptr);
    if (rc == SQLITE_OK) {
        while ((rc = sqlite3_step(check)) == SQLITE_ROW) {
            // Faults come as lines under a heading naming the database.
            const QString row = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(check, 0)));
            for (const QString &line : row.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
                if (!line.startsWith(QLatin1String("*** ")))
                    found << line;
        }
    }
    if (rc != SQLITE_DONE)
        found << QString::fromUtf8(sqlite3_errmsg(part));
    sqlite3_finalize(check);
    int held = -1;
    if (found == QStringList{QStringLiteral("ok")}) {
        sqlite3_stmt *count = nullptr;
        if (sqlite3_prepare_v2(part, "PRAGMA page_count", -1, &count, nullptr) == SQLITE_OK
            && sqlite3_step(count) == SQLITE_ROW)
            held = sqlite3_column_int(count, 0);
        if (held < 0)
            found = QStringList{QString::fromUtf8(sqlite3_errmsg(part))};
        else if (held != pages)
            found = QStringList{QStringLiteral("it holds %1 of the %2 pages written").arg(held).arg(pages)};
        sqlite3_finalize(count);
    }
    sqlite3_close(part);
    if (held == pages)
        return true;
    *why = found.join(QStringLiteral("; "));
    return false;
}

} // namespace

bool replaceAtomically(const QString &from, const QString &to, QString *error)
{
    std::error_code ec;
    std::filesystem::rename(std::filesystem::path(QFile::encodeName(from).toStdString()),
                            std::filesystem::path(QFile::encodeName(to).toStdString()), ec);
    if (!ec)
        return true;
    if (error)
        *error = QString::fromLocal8Bit(ec.message().c_str());
    return false;
}

bool copyTo(const Database &db, const QString &target, QString *error, const Options &options)
{
    sqlite3 *source = db.sqlite();
    if (!source) {
        if (error)
            *error = QStringLiteral("The database is not open");
        return false;
    }
    const QFileInfo info(target);
    // The folders made for this copy (a closing's day folder, a day's
    // folder of dated copies), deepest first: a copy that fails takes them
    // with it.
    QStringList made;
    for (QString f = info.absolutePath(); !f.isEmpty() && !QFileInfo::exists(f);) {
        made << f;
        const QString up = QFileInfo(f).absolutePath();
        if (up == f)
            break;
        f = up;
    }
    QString partial;
    auto fail = [&](const QString &why) {
        // The part, the engine's journal beside it and the folders made.
        if (!partial.isEmpty()) {
            QFile::remove(partial);
            QFile::remove(partial + QStringLiteral("-journal"));
        }
        for (const QString &f : std::as_const(made))
            QDir().rmdir(f); // only while empty
        if (error)
            *error = why;
        return false;
    };
    if (!Paths::ensureFolder(info.absolutePath()))
        return fail(QStringLiteral("Cannot create the folder %1").arg(QDir::toNativeSeparators(info.absolutePath())));

    // Earlier copies to this target killed midway leave their parts behind.
    removeStaleParts(info.absolutePath(), info.fileName(), StaleParts::Untouched);

    // A file of its own for each copy in progress: two workstations copying
    // into one folder at once never write into the same file.
    {
        QTemporaryFile temp(info.absoluteFilePath() + QStringLiteral(".XXXXXX.part"));
        temp.setAutoRemove(false);
        if (!temp.open())
            return fail(QStringLiteral("Cannot write in %1: %2")
                            .arg(QDir::toNativeSeparators(info.absolutePath()), FileReplace::reason(temp)));
        partial = temp.fileName();
    }
    QString why;
    int pages = 0;
    if (!backupInto(source, partial, options.busyWaitMs, &pages, &why))
        return fail(why);
    QFile::setPermissions(partial, QFile::ReadOwner | QFile::WriteOwner);
    // Only a copy that reads back whole takes the place of the earlier one:
    // a write the disk or the share lost without a word must not cost the
    // one good copy there was.
    if (options.beforeReadBack)
        options.beforeReadBack(partial);
    if (!readsBackWhole(partial, pages, &why))
        return fail(QStringLiteral("The copy did not read back whole, so %1 was left as it was: %2")
                        .arg(QDir::toNativeSeparators(info.absoluteFilePath()), why));
    const ReplaceFn replace = options.replace ? options.replace : ReplaceFn(&replaceAtomically);
    if (!replace(partial, info.absoluteFilePath(), &why))
        return fail(QStringLiteral("Cannot put the copy in place of %1: %2")
                        .arg(QDir::toNativeSeparators(info.absoluteFilePath()), why));
    return true;
}

bool copyLockedTo(const Database &db, const QString &target, QString *error, const Options &options)
{
    Database reader(db.connectionName() + QStringLiteral("-copy"));
    if (!reader.open(db.fileName(), error, Database::OpenMode::ReadOnly))
        return false;
    return copyTo(reader, target, error, options);
}

bool copyBeforeChange(const Database &db, WriteTransaction &tx, const QString &target, const ChangeCopy &run,
                      QString *error, const Options &options)
{
    QString why;
    if (copyLockedTo(db, target, &why, options))
        return true;
    tx.rollback();
    if (run.beforeMessage)
        run.beforeMessage();
    if (error)
        *error = why;
    dialogs().message(QStringLiteral("The database could not be copied to %1, so nothing was %2.\n%3")
                          .arg(QDir::toNativeSeparators(target), run.notDone, why),
                      run.title, Dialogs::Icon::Critical);
    return false;
}

bool eveningCopy(const Database &db, const QDateTime &now, const Options &options)
{
    if (now.time() <= QTime(18, 0))
        return false;
    const QString target = Paths::backupRoot() + QLatin1Char('/') + QFileInfo(db.fileName()).fileName();
    QString error;
    if (copyTo(db, target, &error, options))
        return true;
    dialogs().message(QStringLiteral("The copy of the database could not be made in %1.\n%2")
                          .arg(QDir::toNativeSeparators(Paths::backupRoot()), error),
                      QStringLiteral("Copying data Base"), Dialogs::Icon::Critical);
    return false;
}

} // namespace cnorda::DatabaseCopy
