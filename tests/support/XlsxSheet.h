#pragma once

// Reads back the cells of a written .xlsx file: the first sheet's cells by
// reference, shared strings resolved, formulas as written.

#include <QFile>
#include <QMap>
#include <QStringList>
#include <QXmlStreamReader>
#include <QtEndian>

#include <zlib.h>

namespace cnorda::test {

// Just enough of a zip reader to look inside a written .xlsx: the central
// directory, stored and deflated entries.
inline QByteArray zipEntry(const QByteArray &zip, const QString &name)
{
    auto u16 = [&](qsizetype at) { return qFromLittleEndian<quint16>(zip.constData() + at); };
    auto u32 = [&](qsizetype at) { return qFromLittleEndian<quint32>(zip.constData() + at); };
    qsizetype end = zip.size() - 22;
    while (end >= 0 && u32(end) != 0x06054b50)
        --end;
    if (end < 0)
        return {};
    const int entries = u16(end + 10);
    qsizetype at = u32(end + 16);
    for (int i = 0; i < entries; ++i) {
        if (u32(at) != 0x02014b50)
            return {};
        const int method = u16(at + 10);
        const quint32 packed = u32(at + 20);
        const quint32 size = u32(at + 24);
        const int nameLen = u16(at + 28);
        const int extraLen = u16(at + 30);
        const int commentLen = u16(at + 32);
        const quint32 local = u32(at + 42);
        const QString entryName = QString::fromUtf8(zip.mid(at + 46, nameLen));
        at += 46 + nameLen + extraLen + commentLen;
        if (entryName != name)
            continue;
        const qsizetype data = local + 30 + u16(local + 26) + u16(local + 28);
        const QByteArray raw = zip.mid(data, packed);
        if (method == 0)
            return raw;
        QByteArray out(int(size), '\0');
        z_stream z{};
        if (inflateInit2(&z, -MAX_WBITS) != Z_OK)
            return {};
        z.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(raw.constData()));
        z.avail_in = uInt(raw.size());
        z.next_out = reinterpret_cast<Bytef *>(out.data());
        z.avail_out = uInt(out.size());
        const int rc = inflate(&z, Z_FINISH);
        inflateEnd(&z);
        return rc == Z_STREAM_END ? out : QByteArray();
    }
    return {};
}

struct SheetCell {
    QString type;    // "s" shared string, "inlineStr" inline text, "" number, "str" formula text result
    QString value;   // the resolved text or number
    QString formula;
    int style = 0;
};

inline QByteArray zipEntry(const QString &path, const QString &name)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? zipEntry(f.readAll(), name) : QByteArray();
}

// Cells of a sheet (the first unless named) by reference ("A1"), shared
// and inline strings resolved.
inline QMap<QString, SheetCell> readSheet(const QString &path, QByteArray *stylesXml = nullptr,
                                   QByteArray *sheetXml = nullptr,
                                   const QString &sheetPart = QStringLiteral("xl/worksheets/sheet1.xml"))
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const QByteArray zip = f.readAll();
    QStringList shared;
    QXmlStreamReader ss(zipEntry(zip, "xl/sharedStrings.xml"));
    while (!ss.atEnd())
        if (ss.readNext() == QXmlStreamReader::StartElement && ss.name() == QLatin1String("t"))
            shared << ss.readElementText();
    const QByteArray sheet = zipEntry(zip, sheetPart);
    if (sheetXml)
        *sheetXml = sheet;
    if (stylesXml)
        *stylesXml = zipEntry(zip, "xl/styles.xml");
    QMap<QString, SheetCell> cells;
    QXmlStreamReader x(sheet);
    QString ref;
    while (!x.atEnd()) {
        if (x.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (x.name() == QLatin1String("c")) {
            ref = x.attributes().value("r").toString();
            cells[ref].type = x.attributes().value("t").toString();
            cells[ref].style = x.attributes().value("s").toInt();
        } else if (x.name() == QLatin1String("v")) {
            const QString v = x.readElementText();
            cells[ref].value = cells[ref].type == QLatin1String("s") ? shared.value(v.toInt()) : v;
        } else if (x.name() == QLatin1String("f")) {
            cells[ref].formula = x.readElementText();
        } else if (x.name() == QLatin1String("t") && cells[ref].type == QLatin1String("inlineStr")) {
            cells[ref].value += x.readElementText();
        }
    }
    return cells;
}

// The sheet names of a workbook in their order.
inline QStringList sheetNames(const QString &path)
{
    QStringList out;
    QXmlStreamReader x(zipEntry(path, "xl/workbook.xml"));
    while (!x.atEnd())
        if (x.readNext() == QXmlStreamReader::StartElement && x.name() == QLatin1String("sheet"))
            out << x.attributes().value("name").toString();
    return out;
}

// The widths a sheet gives its columns, by column number.
inline QMap<int, double> columnWidths(const QByteArray &sheetXml)
{
    QMap<int, double> out;
    QXmlStreamReader x(sheetXml);
    while (!x.atEnd())
        if (x.readNext() == QXmlStreamReader::StartElement && x.name() == QLatin1String("col"))
            for (int c = x.attributes().value("min").toInt(); c <= x.attributes().value("max").toInt(); ++c)
                out[c] = x.attributes().value("width").toDouble();
    return out;
}

// The number format of each cell format (cellXfs) of a styles part.
inline QList<int> cellFormats(const QByteArray &stylesXml)
{
    QList<int> out;
    QXmlStreamReader x(stylesXml);
    bool inXfs = false;
    while (!x.atEnd()) {
        x.readNext();
        if (x.isStartElement() && x.name() == QLatin1String("cellXfs"))
            inXfs = true;
        else if (x.isEndElement() && x.name() == QLatin1String("cellXfs"))
            inXfs = false;
        else if (inXfs && x.isStartElement() && x.name() == QLatin1String("xf"))
            out << x.attributes().value("numFmtId").toInt();
    }
    return out;
}

} // namespace cnorda::test
