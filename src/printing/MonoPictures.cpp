#include "MonoPictures.h"

#include "platform/Paths.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>

namespace cnorda::MonoPictures {

namespace {

// Anyone but the owner may change it. A group that carries the owner's own
// name is the owner's private group (the usual set-up where new files are
// group-writable), so its write bit lets nobody else in.
bool othersMayWrite(const QFileInfo &info)
{
    const QFileDevice::Permissions p = info.permissions();
    if (p & QFileDevice::WriteOther)
        return true;
    return (p & QFileDevice::WriteGroup) && (info.group().isEmpty() || info.group() != info.owner());
}

} // namespace

QString trusted(const QString &fileName)
{
    const QFileInfo folder(Paths::monoFolder());
    const QFileInfo file(QDir(folder.absoluteFilePath()).filePath(fileName));
    if (!file.exists())
        return QString();
    const QString realFolder = folder.canonicalFilePath();
    const QString real = file.canonicalFilePath();
    const bool inside = !realFolder.isEmpty() && QFileInfo(real).absolutePath() == realFolder;
    if (!inside || !QFileInfo(real).isFile() || othersMayWrite(QFileInfo(real))
        || othersMayWrite(QFileInfo(realFolder))) {
        qWarning().noquote() << "Not printing" << file.absoluteFilePath()
                             << ": the picture must be a file of the Mono folder that only its owner may change.";
        return QString();
    }
    return real;
}

} // namespace cnorda::MonoPictures
