/*
 * Keeps a worksheet's cells in memory and turns them into an .xlsx file, either new or filled into
 * one that was opened. Values read from an opened file stay in m_read, while later edits and
 * formats go into m_cells, and each lookup asks m_cells first. Saving then splits: with m_existing
 * set, only cells marked kWritten are handed to it to build the new bytes; otherwise libxlsxwriter
 * builds a whole workbook in a scratch file. Both ways end in FileReplace::write. Failures are
 * reported by throwing SpreadsheetError.
 */
#include "Workbook.h"
#include "ExistingWorkbook.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <QHash>
#include <QRegularExpression>
#include <QUrl>

#include "platform/FileReplace.h"
#include "platform/Paths.h"
#include "platform/report/ReportFormat.h"

#include <xlsxwriter.h>

#include <cerrno>
#include <sys/statvfs.h>

namespace cnorda {

namespace {
// Limits of the file format.
constexpr int kMaxRow = 1048576;
// The last column is XFD: 24 * 676 + 6 * 26 + 4 = 16384.
constexpr int kMaxColumn = 16384;

uint8_t lxwAlign(Workbook::HAlign a)
{
    switch (a) {
    case Workbook::HAlign::Left: return LXW_ALIGN_LEFT;
    case Workbook::HAlign::Center: return LXW_ALIGN_CENTER;
    case Workbook::HAlign::Right: return LXW_ALIGN_RIGHT;
    default: return LXW_ALIGN_NONE;
    }
}

uint8_t lxwBorder(Workbook::Border b)
{
    switch (b) {
    case Workbook::Border::Thin: return LXW_BORDER_THIN;
    case Workbook::Border::Medium: return LXW_BORDER_MEDIUM;
    case Workbook::Border::Thick: return LXW_BORDER_THICK;
    default: return LXW_BORDER_NONE;
    }
}

// Fifteen significant digits leave out the noise of binary fractions: 0.1 + 0.2 gives "0.3", not
// "0.30000000000000004", which would make a fitted column far too wide.
QString numberText(double d)
{
    return QString::number(d, 'g', 15);
}

// A column's width for its widest text: a little room beside it, or the
// sheet's standard width for a column of nothing.
double fittedWidth(double widest)
{
    return widest > 0 ? widest + 1.5 : 8.43;
}
} // namespace

void Workbook::check(int row, int column)
{
    if (row < 1 || row > kMaxRow || column < 1 || column > kMaxColumn)
        throw SpreadsheetError(QStringLiteral("Cell row %1, column %2 is outside the sheet").arg(row).arg(column));
}

// Gives the record for a cell, made if there is none, without marking it as written. The format
// setters use it, so a cell that is only formatted still shows the value read from the file.
CellStore::Cell &Workbook::cell(int row, int column)
{
    check(row, column);
    return m_cells.get(row, column);
}

// The value setters go through here. The kWritten mark makes the cell hide the one read from the
// file, and it is what the saves into a kept file select by.
CellStore::Cell &Workbook::written(int row, int column)
{
    CellStore::Cell &c = cell(row, column);
    c.flags |= kWritten;
    return c;
}

Workbook Workbook::open(const QString &path, const WorkbookProgress &progress)
{
    Workbook wb;
    // A missing file is no error: m_existing stays null, and that alone makes save() take the way
    // of a new workbook.
    if (!QFileInfo::exists(path))
        return wb;
    // Each cell read is kept small as it comes (in their order, each at the
    // end), so a large sheet costs little more than its values.
    auto take = [&wb](const ExistingWorkbook::Key &key, ExistingWorkbook::Cell &&read) {
        wb.keepOld(key, read.kind, std::move(read.value));
    };
    // m_existing is set only once the whole read has succeeded. The sheet name is taken before the
    // pointer is moved away.
    auto existing = std::make_shared<ExistingWorkbook>(ExistingWorkbook::read(path, take, progress));
    wb.m_sheetName = existing->sheetName();
    wb.m_existing = std::move(existing);
    return wb;
}

// Files one cell that was read into m_read, with key as (row, column). Empty cells are dropped,
// and forEachFilled relies on that: it visits the records of m_read without testing their kind.
void Workbook::keepOld(const Key &key, CellKind kind, QVariant &&value)
{
    switch (kind) {
    case CellKind::Number: m_read.setNumber(m_read.get(key.first, key.second), kind, value.toDouble()); break;
    // A date is kept as its Julian day number in the same field as a number, and only the kind
    // tells them apart: 1 January 2000 is 2451545.
    case CellKind::Date:
        m_read.setNumber(m_read.get(key.first, key.second), kind, double(value.toDate().toJulianDay()));
        break;
    case CellKind::Text:
    case CellKind::Formula: m_read.setText(m_read.get(key.first, key.second), kind, value.toString()); break;
    case CellKind::Empty: break;
    }
}

// The mark matters for a cleared cell: its kind is Empty, yet it must hide the value read. A
// record that is Empty and unmarked carries formats only and hides nothing.
bool Workbook::overrides(const CellStore::Cell *c)
{
    return c && ((c->flags & kWritten) || c->kind != Kind::Empty);
}

Workbook::Kind Workbook::kindAt(int row, int column, QVariant *value) const
{
    const CellStore::Cell *c = m_cells.find(row, column);
    // A cell cleared since open() ends here too, with the kind Empty, so the old value does not
    // come back from m_read.
    if (overrides(c)) {
        if (value)
            *value = m_cells.value(*c);
        return c->kind;
    }
    if (const CellStore::Cell *read = m_read.find(row, column)) {
        if (value)
            *value = m_read.value(*read);
        return read->kind;
    }
    if (value)
        *value = QVariant();
    return Kind::Empty;
}

// Walks m_cells first and then the cells of m_read that nothing overrides, so a filled cell is
// visited once, with its present value. The order is therefore not that of the sheet: a row can
// come up in both walks, and callers must not count on rows rising.
void Workbook::forEachFilled(const std::function<void(int, int, Kind, const QVariant &)> &visit) const
{
    for (const CellStore::Row &r : m_cells.rows())
        for (const CellStore::Cell &c : r.cells)
            if (c.kind != Kind::Empty)
                visit(r.row, c.column, c.kind, m_cells.value(c));
    for (const CellStore::Row &r : m_read.rows())
        for (const CellStore::Cell &c : r.cells)
            if (!overrides(m_cells.find(r.row, c.column)))
                visit(r.row, c.column, c.kind, m_read.value(c));
}

int Workbook::fillFile(const QString &path, const std::function<int(Workbook &)> &fill,
                       const WorkbookProgress &progress)
{
    // Maps a step's own progress onto its half of the 0 to 1000 scale. In the second half, 30 done
    // of 120 gives 500 + 30 * 500 / 120 = 625. A total of zero reports the start of the half, and
    // without a progress callback an empty function is passed on.
    auto half = [&progress](qint64 from) -> WorkbookProgress {
        if (!progress)
            return {};
        return [&progress, from](qint64 done, qint64 total) {
            progress(from + (total > 0 ? qBound(qint64(0), done * 500 / total, qint64(500)) : 0), 1000);
        };
    };
    Workbook wb = open(path, half(0));
    const int n = fill(wb);
    // The workbook is local and ends with this call, so the save may use up its cells instead of
    // copying them.
    if (wb.m_existing)
        wb.saveIntoTaking(path, half(500));
    else
        wb.save(path, half(500));
    // A new workbook reports nothing while it is read or written, so for it this is the only call.
    if (progress)
        progress(1000, 1000);
    return n;
}

void Workbook::setText(int row, int column, const QString &text)
{
    m_cells.setText(written(row, column), Kind::Text, text);
}

void Workbook::setNumber(int row, int column, double value)
{
    m_cells.setNumber(written(row, column), Kind::Number, value);
}

void Workbook::setDate(int row, int column, const QDate &date)
{
    CellStore::Cell &c = written(row, column);
    // An invalid date empties the cell, as it has no day number to store.
    if (date.isValid())
        m_cells.setNumber(c, Kind::Date, double(date.toJulianDay()));
    else
        m_cells.setEmpty(c);
}

void Workbook::setValue(int row, int column, const QVariant &value)
{
    // Null values are caught first; converted further down, they would be stored as a zero or an
    // empty text instead of an empty cell.
    if (!value.isValid() || value.isNull()) {
        clear(row, column);
        return;
    }
    if (ReportFormat::isNumber(value)) {
        setNumber(row, column, value.toDouble());
        return;
    }
    switch (value.typeId()) {
    case QMetaType::QDate:
        setDate(row, column, value.toDate());
        break;
    // Only the day is kept; the time of day is dropped.
    case QMetaType::QDateTime:
        setDate(row, column, value.toDateTime().date());
        break;
    default:
        setText(row, column, value.toString());
        break;
    }
}

void Workbook::setFormula(int row, int column, const QString &formula)
{
    m_cells.setText(written(row, column), Kind::Formula, formula);
}

void Workbook::setValue(const QString &ref, const QVariant &value)
{
    const auto [r, c] = parseCell(ref);
    setValue(r, c, value);
}

void Workbook::setFormula(const QString &ref, const QString &formula)
{
    const auto [r, c] = parseCell(ref);
    setFormula(r, c, formula);
}

void Workbook::clear(int row, int column)
{
    check(row, column);
    CellStore::Cell *c = m_cells.find(row, column);
    // A cell of a kept workbook is emptied in the file even when it held
    // nothing (its format may still write it): it is marked as written.
    if (!c && m_existing)
        c = &m_cells.get(row, column);
    // In a new workbook a cell without a record is already empty, so none is made for it.
    if (c) {
        m_cells.setEmpty(*c);
        c->flags |= kWritten;
    }
}

QVariant Workbook::value(int row, int column) const
{
    QVariant v;
    kindAt(row, column, &v);
    return v;
}

bool Workbook::isFormula(int row, int column) const
{
    return kindAt(row, column) == Kind::Formula;
}

// Works out a result from the cells as they stand, without ever evaluating another formula, so a
// formula that includes itself in its range cannot loop. With 2 and 3 in B2 and B3 and a text in
// B4, "=SUM(B2:B4)" gives 5; a range with nothing in it gives 0.
QVariant Workbook::formulaResult(int row, int column) const
{
    if (!isFormula(row, column))
        return QVariant();
    static const QRegularExpression sum(
        QStringLiteral("^=?\\s*SUM\\(\\s*(\\$?[A-Za-z]{1,3}\\$?[0-9]{1,7})\\s*:\\s*(\\$?[A-Za-z]{1,3}\\$?[0-9]{1,7})\\s*\\)\\s*$"),
        QRegularExpression::CaseInsensitiveOption);
    const auto m = sum.match(value(row, column).toString());
    if (!m.hasMatch())
        return QVariant();
    const auto [r1, c1] = parseCell(m.captured(1).remove(QLatin1Char('$')));
    const auto [r2, c2] = parseCell(m.captured(2).remove(QLatin1Char('$')));
    // The corners may be given in either order: "B9:A1" covers the same cells as "A1:B9".
    const int top = qMin(r1, r2), bottom = qMax(r1, r2), left = qMin(c1, c2), right = qMax(c1, c2);
    double total = 0;
    bool known = true;
    for (auto r = m_cells.rowsFrom(top); r != m_cells.rows().cend() && r->row <= bottom; ++r)
        for (const CellStore::Cell &c : r->cells)
            if (c.column >= left && c.column <= right) {
                if (c.kind == Kind::Number)
                    total += c.number;
                known = known && c.kind != Kind::Formula;
            }
    // The numbers read from the file in the range, unless set or cleared
    // since (those were counted above, or are gone).
    for (auto r = m_read.rowsFrom(top); r != m_read.rows().cend() && r->row <= bottom; ++r)
        for (const CellStore::Cell &c : r->cells)
            if (c.column >= left && c.column <= right && !overrides(m_cells.find(r->row, c.column))) {
                if (c.kind == Kind::Number)
                    total += c.number;
                known = known && c.kind != Kind::Formula;
            }
    // A formula in the range has a result only a spreadsheet program works
    // out: none is stored rather than a wrong one.
    return known ? QVariant(total) : QVariant();
}

void Workbook::clearLeftovers(int firstRow, int columns, const QList<int> &totalColumns, int totalBelow)
{
    // Asks about column A through value(), so cells read from the file count as well as those set
    // since. An empty text counts as empty.
    auto filled = [&](int r) {
        const QVariant v = value(r, 1);
        return v.isValid() && !v.toString().isEmpty();
    };
    int r = firstRow;
    // The test on column A comes before its row is cleared, and r stops at the first row that
    // fails it. With firstRow 10 and rows 10 to 12 filled, r ends at 13, and a totalBelow of 1
    // clears the total in row 14.
    for (; r <= kMaxRow && filled(r); ++r)
        for (int c = 1; c <= columns; ++c)
            clear(r, c);
    if (r + totalBelow <= kMaxRow)
        for (const int c : totalColumns)
            clear(r + totalBelow, c);
}

int Workbook::lastRow() const
{
    int last = 0;
    forEachFilled([&last](int row, int, Kind, const QVariant &) { last = qMax(last, row); });
    return last;
}

int Workbook::lastColumn() const
{
    int last = 0;
    forEachFilled([&last](int, int column, Kind, const QVariant &) { last = qMax(last, column); });
    return last;
}

// Bold, like the border and the alignment below, is set through cell(), so every cell of the range
// gets a record, even an empty one. A new workbook writes those as formatted blanks; a save into a
// kept file leaves them out.
void Workbook::setBold(int row1, int column1, int row2, int column2, bool bold)
{
    for (int r = row1; r <= row2; ++r)
        for (int c = column1; c <= column2; ++c) {
            CellStore::Cell &x = cell(r, c);
            x.flags = quint8(bold ? x.flags | kBold : x.flags & ~kBold);
        }
}

void Workbook::setBorder(int row1, int column1, int row2, int column2, Border border)
{
    for (int r = row1; r <= row2; ++r)
        for (int c = column1; c <= column2; ++c) {
            CellStore::Cell &x = cell(r, c);
            // The two bits are cleared before the new value goes in, or the old one would mix with
            // it: Thin (1) over Medium (2) would read as Thick (3). Thick is stored as 3 << 3 =
            // 0x18.
            x.flags = quint8((x.flags & ~(3 << kBorderShift)) | (int(border) << kBorderShift));
        }
}

void Workbook::setAlignment(int row1, int column1, int row2, int column2, HAlign align)
{
    for (int r = row1; r <= row2; ++r)
        for (int c = column1; c <= column2; ++c) {
            CellStore::Cell &x = cell(r, c);
            // kHasAlign tells a cell set to General, whose two bits are zero, from one never
            // aligned. Only the latter takes its column's alignment when written.
            x.flags = quint8((x.flags & ~(3 << kAlignShift)) | (int(align) << kAlignShift) | kHasAlign);
        }
}

void Workbook::setColumnAlignment(int column, HAlign align)
{
    check(1, column);
    m_columnAlign[column] = align;
}

void Workbook::setColumnWidth(int column, double characters)
{
    check(1, column);
    m_widths[column] = characters;
}

QString Workbook::displayText(Kind kind, const QVariant &value)
{
    switch (kind) {
    case Kind::Number: return numberText(value.toDouble());
    case Kind::Date: return value.toDate().toString(QStringLiteral("dd-MMM-yyyy"));
    // The result of a formula is not worked out for the width; ten digits stand in for it, which
    // fits the column to 11.5.
    case Kind::Formula: return QStringLiteral("0000000000");
    default: return value.toString();
    }
}

QMap<int, double> Workbook::widestTexts() const
{
    QMap<int, double> widest;
    forEachFilled([&](int row, int column, Kind kind, const QVariant &value) {
        const CellStore::Cell *x = m_cells.find(row, column);
        const bool bold = x && (x->flags & kBold);
        double &w = widest[column];
        // A date such as 01-Jan-2024 has 11 characters; in bold it counts as 12.1, and fittedWidth
        // makes 13.6 of it.
        w = qMax(w, displayText(kind, value).size() * (bold ? 1.1 : 1.0));
    });
    return widest;
}

void Workbook::autoFit(int column)
{
    check(1, column);
    m_widths[column] = fittedWidth(widestTexts().value(column));
}

void Workbook::autoFitAll()
{
    // Every column read in one walk over the cells.
    const QMap<int, double> widest = widestTexts();
    // The map is sorted, so its last key is the rightmost filled column; an empty map has no last
    // key to ask for. Columns up to it without content get the standard width, replacing one set
    // earlier, and those beyond it keep theirs.
    const int last = widest.isEmpty() ? 0 : widest.lastKey();
    for (int c = 1; c <= last; ++c)
        m_widths[c] = fittedWidth(widest.value(c));
}

// Knows only widths set or fitted here; the widths in an opened file are not looked up.
double Workbook::columnWidth(int column) const
{
    return m_widths.value(column, 8.43);
}

void Workbook::save(const QString &path, const WorkbookProgress &progress) const
{
    if (m_existing)
        saveInto(path, progress);
    else
        saveNew(path);
}

namespace {

// The cells written into the kept file, which then replaces it.
void fillInto(const ExistingWorkbook &existing, const QString &path, const CellStore &changes,
              const WorkbookProgress &progress)
{
    // The new file is complete in memory before the one on disk is touched, so a failure here
    // leaves that one as it was.
    const QByteArray bytes = existing.filled(changes, progress);
    // An office program that opened the file since it was read would save
    // its own copy over ours, or lose it.
    ExistingWorkbook::checkNotOpenElsewhere(path);
    QString why;
    if (!FileReplace::write(path, bytes, &why))
        throw SpreadsheetError(ExistingWorkbook::notSavedText(path, why));
}

} // namespace

// Results are worked out from m_cells and m_read, so this must run before either is emptied. From
// saveIntoTaking, cells is m_cells itself: setCached then stores into the records being walked,
// and must not add or move any.
void Workbook::keepResults(CellStore &cells) const
{
    for (const CellStore::Row &r : m_cells.rows())
        for (const CellStore::Cell &c : r.cells)
            if ((c.flags & kWritten) && c.kind == Kind::Formula) {
                const QVariant result = formulaResult(r.row, c.column);
                if (result.isValid())
                    cells.setCached(r.row, c.column, result.toDouble());
            }
}

void Workbook::saveInto(const QString &path, const WorkbookProgress &progress) const
{
    // save() is const and the workbook may be used again, so the selection is made on a copy.
    CellStore changes = m_cells;
    keepResults(changes);
    changes.keepOnly([](const CellStore::Cell &c) { return (c.flags & kWritten) != 0; });
    fillInto(*m_existing, path, changes, progress);
}

// Uses up the workbook: the values read are gone before the file is written, so it can be neither
// read nor saved again afterwards, even when the write throws.
void Workbook::saveIntoTaking(const QString &path, const WorkbookProgress &progress)
{
    // The formulas' results first, while every cell they add is here.
    keepResults(m_cells);
    // Nothing asks for the cells read any more.
    m_read.clear();
    m_cells.keepOnly([](const CellStore::Cell &c) { return (c.flags & kWritten) != 0; });
    fillInto(*m_existing, path, m_cells, progress);
    m_cells.clear();
}

void Workbook::saveNew(const QString &path) const
{
    const QFileInfo info(path);
    if (!QDir().mkpath(info.absolutePath()))
        throw SpreadsheetError(QStringLiteral("Cannot create the folder %1").arg(info.absolutePath()));
    // The writer makes the file beside the workbook, in a file without a
    // name where the system lets the writer reach it through its handle
    // (so a kill while it writes leaves nothing there), under a name of
    // its own otherwise; it takes the workbook's place only as a whole file
    // that reads back (an earlier workbook there is never written into).
    QTemporaryFile scratch(info.absoluteFilePath() + QStringLiteral(".XXXXXX.part"));
    // The scratch file is removed when this object goes, also when one of the throws below leaves
    // the function.
    if (!scratch.open())
        throw SpreadsheetError(ExistingWorkbook::notSavedText(path, FileReplace::reason(scratch)));
    const QString byHandle = QStringLiteral("/proc/self/fd/%1").arg(scratch.handle());
    // The name is asked for only when the handle cannot be reached by path, since asking an
    // unnamed temporary file for its name gives it one in the folder.
    writeNewTo(QFileInfo::exists(byHandle) ? byHandle : scratch.fileName(), path);
    // The writer wrote the same file through a handle of its own.
    if (!scratch.seek(0))
        throw SpreadsheetError(ExistingWorkbook::notSavedText(path, FileReplace::reason(scratch)));
    const QByteArray bytes = scratch.readAll();
    // readAll() gives what it got even when reading fails, so the error is checked before a short
    // file could replace the workbook.
    if (scratch.error() != QFileDevice::NoError)
        throw SpreadsheetError(ExistingWorkbook::notSavedText(path, FileReplace::reason(scratch)));
    scratch.close();
    QString why;
    if (!FileReplace::write(path, bytes, &why))
        throw SpreadsheetError(ExistingWorkbook::notSavedText(path, why));
}

void Workbook::writeNewTo(const QString &part, const QString &path) const
{
    const QByteArray file = QFile::encodeName(part);
    lxw_workbook *book = workbook_new(file.constData());
    if (!book)
        throw SpreadsheetError(QStringLiteral("Cannot create the workbook %1").arg(path));
    const QByteArray sheetName = m_sheetName.toUtf8();
    lxw_worksheet *sheet = workbook_add_worksheet(book, sheetName.constData());

    // One format object per combination the cells use.
    QHash<QString, lxw_format *> formats;
    auto formatFor = [&](bool bold, Border border, HAlign align, bool date) -> lxw_format * {
        // A null format is the writer's default, so plain cells need no format object.
        if (!bold && border == Border::None && align == HAlign::General && !date)
            return nullptr;
        // For example, bold with a thin border, aligned right and no date is "1/1/3/0". The format
        // objects belong to the book and are freed when it is closed.
        const QString key = QStringLiteral("%1/%2/%3/%4").arg(bold).arg(int(border)).arg(int(align)).arg(date);
        if (lxw_format *f = formats.value(key))
            return f;
        lxw_format *f = workbook_add_format(book);
        if (bold)
            format_set_bold(f);
        if (border != Border::None)
            format_set_border(f, lxwBorder(border));
        if (align != HAlign::General)
            format_set_align(f, lxwAlign(align));
        if (date)
            format_set_num_format(f, "dd-mmm-yyyy");
        formats.insert(key, f);
        return f;
    };

    lxw_error err = LXW_NO_ERROR;
    // Setting a column replaces all its settings, so width and alignment go in one call, and the
    // loop after this one skips the columns done here. The writer counts from 0: column 1 is its
    // column 0.
    for (auto it = m_columnAlign.cbegin(); it != m_columnAlign.cend() && !err; ++it)
        err = worksheet_set_column(sheet, lxw_col_t(it.key() - 1), lxw_col_t(it.key() - 1),
                                   m_widths.value(it.key(), LXW_DEF_COL_WIDTH),
                                   formatFor(false, Border::None, it.value(), false));
    for (auto it = m_widths.cbegin(); it != m_widths.cend() && !err; ++it)
        if (!m_columnAlign.contains(it.key()))
            err = worksheet_set_column(sheet, lxw_col_t(it.key() - 1), lxw_col_t(it.key() - 1), it.value(), nullptr);

    for (const CellStore::Row &row : m_cells.rows())
        for (const CellStore::Cell &c : row.cells) {
            // This leaves only the inner loop; the rows that follow stop at their first cell, so
            // the first error is the one kept.
            if (err)
                break;
            const lxw_row_t r = lxw_row_t(row.row - 1);
            const lxw_col_t col = lxw_col_t(c.column - 1);
            // In the file a cell's own format replaces its column's, so the column's alignment has
            // to be put into the cell's format as well, or a bold cell would lose it.
            const HAlign align = (c.flags & kHasAlign) ? alignOf(c) : m_columnAlign.value(c.column, HAlign::General);
            lxw_format *f = formatFor(c.flags & kBold, borderOf(c), align, c.kind == Kind::Date);
            switch (c.kind) {
            case Kind::Text: err = worksheet_write_string(sheet, r, col, m_cells.text(c).toUtf8().constData(), f); break;
            case Kind::Number: err = worksheet_write_number(sheet, r, col, c.number, f); break;
            case Kind::Date: {
                const QDate d = QDate::fromJulianDay(qint64(c.number));
                lxw_datetime dt{d.year(), d.month(), d.day(), 0, 0, 0};
                err = worksheet_write_datetime(sheet, r, col, &dt, f);
                break;
            }
            case Kind::Formula: {
                const QByteArray formula = m_cells.text(c).toUtf8();
                const QVariant result = formulaResult(row.row, c.column);
                err = result.isValid()
                          ? worksheet_write_formula_num(sheet, r, col, formula.constData(), f, result.toDouble())
                          : worksheet_write_formula(sheet, r, col, formula.constData(), f);
                break;
            }
            case Kind::Empty:
                // An empty cell is written only to carry a format.
                if (f)
                    err = worksheet_write_blank(sheet, r, col, f);
                break;
            }
        }
    // Closing writes the file and frees the book, so it is done after a failed cell too. errno is
    // cleared before and copied right after, so that it speaks of the closing alone.
    errno = 0;
    const lxw_error closed = workbook_close(book);
    const int closeError = errno;
    if (err == LXW_NO_ERROR)
        err = closed;
    if (err == LXW_ERROR_CREATING_TMPFILE || err == LXW_ERROR_ZIP_FILE_OPERATION || err == LXW_ERROR_ZIP_CLOSE
        || err == LXW_ERROR_ZIP_FILE_ADD) {
        // The writer says only that its file could not be written: a full
        // disk is said as such.
        struct statvfs room{};
        // The disk counts as full by the error of the closing, or else when the folder's file
        // system has no block left for ordinary users.
        if (closeError == ENOSPC || closeError == EDQUOT
            || (::statvfs(QFile::encodeName(QFileInfo(path).absolutePath()).constData(), &room) == 0
                && room.f_bavail == 0))
            throw SpreadsheetError(ExistingWorkbook::notSavedText(path, QString::fromLatin1(FileReplace::kDiskFull)));
    }
    if (err != LXW_NO_ERROR)
        throw SpreadsheetError(QStringLiteral("Cannot write the workbook %1: %2")
                                   .arg(path, QString::fromUtf8(lxw_strerror(err))));
}

bool Workbook::openWithDesktop(const QString &path)
{
    // The path is made absolute because a file URL made from a relative one would not name its
    // folder.
    return QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()));
}

