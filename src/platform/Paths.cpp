/*
 * Works out each path afresh on every call from the environment, the executable's place and a
 * one-line setting file; nothing is cached, so a changed variable or setting counts from the next
 * call. home() is the root the others build on when it is set. The setting file is found through
 * configFolder(), which must not depend on dataFolder(), because dataFolder() reads that file to
 * get its answer.
 */
#include "Paths.h"
#include "FileReplace.h"
#include "Workstation.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace cnorda {

namespace {

const char *const kDataFolderSetting = "DataFolder.txt";

// A file that cannot be opened reads as an empty line, so callers treat it like a setting that was
// never made.
QString firstLine(const QString &file)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return QString();
    return QString::fromUtf8(f.readLine()).trimmed();
}

} // namespace

QString Paths::home()
{
    const QString h = qEnvironmentVariable("CNORDA_HOME");
    return h.isEmpty() ? QString() : QDir(h).absolutePath();
}

QString Paths::programFolder()
{
    const QString h = home();
    if (!h.isEmpty())
        return h;
    const QString exeDir = QCoreApplication::instance()
        ? QCoreApplication::applicationDirPath() : QDir::currentPath();
    // A program installed where the user may not write falls back to the user's own application
    // data folder.
    if (QFileInfo(exeDir).isWritable())
        return exeDir;
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}

Paths::DataSource Paths::dataFolderSource()
{
    if (!qEnvironmentVariable("CNORDA_DATA").trimmed().isEmpty())
        return DataSource::Environment;
    if (!dataFolderSetting().isEmpty())
        return DataSource::Setting;
    return DataSource::ProgramFolder;
}

QString Paths::dataFolder()
{
    switch (dataFolderSource()) {
    case DataSource::Environment:
        // A relative CNORDA_DATA counts from the current directory, unlike the setting below.
        return QDir::cleanPath(QDir(qEnvironmentVariable("CNORDA_DATA").trimmed()).absolutePath());
    case DataSource::Setting:
        // An absolute setting is taken as it stands. With the program folder /opt/p, the setting
        // "../db" gives /opt/db.
        return QDir::cleanPath(QDir(programFolder()).absoluteFilePath(dataFolderSetting()));
    case DataSource::ProgramFolder:
        break;
    }
    return programFolder() + QStringLiteral("/Data");
}

QString Paths::databaseFile()
{
    return dataFolder() + QStringLiteral("/CNordaData.db");
}

QString Paths::fromWindows(const QString &path)
{
    QString p = path;
    p.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // Leading slashes go so that the result stays relative and can be appended to a folder:
    // "\Data\X" becomes "Data/X".
    while (p.startsWith(QLatin1Char('/')))
        p.remove(0, 1);
    return p;
}

QString Paths::dataPath(const QString &windowsRelative)
{
    return programFolder() + QLatin1Char('/') + fromWindows(windowsRelative);
}

QString Paths::computerFolderName()
{
    // The name comes from the host or from CNORDA_WORKSTATION: it must never
    // lead out of config/ (no separators, no "..").
    QString name = Workstation::computerName();
    // Letters outside ASCII are replaced too: "PC 7/a" becomes "PC_7_a". Names that differ only in
    // replaced characters end up with the same folder.
    for (QChar &c : name) {
        const bool plain = (c.isLetterOrNumber() && c.unicode() < 128) || c == QLatin1Char('-')
                           || c == QLatin1Char('_') || c == QLatin1Char('.');
        if (!plain)
            c = QLatin1Char('_');
    }
    // Replacing the first dot is enough, as ".." turns into "_.", an ordinary name.
    if (name.startsWith(QLatin1Char('.')))
        name[0] = QLatin1Char('_');
    return name.isEmpty() ? QStringLiteral("_") : name;
}

QString Paths::commonConfigFolder()
{
    const QString h = home();
    return h.isEmpty() ? QString() : h + QStringLiteral("/config");
}

QString Paths::configFolder()
{
    const QString common = commonConfigFolder();
    if (!common.isEmpty())
        return common + QLatin1Char('/') + computerFolderName();
    return QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
}

QString Paths::settingsFile(const QString &name)
{
    return configFolder() + QLatin1Char('/') + name;
}

QString Paths::dataFolderSettingFile()
{
    return settingsFile(QString::fromLatin1(kDataFolderSetting));
}

QString Paths::dataFolderSetting()
{
    return firstLine(dataFolderSettingFile());
}

bool Paths::setDataFolderSetting(const QString &folder, QString *error)
{
    const QString file = dataFolderSettingFile();
    // The folder has to exist first, because the new file is written beside the one it replaces.
    if (!ensureFolder(QFileInfo(file).absolutePath())) {
        if (error)
            *error = FileReplace::notWrittenText(file, QStringLiteral("its folder cannot be made"));
        return false;
    }
    // An empty folder leaves a lone newline, which firstLine() trims to nothing, so
    // dataFolderSource() moves on to the program folder.
    return FileReplace::writeTelling(file, folder.trimmed().toUtf8() + '\n', error);
}

QString Paths::backupRoot()
{
    const QString h = home();
    if (!h.isEmpty())
        return h + QStringLiteral("/DataBase");
    return QDir::homePath() + QStringLiteral("/DataBase");
}

QString Paths::monoFolder()
{
    return programFolder() + QStringLiteral("/Mono");
}

bool Paths::ensureFolder(const QString &path)
{
    return QDir().mkpath(path);
}

} // namespace cnorda
