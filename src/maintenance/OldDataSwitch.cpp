/*
 * Moves the shared connection between the live file and a closed period's copy, keeping three
 * things in step: the open file, the session's old-data flag and the remembered path of the live
 * file. Both switches note the current file and mode first, then try to open the other file, and
 * change the flag and path only once that has worked. A failed open reopens the file they came
 * from.
 */
#include "OldDataSwitch.h"

#include "PeriodClosing.h"
#include "core/Database.h"
#include "core/Numbers.h"
#include "core/Session.h"
#include "platform/Dialogs.h"
#include "platform/Paths.h"
#include "reports/ReportEnvironment.h"
#include "ui/ScreenHost.h"

#include <QDir>
#include <QFileInfo>

namespace cnorda {

namespace {

// The file the program started on, kept while it works on a copy.
QString &g_liveFile()
{
    static QString file;
    return file;
}

const char *const kSorry = "Sorry!";

void sorry(const QString &text)
{
    dialogs().message(text, QString::fromLatin1(kSorry), Dialogs::Icon::Critical);
}

} // namespace

QString OldDataSwitch::liveFile(const Database &db)
{
    // While a copy is open, db.fileName() names the copy, so the remembered path answers instead.
    // Going from one copy straight to another therefore still finds the live file.
    if (!Session::oldData() || g_liveFile().isEmpty())
        return db.fileName().isEmpty() ? Paths::databaseFile() : db.fileName();
    return g_liveFile();
}

QString OldDataSwitch::copyOf(const Database &db, qint64 sno, QString *why)
{
    const Rows rows = db.rows(QStringLiteral("SELECT Address FROM Closing WHERE Sno = ?"), {sno});
    if (rows.size() != 1) {
        *why = QStringLiteral("Can not connect");
        return QString();
    }
    const QString live = liveFile(db);
    // The stored address is taken relative to the live file's folder, so its leading slashes are
    // dropped before the two are joined.
    QString relative = Paths::fromWindows(rows.first().value(0).toString().trimmed());
    while (relative.startsWith(QLatin1Char('/')))
        relative.remove(0, 1);
    // Canonical paths have links and ".." resolved and are empty for what does not exist, so the
    // folder test below compares real places. The slash added there keeps a neighbour such as
    // "Closing2" from passing as "Closing".
    const QString root = QFileInfo(PeriodClosing::closingRoot(live)).canonicalFilePath();
    const QString path = QFileInfo(QFileInfo(live).absolutePath() + QLatin1Char('/') + relative).canonicalFilePath();
    if (relative.isEmpty() || path.isEmpty() || !QFileInfo(path).isFile()) {
        *why = QStringLiteral("Old Record does not exists. Can not connect.");
        return QString();
    }
    // Only the copies the closing made: a stored path that leads anywhere
    // else (changed by hand) opens nothing.
    if (root.isEmpty() || !path.startsWith(root + QLatin1Char('/'))) {
        *why = QStringLiteral("The copy of this period is not in the Closing folder. Can not connect.");
        return QString();
    }
    return path;
}

bool OldDataSwitch::connectToClosing(Database &db, const QString &entry, ScreenHost *host)
{
    // Only the first five characters hold the number: "12   2020" is cut to "12   ", trimmed and
    // read as 12.
    const qint64 sno = qint64(Numbers::leadingNumber(entry.left(5).trimmed()));
    QString why;
    const QString copy = copyOf(db, sno, &why);
    if (copy.isEmpty()) {
        sorry(why);
        return false;
    }
    {
        // A copy that will not open leaves the program on its data.
        Database probe(QStringLiteral("ClosingProbe"));
        if (!probe.open(copy, &why, Database::OpenMode::ReadOnly)) {
            sorry(QStringLiteral("The copy of this period cannot be opened; the program stays on its data.\n%1")
                      .arg(why));
            return false;
        }
    }
    // Read before the connection moves: after a first switch db.fileName() would already name the
    // copy.
    const QString live = liveFile(db);
    const QString back = db.fileName();
    const bool backReadOnly = db.readOnly();
    const auto switchOver = [&]() {
        if (!db.open(copy, &why, Database::OpenMode::ReadOnly)) {
            db.open(back, nullptr, backReadOnly ? Database::OpenMode::ReadOnly : Database::OpenMode::ReadWrite);
            return false;
        }
        g_liveFile() = live;
        Session::setOldData(true);
        ReportEnvironment::shared().connectionSwitched();
        return true;
    };
    // With no host the switch runs directly; either way it is the lambda's result that counts as
    // success.
    const bool switched = host ? host->switchData(switchOver) : switchOver();
    if (!switched) {
        // An empty why means no open has failed, so there is nothing to report.
        if (!why.isEmpty() && db.fileName() != copy)
            sorry(QStringLiteral("The copy of this period cannot be opened; the program stays on its data.\n%1")
                      .arg(why));
        return false;
    }
    dialogs().message(QStringLiteral("Connected "), QStringLiteral("Connection"), Dialogs::Icon::Information);
    return true;
}

bool OldDataSwitch::connectCurrentData(Database &db, ScreenHost *host)
{
    const QString live = liveFile(db);
    const QString back = db.fileName();
    const bool backReadOnly = db.readOnly();
    QString why;
    const auto switchOver = [&]() {
        if (!db.open(live, &why)) {
            db.open(back, nullptr, backReadOnly ? Database::OpenMode::ReadOnly : Database::OpenMode::ReadWrite);
            return false;
        }
        // Cleared only after the live file is open. After a failure the program is back on the
        // copy and still needs both for another try.
        Session::setOldData(false);
        g_liveFile().clear();
        ReportEnvironment::shared().connectionSwitched();
        return true;
    };
    const bool switched = host ? host->switchData(switchOver) : switchOver();
    if (!switched) {
        if (!why.isEmpty())
            sorry(QStringLiteral("The present data cannot be opened.\n%1").arg(why));
        return false;
    }
    dialogs().message(QStringLiteral("Connected"), QStringLiteral("Fresh Data"), Dialogs::Icon::Information);
    return true;
}

} // namespace cnorda
