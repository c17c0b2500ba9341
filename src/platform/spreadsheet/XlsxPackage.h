#pragma once

#include "Workbook.h"

#include <QByteArray>
#include <QMap>
#include <QSet>
#include <QString>
#include <functional>
#include <memory>

class QIODevice;

namespace cnorda {

// A part of the archive larger than XlsxPackage::kMaxPartBytes.
class XlsxPartTooLarge : public SpreadsheetError
{
public:
    explicit XlsxPartTooLarge(const QString &part);
    QString part() const { return m_part; }

private:
    QString m_part;
};

// The parts of an .xlsx file (a zip of XML parts) held in memory: read
// some, replace or drop some, and take the whole file back as bytes. The
// parts left alone are copied as they were. Throws SpreadsheetError with
// the reason when the bytes are not a whole zip archive or a part cannot
// be read.
class XlsxPackage
{
public:
    // The largest part read: a fill holds some parts whole.
    static constexpr qint64 kMaxPartBytes = qint64(256) * 1024 * 1024;

    explicit XlsxPackage(const QByteArray &zipBytes);

    bool contains(const QString &name) const;
    // The part as it is now (after setPart); throws when there is none.
    QByteArray part(const QString &name) const;
    void setPart(const QString &name, const QByteArray &data);
    // The part replaced by the contents of the open file file (a handle,
    // read from its start; the file may have no name), which must stay
    // open and as it is until bytes() has been taken: a large part written
    // is not held in memory.
    void setPartFile(const QString &name, int file);
    void removePart(const QString &name);

    // The part as it is now, handed on in pieces of at most a few
    // kilobytes, so a large part is never held whole; throws when there is
    // none or it cannot be read.
    void readPart(const QString &name, const std::function<void(const QByteArray &piece)> &take) const;

    // The part as it is now, to be read from the device a piece at a time
    // (a large part straight out of the archive), and its size in bytes.
    std::unique_ptr<QIODevice> partDevice(const QString &name) const;
    qint64 partSize(const QString &name) const;
    // A device that reads the bytes given (shared, not copied).
    static std::unique_ptr<QIODevice> deviceOver(const QByteArray &bytes);

    // The archive with the changes made.
    QByteArray bytes() const;

private:
    QByteArray m_zip;
    QMap<QString, QByteArray> m_parts;   // every small part read, by name
    QMap<QString, qint64> m_large;       // the large ones and their sizes, read again when asked for
    QMap<QString, QByteArray> m_changed; // replaced or added
    QMap<QString, int> m_changedFiles;   // replaced or added from an open file
    QSet<QString> m_removed;
};

} // namespace cnorda
