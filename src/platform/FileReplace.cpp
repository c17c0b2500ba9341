#include "FileReplace.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryFile>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include <sys/stat.h>
#include <unistd.h>

namespace cnorda::FileReplace {

namespace {

// Written and read back a piece at a time: a large workbook is not held
// a second time to compare it.
constexpr qint64 kPiece = qint64(1) << 20;

Fault &faultHook()
{
    static Fault f;
    return f;
}

const QString kJournal = QStringLiteral("-journal");

bool failWith(QString *why, const QString &text)
{
    if (why)
        *why = text;
    return false;
}

// Writes all of bytes to fd; 0, or the error number that stopped it.
int writeAll(int fd, const QString &path, const QByteArray &bytes)
{
    qint64 done = 0;
    while (done < bytes.size()) {
        const qint64 size = qMin(kPiece, bytes.size() - done);
        if (const int e = fault(path, done, size))
            return e;
        const ssize_t n = ::write(fd, bytes.constData() + done, size_t(size));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        if (n == 0)
            return EIO;
        done += n;
    }
    return 0;
}

// The file at fd holds exactly bytes, read from the file system again.
bool readsBack(int fd, const QByteArray &bytes, int *error)
{
    QByteArray piece(kPiece, Qt::Uninitialized);
    qint64 done = 0;
    for (;;) {
        const ssize_t n = ::pread(fd, piece.data(), size_t(piece.size()), off_t(done));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            *error = errno;
            return false;
        }
        if (n == 0)
            return done == bytes.size();
        if (done + n > bytes.size() || std::memcmp(piece.constData(), bytes.constData() + done, size_t(n)) != 0)
            return false;
        done += n;
    }
}

} // namespace

void setFault(Fault f)
{
    faultHook() = std::move(f);
}

int fault(const QString &path, qint64 done, qint64 size)
{
    return faultHook() ? faultHook()(path, done, size) : 0;
}

QString reason(int error)
{
    if (error == ENOSPC || error == EDQUOT)
        return QString::fromLatin1(kDiskFull);
    return QString::fromLocal8Bit(std::strerror(error));
}

QString reason(const QFileDevice &file)
{
    // The file layer names a full disk as a resource error.
    if (file.error() == QFileDevice::ResourceError)
        return QString::fromLatin1(kDiskFull);
    return file.errorString();
}

bool write(const QString &path, const QByteArray &bytes, QString *why)
{
    const QFileInfo info(path);
    removeStaleParts(info.absolutePath(), info.fileName(), StaleParts::Untouched);
    // Without a name until it is whole: a kill while it is written leaves
    // nothing behind, and a failure removes it.
    QTemporaryFile temp(info.absoluteFilePath() + QStringLiteral(".XXXXXX.part"));
    if (!temp.open()) {
        const int e = errno;
        return failWith(why, e == ENOSPC || e == EDQUOT ? reason(e) : temp.errorString());
    }
    const int fd = temp.handle();
    if (const int e = writeAll(fd, path, bytes))
        return failWith(why, reason(e));
    // A share or a disk may say it is full only when the data goes out.
    if (::fsync(fd) != 0)
        return failWith(why, reason(errno));
    int readError = 0;
    if (!readsBack(fd, bytes, &readError))
        return failWith(why, readError ? reason(readError)
                                       : QStringLiteral("the written copy did not read back whole, so the file was "
                                                        "not replaced."));
    // The old file's permissions; a new one gets those a new file gets.
    struct stat old{};
    mode_t mode = 0;
    if (::stat(QFile::encodeName(path).constData(), &old) == 0) {
        mode = old.st_mode & 07777;
    } else {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        mode = 0666 & ~mask;
    }
    ::fchmod(fd, mode);
    const QString named = temp.fileName(); // given its name only now
    if (named.isEmpty())
        return failWith(why, temp.errorString());
    if (std::rename(QFile::encodeName(named).constData(), QFile::encodeName(path).constData()) != 0)
        return failWith(why, reason(errno));
    temp.setAutoRemove(false); // it is the file now
    return true;
}

bool writeTelling(const QString &path, const QByteArray &bytes, QString *message)
{
    QString why;
    if (write(path, bytes, &why))
        return true;
    if (message)
        *message = notWrittenText(path, why);
    return false;
}

QString notWrittenText(const QString &path, const QString &why)
{
    return QStringLiteral("The file %1 cannot be written: %2%3")
        .arg(QDir::toNativeSeparators(path), why, why.endsWith(QLatin1Char('.')) ? QString() : QStringLiteral("."));
}

QStringList removeStaleParts(const QString &folder, const QString &targetName, StaleParts which)
{
    QStringList removed;
    const QDir dir(folder);
    if (folder.isEmpty() || !dir.exists())
        return removed;
    const QString part = targetName + QStringLiteral(".??????.part");
    static const QRegularExpression ours(QStringLiteral("\\.[A-Za-z0-9]{6}\\.part(-journal)?$"));
    const QFileInfoList files = dir.entryInfoList({part, part + kJournal},
                                                  QDir::Files | QDir::Hidden | QDir::System | QDir::CaseSensitive);
    // File times are the file system's: compared with the real clock, not
    // the program's.
    const QDateTime before = QDateTime::currentDateTimeUtc().addSecs(-60LL * kStalePartMinutes);
    for (const QFileInfo &f : files) {
        if (f.isSymLink() || !ours.match(f.fileName()).hasMatch())
            continue;
        if (which == StaleParts::Untouched) {
            // A part and its journal count as touched when either one is:
            // a database engine writes the journal before the part.
            QString base = f.absoluteFilePath();
            if (base.endsWith(kJournal))
                base.chop(kJournal.size());
            bool touched = false;
            for (const QString &name : {base, base + kJournal}) {
                const QFileInfo one(name);
                touched = touched || (one.exists() && one.lastModified().toUTC() > before);
            }
            if (touched)
                continue;
        }
        if (QFile::remove(f.absoluteFilePath()))
            removed << f.absoluteFilePath();
    }
    return removed;
}

} // namespace cnorda::FileReplace
