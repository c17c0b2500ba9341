#include "RawPrinter.h"

#include "FileReplace.h"
#include "Paths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

#include <sys/stat.h>

namespace cnorda {

namespace {

using Error = RawPrintResult::Error;

RawPrintResult failure(Error e, const QString &reason)
{
    return RawPrintResult{e, reason};
}

QString settingsPath()
{
    return Paths::settingsFile(QString::fromLatin1(RawPrinter::kSettingsFile));
}

// "PORT=target" lines of the settings file, in file order.
QList<QPair<QString, QString>> readSettings()
{
    QList<QPair<QString, QString>> out;
    QFile f(settingsPath());
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return out;
    while (!f.atEnd()) {
        const QString line = QString::fromUtf8(f.readLine()).trimmed();
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (eq <= 0)
            continue;
        out.append({line.left(eq).trimmed().toUpper(), line.mid(eq + 1).trimmed()});
    }
    return out;
}

// Where a target path really leads: links followed, also for a file that
// does not exist yet (through its folder). Empty when the folder is missing.
QString realPath(const QString &path)
{
    QFileInfo fi(path);
    // A link that leads nowhere yet would make its target on the write.
    for (int hops = 0; fi.isSymLink() && !fi.exists() && hops < 40; ++hops)
        fi = QFileInfo(fi.symLinkTarget());
    if (fi.exists())
        return fi.canonicalFilePath();
    const QString folder = fi.absoluteDir().canonicalPath();
    return folder.isEmpty() ? QString() : QDir(folder).filePath(fi.fileName());
}

bool isUnderDev(const QString &path)
{
    return path.startsWith(QLatin1String("/dev/"));
}

bool isCharDevice(const QString &path)
{
    struct stat st;
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 && S_ISCHR(st.st_mode);
}

bool isBlockDevice(const QString &path)
{
    struct stat st;
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 && S_ISBLK(st.st_mode);
}

// A device or file target, checked on the place it leads to.
RawPrintResult toDevice(const QString &path, const QByteArray &bytes, bool device);
// A file target: the job added at its end as a new file that takes the
// file's place once it reads back whole, so a full disk or a kill leaves
// the jobs before it byte for byte and never half a job.
RawPrintResult toFile(const QString &path, const QByteArray &bytes);

RawPrintResult toPath(const QString &target, const QByteArray &bytes)
{
    const QString plain = QDir::cleanPath(target);
    if (plain != target)
        return failure(Error::Refused,
                       QStringLiteral("The printer target %1 is not written plainly; write it as %2.").arg(target, plain));
    const QString real = realPath(target);
    const bool device = isUnderDev(target) || isUnderDev(real);
    if (device) {
        if (real.isEmpty() || !QFileInfo::exists(real))
            return failure(Error::NotFound, QStringLiteral("The printer device %1 does not exist.").arg(target));
        if (!isCharDevice(real))
            return failure(Error::Refused, QStringLiteral("%1 is not a printer device.").arg(target));
    } else if (!real.isEmpty() && isBlockDevice(real)) {
        // A disk is never a printer, wherever its node lies.
        return failure(Error::Refused, QStringLiteral("%1 is not a printer device.").arg(target));
    }
    return toDevice(device ? real : target, bytes, device);
}

RawPrintResult toDevice(const QString &path, const QByteArray &bytes, bool device)
{
    QFile f(path);
    if (device && !f.exists())
        return failure(Error::NotFound, QStringLiteral("The printer device %1 does not exist.").arg(path));
    if (!device && !QFileInfo(path).absoluteDir().exists())
        return failure(Error::NotFound, QStringLiteral("The folder of %1 does not exist.").arg(path));
    // A plain file (or none yet) gets the job whole. Anything else there
    // (a pipe a printing program reads) is written as a device is.
    const QFileInfo node(realPath(path).isEmpty() ? path : realPath(path));
    if (!device && (!node.exists() || node.isFile()))
        return toFile(path, bytes);
    // A device node is never created; a pipe is written where it is.
    QIODevice::OpenMode mode = QIODevice::WriteOnly | QIODevice::Unbuffered;
    mode |= device ? QIODevice::ExistingOnly : QIODevice::Append;
    if (!f.open(mode))
        return failure(Error::OpenFailed, f.errorString());
    const qint64 written = f.write(bytes);
    if (written != bytes.size()) {
        const QString why = f.errorString();
        f.close();
        return failure(Error::WriteFailed, why.isEmpty() ? QStringLiteral("Not every byte was written.") : why);
    }
    f.close();
    if (f.error() != QFileDevice::NoError)
        return failure(Error::WriteFailed, f.errorString());
    return {};
}

RawPrintResult toFile(const QString &path, const QByteArray &bytes)
{
    // The file the link leads to is written, not the link.
    const QString file = realPath(path).isEmpty() ? path : realPath(path);
    QByteArray jobs;
    QFile before(file);
    if (before.exists()) {
        if (!before.open(QIODevice::ReadOnly))
            return failure(Error::OpenFailed, before.errorString());
        jobs = before.readAll();
        if (before.error() != QFileDevice::NoError)
            return failure(Error::OpenFailed, before.errorString());
        before.close();
    }
    QString said;
    if (!FileReplace::writeTelling(file, jobs + bytes, &said))
        return failure(Error::WriteFailed, said);
    return {};
}

RawPrintResult toQueue(const QString &queue, const QByteArray &bytes)
{
    if (!RawPrinter::isQueueName(queue))
        return failure(Error::NoTarget, QStringLiteral("\"%1\" is not a print queue name.").arg(queue));
    const QString lp = QStandardPaths::findExecutable(QStringLiteral("lp"));
    if (lp.isEmpty())
        return failure(Error::OpenFailed, QStringLiteral("The print command lp is not installed."));
    QProcess p;
    p.setProgram(lp);
    // Fixed arguments, the queue name as one of them; no shell.
    p.setArguments({QStringLiteral("-d"), queue, QStringLiteral("-o"), QStringLiteral("raw")});
    p.start(QIODevice::ReadWrite);
    if (!p.waitForStarted(10000))
        return failure(Error::OpenFailed, p.errorString());
    p.write(bytes);
    p.closeWriteChannel();
    if (!p.waitForFinished(60000)) {
        p.kill();
        p.waitForFinished(2000);
        return failure(Error::QueueFailed, QStringLiteral("The print command did not finish."));
    }
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        QString why = QString::fromLocal8Bit(p.readAllStandardError()).trimmed();
        if (why.isEmpty())
            why = QStringLiteral("The print command ended with code %1.").arg(p.exitCode());
        return failure(Error::QueueFailed, why);
    }
    return {};
}

} // namespace

