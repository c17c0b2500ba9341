#pragma once

// A workbook a user keeps for an export, made as an office program would
// make it: the export's sheet "Report" first (a note in K1 and a number in
// K2, column B widened, a money format on one cell the export writes, the
// rows and total of an earlier, longer export), then a sheet "Notes".

#include "support/XlsxSheet.h"

#include <QDir>
#include <QFileInfo>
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
