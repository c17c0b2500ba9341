#include "ExistingWorkbook.h"
#include "Workbook.h"
#include "XlsxPackage.h"

#include "platform/FileReplace.h"

#include <QBuffer>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryFile>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>
#include <algorithm>
#include <climits>
#include <cmath>
#include <optional>
#include <span>
#include <vector>

namespace cnorda {

namespace {

// Reading an XML part token by token; malformed XML throws.
class Scanner
{
public:
    // The reader is given the bytes through a device, which it reads a
    // piece at a time: given them whole, it would decode the whole part to
    // text at once, twice its size again.
    explicit Scanner(const QByteArray &xml) : Scanner(XlsxPackage::deviceOver(xml)) {}
    // A part read from where it lies (the archive, a file), never whole.
    explicit Scanner(std::unique_ptr<QIODevice> device) : m_device(std::move(device))
    {
        m_reader.setDevice(m_device.get());
    }
    Scanner(const Scanner &) = delete;
    Scanner &operator=(const Scanner &) = delete;

    // The next token; false at the end. Throws on malformed XML.
    bool next()
    {
        m_reader.readNext();
        if (m_reader.hasError())
            throw SpreadsheetError(m_reader.errorString());
        return !m_reader.atEnd();
    }
    bool isStart(const char *local) const
    {
        return m_reader.isStartElement() && m_reader.name() == QLatin1String(local);
    }
    bool isEnd(const char *local) const
    {
        return m_reader.isEndElement() && m_reader.name() == QLatin1String(local);
    }
    QString attr(const char *name) const { return m_reader.attributes().value(QLatin1String(name)).toString(); }
    bool hasAttr(const char *name) const { return m_reader.attributes().hasAttribute(QLatin1String(name)); }
    QXmlStreamAttributes attributes() const { return m_reader.attributes(); }
    // The text of an element whose start was just read; stands at its end.
    QString text()
    {
        const QString t = m_reader.readElementText(QXmlStreamReader::IncludeChildElements);
        if (m_reader.hasError())
            throw SpreadsheetError(m_reader.errorString());
        return t;
    }
    QXmlStreamReader &reader() { return m_reader; }

private:
    std::unique_ptr<QIODevice> m_device;
    QXmlStreamReader m_reader;
};

using AttrSet = QList<QPair<QString, QString>>; // qualified name, value; in this order

// A start tag written as it was read (its prefix, its namespace
// declarations, its attributes in their order), some attributes set or
// dropped.
void writeStart(QXmlStreamWriter &w, QStringView qualifiedName, const QXmlStreamNamespaceDeclarations &namespaces,
                const QXmlStreamAttributes &attributes, const AttrSet &set = {}, const QSet<QString> &drop = {})
{
    w.writeStartElement(qualifiedName.toString());
    for (const QXmlStreamNamespaceDeclaration &ns : namespaces)
        w.writeAttribute(ns.prefix().isEmpty() ? QStringLiteral("xmlns") : QStringLiteral("xmlns:") + ns.prefix().toString(),
                         ns.namespaceUri().toString());
    QSet<QString> done;
    for (const QXmlStreamAttribute &a : attributes) {
        const QString q = a.qualifiedName().toString();
        if (drop.contains(q))
            continue;
        QString v = a.value().toString();
        for (const auto &[name, value] : set)
            if (name == q)
                v = value;
        w.writeAttribute(q, v);
        done.insert(q);
    }
    for (const auto &[name, value] : set)
        if (!done.contains(name))
            w.writeAttribute(name, value);
}

// One token kept to be written later (a cell format copied).
struct XmlToken {
    QXmlStreamReader::TokenType type = QXmlStreamReader::NoToken;
    QString name; // qualified
    QXmlStreamNamespaceDeclarations namespaces;
    QXmlStreamAttributes attributes;
    QString text;
    bool cdata = false;

    static XmlToken of(const QXmlStreamReader &r)
    {
        XmlToken t;
        t.type = r.tokenType();
        if (r.isStartElement()) {
            t.name = r.qualifiedName().toString();
            t.namespaces = r.namespaceDeclarations();
            t.attributes = r.attributes();
        } else if (r.isCharacters() || r.isComment()) {
            t.text = r.text().toString();
            t.cdata = r.isCDATA();
        }
        return t;
    }
    void write(QXmlStreamWriter &w, const AttrSet &set = {}, const QSet<QString> &drop = {}) const
    {
        switch (type) {
        case QXmlStreamReader::StartElement: writeStart(w, name, namespaces, attributes, set, drop); break;
        case QXmlStreamReader::EndElement: w.writeEndElement(); break;
        case QXmlStreamReader::Characters: cdata ? w.writeCDATA(text) : w.writeCharacters(text); break;
        case QXmlStreamReader::Comment: w.writeComment(text); break;
        default: break;
        }
    }
};

// A part copied token by token from an XML reader into an XML writer, so
// that whatever writer made it (compact, one element a line, indented,
// namespace prefixes), every token the fill does not change goes out as it
// came in, whitespace and all, and every token it changes is written as a
// token: the part stays well-formed.
class PartCopy : public Scanner
{
public:
    // out: where the part goes; in memory (finish() gives it) without one.
    explicit PartCopy(const QByteArray &xml) : Scanner(xml), m_buffer(&m_out)
    {
        m_out.reserve(xml.size() + xml.size() / 8);
        m_buffer.open(QIODevice::WriteOnly);
        m_writer.setDevice(&m_buffer);
    }
    // Read from in, written to out (finish() gives nothing then).
    PartCopy(std::unique_ptr<QIODevice> in, QIODevice *out) : Scanner(std::move(in)), m_buffer(&m_out)
    {
        m_writer.setDevice(out);
    }

    // The next token; false at the end. Throws on malformed XML. depth()
    // counts the open elements, the one just started included.
    bool next()
    {
        if (reader().isEndElement())
            --m_depth;
        const bool more = Scanner::next();
        if (reader().isStartElement())
            ++m_depth;
        return more;
    }
    int depth() const { return m_depth; }
    QXmlStreamWriter &writer() { return m_writer; }