QString Workbook::excelFile(const QString &oldName)
{
    // Only the last suffix goes: "A.1.xls" becomes "A.1.xlsx".
    const QString base = QFileInfo(Paths::fromWindows(oldName)).completeBaseName();
    return Paths::dataPath(QStringLiteral("Data\\Excell\\") + base + QStringLiteral(".xlsx"));
}

QPair<int, int> Workbook::parseCell(const QString &ref)
{
    // Up to three letters and seven digits, each optionally fixed by "$"
    // ("$G$6"); read by hand, as every cell of a sheet read names its place.
    const QStringView t = QStringView(ref).trimmed();
    qsizetype i = 0;
    auto fixed = [&] {
        if (i < t.size() && t[i] == QLatin1Char('$'))
            ++i;
    };
    fixed();
    // Letters are digits of base 26 running from 1 to 26: "AB" is 1 * 26 + 2 = 28.
    int column = 0, letters = 0;
    for (; i < t.size() && letters < 3; ++i, ++letters) {
        const char16_t ch = t[i].unicode();
        if (ch >= 'a' && ch <= 'z')
            column = column * 26 + (ch - 'a' + 1);
        else if (ch >= 'A' && ch <= 'Z')
            column = column * 26 + (ch - 'A' + 1);
        else
            break;
    }
    fixed();
    int row = 0, digits = 0;
    for (; i < t.size() && digits < 7 && t[i] >= QLatin1Char('0') && t[i] <= QLatin1Char('9'); ++i, ++digits)
        row = row * 10 + (t[i].unicode() - '0');
    // Whatever the limits left unread fails here: an eighth digit leaves i short of the end, and a
    // fourth letter leaves no digits. Seven digits always fit an int; row 0 or column XFE gets
    // through and is refused by check().
    if (letters == 0 || digits == 0 || i != t.size())
        throw SpreadsheetError(QStringLiteral("Not a cell: %1").arg(ref));
    check(row, column);
    return {row, column};
}

// The reverse of the letters in parseCell. As there is no digit for zero, 1 is taken off at each
// step: 28 gives remainder 1, "B", then 27 / 26 = 1 gives "A", so "AB". Zero or less gives an
// empty text.
QString Workbook::columnLetters(int column)
{
    QString s;
    while (column > 0) {
        const int rem = (column - 1) % 26;
        s.prepend(QChar('A' + rem));
        column = (column - 1) / 26;
    }
    return s;
}

QString Workbook::cellName(int row, int column)
{
    return columnLetters(column) + QString::number(row);
}

} // namespace cnorda
