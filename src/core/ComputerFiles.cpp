#include "ComputerFiles.h"

#include "platform/Paths.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace cnorda::ComputerFiles {

QString path(const char *name)
{
    return Paths::settingsFile(QString::fromLatin1(name));
}

QString readLine(const char *name, bool *exists)
{
    QFile f(path(name));
    if (exists)
        *exists = f.exists();
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return QString();
    QString line = QString::fromUtf8(f.readLine());
    while (line.endsWith(QLatin1Char('\n')) || line.endsWith(QLatin1Char('\r')))
        line.chop(1);
    return line;
}

bool writeLine(const char *name, const QString &line)
{
    const QString p = path(name);
    if (!Paths::ensureFolder(QFileInfo(p).absolutePath()))
        return false;
    QSaveFile f(p);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    f.write(line.toUtf8() + "\r\n");
    return f.commit();
}

bool ensure(const char *name, const QString &line)
{
    if (QFile::exists(path(name)))
        return true;
    return writeLine(name, line);
}

} // namespace cnorda::ComputerFiles
