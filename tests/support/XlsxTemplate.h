#pragma once

// A workbook a user keeps for an export, made as an office program would
// make it: the export's sheet "Report" first (a note in K1 and a number in
// K2, column B widened, a money format on one cell the export writes, the
// rows and total of an earlier, longer export), then a sheet "Notes".

#include "support/XlsxSheet.h"
#include "platform/spreadsheet/XlsxPackage.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringList>

#include <xlsxwriter.h>

namespace cnorda::test {

struct EarlierExport {
    int firstRow = 7;       // its rows, "OLD 1", "OLD 2", ... in column A
    int rows = 10;
    int columns = 8;        // numbers in columns B onwards
    int totalRow = 18;      // "TOTAL:" in A (when labelled) and the sum formula
    int totalColumn = 8;
    bool labelled = true;
    QString formatted = QStringLiteral("H7"); // given a bold money format
};

inline bool makeUsersWorkbook(const QString &path, const EarlierExport &e)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    lxw_workbook *book = workbook_new(QFile::encodeName(path).constData());
    if (!book)
        return false;
    lxw_worksheet *report = workbook_add_worksheet(book, "Report");
    lxw_worksheet *notes = workbook_add_worksheet(book, "Notes");
    lxw_format *money = workbook_add_format(book);
    format_set_num_format(money, "#,##0.00");
    format_set_bold(money);
    worksheet_set_column(report, 1, 1, 40, nullptr);
    worksheet_write_string(report, 0, 10, "Keep this note", nullptr);
    worksheet_write_number(report, 1, 10, 42, nullptr);
    for (int r = 0; r < e.rows; ++r) {
        const lxw_row_t row = lxw_row_t(e.firstRow - 1 + r);
        worksheet_write_string(report, row, 0, QStringLiteral("OLD %1").arg(r + 1).toUtf8().constData(), nullptr);
        for (int c = 1; c < e.columns; ++c)
            worksheet_write_number(report, row, lxw_col_t(c), 1000 + r, nullptr);
    }
    if (e.labelled)
        worksheet_write_string(report, lxw_row_t(e.totalRow - 1), 0, "TOTAL:", nullptr);
    const QString col = QString(QChar('A' + e.totalColumn - 1));
    worksheet_write_formula(report, lxw_row_t(e.totalRow - 1), lxw_col_t(e.totalColumn - 1),
                            QStringLiteral("=SUM(%1%2:%1%3)").arg(col).arg(e.firstRow).arg(e.totalRow - 1)
                                .toUtf8().constData(),
                            nullptr);
    const int fr = e.formatted.mid(1).toInt() - 1;
    const int fc = e.formatted.at(0).unicode() - 'A';
    worksheet_write_number(report, lxw_row_t(fr), lxw_col_t(fc), 999, money);
    worksheet_write_string(notes, 0, 0, "other sheet", nullptr);
    worksheet_write_number(notes, 1, 1, 7, nullptr);
    return workbook_close(book) == LXW_NO_ERROR;
}

// The same workbook as other writers lay it out.
enum class WriterLayout {
    Compact,      // one line, as made above (shared strings)
    LineBreaks,   // CR LF between every two elements
    Indented,     // one element a line, indented by its depth
    Prefixed,     // the spreadsheet namespace under the prefix "x:"
};

inline const QStringList &workbookXmlParts()
{
    static const QStringList parts{"[Content_Types].xml",       "_rels/.rels",       "xl/workbook.xml",
                                   "xl/_rels/workbook.xml.rels", "xl/styles.xml",     "xl/sharedStrings.xml",
                                   "xl/worksheets/sheet1.xml",   "xl/worksheets/sheet2.xml"};
    return parts;
}

