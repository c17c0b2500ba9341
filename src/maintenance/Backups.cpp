#include "Backups.h"
#include "DatabaseCopy.h"
#include "core/DbError.h"
#include "core/Info.h"
#include "core/InfoCells.h"
#include "core/Settings.h"

#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "platform/Paths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace cnorda::Backups {

namespace {

// Copies 7 to 60 days old are cleared; the latest six days and anything
// older than 60 days stay.
constexpr int kFirstCleared = 7;
constexpr int kLastCleared = 60;

QString databaseName() { return QFileInfo(Paths::databaseFile()).fileName(); }

bool isPlainFile(const QFileInfo &f) { return f.isFile() && !f.isSymLink(); }

} // namespace

QString dayName(const QDate &day)
{
    // Fixed English abbreviations: the folder names must not change with the
    // computer's language, or old copies would no longer be recognised.
    static const char *const months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                         "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    return QStringLiteral("%1-%2-%3")
        .arg(day.day(), 2, 10, QLatin1Char('0'))
        .arg(QLatin1String(months[day.month() - 1]))
        .arg(day.year(), 4, 10, QLatin1Char('0'));
}

QString dailyFolder(const QDate &day)
{
    return Paths::backupRoot() + QLatin1Char('/') + dayName(day);
}

QString dailyCopyFile(const QDate &day)
{
    return dailyFolder(day) + QLatin1Char('/') + databaseName();
}

bool makeDailyCopy(const Database &db, const QDate &today, QString *error, const DatabaseCopy::Options &options)
{
    // A daily copy killed midway left its part in its day's folder, which
    // the clearing of old copies then never takes.
    for (int i = 1; i <= kLastCleared; ++i)
        DatabaseCopy::removeStaleParts(dailyFolder(today.addDays(-i)), databaseName(),
                                       DatabaseCopy::StaleParts::Untouched);
    return DatabaseCopy::copyTo(db, dailyCopyFile(today), error, options);
}

QStringList pruneDailyCopies(const QDate &today)
{
    QStringList removed;
    const QString copy = databaseName();
    for (int i = kFirstCleared; i <= kLastCleared; ++i) {
        const QString folder = dailyFolder(today.addDays(-i));
        const QFileInfo info(folder);
        if (!info.isDir() || info.isSymLink())
            continue;
        const QFileInfoList entries = QDir(folder).entryInfoList(
            QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
        // A folder holding anything besides the program's copy is not ours
        // to clear.
        if (entries.size() > 1)
            continue;
        if (entries.size() == 1) {
            if (entries.first().fileName() != copy || !isPlainFile(entries.first()))
                continue;
            if (!QFile::remove(entries.first().absoluteFilePath()))
                continue;
        }
        if (QDir().rmdir(folder))
            removed << folder;
    }
    return removed;
}

QString folderCopyName(const QDate &day)
{
    return QFileInfo(Paths::databaseFile()).completeBaseName() + QLatin1Char('_')
           + day.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(".db");
}

QString folderCopyPattern()
{
    return QFileInfo(Paths::databaseFile()).completeBaseName()
           + QStringLiteral("_[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9].db");
}

bool copyIntoFolder(const Database &db, const QString &folder, const QDate &today, QString *error,
                    const DatabaseCopy::Options &options)
{
    // Each day's copy has a name of its own: the part a copy killed midway
    // left under an earlier day's name would never be met by the copy to
    // today's name.
    DatabaseCopy::removeStaleParts(folder, folderCopyPattern(), DatabaseCopy::StaleParts::Untouched);
    return DatabaseCopy::copyTo(db, QDir(folder).filePath(folderCopyName(today)), error, options);
}

QStringList rotateFolderCopies(const QString &folder, const QDate &today)
{
    QStringList removed;
    const QDir dir(folder);
    for (int i = kFirstCleared; i <= kLastCleared; ++i) {
        const QString file = dir.filePath(folderCopyName(today.addDays(-i)));
        if (isPlainFile(QFileInfo(file)) && QFile::remove(file))
            removed << file;
    }
    return removed;
}

FolderCopy copyToBackupFolder(const Database &db, const std::function<QString()> &chooseFolder,
                              const DatabaseCopy::Options &options)
{
    const QDate today = Clock::today();
    QString folder = Info::text(db, InfoCells::BackupFolder);
    if (folder.trimmed().isEmpty())
        folder = QStringLiteral(" ");
    if (!QFileInfo(folder).isDir()) {
        try {
            Info::set(db, InfoCells::BackupFolder, QStringLiteral(" "));
        } catch (const DbError &) {
            // Safe to pass over: the folder is forgotten for this run below,
            // and a row still naming it only brings this message back next time.
        }
        Settings::live().shared.backupFolder.clear();
        dialogs().message(QStringLiteral("Location is not available. Set a new location please."),
                          QStringLiteral("Location??"), Dialogs::Icon::Critical);
        folder = QStringLiteral(" ");
    }
    if (folder.trimmed().isEmpty()) {
        const QString chosen = chooseFolder ? chooseFolder() : QString();
        if (chosen.trimmed().isEmpty())
            return FolderCopy::Cancelled;
        folder = QDir::cleanPath(chosen) + QLatin1Char('/');
        try {
            Info::set(db, InfoCells::BackupFolder, folder);
        } catch (const DbError &) {
            // Safe to pass over: the copy below still goes into the chosen
            // folder; a folder not kept is only asked for again next time.
        }
        Settings::live().shared.backupFolder = folder;
        Paths::ensureFolder(folder);
    }
    QString error;
    if (!copyIntoFolder(db, folder, today, &error, options)) {
        dialogs().message(QStringLiteral("The database could not be copied to %1.\n%2").arg(folder, error),
                          QStringLiteral("Manual Data Copy"), Dialogs::Icon::Critical);
        return FolderCopy::Failed;
    }
    rotateFolderCopies(folder, today);
    dialogs().message(QStringLiteral("Copying Data completed"), QStringLiteral("Manual Data Copy"),
                      Dialogs::Icon::Information);
    return FolderCopy::Copied;
}

} // namespace cnorda::Backups
