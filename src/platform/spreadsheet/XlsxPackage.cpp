#include "XlsxPackage.h"
#include "Workbook.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>

#include <zip.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>

#include <sys/stat.h>
#include <unistd.h>

namespace cnorda {

namespace {

// zlib's own default level: libzip's (the best compression) takes several
// times as long on a large sheet for a file hardly smaller.
constexpr zip_uint32_t kDeflateLevel = 6;
// A part this large is written as a new entry (see bytes()).
constexpr qsizetype kLargePart = 1 << 20;

QString zipErrorText(zip_error_t *error)
{
    return QString::fromUtf8(zip_error_strerror(error));
}

// An archive opened over bytes in memory; the source outlives the archive
// so the written archive can be read back from it.
struct Opened {
    zip_source_t *source = nullptr;
    zip_t *zip = nullptr;

    Opened(const QByteArray &bytes, int flags)
    {
        zip_error_t error;
        zip_error_init(&error);
        // The source owns a copy of its own: when the archive is written
        // back into it, libzip may keep the unchanged start of the old data
        // in the new one (cloning) and free it with it, which it must own.
        void *data = std::malloc(size_t(qMax<qsizetype>(bytes.size(), 1)));
        if (!data)
            throw SpreadsheetError(QStringLiteral("out of memory"));
        if (!bytes.isEmpty())
            std::memcpy(data, bytes.constData(), size_t(bytes.size()));
        source = zip_source_buffer_create(data, zip_uint64_t(bytes.size()), 1, &error);
        if (!source) {
            std::free(data);
            const QString why = zipErrorText(&error);
            zip_error_fini(&error);
            throw SpreadsheetError(why);
        }
        zip_source_keep(source);
        zip = zip_open_from_source(source, flags, &error);
        if (!zip) {
            const QString why = zipErrorText(&error);
            zip_error_fini(&error);
            zip_source_free(source);
            zip_source_free(source);
            source = nullptr;
            throw SpreadsheetError(why);
        }
        zip_error_fini(&error);
    }
    ~Opened()
    {
        if (zip)
            zip_discard(zip);
        if (source)
            zip_source_free(source);
    }
    Opened(const Opened &) = delete;
    Opened &operator=(const Opened &) = delete;
};

// Reads an entry to its end in pieces (reading to the end checks the
// part's checksum); gives its size.
zip_uint64_t readEntry(zip_t *zip, zip_uint64_t index, const std::function<void(const char *, qsizetype)> &take)
{
    zip_stat_t st;
    zip_stat_init(&st);
    if (zip_stat_index(zip, index, 0, &st) != 0 || !(st.valid & ZIP_STAT_SIZE))
        throw SpreadsheetError(QString::fromUtf8(zip_strerror(zip)));
    if (st.size > zip_uint64_t(XlsxPackage::kMaxPartBytes))
        throw XlsxPartTooLarge(QString::fromUtf8(st.name ? st.name : ""));
    zip_file_t *f = zip_fopen_index(zip, index, 0);
    if (!f)
        throw SpreadsheetError(QString::fromUtf8(zip_strerror(zip)));
    char buffer[65536];
    zip_uint64_t total = 0;
    zip_int64_t got = 0;
    while ((got = zip_fread(f, buffer, sizeof buffer)) > 0) {
        total += zip_uint64_t(got);
        if (total > st.size)
            break;
        take(buffer, qsizetype(got));
    }
    const bool ok = got == 0 && total == st.size;
    const QString why = ok ? QString() : QString::fromUtf8(zip_file_strerror(f));
    zip_fclose(f);
    if (!ok)
        throw SpreadsheetError(why.isEmpty() ? QStringLiteral("a part is shorter or longer than it says") : why);
    return st.size;
}

zip_int64_t entryOf(zip_t *zip, const QString &name)
{
    const zip_int64_t at = zip_name_locate(zip, name.toUtf8().constData(), 0);
    if (at < 0)
        throw SpreadsheetError(QStringLiteral("the part %1 is missing").arg(name));
    return at;
}

} // namespace

XlsxPartTooLarge::XlsxPartTooLarge(const QString &part)
    : SpreadsheetError(QStringLiteral("the part %1 is too large").arg(part)), m_part(part)
{
}

XlsxPackage::XlsxPackage(const QByteArray &zipBytes) : m_zip(zipBytes)
{
    Opened o(m_zip, ZIP_RDONLY | ZIP_CHECKCONS);
    const zip_int64_t n = zip_get_num_entries(o.zip, 0);
    for (zip_int64_t i = 0; i < n; ++i) {
        const char *name = zip_get_name(o.zip, zip_uint64_t(i), 0);
        if (!name)
            throw SpreadsheetError(QString::fromUtf8(zip_strerror(o.zip)));
        // Every part is read whole now (a damaged one is found here); a
        // large one is not kept: it is read again, once, by whoever needs it.
        QByteArray data;
        bool large = false;
        const zip_uint64_t total = readEntry(o.zip, zip_uint64_t(i), [&](const char *piece, qsizetype size) {
            if (large)
                return;
            data.append(piece, size);
            if (data.size() >= kLargePart) {
                large = true;
                data = QByteArray();
            }
        });
        if (large)
            m_large.insert(QString::fromUtf8(name), qint64(total));
        else
            m_parts.insert(QString::fromUtf8(name), data);
    }
}

bool XlsxPackage::contains(const QString &name) const
{
    return !m_removed.contains(name)
           && (m_changed.contains(name) || m_changedFiles.contains(name) || m_parts.contains(name)
               || m_large.contains(name));
}

QByteArray XlsxPackage::part(const QString &name) const
{
    if (!contains(name))
        throw SpreadsheetError(QStringLiteral("the part %1 is missing").arg(name));
    if (m_changed.contains(name))
        return m_changed.value(name);
    if (!m_changedFiles.contains(name) && m_parts.contains(name))
        return m_parts.value(name);
    QByteArray data;
    readPart(name, [&data](const QByteArray &piece) { data.append(piece); });
    return data;
}

void XlsxPackage::readPart(const QString &name, const std::function<void(const QByteArray &)> &take) const
{
    const std::unique_ptr<QIODevice> device = partDevice(name);
    char buffer[65536];
    qint64 got = 0;
    while ((got = device->read(buffer, sizeof buffer)) > 0)
        take(QByteArray::fromRawData(buffer, got));
    if (got < 0)
        throw SpreadsheetError(device->errorString());
}

namespace {

// An entry of an archive read as it is inflated, a piece at a time; read
// to its end, its checksum and size are checked.
class EntryDevice : public QIODevice
{
public:
    EntryDevice(const QByteArray &zip, const QString &name, qint64 size) : m_opened(zip, ZIP_RDONLY), m_size(size)
    {
        m_file = zip_fopen_index(m_opened.zip, zip_uint64_t(entryOf(m_opened.zip, name)), 0);
        if (!m_file)
            throw SpreadsheetError(QString::fromUtf8(zip_strerror(m_opened.zip)));
        open(QIODevice::ReadOnly);
    }
    ~EntryDevice() override
    {
        if (m_file)
            zip_fclose(m_file);
    }
    bool isSequential() const override { return true; }

protected:
    qint64 readData(char *data, qint64 maxSize) override
    {
        const zip_int64_t got = zip_fread(m_file, data, zip_uint64_t(maxSize));
        if (got < 0) {
            setErrorString(QString::fromUtf8(zip_file_strerror(m_file)));
            return -1;
        }
        m_read += got;
        if (m_read > m_size || (got == 0 && maxSize > 0 && m_read != m_size)) {
            setErrorString(QStringLiteral("a part is shorter or longer than it says"));
            return -1;
        }
        return got;
    }
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    Opened m_opened;
    qint64 m_size = 0;
    qint64 m_read = 0;
    zip_file_t *m_file = nullptr;
};

} // namespace

std::unique_ptr<QIODevice> XlsxPackage::deviceOver(const QByteArray &bytes)
{
    auto buffer = std::make_unique<QBuffer>();
    buffer->setData(bytes);
    buffer->open(QIODevice::ReadOnly);
    return buffer;
}

std::unique_ptr<QIODevice> XlsxPackage::partDevice(const QString &name) const
{
    if (!contains(name))
        throw SpreadsheetError(QStringLiteral("the part %1 is missing").arg(name));
    if (m_changedFiles.contains(name)) {
        auto file = std::make_unique<QFile>();
        const int fd = ::dup(m_changedFiles.value(name));
        if (fd < 0 || !file->open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle) || !file->seek(0)) {
            if (fd >= 0 && !file->isOpen())
                ::close(fd);
            throw SpreadsheetError(QString::fromLocal8Bit(std::strerror(errno)));
        }
        return file;
    }
    if (m_large.contains(name) && !m_changed.contains(name))
        return std::make_unique<EntryDevice>(m_zip, name, m_large.value(name));
    return deviceOver(part(name));
}

