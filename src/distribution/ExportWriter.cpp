#include "ExportWriter.h"

#include "core/Numbers.h"
#include "printing/PrintText.h"
#include "platform/FileReplace.h"

#include <QDate>
#include <QDir>
#include <QFileInfo>


namespace cnorda {

namespace {

// The characters of bytes 0x80 to 0x9F; the rest of 0xA0 to 0xFF are those
// of Latin-1. 0 marks a byte the code page leaves undefined.
const char16_t kCp1252High[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};

char cp1252Byte(char32_t cp)
{
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF))
        return char(cp);
    for (int i = 0; i < 32; ++i)
        if (kCp1252High[i] != 0 && kCp1252High[i] == cp)
            return char(0x80 + i);
    return '?';
}

bool inCodePage(char32_t cp)
{
    return cp == '?' || cp1252Byte(cp) != '?';
}

bool isAscii(const QString &s)
{
    for (const QChar c : s)
        if (c.unicode() >= 0x80)
            return false;
    return true;
}

std::string exportUtf8(const QString &s)
{
    return s.toStdString();
}

} // namespace

ExportWriter::FileError::FileError(const QString &path, const QString &reason)
    : std::runtime_error(exportUtf8(path + QStringLiteral(": ") + reason)),
      m_text(QStringLiteral("The file %1 cannot be written: %2").arg(QDir::toNativeSeparators(path), reason))
{
}

ExportWriter::TooWide::TooWide(const QString &text) : std::runtime_error(exportUtf8(text)), m_text(text) {}

ExportWriter::ExportWriter(const QString &path, const QString &reserved) : m_path(path), m_reserved(reserved)
{
    // The file itself is left alone until finish() has its successor whole.
    const QString folder = QFileInfo(path).absolutePath();
    if (!QDir().mkpath(folder))
        throw FileError(folder, QStringLiteral("the folder cannot be created."));
}

void ExportWriter::line(const QString &text)
{
    const QByteArray bytes = encode(text);
    // A line end of its own would split the record in two: the file is
    // refused when it is finished.
    if (bytes.contains('\r') || bytes.contains('\n'))
        m_brokenLine = true;
    m_bytes += bytes;
    m_bytes += "\r\n";
    ++m_lines;
}

void ExportWriter::finish()
{
    // A record split in two is never sent: the file stays as it was.
    if (m_brokenLine)
        throw FileError(m_path, QStringLiteral("the written copy did not read back whole, so the file was not "
                                               "replaced."));
    // Written beside the file and read back whole before it takes the
    // file's place: a write cut short (a full disk, a kill) never costs
    // the file there was.
    QString why;
    if (!FileReplace::write(m_path, m_bytes, &why))
        throw FileError(m_path, why.endsWith(QLatin1Char('.')) ? why : why + QLatin1Char('.'));
}

void ExportWriter::finishEmpty()
{
    m_bytes.clear();
    m_lines = 0;
    m_brokenLine = false;
    finish();
}

QString ExportWriter::plain(const QString &text)
{
    // Plain ASCII, most of what is written, is its own composed form and
    // wholly in the code page.
    if (isAscii(text))
        return text;
    // Composed first: "e" with a combining acute becomes the one character
    // the code page has. Then one character for every code point: a pair of
    // surrogates (an emoji) or a lone one is a single "?", as is anything
    // else outside the code page.
    const QString nfc = text.normalized(QString::NormalizationForm_C);
    QString out;
    out.reserve(nfc.size());
    for (qsizetype i = 0; i < nfc.size(); ++i) {
        const QChar c = nfc.at(i);
        if (c.isHighSurrogate() && i + 1 < nfc.size() && nfc.at(i + 1).isLowSurrogate()) {
            ++i;
            out += QLatin1Char('?');
        } else if (c.isSurrogate() || !inCodePage(c.unicode())) {
            out += QLatin1Char('?');
        } else {
            out += c;
        }
    }
    return out;
}

QByteArray ExportWriter::encode(const QString &text)
{
    if (isAscii(text))
        return text.toLatin1();
    const QString p = plain(text);
    QByteArray out;
    out.reserve(p.size());
    for (const QChar c : p)
        out.append(cp1252Byte(c.unicode()));
    return out;
}

QString ExportWriter::text(const QVariant &v) const
{
    return v.isNull() ? QString() : clean(plain(v.toString()), m_reserved);
}

QString ExportWriter::clean(const QString &text, QStringView reserved)
{
    QString out = text;
    for (QChar &c : out)
        if (c.unicode() < 0x20 || c.unicode() == 0x7F || reserved.contains(c))
            c = QLatin1Char(' ');
    return out;
}

QString ExportWriter::number(const QVariant &v)
{
    return v.isNull() ? QString() : PrintText::plain(Numbers::toDouble(v));
}

QString ExportWriter::amount(const QVariant &v)
{
    return v.isNull() ? QString() : Numbers::fmt2(Numbers::toDouble(v));
}

QString ExportWriter::date(const QVariant &v, const char *format)
{
    if (v.isNull())
        return QString();
    const QDate d = QDate::fromString(v.toString().left(10), Qt::ISODate);
    return d.isValid() ? d.toString(QString::fromLatin1(format)) : QString();
}

FixedLine &FixedLine::field(const QString &name, const QString &text, int width)
{
    const QString value = ExportWriter::plain(text);
    if (value.size() > width)
        throw ExportWriter::TooWide(QStringLiteral("Row %1: the %2 \"%3\" is wider than its field (%4 characters).")
                                        .arg(m_row)
                                        .arg(name, value)
                                        .arg(width));
    m_text += value.leftJustified(width, QLatin1Char(' '));
    return *this;
}

FixedLine &FixedLine::cut(const QString &value, int width)
{
    m_text += ExportWriter::plain(value).left(width).leftJustified(width, QLatin1Char(' '));
    return *this;
}

FixedLine &FixedLine::raw(const QString &value)
{
    m_text += ExportWriter::plain(value);
    return *this;
}

FixedLine &FixedLine::at(int column)
{
    if (m_text.size() < column - 1)
        m_text += QString(column - 1 - m_text.size(), QLatin1Char(' '));
    return *this;
}

} // namespace cnorda