    // The current token written as it came.
    void copy()
    {
        QXmlStreamReader &r = reader();
        switch (r.tokenType()) {
        case QXmlStreamReader::StartDocument:
            if (!r.documentVersion().isEmpty()) {
                if (r.isStandaloneDocument())
                    m_writer.writeStartDocument(r.documentVersion().toString(), true);
                else
                    m_writer.writeStartDocument(r.documentVersion().toString());
            }
            break;
        case QXmlStreamReader::StartElement: copyStart(); break;
        case QXmlStreamReader::EndDocument: m_writer.writeEndDocument(); break;
        default: m_writer.writeCurrentToken(r); break;
        }
    }
    // The current start tag with some attributes set or dropped.
    void copyStart(const AttrSet &set = {}, const QSet<QString> &drop = {})
    {
        QXmlStreamReader &r = reader();
        writeStart(m_writer, r.qualifiedName(), r.namespaceDeclarations(), r.attributes(), set, drop);
    }
    // The current element, to its end, left out. The reader stands on its
    // end tag then, which next() counts off.
    void skip()
    {
        reader().skipCurrentElement();
        if (reader().hasError())
            throw SpreadsheetError(reader().errorString());
    }
    // The whole part written; throws when the writer failed.
    QByteArray finish()
    {
        if (m_writer.hasError())
            throw SpreadsheetError(QStringLiteral("a part could not be written"));
        return m_out;
    }

private:
    QByteArray m_out;
    QBuffer m_buffer;
    QXmlStreamWriter m_writer;
    int m_depth = 0;
};

// A cell text as the format keeps it: characters XML cannot hold as
// "_xHHHH_", and a text that already looks like that escaped itself. The
// writer escapes what XML itself needs.
QString cellText(const QString &text)
{
    auto plain = [](QChar ch) {
        const ushort u = ch.unicode();
        return u != '_' && (u >= 0x20 || u == '\t' || u == '\n' || u == '\r') && u != 0xFFFE && u != 0xFFFF;
    };
    // Most texts need nothing of this: they go as they are.
    if (std::all_of(text.cbegin(), text.cend(), plain))
        return text;
    static const QRegularExpression looksEscaped(QStringLiteral("_(x[0-9A-Fa-f]{4}_)"));
    QString t = text;
    t.replace(looksEscaped, QStringLiteral("_x005F_\\1"));
    QString out;
    out.reserve(t.size());
    for (const QChar ch : t) {
        const ushort u = ch.unicode();
        if ((u < 0x20 && u != '\t' && u != '\n' && u != '\r') || u == 0xFFFE || u == 0xFFFF)
            out += QStringLiteral("_x%1_").arg(QString::number(u, 16).toUpper(), 4, QLatin1Char('0'));
        else
            out += ch;
    }
    return out;
}

QString numberText(double d)
{
    return QString::number(d, 'g', QLocale::FloatingPointShortest);
}

QString partFolder(const QString &part)
{
    const int slash = part.lastIndexOf(QLatin1Char('/'));
    return slash < 0 ? QString() : part.left(slash);
}

QString relsOf(const QString &part)
{
    const QString folder = partFolder(part);
    const QString file = part.mid(folder.isEmpty() ? 0 : folder.size() + 1);
    return (folder.isEmpty() ? QString() : folder + QLatin1Char('/')) + QStringLiteral("_rels/") + file
           + QStringLiteral(".rels");
}

QString resolved(const QString &fromPart, const QString &target)
{
    if (target.startsWith(QLatin1Char('/')))
        return QDir::cleanPath(target.mid(1));
    const QString folder = partFolder(fromPart);
    return QDir::cleanPath(folder.isEmpty() ? target : folder + QLatin1Char('/') + target);
}

struct Relationship {
    QString id, type, target;
};

QList<Relationship> relationships(const QByteArray &xml)
{
    QList<Relationship> out;
    Scanner s(xml);
    while (s.next())
        if (s.isStart("Relationship"))
            out.append({s.attr("Id"), s.attr("Type"), s.attr("Target")});
    return out;
}

// The attribute "name" with any namespace prefix (r:id).
QString prefixedAttr(const QXmlStreamAttributes &attrs, const char *local)
{
    for (const QXmlStreamAttribute &a : attrs)
        if (a.name() == QLatin1String(local) && !a.namespaceUri().isEmpty())
            return a.value().toString();
    return QString();
}

QString prefixOf(const QXmlStreamReader &r)
{
    const QStringView q = r.qualifiedName();
    const qsizetype colon = q.indexOf(QLatin1Char(':'));
    return colon < 0 ? QString() : q.left(colon + 1).toString();
}

// ---------------------------------------------------------------- formulas

QString moveFormula(const QString &formula, int dRows, int dColumns)
{
    // A cell (A1, $B$7, either end of B7:H7), a whole-row range (3:5) or a
    // whole-column range (B:D); not a function name (LOG10( ), not a sheet
    // name (Jan1!A1), not part of a longer name.
    static const QRegularExpression ref(QStringLiteral(
        "(?<![A-Za-z0-9_.$])(\\$?)([A-Za-z]{1,3})(\\$?)([0-9]{1,7})(?![A-Za-z0-9_.(!])"
        "|(?<![A-Za-z0-9_.$:])(\\$?)([0-9]{1,7}):(\\$?)([0-9]{1,7})(?![A-Za-z0-9_.:(!])"
        "|(?<![A-Za-z0-9_.$:])(\\$?)([A-Za-z]{1,3}):(\\$?)([A-Za-z]{1,3})(?![A-Za-z0-9_.:(!])"));
    auto columnOf = [](const QString &letters) {
        int c = 0;
        for (const QChar ch : letters.toUpper())
            c = c * 26 + (ch.unicode() - 'A' + 1);
        return c;
    };
    bool off = false;
    auto row = [&](const QString &fixed, const QString &digits) {
        const int r = digits.toInt() + (fixed.isEmpty() ? dRows : 0);
        off = off || r < 1 || r > 1048576;
        return fixed + QString::number(r);
    };
    auto column = [&](const QString &fixed, const QString &letters) {
        const int c = columnOf(letters) + (fixed.isEmpty() ? dColumns : 0);
        off = off || c < 1 || c > 16384;
        return fixed + (c >= 1 ? Workbook::columnLetters(c) : QString());
    };
    auto moveRun = [&](const QString &run) {
        QString out;
        qsizetype last = 0;
        for (auto it = ref.globalMatch(run); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            out += run.mid(last, m.capturedStart() - last);
            off = false;
            QString moved;
            if (m.capturedLength(2) > 0)
                moved = column(m.captured(1), m.captured(2)) + row(m.captured(3), m.captured(4));
            else if (m.capturedLength(6) > 0)
                moved = row(m.captured(5), m.captured(6)) + QLatin1Char(':') + row(m.captured(7), m.captured(8));
            else
                moved = column(m.captured(9), m.captured(10)) + QLatin1Char(':')
                        + column(m.captured(11), m.captured(12));
            out += off ? QStringLiteral("#REF!") : moved;
            last = m.capturedEnd();
        }
        return out + run.mid(last);
    };
    // Texts in double quotes, sheet names in single quotes and brackets
    // are copied; what lies between them is moved.
    QString out, run;
    for (qsizetype i = 0; i < formula.size(); ++i) {
        const QChar ch = formula.at(i);
        if (ch != QLatin1Char('"') && ch != QLatin1Char('\'') && ch != QLatin1Char('[')) {
            run += ch;
            continue;
        }
        out += moveRun(run);
        run.clear();
        qsizetype j = i + 1;
        if (ch == QLatin1Char('[')) {
            for (int depth = 1; j < formula.size() && depth > 0; ++j)
                depth += formula.at(j) == QLatin1Char('[') ? 1 : formula.at(j) == QLatin1Char(']') ? -1 : 0;
        } else {
            // A doubled quote stands for one inside.
            for (; j < formula.size(); ++j) {
                if (formula.at(j) != ch)
                    continue;
                if (j + 1 < formula.size() && formula.at(j + 1) == ch)
                    ++j;
                else
                    break;
            }
            j = qMin(j + 1, formula.size());
        }
        out += formula.mid(i, j - i);
        i = j - 1;
    }
    return out + moveRun(run);
}

// ---------------------------------------------------------------- styles

bool isDateFormat(int id, const QString &code)
{
    if ((id >= 14 && id <= 22) || (id >= 45 && id <= 47))
        return true;
    if (code.isEmpty())
        return false;
    QString c = code;
    static const QRegularExpression quoted(QStringLiteral("\"[^\"]*\"|\\[[^\\]]*\\]|\\\\."));
    c.remove(quoted);
    return c.contains(QRegularExpression(QStringLiteral("[dDyY]|[mM]")));
}

// The cell formats of styles.xml, and the date formats added for dates
// written into cells that had no date format.
class Styles
{
public:
    explicit Styles(const QByteArray &xml) : m_xml(xml)
    {
        if (xml.isEmpty())
            return;
        Scanner s(xml);
        int depth = 0;
        bool inXfs = false, inNumFmts = false, inXf = false;
        while (s.next()) {
            QXmlStreamReader &r = s.reader();
            if (r.isStartElement()) {
                ++depth;
                if (depth == 1) {
                    m_prefix = prefixOf(r);
                } else if (depth == 2 && s.isStart("numFmts")) {
                    inNumFmts = m_hasNumFmts = true;
                } else if (depth == 3 && inNumFmts && s.isStart("numFmt")) {
                    m_codes.insert(s.attr("numFmtId").toInt(), s.attr("formatCode"));
                } else if (depth == 2 && s.isStart("cellXfs")) {
                    inXfs = true;
                } else if (depth == 3 && inXfs && s.isStart("xf")) {
                    inXf = true;
                    m_xfs.append(Xf{s.attr("numFmtId").toInt(), {}});
                }
            }
            if (inXf)
                m_xfs.last().tokens.append(XmlToken::of(r));
            if (r.isEndElement()) {
                if (depth == 3 && inXf && s.isEnd("xf"))
                    inXf = false;
                if (depth == 2 && s.isEnd("numFmts"))
                    inNumFmts = false;
                if (depth == 2 && s.isEnd("cellXfs"))
                    inXfs = false;
                --depth;
            }
        }
    }