inline QByteArray laidOut(const QByteArray &xml, WriterLayout layout, bool spreadsheetPart)
{
    QString x = QString::fromUtf8(xml);
    switch (layout) {
    case WriterLayout::Compact:
        break;
    case WriterLayout::LineBreaks:
        x.replace(QRegularExpression(">\\s*<"), ">\r\n<");
        break;
    case WriterLayout::Indented: {
        // Tags one a line by depth; a text stays on its element's line.
        static const QRegularExpression token("<[^>]*>|[^<]+");
        QString out;
        int depth = 0;
        bool afterText = false;
        for (auto it = token.globalMatch(x); it.hasNext();) {
            const QString t = it.next().captured();
            if (!t.startsWith('<')) {
                if (t.trimmed().isEmpty() && !afterText)
                    continue;
                out += t;
                afterText = true;
                continue;
            }
            const bool end = t.startsWith("</"), single = t.endsWith("/>") || t.startsWith("<?");
            if (end)
                --depth;
            if (!(end && afterText) && !out.isEmpty())
                out += '\n' + QString(2 * depth, ' ');
            out += t;
            if (!end && !single)
                ++depth;
            afterText = false;
        }
        x = out + '\n';
        break;
    }
    case WriterLayout::Prefixed:
        if (spreadsheetPart) {
            x.replace("xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"",
                      "xmlns:x=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"");
            x.replace(QRegularExpression("<(/?)([A-Za-z]\\w*)(?=[\\s/>])"), "<\\1x:\\2");
        }
        break;
    }
    return x.toUtf8();
}

// The user's workbook laid out as another writer would, with a formula
// filled across the heading row (A to M, master in A, each cell adding 1
// to the one below it, its results stored) and a calculation chain.
inline bool relayUsersWorkbook(const QString &path, int headingRow, WriterLayout layout)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    cnorda::XlsxPackage p(f.readAll());
    f.close();
    QByteArray sheet = p.part("xl/worksheets/sheet1.xml");
    QByteArray row = "<row r=\"" + QByteArray::number(headingRow) + "\">";
    for (int c = 1; c <= 13; ++c) {
        const QByteArray ref = QString(QChar('A' + c - 1)).toLatin1() + QByteArray::number(headingRow);
        const QByteArray below = QString(QChar('A' + c - 1)).toLatin1() + QByteArray::number(headingRow + 1);
        row += "<c r=\"" + ref + "\">"
               + (c == 1 ? "<f t=\"shared\" ref=\"A" + QByteArray::number(headingRow) + ":M"
                               + QByteArray::number(headingRow) + "\" si=\"0\">" + below + "+1</f>"
                         : QByteArray("<f t=\"shared\" si=\"0\"/>"))
               + "<v>1</v></c>";
    }
    row += "</row>";
    const QByteArray next = "<row r=\"" + QByteArray::number(headingRow + 1) + "\"";
    if (!sheet.contains(next))
        return false;
    sheet.replace(next, row + next);
    p.setPart("xl/worksheets/sheet1.xml", sheet);
    p.setPart("xl/calcChain.xml", "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
                                  "<calcChain xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
                                  "<c r=\"A" + QByteArray::number(headingRow) + "\" i=\"1\"/></calcChain>");
    QByteArray rels = p.part("xl/_rels/workbook.xml.rels");
    rels.replace("</Relationships>", "<Relationship Id=\"rIdChain\" Type=\"http://schemas.openxmlformats.org/"
                                     "officeDocument/2006/relationships/calcChain\" Target=\"calcChain.xml\"/>"
                                     "</Relationships>");
    p.setPart("xl/_rels/workbook.xml.rels", rels);
    QByteArray types = p.part("[Content_Types].xml");
    types.replace("</Types>", "<Override PartName=\"/xl/calcChain.xml\" ContentType=\"application/"
                              "vnd.openxmlformats-officedocument.spreadsheetml.calcChain+xml\"/></Types>");
    p.setPart("[Content_Types].xml", types);
    for (const QString &part : workbookXmlParts())
        if (p.contains(part))
            p.setPart(part, laidOut(p.part(part), layout, part.startsWith("xl/") && !part.contains("_rels")));
    QFile out(path);
    if (!out.open(QIODevice::WriteOnly))
        return false;
    const QByteArray bytes = p.bytes();
    return out.write(bytes) == bytes.size();
}

// What must survive a fill, as facts to compare with keptFacts().
inline QStringList expectedKeptFacts()
{
    return {"sheets Report,Notes", "Notes A1 other sheet", "Notes B2 7", "K1 Keep this note", "K2 42",
            "column B width 40.7" /* 40 characters as stored */, "recalculates on opening"};
}

inline QStringList keptFacts(const QString &path)
{
    QStringList out;
    out << "sheets " + sheetNames(path).join(',');
    const auto notes = readSheet(path, nullptr, nullptr, "xl/worksheets/sheet2.xml");
    out << "Notes A1 " + notes.value("A1").value << "Notes B2 " + notes.value("B2").value;
    QByteArray sheet;
    const auto cells = readSheet(path, nullptr, &sheet);
    out << "K1 " + cells.value("K1").value << "K2 " + cells.value("K2").value;
    out << "column B width " + QString::number(columnWidths(sheet).value(2), 'f', 1);
    if (zipEntry(path, "xl/workbook.xml").contains("fullCalcOnLoad=\"1\""))
        out << "recalculates on opening";
    return out;
}

// A cell as "type value" (n a number, t a text of either kind, f a formula
// with its stored result after "=").
inline QString cellFact(const SheetCell &c)
{
    if (!c.formula.isEmpty())
        return "f " + c.formula + " = " + c.value;
    if (c.value.isEmpty())
        return QStringLiteral("empty");
    return (c.type.isEmpty() || c.type == QLatin1String("n") ? "n " : "t ") + c.value;
}

} // namespace cnorda::test
