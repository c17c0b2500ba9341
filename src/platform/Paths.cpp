#include "Paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace cnorda {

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
    if (QFileInfo(exeDir).isWritable())
        return exeDir;
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}

QString Paths::dataFolder()
{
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
    while (p.startsWith(QLatin1Char('/')))
        p.remove(0, 1);
    return p;
}

QString Paths::dataPath(const QString &windowsRelative)
{
    return programFolder() + QLatin1Char('/') + fromWindows(windowsRelative);
}

QString Paths::configFolder()
{
    const QString h = home();
    if (!h.isEmpty())
        return h + QStringLiteral("/config");
    return QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
}

QString Paths::settingsFile(const QString &name)
{
    return configFolder() + QLatin1Char('/') + name;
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