    // The format to give a cell of format s that receives a date.
    int dateStyle(int s)
    {
        if (s < 0 || s >= m_xfs.size())
            s = 0;
        if (m_xfs.isEmpty())
            return s;
        const Xf &x = m_xfs.at(s);
        if (isDateFormat(x.numFmt, m_codes.value(x.numFmt)))
            return s;
        if (m_added.contains(s))
            return m_added.value(s);
        const int id = dateFormatId();
        Xf copy = x;
        copy.numFmt = id;
        const int at = int(m_xfs.size() + m_new.size());
        m_new.append(copy);
        m_added.insert(s, at);
        return at;
    }

    bool changed() const { return !m_new.isEmpty(); }

    // The part with the added formats, every other token as it was.
    QByteArray xml() const
    {
        PartCopy c(m_xml);
        QXmlStreamWriter &w = c.writer();
        auto writeFormat = [&] {
            w.writeEmptyElement(m_prefix + QStringLiteral("numFmt"));
            w.writeAttribute(QStringLiteral("numFmtId"), QString::number(*m_newFormat));
            w.writeAttribute(QStringLiteral("formatCode"), QStringLiteral("dd-mmm-yyyy"));
        };
        while (c.next()) {
            if (c.depth() == 1 && c.reader().isStartElement()) {
                c.copyStart();
                // The number formats come first in the part.
                if (m_newFormat && !m_hasNumFmts) {
                    w.writeStartElement(m_prefix + QStringLiteral("numFmts"));
                    w.writeAttribute(QStringLiteral("count"), QStringLiteral("1"));
                    writeFormat();
                    w.writeEndElement();
                }
            } else if (c.depth() == 2 && m_newFormat && c.isStart("numFmts")) {
                c.copyStart({{QStringLiteral("count"), QString::number(m_codes.size() + 1)}});
            } else if (c.depth() == 2 && m_newFormat && c.isEnd("numFmts")) {
                writeFormat();
                c.copy();
            } else if (c.depth() == 2 && c.isStart("cellXfs")) {
                c.copyStart({{QStringLiteral("count"), QString::number(m_xfs.size() + m_new.size())}});
            } else if (c.depth() == 2 && c.isEnd("cellXfs")) {
                for (const Xf &x : m_new) {
                    x.tokens.first().write(w, {{QStringLiteral("numFmtId"), QString::number(x.numFmt)},
                                               {QStringLiteral("applyNumberFormat"), QStringLiteral("1")}});
                    for (qsizetype i = 1; i < x.tokens.size(); ++i)
                        x.tokens.at(i).write(w);
                }
                c.copy();
            } else {
                c.copy();
            }
        }
        return c.finish();
    }

private:
    struct Xf {
        int numFmt = 0;
        QList<XmlToken> tokens; // the element whole, its start first
    };

    int dateFormatId()
    {
        for (auto it = m_codes.cbegin(); it != m_codes.cend(); ++it)
            if (it.value().compare(QLatin1String("dd-mmm-yyyy"), Qt::CaseInsensitive) == 0)
                return it.key();
        if (!m_newFormat) {
            int id = 163;
            for (auto it = m_codes.cbegin(); it != m_codes.cend(); ++it)
                id = qMax(id, it.key());
            m_newFormat = id + 1;
        }
        return *m_newFormat;
    }

