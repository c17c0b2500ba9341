#include "DatabaseCopy.h"
#include "core/Database.h"

#include "platform/Paths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sqlite3.h>

namespace cnorda::DatabaseCopy {

bool copyTo(const Database &db, const QString &target, QString *error)
{
    auto fail = [error](const QString &why) {
        if (error)
            *error = why;
        return false;
    };
    sqlite3 *source = db.sqlite();
    if (!source)
        return fail(QStringLiteral("The database is not open"));
    const QFileInfo info(target);
    if (!Paths::ensureFolder(info.absolutePath()))
        return fail(QStringLiteral("Cannot create the folder %1").arg(info.absolutePath()));
    const QString partial = info.absoluteFilePath() + QStringLiteral(".part");
    QFile::remove(partial);

    sqlite3 *dest = nullptr;
    if (sqlite3_open(QFile::encodeName(partial).constData(), &dest) != SQLITE_OK) {
        const QString why = QString::fromUtf8(sqlite3_errmsg(dest));
        sqlite3_close(dest);
        return fail(why);
    }
    sqlite3_backup *backup = sqlite3_backup_init(dest, "main", source, "main");
    int rc = SQLITE_ERROR;
    if (backup) {
        do {
            rc = sqlite3_backup_step(backup, -1);
            if (rc == SQLITE_BUSY || rc == SQLITE_LOCKED)
                sqlite3_sleep(50);
        } while (rc == SQLITE_OK || rc == SQLITE_BUSY || rc == SQLITE_LOCKED);
        sqlite3_backup_finish(backup);
    }
    const QString why = QString::fromUtf8(sqlite3_errmsg(dest));
    sqlite3_close(dest);
    if (rc != SQLITE_DONE) {
        QFile::remove(partial);
        return fail(why);
    }
    QFile::setPermissions(partial, QFile::ReadOwner | QFile::WriteOwner);
    QFile::remove(info.absoluteFilePath());
    if (!QFile::rename(partial, info.absoluteFilePath())) {
        QFile::remove(partial);
        return fail(QStringLiteral("Cannot write %1").arg(info.absoluteFilePath()));
    }
    return true;
}

bool eveningCopy(const Database &db, const QDateTime &now)
{
    if (now.time() <= QTime(18, 0))
        return false;
    const QString name = QFileInfo(db.fileName()).fileName();
    return copyTo(db, Paths::backupRoot() + QLatin1Char('/') + name);
}

} // namespace cnorda::DatabaseCopy
