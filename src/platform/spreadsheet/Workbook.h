#pragma once

#include "CellStore.h"

#include <QDate>
#include <QMap>
#include <QString>
#include <QVariant>
#include <functional>
#include <memory>
#include <stdexcept>

namespace cnorda {

class ExistingWorkbook;

// How far a long read or write of a workbook has come (done of total), for
// a progress bar; called now and then, never on every cell.
using WorkbookProgress = std::function<void(qint64 done, qint64 total)>;

class SpreadsheetError : public std::runtime_error
{
public:
    explicit SpreadsheetError(const QString &text) : std::runtime_error(text.toStdString()), m_text(text) {}
    QString text() const { return m_text; }

private:
    QString m_text;
};

// One worksheet of cells held in memory and written to an .xlsx file.
// Rows and columns count from 1, as the exports address them ("A1" is row 1,
// column 1). A text is always written as a string, also when it begins with
// "=": only setFormula writes a formula. A SUM formula is stored with its
// result, so a viewer that does not recalculate shows the total.
//
// A workbook made with open() from a file the user keeps is filled in
// place: save() writes only the cells set or cleared since, into the
// file's active sheet, and keeps everything else of the file (the other
// sheets and cells, column widths, the cells' formats; the formats and
// widths set here apply to new workbooks only). The file is replaced in
// one step, so a failed save leaves it as it was.
class Workbook
{
public:
    // The workbook at path with the cells of its active sheet, to be filled
    // in place; a file that does not exist gives an empty workbook that
    // save() makes new. Throws SpreadsheetError (the file is damaged, not a
    // workbook, or open in an office program), the file left as it was.
    static Workbook open(const QString &path, const WorkbookProgress &progress = {});
    // The whole of an export into a workbook file: opens it (or a new one),
    // lets fill write its cells, saves it; gives what fill gives. Progress
    // runs from 0 to 1000 over the two steps (reading half, writing half).
    static int fillFile(const QString &path, const std::function<int(Workbook &)> &fill,
                        const WorkbookProgress &progress = {});
    // True when made by open() from a file that exists.
    bool isExisting() const { return bool(m_existing); }

    enum class HAlign { General, Left, Center, Right };
    enum class Border { None, Thin, Medium, Thick };

    void setText(int row, int column, const QString &text);
    void setNumber(int row, int column, double value);
    void setDate(int row, int column, const QDate &date);
    // Text, number or date by the value's type (numbers held as text stay text).
    void setValue(int row, int column, const QVariant &value);
    void setFormula(int row, int column, const QString &formula);
    void setValue(const QString &cell, const QVariant &value);
    void setFormula(const QString &cell, const QString &formula);
    void clear(int row, int column);

    // What a cell holds: the text, number or date; a formula's text; an
    // invalid value for an empty cell.
    QVariant value(int row, int column) const;
    bool isFormula(int row, int column) const;
    // A formula's result as it is stored with it: the sum of the numbers in
    // the range of "=SUM(X1:Y9)"; invalid for any other formula, and when a
    // formula stands in the range.
    QVariant formulaResult(int row, int column) const;

    // Empties what an earlier, longer export left below its rows: from
    // firstRow down, the first `columns` cells of every row whose column A
    // holds something, up to the first row R with an empty column A; then
    // the cells of totalColumns in row R + totalBelow (its total).
    void clearLeftovers(int firstRow, int columns, const QList<int> &totalColumns, int totalBelow);
    int lastRow() const;
    int lastColumn() const;

    // Formats of a range (inclusive).
    void setBold(int row1, int column1, int row2, int column2, bool bold = true);
    void setBorder(int row1, int column1, int row2, int column2, Border border);
    void setAlignment(int row1, int column1, int row2, int column2, HAlign align);
    // A column's alignment, for its cells that have none of their own.
    void setColumnAlignment(int column, HAlign align);
    // Width in characters; autoFit sizes a column to its longest text.
    void setColumnWidth(int column, double characters);
    void autoFit(int column);
    void autoFitAll();
    double columnWidth(int column) const;

    void setSheetName(const QString &name) { m_sheetName = name; }

    // Writes the workbook (fills the opened file in place, or makes a new
    // one); throws SpreadsheetError on failure.
    void save(const QString &path, const WorkbookProgress &progress = {}) const;
    // Opens a written file with the desktop's program for it (the workbook
    // left open for the user); false when no program took it.
    static bool openWithDesktop(const QString &path);

    // Where a workbook the old program kept as "Data\Excell\<name>.xls" is
    // written: the same base name with ".xlsx" in the program's Data/Excell.
    static QString excelFile(const QString &oldName);

    // "G6" -> (6, 7); throws SpreadsheetError for anything else.
    static QPair<int, int> parseCell(const QString &cell);
    static QString columnLetters(int column);
    static QString cellName(int row, int column);

private:
    using Kind = CellKind;
    // A cell's formats and whether it was set or cleared since open(), in
    // the flags of its record.
    enum Flag : quint8 {
        kBold = 0x01,
        kHasAlign = 0x02,
        kWritten = 0x04,
        kBorderShift = 3, // two bits
        kAlignShift = 5,  // two bits
    };
    static Border borderOf(const CellStore::Cell &c) { return Border((c.flags >> kBorderShift) & 3); }
    static HAlign alignOf(const CellStore::Cell &c) { return HAlign((c.flags >> kAlignShift) & 3); }
    using Key = QPair<int, int>;
    // The cells of the opened file as they were read: a large sheet holds
    // millions of them, and only their values are ever asked for (a cell
    // set, cleared or formatted since goes into m_cells).
    CellStore m_read;
    void keepOld(const Key &key, CellKind kind, QVariant &&value);
    // The cell as it stands: a cell set or cleared since open(), else the
    // one read; Empty when neither.
    Kind kindAt(int row, int column, QVariant *value = nullptr) const;
    // A cell set or cleared since open() (a cell only formatted since still
    // holds what was read).
    static bool overrides(const CellStore::Cell *c);
    // Calls visit(row, column, kind, value) for every cell that holds
    // something, as it stands.
    void forEachFilled(const std::function<void(int, int, Kind, const QVariant &)> &visit) const;
    CellStore::Cell &cell(int row, int column);
    CellStore::Cell &written(int row, int column);
    static void check(int row, int column);
    static QString displayText(Kind kind, const QVariant &value);
    // The widest text of each column that holds something, in characters
    // (a bold one a tenth wider).
    QMap<int, double> widestTexts() const;
    void saveNew(const QString &path) const;
    // The new workbook written by the writer into the file part (path for
    // the messages).
    void writeNewTo(const QString &part, const QString &path) const;
    void saveInto(const QString &path, const WorkbookProgress &progress) const;
    // As saveInto, the cells only formatted (which a kept file does not
    // take) let go of first, so a large sheet is never held twice.
    void saveIntoTaking(const QString &path, const WorkbookProgress &progress);
    // The formulas written get their results, for the file to show them.
    void keepResults(CellStore &cells) const;

    CellStore m_cells; // set, cleared or formatted since open()
    std::shared_ptr<const ExistingWorkbook> m_existing;
    QMap<int, HAlign> m_columnAlign;
    QMap<int, double> m_widths;
    QString m_sheetName = QStringLiteral("Sheet1");
};

} // namespace cnorda
