#include "ExistingWorkbook.h"
#include "Workbook.h"
#include "XlsxPackage.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QRegularExpression>
#include <QSet>
#include <QXmlStreamReader>
#include <algorithm>
#include <climits>
#include <cmath>
#include <optional>

namespace cnorda {

namespace {

// Reading an XML part token by token, knowing where each token stands in
// the text, so a part is changed by replacing pieces of its text and every
// other byte stays as it was (prefixes, namespaces, unknown elements).
class Scanner
{
public:
    explicit Scanner(const QString &text) : m_reader(text) {}

    // The next token; false at the end. Throws on malformed XML.
    bool next()
    {
        m_begin = m_reader.characterOffset();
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
    // The text of an element whose start was just read; stands at its end.
    QString text()
    {
        const QString t = m_reader.readElementText(QXmlStreamReader::IncludeChildElements);
        if (m_reader.hasError())
            throw SpreadsheetError(m_reader.errorString());
        return t;
    }
    qsizetype begin() const { return m_begin; }
    qsizetype end() const { return m_reader.characterOffset(); }
    QXmlStreamReader &reader() { return m_reader; }

private:
    QXmlStreamReader m_reader;
    qsizetype m_begin = 0;
};

// Pieces of a text replaced by others, applied from the back.
class Edits
{
public:
    void replace(qsizetype begin, qsizetype end, const QString &with) { m_edits.append({begin, end, with}); }
    void insert(qsizetype at, const QString &with) { replace(at, at, with); }
    QString applied(QString text) const
    {
        QList<Edit> sorted = m_edits;
        std::sort(sorted.begin(), sorted.end(), [](const Edit &a, const Edit &b) { return a.begin > b.begin; });
        for (const Edit &e : sorted)
            text.replace(e.begin, e.end - e.begin, e.with);
        return text;
    }
    bool isEmpty() const { return m_edits.isEmpty(); }

private:
    struct Edit {
        qsizetype begin, end;
        QString with;
    };
    QList<Edit> m_edits;
};

QString escaped(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar ch : text) {
        switch (ch.unicode()) {
        case '&': out += QLatin1String("&amp;"); break;
        case '<': out += QLatin1String("&lt;"); break;
        case '>': out += QLatin1String("&gt;"); break;
        case '"': out += QLatin1String("&quot;"); break;
        default: out += ch;
        }
    }
    return out;
}

// A cell text as the format keeps it: characters XML cannot hold as
// "_xHHHH_", and a text that already looks like that escaped itself.
QString cellText(const QString &text)
{
    static const QRegularExpression looksEscaped(QStringLiteral("_(x[0-9A-Fa-f]{4}_)"));
    QString t = text;
    t.replace(looksEscaped, QStringLiteral("_x005F_\\1"));
    QString out;
    for (const QChar ch : t) {
        const ushort u = ch.unicode();
        if ((u < 0x20 && u != '\t' && u != '\n' && u != '\r') || u == 0xFFFE || u == 0xFFFF)
            out += QStringLiteral("_x%1_").arg(u, 4, 16, QLatin1Char('0')).toUpper().replace(QLatin1String("_X"),
                                                                                              QLatin1String("_x"));
        else
            out += ch;
    }
    return escaped(out);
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

QString text(const XlsxPackage &p, const QString &part)
{
    return QString::fromUtf8(p.part(part));
}

struct Relationship {
    QString id, type, target;
    qsizetype begin = 0, end = 0;
};

QList<Relationship> relationships(const QString &xml)
{
    QList<Relationship> out;
    Scanner s(xml);
    while (s.next()) {
        if (s.isStart("Relationship")) {
            Relationship r{s.attr("Id"), s.attr("Type"), s.attr("Target"), s.begin(), 0};
            s.text();
            r.end = s.end();
            out.append(r);
        }
    }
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

// A start tag written again with some attributes set or dropped.
QString startTag(const QXmlStreamReader &r, const QMap<QString, QString> &set, const QSet<QString> &drop = {},
                 bool empty = false)
{
    QString out = QLatin1Char('<') + r.qualifiedName().toString();
    for (const QXmlStreamNamespaceDeclaration &ns : r.namespaceDeclarations())
        out += ns.prefix().isEmpty()
                   ? QStringLiteral(" xmlns=\"%1\"").arg(escaped(ns.namespaceUri().toString()))
                   : QStringLiteral(" xmlns:%1=\"%2\"").arg(ns.prefix().toString(), escaped(ns.namespaceUri().toString()));
    QSet<QString> done;
    for (const QXmlStreamAttribute &a : r.attributes()) {
        const QString q = a.qualifiedName().toString();
        if (drop.contains(q))
            continue;
        const QString v = set.contains(q) ? set.value(q) : a.value().toString();
        out += QStringLiteral(" %1=\"%2\"").arg(q, escaped(v));
        done.insert(q);
    }
    for (auto it = set.cbegin(); it != set.cend(); ++it)
        if (!done.contains(it.key()))
            out += QStringLiteral(" %1=\"%2\"").arg(it.key(), escaped(it.value()));
    return out + (empty ? QStringLiteral("/>") : QStringLiteral(">"));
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
    explicit Styles(const QString &xml) : m_xml(xml)
    {
        if (xml.isEmpty())
            return;
        Scanner s(xml);
        int depth = 0;
        bool inXfs = false;
        while (s.next()) {
            QXmlStreamReader &r = s.reader();
            if (r.isStartElement()) {
                ++depth;
                if (depth == 1) {
                    m_rootEnd = s.end();
                    m_prefix = prefixOf(r);
                } else if (depth == 2 && s.isStart("numFmts")) {
                    m_numFmtsBegin = s.begin();
                    m_numFmtsTagEnd = s.end();
                    m_numFmtsTag = startTag(r, {}, {QStringLiteral("count")});
                } else if (depth == 3 && s.isStart("numFmt") && m_numFmtsBegin >= 0) {
                    m_codes.insert(s.attr("numFmtId").toInt(), s.attr("formatCode"));
                } else if (depth == 2 && s.isStart("cellXfs")) {
                    inXfs = true;
                    m_xfsBegin = s.begin();
                    m_xfsTagEnd = s.end();
                    m_xfsTag = startTag(r, {}, {QStringLiteral("count")});
                } else if (depth == 3 && inXfs && s.isStart("xf")) {
                    Xf x;
                    x.numFmt = s.attr("numFmtId").toInt();
                    x.begin = s.begin();
                    x.tag = startTag(r, {}, {QStringLiteral("numFmtId"), QStringLiteral("applyNumberFormat")});
                    x.bodyBegin = s.end();
                    m_xfs.append(x);
                }
            }
            if (r.isEndElement()) {
                if (depth == 2 && s.isEnd("numFmts"))
                    m_numFmtsEnd = s.end(), m_numFmtsCloseBegin = s.begin();
                if (depth == 2 && s.isEnd("cellXfs")) {
                    inXfs = false;
                    m_xfsCloseBegin = s.begin();
                    m_xfsEnd = s.end();
                }
                if (depth == 3 && inXfs && s.isEnd("xf")) {
                    Xf &x = m_xfs.last();
                    x.end = s.end();
                    x.body = s.begin() > x.bodyBegin ? xml.mid(x.bodyBegin, s.begin() - x.bodyBegin) : QString();
                    x.closing = xml.mid(s.begin(), s.end() - s.begin());
                }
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

    QString xml() const
    {
        Edits e;
        QString added;
        for (const Xf &x : m_new) {
            QString tag = x.tag;
            tag.chop(1); // its ">"
            tag += QStringLiteral(" numFmtId=\"%1\" applyNumberFormat=\"1\"").arg(x.numFmt);
            added += x.closing.isEmpty() ? tag + QStringLiteral("/>") : tag + QLatin1Char('>') + x.body + x.closing;
        }
        QString xfsTag = m_xfsTag;
        xfsTag.insert(xfsTag.size() - 1, QStringLiteral(" count=\"%1\"").arg(m_xfs.size() + m_new.size()));
        e.replace(m_xfsBegin, m_xfsTagEnd, xfsTag);
        e.insert(m_xfsCloseBegin, added);
        if (m_newFormat) {
            const QString fmt = QStringLiteral("<%1numFmt numFmtId=\"%2\" formatCode=\"dd-mmm-yyyy\"/>")
                                    .arg(m_prefix)
                                    .arg(*m_newFormat);
            const QString close = QStringLiteral("</%1numFmts>").arg(m_prefix);
            if (m_numFmtsBegin < 0) {
                e.insert(m_rootEnd, QStringLiteral("<%1numFmts count=\"1\">").arg(m_prefix) + fmt + close);
            } else {
                QString tag = m_numFmtsTag;
                tag.insert(tag.size() - 1, QStringLiteral(" count=\"%1\"").arg(m_codes.size() + 1));
                if (m_numFmtsCloseBegin == m_numFmtsTagEnd && m_numFmtsEnd == m_numFmtsTagEnd) {
                    e.replace(m_numFmtsBegin, m_numFmtsTagEnd, tag + fmt + close); // <numFmts/>
                } else {
                    e.replace(m_numFmtsBegin, m_numFmtsTagEnd, tag);
                    e.insert(m_numFmtsCloseBegin, fmt);
                }
            }
        }
        return e.applied(m_xml);
    }

private:
    struct Xf {
        int numFmt = 0;
        qsizetype begin = 0, bodyBegin = 0, end = 0;
        QString tag, body, closing;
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

    QString m_xml;
    QString m_prefix;
    qsizetype m_rootEnd = 0;
    qsizetype m_numFmtsBegin = -1, m_numFmtsTagEnd = -1, m_numFmtsCloseBegin = -1, m_numFmtsEnd = -1;
    QString m_numFmtsTag;
    QMap<int, QString> m_codes;
    qsizetype m_xfsBegin = -1, m_xfsTagEnd = -1, m_xfsCloseBegin = -1, m_xfsEnd = -1;
    QString m_xfsTag;
    QList<Xf> m_xfs;
    QList<Xf> m_new;
    QMap<int, int> m_added;
    std::optional<int> m_newFormat;
};

// ---------------------------------------------------------------- sheet

struct SheetCellXml {
    int column = 0;
    bool hadRef = true;
    qsizetype begin = 0, end = 0;
    int style = -1; // none
};

struct SheetRowXml {
    int row = 0;
    bool hadRef = true;
    qsizetype begin = 0, end = 0;
    QString tagWithout; // the start tag without r and spans, for writing it again
    int style = -1;     // a formatted row's format
    QList<SheetCellXml> cells;
};

struct ColumnStyle {
    int min = 0, max = 0, style = -1;
};

struct SheetXml {
    QString text;
    QString prefix;
    qsizetype dataBegin = -1, dataEnd = -1;
    QString dataTag;
    qsizetype dimensionBegin = -1, dimensionEnd = -1;
    QList<SheetRowXml> rows;
    QList<ColumnStyle> columns;
    ExistingWorkbook::Cells values;
};

SheetXml readSheet(const QString &xml, const QStringList &shared)
{
    SheetXml out;
    out.text = xml;
    Scanner s(xml);
    int depth = 0;
    int lastRow = 0;
    while (s.next()) {
        QXmlStreamReader &r = s.reader();
        if (r.isEndElement()) {
            if (depth == 2 && s.isEnd("sheetData"))
                out.dataEnd = s.end();
            if (depth == 2 && s.isEnd("dimension"))
                out.dimensionEnd = s.end();
            if (depth == 3 && s.isEnd("row"))
                out.rows.last().end = s.end();
            --depth;
            continue;
        }
        if (!r.isStartElement())
            continue;
        ++depth;
        if (depth == 2 && s.isStart("dimension")) {
            out.dimensionBegin = s.begin();
        } else if (depth == 3 && s.isStart("col")) {
            if (s.hasAttr("style"))
                out.columns.append({s.attr("min").toInt(), s.attr("max").toInt(), s.attr("style").toInt()});
        } else if (depth == 2 && s.isStart("sheetData")) {
            out.dataBegin = s.begin();
            out.prefix = prefixOf(r);
            out.dataTag = startTag(r, {});
        } else if (depth == 3 && s.isStart("row")) {
            SheetRowXml row;
            row.begin = s.begin();
            row.hadRef = s.hasAttr("r");
            row.row = row.hadRef ? s.attr("r").toInt() : lastRow + 1;
            if (row.row <= lastRow || row.row < 1)
                throw SpreadsheetError(QStringLiteral("rows out of order"));
            lastRow = row.row;
            row.tagWithout = startTag(r, {}, {QStringLiteral("r"), QStringLiteral("spans")});
            if (s.attr("customFormat") == QLatin1String("1") || s.attr("customFormat") == QLatin1String("true"))
                row.style = s.attr("s").toInt();
            out.rows.append(row);
        } else if (depth == 4 && s.isStart("c")) {
            SheetRowXml &row = out.rows.last();
            SheetCellXml c;
            c.begin = s.begin();
            c.hadRef = s.hasAttr("r");
            if (c.hadRef) {
                const auto [cr, cc] = Workbook::parseCell(s.attr("r"));
                if (cr != row.row)
                    throw SpreadsheetError(QStringLiteral("a cell outside its row"));
                c.column = cc;
            } else {
                c.column = row.cells.isEmpty() ? 1 : row.cells.last().column + 1;
            }
            if (!row.cells.isEmpty() && c.column <= row.cells.last().column)
                throw SpreadsheetError(QStringLiteral("cells out of order"));
            if (s.hasAttr("s"))
                c.style = s.attr("s").toInt();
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
            c.end = s.end();
            row.cells.append(c);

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
                value.cached = shown;
            } else if (shown.isValid()) {
                value.kind = shown.typeId() == QMetaType::Double ? ExistingWorkbook::Kind::Number
                                                                 : ExistingWorkbook::Kind::Text;
                value.value = shown;
            }
            if (value.kind != ExistingWorkbook::Kind::Empty)
                out.values.insert({row.row, c.column}, value);
        }
    }
    if (out.dataBegin < 0)
        throw SpreadsheetError(QStringLiteral("the sheet has no cells part"));
    if (out.dataEnd < 0) // <sheetData/>
        out.dataEnd = xml.indexOf(QLatin1Char('>'), out.dataBegin) + 1;
    return out;
}

QStringList sharedStrings(const QString &xml)
{
    QStringList out;
    Scanner s(xml);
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
        out << t;
    }
    return out;
}

QString columnStyleAttr(int style)
{
    return style > 0 ? QStringLiteral(" s=\"%1\"").arg(style) : QString();
}

// The cell written anew: its format kept (a date gets a date format).
QString cellXml(const QString &p, int row, int column, const ExistingWorkbook::Cell &c, int style, Styles &styles)
{
    const QString ref = Workbook::cellName(row, column);
    switch (c.kind) {
    case ExistingWorkbook::Kind::Empty:
        if (style <= 0)
            return QString();
        return QStringLiteral("<%1c r=\"%2\" s=\"%3\"/>").arg(p, ref).arg(style);
    case ExistingWorkbook::Kind::Text: {
        const QString t = c.value.toString();
        const bool keepSpace = !t.isEmpty() && (t.front().isSpace() || t.back().isSpace() || t.contains('\n'));
        return QStringLiteral("<%1c r=\"%2\"%3 t=\"inlineStr\"><%1is><%1t%4>%5</%1t></%1is></%1c>")
            .arg(p, ref, columnStyleAttr(style),
                 keepSpace ? QStringLiteral(" xml:space=\"preserve\"") : QString(), cellText(t));
    }
    case ExistingWorkbook::Kind::Number: {
        const double d = c.value.toDouble();
        if (!std::isfinite(d))
            return cellXml(p, row, column, ExistingWorkbook::Cell{}, style, styles);
        return QStringLiteral("<%1c r=\"%2\"%3><%1v>%4</%1v></%1c>").arg(p, ref, columnStyleAttr(style), numberText(d));
    }
    case ExistingWorkbook::Kind::Date: {
        const qint64 serial = QDate(1899, 12, 30).daysTo(c.value.toDate());
        return QStringLiteral("<%1c r=\"%2\"%3><%1v>%4</%1v></%1c>")
            .arg(p, ref, columnStyleAttr(styles.dateStyle(qMax(0, style))))
            .arg(serial);
    }
    case ExistingWorkbook::Kind::Formula: {
        QString f = c.value.toString();
        if (f.startsWith(QLatin1Char('=')))
            f.remove(0, 1);
        QString cached;
        if (c.cached.typeId() == QMetaType::Double && std::isfinite(c.cached.toDouble()))
            cached = QStringLiteral("<%1v>%2</%1v>").arg(p, numberText(c.cached.toDouble()));
        return QStringLiteral("<%1c r=\"%2\"%3><%1f>%4</%1f>%5</%1c>")
            .arg(p, ref, columnStyleAttr(style), escaped(f), cached);
    }
    }
    return QString();
}

// A kept piece of a row or cell, with the reference it had only by its place.
QString withRef(const QString &raw, const QString &element, const QString &ref)
{
    QString out = raw;
    out.insert(1 + element.size(), QStringLiteral(" r=\"%1\"").arg(ref));
    return out;
}

} // namespace

// ---------------------------------------------------------------- class

ExistingWorkbook::ExistingWorkbook() = default;
ExistingWorkbook::ExistingWorkbook(ExistingWorkbook &&) noexcept = default;
ExistingWorkbook &ExistingWorkbook::operator=(ExistingWorkbook &&) noexcept = default;
ExistingWorkbook::~ExistingWorkbook() = default;

QString ExistingWorkbook::damagedText(const QString &path)
{
    return QStringLiteral("The workbook %1 cannot be filled: it is damaged or it is not a workbook. "
                          "It was left as it was.")
        .arg(QDir::toNativeSeparators(path));
}

QString ExistingWorkbook::openElsewhereText(const QString &path)
{
    return QStringLiteral("The workbook %1 is open in another program. Close it there and try again; "
                          "it was left as it was.")
        .arg(QDir::toNativeSeparators(path));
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

ExistingWorkbook ExistingWorkbook::read(const QString &path)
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
            for (const Relationship &r : relationships(text(p, QStringLiteral("_rels/.rels"))))
                if (r.type.endsWith(QLatin1String("/officeDocument")))
                    book.m_workbookPart = resolved(QString(), r.target);
        int active = 0;
        QList<QPair<QString, QString>> sheets; // name, relationship id
        {
            Scanner s(text(p, book.m_workbookPart));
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
        for (const Relationship &r : relationships(text(p, relsOf(book.m_workbookPart))))
            if (r.id == sheetId)
                book.m_sheetPart = resolved(book.m_workbookPart, r.target);
        if (book.m_sheetPart.isEmpty())
            throw SpreadsheetError(QStringLiteral("the active sheet is missing"));
        QStringList shared;
        for (const Relationship &r : relationships(text(p, relsOf(book.m_workbookPart))))
            if (r.type.endsWith(QLatin1String("/sharedStrings")))
                shared = sharedStrings(text(p, resolved(book.m_workbookPart, r.target)));
        book.m_cells = readSheet(text(p, book.m_sheetPart), shared).values;
    } catch (const SpreadsheetError &) {
        throw SpreadsheetError(damagedText(path));
    }
    return book;
}

QByteArray ExistingWorkbook::filled(const Cells &changes) const
{
    XlsxPackage p = *m_package;
    try {
        const SheetXml sheet = readSheet(text(p, m_sheetPart), {});
        const QString &pre = sheet.prefix;

        // The styles part, for dates written into cells without a date format.
        QString stylesPart;
        const QList<Relationship> bookRels = relationships(text(p, relsOf(m_workbookPart)));
        for (const Relationship &r : bookRels)
            if (r.type.endsWith(QLatin1String("/styles")))
                stylesPart = resolved(m_workbookPart, r.target);
        Styles styles(stylesPart.isEmpty() || !p.contains(stylesPart) ? QString() : text(p, stylesPart));

        auto columnStyle = [&](int column) {
            for (const ColumnStyle &c : sheet.columns)
                if (column >= c.min && column <= c.max)
                    return c.style;
            return -1;
        };

        QMap<int, QMap<int, Cell>> byRow;
        for (auto it = changes.cbegin(); it != changes.cend(); ++it)
            byRow[it.key().first].insert(it.key().second, it.value());

        int minRow = INT_MAX, maxRow = 0, minCol = INT_MAX, maxCol = 0;
        auto used = [&](int row, int column) {
            minRow = qMin(minRow, row);
            maxRow = qMax(maxRow, row);
            minCol = qMin(minCol, column);
            maxCol = qMax(maxCol, column);
        };

        QString data = sheet.dataTag;
        auto writeNewRow = [&](int row, const QMap<int, Cell> &cells) {
            QString body;
            for (auto it = cells.cbegin(); it != cells.cend(); ++it) {
                const QString c = cellXml(pre, row, it.key(), it.value(), columnStyle(it.key()), styles);
                if (!c.isEmpty()) {
                    body += c;
                    used(row, it.key());
                }
            }
            if (!body.isEmpty())
                data += QStringLiteral("<%1row r=\"%2\">").arg(pre).arg(row) + body + QStringLiteral("</%1row>").arg(pre);
        };
        auto rowIt = byRow.cbegin();
        for (const SheetRowXml &row : sheet.rows) {
            for (; rowIt != byRow.cend() && rowIt.key() < row.row; ++rowIt)
                writeNewRow(rowIt.key(), rowIt.value());
            static const QMap<int, Cell> none;
            const QMap<int, Cell> *mine = rowIt != byRow.cend() && rowIt.key() == row.row ? &rowIt.value() : nullptr;
            if (mine)
                ++rowIt;
            const bool placed = row.hadRef
                                && std::all_of(row.cells.cbegin(), row.cells.cend(),
                                               [](const SheetCellXml &c) { return c.hadRef; });
            if (!mine && placed) {
                data += sheet.text.mid(row.begin, row.end - row.begin);
                for (const SheetCellXml &c : row.cells)
                    used(row.row, c.column);
                continue;
            }
            // Written again: cells go into it, or its cells are placed only
            // by their order (every place is made explicit once rows or
            // cells may come between).
            if (!mine)
                mine = &none;
            // The row with cells written into it.
            QString tag = row.tagWithout;
            tag.insert(1 + pre.size() + 3, QStringLiteral(" r=\"%1\"").arg(row.row));
            QString body;
            auto mineIt = mine->cbegin();
            auto writeMine = [&](int column, const Cell &cell, int style) {
                const QString c = cellXml(pre, row.row, column, cell, style, styles);
                if (!c.isEmpty()) {
                    body += c;
                    used(row.row, column);
                }
            };
            for (const SheetCellXml &c : row.cells) {
                for (; mineIt != mine->cend() && mineIt.key() < c.column; ++mineIt)
                    writeMine(mineIt.key(), mineIt.value(), row.style >= 0 ? row.style : columnStyle(mineIt.key()));
                if (mineIt != mine->cend() && mineIt.key() == c.column) {
                    writeMine(c.column, mineIt.value(), c.style);
                    ++mineIt;
                    continue;
                }
                const QString raw = sheet.text.mid(c.begin, c.end - c.begin);
                body += c.hadRef ? raw : withRef(raw, pre + QStringLiteral("c"), Workbook::cellName(row.row, c.column));
                used(row.row, c.column);
            }
            for (; mineIt != mine->cend(); ++mineIt)
                writeMine(mineIt.key(), mineIt.value(), row.style >= 0 ? row.style : columnStyle(mineIt.key()));
            // A row left with nothing, and nothing of its own (height,
            // format), goes.
            if (!body.isEmpty() || row.tagWithout != QStringLiteral("<%1row>").arg(pre))
                data += tag + body + QStringLiteral("</%1row>").arg(pre);
        }
        for (; rowIt != byRow.cend(); ++rowIt)
            writeNewRow(rowIt.key(), rowIt.value());
        data += QStringLiteral("</%1sheetData>").arg(pre);

        Edits sheetEdits;
        sheetEdits.replace(sheet.dataBegin, sheet.dataEnd, data);
        if (sheet.dimensionBegin >= 0 && sheet.dimensionEnd > sheet.dimensionBegin) {
            const QString ref = maxRow == 0 ? QStringLiteral("A1")
                                            : Workbook::cellName(minRow, minCol)
                                                  + (minRow == maxRow && minCol == maxCol
                                                         ? QString()
                                                         : QLatin1Char(':') + Workbook::cellName(maxRow, maxCol));
            sheetEdits.replace(sheet.dimensionBegin, sheet.dimensionEnd,
                               QStringLiteral("<%1dimension ref=\"%2\"/>").arg(pre, ref));
        }
        p.setPart(m_sheetPart, sheetEdits.applied(sheet.text).toUtf8());
        if (styles.changed())
            p.setPart(stylesPart, styles.xml().toUtf8());

        // Recalculate on opening; the calculation chain of the old cells
        // would no longer match them, so it goes (it is rebuilt).
        {
            const QString xml = text(p, m_workbookPart);
            Scanner s(xml);
            Edits e;
            int depth = 0;
            qsizetype after = -1;
            bool done = false;
            QString pre2;
            while (s.next()) {
                QXmlStreamReader &r = s.reader();
                if (r.isStartElement()) {
                    ++depth;
                    if (depth == 1)
                        pre2 = prefixOf(r);
                    if (depth == 2 && s.isStart("calcPr")) {
                        const qsizetype b = s.begin();
                        const QString tag = startTag(r, {{QStringLiteral("fullCalcOnLoad"), QStringLiteral("1")}},
                                                     {}, true);
                        s.reader().skipCurrentElement();
                        e.replace(b, s.end(), tag);
                        --depth;
                        done = true;
                    }
                } else if (r.isEndElement()) {
                    if (depth == 2
                        && (s.isEnd("sheets") || s.isEnd("functionGroups") || s.isEnd("externalReferences")
                            || s.isEnd("definedNames")))
                        after = s.end();
                    --depth;
                }
            }
            if (!done && after >= 0)
                e.insert(after, QStringLiteral("<%1calcPr fullCalcOnLoad=\"1\"/>").arg(pre2));
            p.setPart(m_workbookPart, e.applied(xml).toUtf8());
        }
        for (const Relationship &r : bookRels) {
            if (!r.type.endsWith(QLatin1String("/calcChain")))
                continue;
            const QString chain = resolved(m_workbookPart, r.target);
            p.removePart(chain);
            Edits rels;
            const QString relsXml = text(p, relsOf(m_workbookPart));
            for (const Relationship &again : relationships(relsXml))
                if (again.id == r.id)
                    rels.replace(again.begin, again.end, QString());
            p.setPart(relsOf(m_workbookPart), rels.applied(relsXml).toUtf8());
            const QString typesPart = QStringLiteral("[Content_Types].xml");
            if (p.contains(typesPart)) {
                const QString types = text(p, typesPart);
                Scanner s(types);
                Edits te;
                while (s.next()) {
                    if (s.isStart("Override") && s.attr("PartName") == QLatin1Char('/') + chain) {
                        const qsizetype b = s.begin();
                        s.text();
                        te.replace(b, s.end(), QString());
                    }
                }
                p.setPart(typesPart, te.applied(types).toUtf8());
            }
        }
        return p.bytes();
    } catch (const SpreadsheetError &) {
        throw SpreadsheetError(damagedText(m_path));
    }
}

} // namespace cnorda