QString RawPrinter::portName(int lptPort)
{
    return lptPort == 1 ? QStringLiteral("LPT1") : QStringLiteral("LPT3");
}

QString RawPrinter::target(const QString &port)
{
    const QByteArray var = "CNORDA_PORT_" + port.toUpper().toLatin1();
    const QString fromEnv = qEnvironmentVariable(var.constData()).trimmed();
    if (!fromEnv.isEmpty())
        return fromEnv;
    return configuredTarget(port);
}

QString RawPrinter::configuredTarget(const QString &port)
{
    const QString key = port.trimmed().toUpper();
    for (const auto &entry : readSettings())
        if (entry.first == key)
            return entry.second;
    return QString();
}

bool RawPrinter::setConfiguredTarget(const QString &port, const QString &target, QString *error)
{
    const QString key = port.trimmed().toUpper();
    QList<QPair<QString, QString>> entries = readSettings();
    entries.removeIf([&key](const QPair<QString, QString> &e) { return e.first == key; });
    const QString value = target.trimmed();
    if (!value.isEmpty())
        entries.append({key, value});
    const QString path = settingsPath();
    if (!Paths::ensureFolder(QFileInfo(path).absolutePath())) {
        if (error)
            *error = FileReplace::notWrittenText(path, QStringLiteral("its folder cannot be made"));
        return false;
    }
    QByteArray bytes;
    for (const auto &e : entries)
        bytes += (e.first + QLatin1Char('=') + e.second).toUtf8() + "\r\n";
    return FileReplace::writeTelling(path, bytes, error);
}

QString RawPrinter::queueOf(const QString &target)
{
    if (!target.startsWith(QLatin1String(kQueuePrefix), Qt::CaseInsensitive))
        return QString();
    return target.mid(int(qstrlen(kQueuePrefix))).trimmed();
}

bool RawPrinter::isQueueName(const QString &name)
{
    if (name.isEmpty() || name.startsWith(QLatin1Char('-')))
        return false;
    for (const QChar c : name) {
        if (!c.isPrint() || c.isSpace() || c == QLatin1Char('/') || c == QLatin1Char('#') || c == QLatin1Char('\\'))
            return false;
    }
    return true;
}

RawPrintResult RawPrinter::print(const QString &port, const QByteArray &bytes)
{
    const QString t = target(port);
    if (t.isEmpty())
        return failure(Error::NoTarget, QStringLiteral("The port %1 is not mapped to a printer on this workstation.").arg(port));
    if (t.startsWith(QLatin1String(kQueuePrefix), Qt::CaseInsensitive))
        return toQueue(queueOf(t), bytes);
    return toPath(t, bytes);
}

} // namespace cnorda