    QByteArray m_xml;
    QString m_prefix;
    bool m_hasNumFmts = false;
    QMap<int, QString> m_codes;
    QList<Xf> m_xfs;
    QList<Xf> m_new;
    QMap<int, int> m_added;
    std::optional<int> m_newFormat;
};

// ---------------------------------------------------------------- sheet

struct SheetCellXml {
    int column = 0;
    bool hadRef = true;
    int style = -1; // none
};

struct SheetRowXml {
    int row = 0;
    bool hadRef = true;
    bool plain = true; // nothing of its own but r and spans (no height, no format)
    int style = -1;    // a formatted row's format
    QList<SheetCellXml> cells;
};

struct ColumnStyle {
    int min = 0, max = 0, style = -1;
};

// The workbook's shared texts, held as UTF-8 one after another: a sheet of
// many rows written by some programs has about as many of them as cells.
class SharedStrings
{
public:
    void append(const QString &text)
    {
        m_starts.push_back(m_utf8.size());
        m_utf8.append(text.toUtf8());
    }
    // The text of that index; an empty text for one there is not.
    QString value(qsizetype i) const
    {
        if (i < 0 || size_t(i) >= m_starts.size())
            return QString();
        const qsizetype end = size_t(i) + 1 < m_starts.size() ? m_starts[size_t(i) + 1] : m_utf8.size();
        return QString::fromUtf8(m_utf8.constData() + m_starts[size_t(i)], end - m_starts[size_t(i)]);
    }

private:
    QByteArray m_utf8;
    std::vector<qsizetype> m_starts;
};

struct SheetXml {
    QString prefix;
    QList<ColumnStyle> columns;
    qsizetype rowCount = 0;
};

// A row's start tag, just read: where it stands (its r, or the one after
// the last row), its format. Throws on a row out of order.
SheetRowXml rowStart(const Scanner &s, int lastRow)
{
    SheetRowXml row;
    row.hadRef = s.hasAttr("r");
    row.row = row.hadRef ? s.attr("r").toInt() : lastRow + 1;
    if (row.row <= lastRow || row.row < 1)
        throw SpreadsheetError(QStringLiteral("rows out of order"));
    for (const QXmlStreamAttribute &a : s.attributes())
        if (a.qualifiedName() != QLatin1String("r") && a.qualifiedName() != QLatin1String("spans"))
            row.plain = false;
    if (s.attr("customFormat") == QLatin1String("1") || s.attr("customFormat") == QLatin1String("true"))
        row.style = s.attr("s").toInt();
    return row;
}

// A cell's start tag, just read, in its row: where it stands (its r, or the
// one after the last cell), its format. Throws on a cell out of order or
// outside its row.
SheetCellXml cellStart(const Scanner &s, int row, int lastColumn)
{
    SheetCellXml c;
    c.hadRef = s.hasAttr("r");
    if (c.hadRef) {
        const auto [cr, cc] = Workbook::parseCell(s.attr("r"));
        if (cr != row)
            throw SpreadsheetError(QStringLiteral("a cell outside its row"));
        c.column = cc;
    } else {
        c.column = lastColumn + 1;
    }
    if (c.column <= lastColumn)
        throw SpreadsheetError(QStringLiteral("cells out of order"));
    if (s.hasAttr("s"))
        c.style = s.attr("s").toInt();
    return c;
}

// The sheet read in its order, and (withValues) what the cells hold; no
// more than the row being read is held. Throws on rows or cells out of
// order.
using Progress = std::function<void(qint64 done, qint64 total)>;

// Reports every this many rows.
constexpr int kProgressRows = 2000;

using TakeCell = std::function<void(const ExistingWorkbook::Key &, ExistingWorkbook::Cell &&)>;
// A row read whole, and the sheet as far as it was read (its columns).
using RowDone = std::function<void(const SheetRowXml &, const SheetXml &)>;

// take: where the values go as they are read (none are read without it).
// rowDone: each row with its cells, as its end is read.
SheetXml readSheet(std::unique_ptr<QIODevice> xml, qint64 size, const SharedStrings &shared,
                   const Progress &progress = {}, const TakeCell &take = {}, const RowDone &rowDone = {})
{
    SheetXml out;
    Scanner s(std::move(xml));
    int depth = 0;
    SheetRowXml row;
    bool inData = false, sawData = false;
    while (s.next()) {
        QXmlStreamReader &r = s.reader();
        if (r.isEndElement()) {
            if (depth == 2 && s.isEnd("sheetData"))
                inData = false;
            if (depth == 3 && inData && rowDone && s.isEnd("row"))
                rowDone(row, out);
            --depth;
            continue;
        }
        if (!r.isStartElement())
            continue;
        ++depth;
        if (depth == 3 && s.isStart("col")) {
            if (s.hasAttr("style"))
                out.columns.append({s.attr("min").toInt(), s.attr("max").toInt(), s.attr("style").toInt()});
        } else if (depth == 2 && s.isStart("sheetData")) {
            inData = sawData = true;
            out.prefix = prefixOf(r);
        } else if (depth == 3 && inData && s.isStart("row")) {
            row = rowStart(s, row.row);
            if (++out.rowCount % kProgressRows == 0 && progress)
                progress(r.characterOffset(), size);
        } else if (depth == 4 && inData && s.isStart("c")) {
            const SheetCellXml c = cellStart(s, row.row, row.cells.isEmpty() ? 0 : row.cells.last().column);
            row.cells.append(c);
            if (!take) {
                r.skipCurrentElement();
                if (r.hasError())
                    throw SpreadsheetError(r.errorString());
                --depth;
                continue;
            }
            const QString type = s.attr("t");
            QString v, f, inlineText;
            bool hasV = false, hasF = false, hasInline = false;
            // The cell's children, to its end.
            int inner = 0;
            while (s.next()) {
                if (r.isEndElement()) {
                    if (inner == 0)
                        break;
                    --inner;
                    continue;
                }
                if (!r.isStartElement())
                    continue;
                if (s.isStart("v")) {
                    v = s.text();
                    hasV = true;
                } else if (s.isStart("f")) {
                    f = s.text();
                    hasF = true;
                } else if (s.isStart("is")) {
                    hasInline = true;
                    int isDepth = 0;
                    while (s.next()) {
                        if (r.isEndElement()) {
                            if (isDepth == 0)
                                break;
                            --isDepth;
                        } else if (r.isStartElement()) {
                            if (s.isStart("t"))
                                inlineText += s.text();
                            else if (s.isStart("rPh"))
                                r.skipCurrentElement();
                            else
                                ++isDepth;
                        }
                    }
                } else {
                    ++inner;
                }
            }
            --depth; // the cell's end was read here

            ExistingWorkbook::Cell value;
            QVariant shown;
            if (type == QLatin1String("s") && hasV)
                shown = shared.value(v.toInt());
            else if (type == QLatin1String("inlineStr") && hasInline)
                shown = inlineText;
            else if ((type == QLatin1String("str") || type == QLatin1String("e")) && hasV)
                shown = v;
            else if (type == QLatin1String("b") && hasV)
                shown = v == QLatin1String("1") ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
            else if (hasV)
                shown = v.toDouble();
            if (hasF) {
                value.kind = ExistingWorkbook::Kind::Formula;
                value.value = QStringLiteral("=") + f;
            } else if (shown.isValid()) {
                value.kind = shown.typeId() == QMetaType::Double ? ExistingWorkbook::Kind::Number
                                                                 : ExistingWorkbook::Kind::Text;
                value.value = shown;
            }
            if (value.kind != ExistingWorkbook::Kind::Empty)
                take({row.row, c.column}, std::move(value));
        }
    }
    if (!sawData)
        throw SpreadsheetError(QStringLiteral("the sheet has no cells part"));
    if (progress)
        progress(size, size);
    return out;
}

SharedStrings sharedStrings(std::unique_ptr<QIODevice> xml)
{
    SharedStrings out;
    Scanner s(std::move(xml));
    while (s.next()) {
        if (!s.isStart("si"))
            continue;
        QString t;
        int depth = 0;
        QXmlStreamReader &r = s.reader();
        while (s.next()) {
            if (r.isEndElement()) {
                if (depth == 0)
                    break;
                --depth;
            } else if (r.isStartElement()) {
                if (s.isStart("t"))
                    t += s.text();
                else if (s.isStart("rPh"))
                    r.skipCurrentElement();
                else
                    ++depth;
            }
        }
        out.append(t);
    }
    return out;
}

// A cell that, written with this format, leaves nothing in the sheet: an
// emptied cell without a format of its own.
bool writesNothing(const CellStore::Cell &c, int style)
{
    const bool empty = c.kind == CellKind::Empty || (c.kind == CellKind::Number && !std::isfinite(c.number));
    return empty && style <= 0;
}

// The cell written anew: its format kept (a date gets a date format).
// Nothing is written for what writesNothing() says.
void writeCell(QXmlStreamWriter &w, const QString &p, int row, const CellStore &cells, const CellStore::Cell &c,
               int style, Styles &styles)
{
    if (writesNothing(c, style))
        return;
    w.writeStartElement(p + QStringLiteral("c"));
    w.writeAttribute(QStringLiteral("r"), Workbook::cellName(row, c.column));
    auto styleAttr = [&](int s) {
        if (s > 0)
            w.writeAttribute(QStringLiteral("s"), QString::number(s));
    };
    auto element = [&](const char *name, const QString &text) {
        w.writeTextElement(p + QLatin1String(name), text);
    };
    switch (c.kind) {
    case CellKind::Empty: styleAttr(style); break;
    case CellKind::Text: {
        const QString t = cells.text(c);
        const bool keepSpace = !t.isEmpty() && (t.front().isSpace() || t.back().isSpace() || t.contains('\n'));
        styleAttr(style);
        w.writeAttribute(QStringLiteral("t"), QStringLiteral("inlineStr"));
        w.writeStartElement(p + QStringLiteral("is"));
        w.writeStartElement(p + QStringLiteral("t"));
        if (keepSpace)
            w.writeAttribute(QStringLiteral("xml:space"), QStringLiteral("preserve"));
        w.writeCharacters(cellText(t));
        w.writeEndElement();
        w.writeEndElement();
        break;
    }
    case CellKind::Number:
        styleAttr(style);
        if (std::isfinite(c.number))
            element("v", numberText(c.number));
        break;
    case CellKind::Date:
        styleAttr(styles.dateStyle(qMax(0, style)));
        element("v", QString::number(qint64(c.number) - QDate(1899, 12, 30).toJulianDay()));
        break;
    case CellKind::Formula: {
        QString f = cells.text(c);
        if (f.startsWith(QLatin1Char('=')))
            f.remove(0, 1);
        styleAttr(style);
        element("f", f);
        const double cached = cells.cached(row, c.column);
        if (std::isfinite(cached))
            element("v", numberText(cached));
        break;
    }
    }
    w.writeEndElement();
}

// The master of a formula filled down or across (shared), written over:
// its cells that keep the formula get it written out in full.
struct SharedMaster {
    int row = 0, column = 0;
    QString formula;
};

} // namespace

// ---------------------------------------------------------------- class

ExistingWorkbook::ExistingWorkbook() = default;
ExistingWorkbook::ExistingWorkbook(ExistingWorkbook &&) noexcept = default;
ExistingWorkbook &ExistingWorkbook::operator=(ExistingWorkbook &&) noexcept = default;
ExistingWorkbook::~ExistingWorkbook() = default;

QString ExistingWorkbook::movedFormula(const QString &formula, int rows, int columns)
{
    return moveFormula(formula, rows, columns);
}

QString ExistingWorkbook::damagedText(const QString &path)
{
    return QStringLiteral("The workbook %1 cannot be filled: it is damaged or it is not a workbook. "
                          "It was left as it was.")
        .arg(QDir::toNativeSeparators(path));
}

QString ExistingWorkbook::notSavedText(const QString &path, const QString &why)
{
    return QStringLiteral("Cannot save the workbook %1: %2. It was left as it was.")
        .arg(QDir::toNativeSeparators(path), why);
}

QString ExistingWorkbook::tooLargeText(const QString &path, const QString &part)
{
    return QStringLiteral("The workbook %1 cannot be filled: its part %2 is larger than %3 MB, too large to fill. "
                          "It was left as it was.")
        .arg(QDir::toNativeSeparators(path), part)
        .arg(XlsxPackage::kMaxPartBytes >> 20);
}

QString ExistingWorkbook::openElsewhereText(const QString &path)
{
    return QStringLiteral("The workbook %1 is open in another program. Close it there and try again; "
                          "it was left as it was.")
        .arg(QDir::toNativeSeparators(path));
}

QString ExistingWorkbook::notReadBackText(const QString &path, const QString &part, const QString &why)
{
    return QStringLiteral("The workbook %1 was not filled: its filled part %2 did not read back whole (%3). "
                          "It was left as it was.")
        .arg(QDir::toNativeSeparators(path), part, why);
}

void ExistingWorkbook::checkNotOpenElsewhere(const QString &path)
{
    const QFileInfo info(path);
    const QDir dir = info.absoluteDir();
    const QString name = info.fileName();
    const QStringList locks{QStringLiteral(".~lock.") + name + QLatin1Char('#'), QStringLiteral("~$") + name,
                            QStringLiteral("~$") + name.mid(2)};
    for (const QString &lock : locks)
        if (name.size() > 2 && QFileInfo::exists(dir.filePath(lock)))
            throw SpreadsheetError(openElsewhereText(path));
}

ExistingWorkbook ExistingWorkbook::read(const QString &path, const TakeCell &take, const Progress &progress)
{
    checkNotOpenElsewhere(path);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw SpreadsheetError(QStringLiteral("Cannot open the workbook %1: %2")
                                   .arg(QDir::toNativeSeparators(path), file.errorString()));
    const QByteArray bytes = file.readAll();
    file.close();

    ExistingWorkbook book;
    book.m_path = path;
    try {
        book.m_package = std::make_unique<XlsxPackage>(bytes);
        const XlsxPackage &p = *book.m_package;
        // The workbook part, its sheets and which of them is active.
        book.m_workbookPart = QStringLiteral("xl/workbook.xml");
        if (p.contains(QStringLiteral("_rels/.rels")))
            for (const Relationship &r : relationships(p.part(QStringLiteral("_rels/.rels"))))
                if (r.type.endsWith(QLatin1String("/officeDocument")))
                    book.m_workbookPart = resolved(QString(), r.target);
        int active = 0;
        QList<QPair<QString, QString>> sheets; // name, relationship id
        {
            Scanner s(p.part(book.m_workbookPart));
            while (s.next()) {
                if (s.isStart("workbookView") && s.hasAttr("activeTab"))
                    active = s.attr("activeTab").toInt();
                else if (s.isStart("sheet"))
                    sheets.append({s.attr("name"), prefixedAttr(s.reader().attributes(), "id")});
            }
        }
        if (sheets.isEmpty())
            throw SpreadsheetError(QStringLiteral("no sheet"));
        const auto &[sheetName, sheetId] = sheets.value(qBound(0, active, int(sheets.size()) - 1));
        book.m_sheetName = sheetName;
        const QList<Relationship> bookRels = relationships(p.part(relsOf(book.m_workbookPart)));
        for (const Relationship &r : bookRels)
            if (r.id == sheetId)
                book.m_sheetPart = resolved(book.m_workbookPart, r.target);
        if (book.m_sheetPart.isEmpty())
            throw SpreadsheetError(QStringLiteral("the active sheet is missing"));
        SharedStrings shared;
        for (const Relationship &r : bookRels)
            if (r.type.endsWith(QLatin1String("/sharedStrings")))
                shared = sharedStrings(p.partDevice(resolved(book.m_workbookPart, r.target)));
        readSheet(p.partDevice(book.m_sheetPart), p.partSize(book.m_sheetPart), shared, progress, take);
    } catch (const XlsxPartTooLarge &e) {
        throw SpreadsheetError(tooLargeText(path, e.part()));
    } catch (const SpreadsheetError &) {
        throw SpreadsheetError(damagedText(path));
    }
    return book;
}

namespace {

// The sheet part with the changes written into it, streamed through from
// the package to out: neither the old part nor the new one is held whole,
// nor the rows and cells it has. It is read twice: once for what the
// sheet will cover (its dimension, which comes before its cells) and the
// rows the changes leave with nothing, then copied.
void filledSheet(const XlsxPackage &p, const QString &part, const CellStore &changes, Styles &styles,
                 const Progress &progress, QIODevice *out)
{
    using Cells = std::span<const CellStore::Cell>;
    using RowIt = CellStore::Rows::const_iterator;
    const RowIt firstChange = changes.rows().cbegin(), noChange = changes.rows().cend();
    auto find = [](Cells cells, int column) {
        const auto at = std::lower_bound(cells.begin(), cells.end(), column,
                                         [](const CellStore::Cell &c, int n) { return c.column < n; });
        return at != cells.end() && at->column == column ? &*at : nullptr;
    };
    QList<ColumnStyle> columns;
    auto newStyle = [&](const SheetRowXml *row, int column) {
        if (row && row->style >= 0)
            return row->style;
        for (const ColumnStyle &c : columns)
            if (column >= c.min && column <= c.max)
                return c.style;
        return -1;
    };

    // The range the cells will cover, for the dimension, and the rows that
    // will be left with nothing (and had nothing of their own), which go.
    int minRow = INT_MAX, maxRow = 0, minCol = INT_MAX, maxCol = 0;
    auto used = [&](int row, int column) {
        minRow = qMin(minRow, row);
        maxRow = qMax(maxRow, row);
        minCol = qMin(minCol, column);
        maxCol = qMax(maxCol, column);
    };
    auto newRowUsed = [&](const CellStore::Row &r) {
        for (const CellStore::Cell &c : r.cells)
            if (!writesNothing(c, newStyle(nullptr, c.column)))
                used(r.row, c.column);
    };
    QSet<int> dropped;
    RowIt next = firstChange;
    // The first reading is two fifths of the way (by the part's bytes), the
    // copy the rest (by its rows).
    auto firstReading = [&progress](qint64 done, qint64 total) {
        if (progress)
            progress(2 * qMin(done, total), 5 * total);
    };
    const SheetXml sheet = readSheet(
        p.partDevice(part), p.partSize(part), {}, firstReading, {},
        [&](const SheetRowXml &row, const SheetXml &sofar) {
            columns = sofar.columns;
            for (; next != noChange && next->row < row.row; ++next)
                newRowUsed(*next);
            const Cells mine = next != noChange && next->row == row.row ? Cells((next++)->cells) : Cells();
            bool any = false;
            for (const SheetCellXml &c : row.cells) {
                const CellStore::Cell *change = find(mine, c.column);
                if (!change || !writesNothing(*change, c.style)) {
                    used(row.row, c.column);
                    any = true;
                }
            }
            for (const CellStore::Cell &change : mine) {
                const bool existing = std::any_of(row.cells.cbegin(), row.cells.cend(),
                                                  [&](const SheetCellXml &c) { return c.column == change.column; });
                if (!existing && !writesNothing(change, newStyle(&row, change.column))) {
                    used(row.row, change.column);
                    any = true;
                }
            }
            if (!mine.empty() && !any && row.plain)
                dropped.insert(row.row);
        });
    columns = sheet.columns;
    for (; next != noChange; ++next)
        newRowUsed(*next);
    const QString &pre = sheet.prefix;
    const QString dimension = maxRow == 0 ? QStringLiteral("A1")
                                          : Workbook::cellName(minRow, minCol)
                                                + (minRow == maxRow && minCol == maxCol
                                                       ? QString()
                                                       : QLatin1Char(':') + Workbook::cellName(maxRow, maxCol));

    PartCopy c(p.partDevice(part), out);
    QXmlStreamWriter &w = c.writer();
    auto writeNewRow = [&](const CellStore::Row &cells) {
        bool open = false;
        for (const CellStore::Cell &cell : cells.cells) {
            const int style = newStyle(nullptr, cell.column);
            if (writesNothing(cell, style))
                continue;
            if (!open) {
                w.writeStartElement(pre + QStringLiteral("row"));
                w.writeAttribute(QStringLiteral("r"), QString::number(cells.row));
                open = true;
            }
            writeCell(w, pre, cells.row, changes, cell, style, styles);
        }
        if (open)
            w.writeEndElement();
    };
    const QString refAttr = QStringLiteral("r");
    const QSet<QString> sharedAttrs{QStringLiteral("t"), QStringLiteral("si"), QStringLiteral("ref")};
    QHash<QString, SharedMaster> orphaned; // by si: masters written over
    RowIt rowIt = firstChange;
    qsizetype rowIndex = -1;
    int lastRow = 0;
    bool inData = false;
    while (c.next()) {
        if (c.depth() == 2 && c.isStart("dimension")) {
            c.copyStart({{QStringLiteral("ref"), dimension}});
            continue;
        }
        if (c.depth() == 2 && c.isStart("sheetData")) {
            inData = true;
            c.copy();
            continue;
        }
        if (inData && c.depth() == 2 && c.isEnd("sheetData")) {
            for (; rowIt != noChange; ++rowIt)
                writeNewRow(*rowIt);
            inData = false;
            c.copy();
            continue;
        }
        if (!inData || c.depth() != 3 || !c.isStart("row")) {
            c.copy();
            continue;
        }
        // A row: the new rows before it first.
        const SheetRowXml row = rowStart(c, lastRow);
        lastRow = row.row;
        if (++rowIndex % kProgressRows == 0 && progress)
            progress(2 * sheet.rowCount + 3 * rowIndex, 5 * sheet.rowCount);
        for (; rowIt != noChange && rowIt->row < row.row; ++rowIt)
            writeNewRow(*rowIt);
        const Cells mine = rowIt != noChange && rowIt->row == row.row ? Cells((rowIt++)->cells) : Cells();
        if (dropped.contains(row.row)) {
            // Left out whole. A formula filled from one of its cells (a
            // master emptied with the row) goes on in full in the cells
            // that keep it.
            int column = 0;
            while (c.next() && !(c.depth() == 3 && c.isEnd("row"))) {
                if (c.depth() == 4 && c.isStart("c"))
                    column = cellStart(c, row.row, column).column;
                else if (c.isStart("f") && c.attr("t") == QLatin1String("shared") && c.hasAttr("ref")) {
                    const QString si = c.attr("si"); // before the text moves the reader on
                    orphaned.insert(si, {row.row, column, c.text()});
                }
            }
            continue;
        }
        // Its place made explicit: new rows may come before it. Its spans
        // go when cells come into it.
        AttrSet rowSet;
        if (!row.hadRef)
            rowSet.append({refAttr, QString::number(row.row)});
        c.copyStart(rowSet, mine.empty() ? QSet<QString>{} : QSet<QString>{QStringLiteral("spans")});
        auto mineIt = mine.begin();
        auto writeMine = [&](int before) {
            for (; mineIt != mine.end() && mineIt->column < before; ++mineIt)
                writeCell(w, pre, row.row, changes, *mineIt, newStyle(&row, mineIt->column), styles);
        };
        int lastColumn = 0;
        while (c.next()) {
            if (c.depth() == 3 && c.isEnd("row")) {
                writeMine(INT_MAX);
                c.copy();
                break;
            }
            if (c.depth() != 4 || !c.isStart("c")) {
                c.copy();
                continue;
            }
            const SheetCellXml cell = cellStart(c, row.row, lastColumn);
            lastColumn = cell.column;
            writeMine(cell.column);
            if (mineIt != mine.end() && mineIt->column == cell.column) {
                // Written over: a formula filled from here loses its master.
                while (c.next() && !(c.depth() == 4 && c.isEnd("c"))) {
                    if (c.isStart("f") && c.attr("t") == QLatin1String("shared") && c.hasAttr("ref")) {
                        const QString si = c.attr("si"); // before the text moves the reader on
                        orphaned.insert(si, {row.row, cell.column, c.text()});
                    }
                }
                writeCell(w, pre, row.row, changes, *mineIt, cell.style, styles);
                ++mineIt;
                continue;
            }
            // Kept: its place made explicit, cells may come before it. A
            // formula's stored result goes (and with it the type of that
            // result): the cells it reads may have changed, and a reader
            // that does not recalculate would show the old figure.
            const AttrSet place = cell.hadRef || mine.empty()
                                      ? AttrSet{}
                                      : AttrSet{{refAttr, Workbook::cellName(row.row, cell.column)}};
            const XmlToken start = XmlToken::of(c.reader());
            QList<XmlToken> before; // what comes between the start and its first element
            bool started = false, formula = false;
            auto startCell = [&](bool hasFormula) {
                formula = hasFormula;
                start.write(w, place, hasFormula ? QSet<QString>{QStringLiteral("t")} : QSet<QString>{});
                for (const XmlToken &t : before)
                    t.write(w);
                started = true;
            };
            while (c.next()) {
                if (c.depth() == 4 && c.isEnd("c")) {
                    if (!started)
                        startCell(false);
                    c.copy();
                    break;
                }
                if (!started) {
                    if (!c.reader().isStartElement()) {
                        before.append(XmlToken::of(c.reader()));
                        continue;
                    }
                    startCell(c.isStart("f"));
                }
                if (c.depth() == 5 && formula && c.isStart("v")) {
                    c.skip();
                    continue;
                }
                if (c.isStart("f") && c.attr("t") == QLatin1String("shared") && !c.hasAttr("ref")
                    && orphaned.contains(c.attr("si"))) {
                    const SharedMaster &m = orphaned[c.attr("si")];
                    c.copyStart({}, sharedAttrs);
                    w.writeCharacters(ExistingWorkbook::movedFormula(m.formula, row.row - m.row, cell.column - m.column));
                    c.skip();
                    w.writeEndElement();
                    continue;
                }
                c.copy();
            }
        }
    }
    if (progress)
        progress(1, 1);
    c.finish();
}

// The sheet's file as the fill writes it: a write the disk refuses stops
// the fill, the reason kept for the user.
class GuardedDevice : public QIODevice
{
public:
    GuardedDevice(QFileDevice &file, const QString &target) : m_file(file), m_target(target)
    {
        open(QIODevice::WriteOnly);
    }
    // Why a write failed; empty when none did.
    QString failure() const { return m_failure; }

protected:
    qint64 readData(char *, qint64) override { return -1; }
    qint64 writeData(const char *data, qint64 size) override
    {
        if (!m_failure.isEmpty())
            return -1;
        if (const int e = FileReplace::fault(m_target, m_done, size))
            m_failure = FileReplace::reason(e);
        else if (m_file.write(data, size) != size)
            m_failure = FileReplace::reason(m_file);
        if (!m_failure.isEmpty()) {
            setErrorString(m_failure);
            return -1;
        }
        m_done += size;
        return size;
    }

private:
    QFileDevice &m_file;
    QString m_target;
    QString m_failure;
    qint64 m_done = 0;
};

// The workbook part marked to recalculate on opening.
QByteArray recalculating(const QByteArray &xml)
{
    // The elements that follow calcPr in a workbook part.
    static const QSet<QString> after{QStringLiteral("oleSize"),        QStringLiteral("customWorkbookViews"),
                                     QStringLiteral("pivotCaches"),    QStringLiteral("smartTagPr"),
                                     QStringLiteral("smartTagTypes"),  QStringLiteral("webPublishing"),
                                     QStringLiteral("fileRecoveryPr"), QStringLiteral("webPublishObjects"),
                                     QStringLiteral("extLst")};
    PartCopy c(xml);
    QString pre;
    bool done = false;
    auto writeCalc = [&] {
        c.writer().writeEmptyElement(pre + QStringLiteral("calcPr"));
        c.writer().writeAttribute(QStringLiteral("fullCalcOnLoad"), QStringLiteral("1"));
        done = true;
    };
    while (c.next()) {
        QXmlStreamReader &r = c.reader();
        if (c.depth() == 1 && r.isStartElement())
            pre = prefixOf(r);
        if (c.depth() == 2 && c.isStart("calcPr")) {
            c.copyStart({{QStringLiteral("fullCalcOnLoad"), QStringLiteral("1")}});
            done = true;
            continue;
        }
        if (!done && ((c.depth() == 2 && r.isStartElement() && after.contains(r.name().toString()))
                      || (c.depth() == 1 && r.isEndElement())))
            writeCalc();
        c.copy();
    }
    return c.finish();
}

// The part without the elements of the given local name whose attribute
// has the value.
QByteArray without(const QByteArray &xml, const char *element, const char *attribute, const QString &value)
{
    PartCopy c(xml);
    while (c.next()) {
        if (c.isStart(element) && c.attr(attribute) == value)
            c.skip();
        else
            c.copy();
    }
    return c.finish();
}

} // namespace

QByteArray ExistingWorkbook::filled(const CellStore &changes, const Progress &progress) const
{
    QStringList written;
    QByteArray bytes;
    {
        // The copy, with the parts written into it, goes before the file is
        // read back: a large sheet is not held a second time then.
        XlsxPackage p = *m_package;
        // The sheet is written to a file of its own, not held in memory:
        // beside the workbook, on its disk, and without a name, so a fill
        // killed midway leaves nothing behind.
        const QFileInfo info(m_path);
        FileReplace::removeStaleParts(info.absolutePath(), info.fileName() + QStringLiteral(".sheet"),
                                      FileReplace::StaleParts::Untouched);
        QTemporaryFile sheetFile(info.absoluteFilePath() + QStringLiteral(".sheet.XXXXXX.part"));
        if (!sheetFile.open())
            throw SpreadsheetError(notSavedText(m_path, FileReplace::reason(sheetFile)));
        // Asked of the tests' disk as the sheet's file beside the workbook.
        GuardedDevice out(sheetFile, m_path + QStringLiteral(".sheet"));
        try {
            // The styles part, for dates written into cells without a date format.
            QString stylesPart;
            const QList<Relationship> bookRels = relationships(p.part(relsOf(m_workbookPart)));
            for (const Relationship &r : bookRels)
                if (r.type.endsWith(QLatin1String("/styles")))
                    stylesPart = resolved(m_workbookPart, r.target);
            Styles styles(stylesPart.isEmpty() || !p.contains(stylesPart) ? QByteArray() : p.part(stylesPart));

            filledSheet(p, m_sheetPart, changes, styles, progress, &out);
            if (!out.failure().isEmpty() || !sheetFile.flush())
                throw SpreadsheetError(QStringLiteral("the sheet could not be written"));
            p.setPartFile(m_sheetPart, sheetFile.handle());
            written << m_sheetPart;
            if (styles.changed()) {
                p.setPart(stylesPart, styles.xml());
                written << stylesPart;
            }

            // Recalculate on opening; the calculation chain of the old cells
            // would no longer match them, so it goes (it is rebuilt).
            p.setPart(m_workbookPart, recalculating(p.part(m_workbookPart)));
            written << m_workbookPart;
            for (const Relationship &r : bookRels) {
                if (!r.type.endsWith(QLatin1String("/calcChain")))
                    continue;
                const QString chain = resolved(m_workbookPart, r.target);
                p.removePart(chain);
                p.setPart(relsOf(m_workbookPart), without(p.part(relsOf(m_workbookPart)), "Relationship", "Id", r.id));
                written << relsOf(m_workbookPart);
                const QString typesPart = QStringLiteral("[Content_Types].xml");
                if (p.contains(typesPart)) {
                    p.setPart(typesPart, without(p.part(typesPart), "Override", "PartName", QLatin1Char('/') + chain));
                    written << typesPart;
                }
            }
        } catch (const XlsxPartTooLarge &e) {
            throw SpreadsheetError(tooLargeText(m_path, e.part()));
        } catch (const SpreadsheetError &) {
            if (!out.failure().isEmpty())
                throw SpreadsheetError(notSavedText(m_path, out.failure()));
            if (sheetFile.error() != QFileDevice::NoError)
                throw SpreadsheetError(notSavedText(m_path, FileReplace::reason(sheetFile)));
            throw SpreadsheetError(damagedText(m_path));
        }
        bytes = p.bytes();
    }
    checkReadsBack(m_path, bytes, written);
    return bytes;
}

void ExistingWorkbook::checkReadsBack(const QString &path, const QByteArray &bytes, const QStringList &parts)
{
    QString part = QStringLiteral("(the archive)");
    try {
        const XlsxPackage back(bytes);
        for (const QString &name : parts) {
            part = name;
            // Read in pieces as it comes out of the archive: a large part
            // is never held whole a second time.
            // A reader given its data in pieces cannot know where the data
            // ends: the part is whole when its root element has closed.
            QXmlStreamReader r;
            int depth = 0;
            bool rooted = false;
            auto readOn = [&](bool last) {
                for (;;) {
                    r.readNext();
                    if (r.isStartElement()) {
                        ++depth;
                        rooted = true;
                    } else if (r.isEndElement()) {
                        --depth;
                    }
                    if (r.tokenType() == QXmlStreamReader::EndDocument)
                        return;
                    if (r.hasError()) {
                        if (r.error() == QXmlStreamReader::PrematureEndOfDocumentError
                            && (!last || (rooted && depth == 0)))
                            return;
                        throw SpreadsheetError(r.errorString());
                    }
                }
            };
            back.readPart(name, [&](const QByteArray &piece) {
                r.addData(QByteArray(piece.constData(), piece.size()));
                readOn(false);
            });
            readOn(true);
        }
    } catch (const SpreadsheetError &e) {
        throw SpreadsheetError(notReadBackText(path, part, e.text()));
    }
}

} // namespace cnorda