qint64 XlsxPackage::partSize(const QString &name) const
{
    if (!contains(name))
        throw SpreadsheetError(QStringLiteral("the part %1 is missing").arg(name));
    if (m_changedFiles.contains(name)) {
        struct stat st{};
        return ::fstat(m_changedFiles.value(name), &st) == 0 ? qint64(st.st_size) : 0;
    }
    if (m_large.contains(name) && !m_changed.contains(name))
        return m_large.value(name);
    return part(name).size();
}

void XlsxPackage::setPart(const QString &name, const QByteArray &data)
{
    m_removed.remove(name);
    m_changedFiles.remove(name);
    m_changed.insert(name, data);
}

void XlsxPackage::setPartFile(const QString &name, int file)
{
    m_removed.remove(name);
    m_changed.remove(name);
    m_changedFiles.insert(name, file);
}

void XlsxPackage::removePart(const QString &name)
{
    m_changed.remove(name);
    m_changedFiles.remove(name);
    m_removed.insert(name);
}

QByteArray XlsxPackage::bytes() const
{
    // Nothing changed: the archive as it was read (libzip writes nothing
    // for an unchanged archive, so there would be nothing to read back).
    if (m_changed.isEmpty() && m_changedFiles.isEmpty() && m_removed.isEmpty())
        return m_zip;
    Opened o(m_zip, 0);
    auto fail = [&]() { throw SpreadsheetError(QString::fromUtf8(zip_strerror(o.zip))); };
    for (const QString &name : m_removed) {
        const zip_int64_t at = zip_name_locate(o.zip, name.toUtf8().constData(), 0);
        if (at >= 0 && zip_delete(o.zip, zip_uint64_t(at)) != 0)
            fail();
    }
    auto add = [&](const QString &part, qsizetype size, zip_source_t *data) {
        const QByteArray name = part.toUtf8();
        if (!data)
            fail();
        // libzip compresses a replaced entry at its best level whatever it
        // is told (the method is the old one's); a large part is written
        // as a new entry instead, so it takes the level given. A small one
        // keeps its place in the archive.
        if (size >= kLargePart) {
            const zip_int64_t old = zip_name_locate(o.zip, name.constData(), 0);
            if (old >= 0 && zip_delete(o.zip, zip_uint64_t(old)) != 0) {
                zip_source_free(data);
                fail();
            }
        }
        const zip_int64_t at = zip_file_add(o.zip, name.constData(), data, ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8);
        if (at < 0) {
            zip_source_free(data);
            fail();
        }
        zip_set_file_compression(o.zip, zip_uint64_t(at), ZIP_CM_DEFLATE, kDeflateLevel);
    };
    for (auto it = m_changed.cbegin(); it != m_changed.cend(); ++it)
        add(it.key(), it.value().size(),
            zip_source_buffer(o.zip, it.value().constData(), zip_uint64_t(it.value().size()), 0));
    for (auto it = m_changedFiles.cbegin(); it != m_changedFiles.cend(); ++it) {
        // Read through a handle of its own: the file may have no name.
        // (from its start: the handles share where they stand).
        const int fd = ::dup(it.value());
        FILE *fp = fd < 0 || ::lseek(fd, 0, SEEK_SET) != 0 ? nullptr : ::fdopen(fd, "rb");
        if (!fp) {
            if (fd >= 0)
                ::close(fd);
            throw SpreadsheetError(QString::fromLocal8Bit(std::strerror(errno)));
        }
        zip_source_t *source = zip_source_filep(o.zip, fp, 0, -1);
        if (!source)
            std::fclose(fp);
        add(it.key(), partSize(it.key()), source);
    }
    if (zip_close(o.zip) != 0)
        fail();
    o.zip = nullptr;

    // The source now holds the archive written.
    if (zip_source_open(o.source) != 0)
        throw SpreadsheetError(QStringLiteral("cannot read the written workbook back"));
    QByteArray out;
    char buffer[65536];
    zip_int64_t got = 0;
    while ((got = zip_source_read(o.source, buffer, sizeof buffer)) > 0)
        out.append(buffer, qsizetype(got));
    zip_source_close(o.source);
    if (got < 0)
        throw SpreadsheetError(QStringLiteral("cannot read the written workbook back"));
    return out;
}

} // namespace cnorda
