#include "ComputerFiles.h"

#include "platform/FileReplace.h"
#include "platform/Paths.h"

#include <QFile>
#include <QFileInfo>

namespace cnorda::ComputerFiles {

namespace {

// Earlier versions kept the files of every computer in config/ itself. A
// computer that has no file of its own yet starts from that one, so an
// update keeps the login password and styles in use.
void adoptCommon(const char *name)
{
    const QString own = path(name);
    const QString common = Paths::commonConfigFolder();
    if (common.isEmpty() || QFileInfo::exists(own))
        return;
    const QString old = common + QLatin1Char('/') + QLatin1String(name);
    if (!QFileInfo(old).isFile())
        return;
    // A failed copy leaves the file missing here: ensure() then makes it
    // with its first-start content and reports when it cannot.
    QFile from(old);
    if (Paths::ensureFolder(QFileInfo(own).absolutePath()) && from.open(QIODevice::ReadOnly)) {
        const QByteArray bytes = from.readAll();
        QString why;
        if (from.error() == QFileDevice::NoError)
            FileReplace::write(own, bytes, &why);
    }
}

} // namespace

QString path(const char *name)
{
    return Paths::settingsFile(QString::fromLatin1(name));
}

QString readLine(const char *name, bool *exists)
{
    adoptCommon(name);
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

bool writeLine(const char *name, const QString &line, QString *error)
{
    const QString p = path(name);
    if (!Paths::ensureFolder(QFileInfo(p).absolutePath())) {
        if (error)
            *error = FileReplace::notWrittenText(p, QStringLiteral("its folder cannot be made"));
        return false;
    }
    // Whole or not at all: a full disk never leaves the file empty.
    return FileReplace::writeTelling(p, line.toUtf8() + "\r\n", error);
}

bool ensure(const char *name, const QString &line)
{
    adoptCommon(name);
    if (QFile::exists(path(name)))
        return true;
    return writeLine(name, line);
}

} // namespace cnorda::ComputerFiles
