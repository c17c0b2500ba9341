#include "Workbook.h"
#include "ExistingWorkbook.h"

#include <QDesktopServices>
#include <QDir>
#include <QSaveFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QUrl>

#include <limits>

#include "platform/Paths.h"
#include "platform/report/ReportFormat.h"

#include <xlsxwriter.h>

namespace cnorda {

namespace {
// Limits of the file format.
constexpr int kMaxRow = 1048576;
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

QString numberText(double d)
{
    return QString::number(d, 'g', 15);
}
} // namespace

void Workbook::check(int row, int column)
{
    if (row < 1 || row > kMaxRow || column < 1 || column > kMaxColumn)
        throw SpreadsheetError(QStringLiteral("Cell row %1, column %2 is outside the sheet").arg(row).arg(column));
}

Workbook::Cell &Workbook::cell(int row, int column)
{
    check(row, column);
    return m_cells[Key(row, column)];
}

Workbook::Cell &Workbook::written(int row, int column)
{
    Cell &c = cell(row, column);
    c.written = true;
    return c;
}

Workbook Workbook::open(const QString &path, const WorkbookProgress &progress)
{
    Workbook wb;
    if (!QFileInfo::exists(path))
        return wb;
    // Each cell read is kept small as it comes (in their order, each at the
    // end), so a large sheet costs little more than its values.
    auto take = [&wb](const ExistingWorkbook::Key &key, ExistingWorkbook::Cell &&read) {
        wb.keepOld(key, int(read.kind), std::move(read.value));
    };
    auto existing = std::make_shared<ExistingWorkbook>(ExistingWorkbook::read(path, progress, take));
    wb.m_sheetName = existing->sheetName();
    wb.m_existing = std::move(existing);
    return wb;
}

void Workbook::keepOld(const Key &key, int kind, QVariant &&value)
{
    OldCell c;
    c.number = 0;
    c.row = key.first;
    c.column = quint16(key.second);
    switch (ExistingWorkbook::Kind(kind)) {
    case ExistingWorkbook::Kind::Number:
        c.kind = quint8(Cell::Kind::Number);
        c.number = value.toDouble();
        break;
    case ExistingWorkbook::Kind::Date:
        c.kind = quint8(Cell::Kind::Date);
        c.number = double(value.toDate().toJulianDay());
        break;
    case ExistingWorkbook::Kind::Text:
    case ExistingWorkbook::Kind::Formula: {
        c.kind = quint8(ExistingWorkbook::Kind(kind) == ExistingWorkbook::Kind::Text ? Cell::Kind::Text
                                                                                     : Cell::Kind::Formula);
        const QByteArray text = value.toString().toUtf8();
        if (qint64(m_oldTexts.size()) + text.size() > qint64(std::numeric_limits<quint32>::max()))
            throw SpreadsheetError(QStringLiteral("The workbook's sheet holds too much text to be filled"));
        c.text = OldText{quint32(m_oldTexts.size()), quint32(text.size())};
        m_oldTexts.append(text);
        break;
    }
    case ExistingWorkbook::Kind::Empty:
        return;
    }
    if (m_old.empty() || qsizetype(m_old.back().size()) == kOldChunk) {
        m_old.emplace_back();
        m_old.back().reserve(size_t(kOldChunk));
    }
    m_old.back().push_back(c);
    ++m_oldCount;
}

QVariant Workbook::oldValue(const OldCell &c) const
{
    switch (Cell::Kind(c.kind)) {
    case Cell::Kind::Number: return c.number;
    case Cell::Kind::Date: return QDate::fromJulianDay(qint64(c.number));
    case Cell::Kind::Text:
    case Cell::Kind::Formula: return QString::fromUtf8(m_oldTexts.constData() + c.text.at, qsizetype(c.text.size));
    case Cell::Kind::Empty: break;
    }
    return QVariant();
}

qsizetype Workbook::oldIndex(int row, int column) const
{
    qsizetype low = 0, high = m_oldCount;
    while (low < high) {
        const qsizetype mid = low + (high - low) / 2;
        const OldCell &c = oldAt(mid);
        if (c.row < row || (c.row == row && c.column < column))
            low = mid + 1;
        else
            high = mid;
    }
    return low;
}

void Workbook::dropOld()
{
    std::vector<std::vector<OldCell>>().swap(m_old);
    m_oldCount = 0;
    m_oldTexts = QByteArray();
}

Workbook::Cell::Kind Workbook::kindAt(int row, int column, QVariant *value) const
{
    const auto it = m_cells.constFind(Key(row, column));
    // A cell only formatted since open() still holds what was read.
    if (it != m_cells.cend() && (it->written || it->kind != Cell::Kind::Empty)) {
        if (value)
            *value = it->kind == Cell::Kind::Empty ? QVariant() : it->value;
        return it->kind;
    }
    const qsizetype i = oldIndex(row, column);
    if (i < m_oldCount && oldAt(i).row == row && oldAt(i).column == column) {
        if (value)
            *value = oldValue(oldAt(i));
        return Cell::Kind(oldAt(i).kind);
    }
    if (value)
        *value = QVariant();
    return Cell::Kind::Empty;
}

void Workbook::forEachFilled(const std::function<void(int, int, Cell::Kind, const QVariant &)> &visit) const
{
    for (auto it = m_cells.cbegin(); it != m_cells.cend(); ++it)
        if (it->kind != Cell::Kind::Empty)
            visit(it.key().first, it.key().second, it->kind, it->value);
    for (qsizetype i = 0; i < m_oldCount; ++i) {
        const OldCell &c = oldAt(i);
        const auto it = m_cells.constFind(Key(c.row, c.column));
        if (it == m_cells.cend() || (!it->written && it->kind == Cell::Kind::Empty))
            visit(c.row, c.column, Cell::Kind(c.kind), oldValue(c));
    }
}

int Workbook::fillFile(const QString &path, const std::function<int(Workbook &)> &fill,
                       const WorkbookProgress &progress)
{
    auto half = [&progress](qint64 from) -> WorkbookProgress {
        if (!progress)
            return {};
        return [&progress, from](qint64 done, qint64 total) {
            progress(from + (total > 0 ? qBound(qint64(0), done * 500 / total, qint64(500)) : 0), 1000);
        };
    };
    Workbook wb = open(path, half(0));
    const int n = fill(wb);
    if (wb.m_existing)
        wb.saveIntoTaking(path, half(500));
    else
        wb.save(path, half(500));
    if (progress)
        progress(1000, 1000);
    return n;
}

void Workbook::setText(int row, int column, const QString &text)
{
    Cell &c = written(row, column);
    c.kind = Cell::Kind::Text;
    c.value = text;
}

void Workbook::setNumber(int row, int column, double value)
{
    Cell &c = written(row, column);
    c.kind = Cell::Kind::Number;
    c.value = value;
}

void Workbook::setDate(int row, int column, const QDate &date)
{
    Cell &c = written(row, column);
    c.kind = date.isValid() ? Cell::Kind::Date : Cell::Kind::Empty;
    c.value = date.isValid() ? QVariant(date) : QVariant();
}

void Workbook::setValue(int row, int column, const QVariant &value)
{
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
    Cell &c = written(row, column);
    c.kind = Cell::Kind::Formula;
    c.value = formula;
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
    auto it = m_cells.find(Key(row, column));
    // A cell of a kept workbook is emptied in the file even when it held
    // nothing (its format may still write it): it is marked as written.
    if (it == m_cells.end() && m_existing)
        it = m_cells.insert(Key(row, column), Cell());
    if (it != m_cells.end()) {
        it->kind = Cell::Kind::Empty;
        it->value = QVariant();
        it->written = true;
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
    return kindAt(row, column) == Cell::Kind::Formula;
}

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
    const int top = qMin(r1, r2), bottom = qMax(r1, r2), left = qMin(c1, c2), right = qMax(c1, c2);
    double total = 0;
    for (auto it = m_cells.cbegin(); it != m_cells.cend(); ++it) {
        const auto [r, c] = it.key();
        if (it->kind == Cell::Kind::Number && r >= top && r <= bottom && c >= left && c <= right)
            total += it->value.toDouble();
    }
    // The numbers read from the file in the range, unless set or cleared
    // since (those were counted above, or are gone).
    for (qsizetype i = oldIndex(top, left); i < m_oldCount && oldAt(i).row <= bottom; ++i) {
        const OldCell &o = oldAt(i);
        if (Cell::Kind(o.kind) != Cell::Kind::Number || o.column < left || o.column > right)
            continue;
        const auto it = m_cells.constFind(Key(o.row, o.column));
        if (it == m_cells.cend() || (!it->written && it->kind == Cell::Kind::Empty))
            total += o.number;
    }
    return total;
}

void Workbook::clearLeftovers(int firstRow, int columns, const QList<int> &totalColumns, int totalBelow)
{
    auto filled = [&](int r) {
        const QVariant v = value(r, 1);
        return v.isValid() && !v.toString().isEmpty();
    };
    int r = firstRow;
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
    forEachFilled([&last](int row, int, Cell::Kind, const QVariant &) { last = qMax(last, row); });
    return last;
}

int Workbook::lastColumn() const
{
    int last = 0;
    forEachFilled([&last](int, int column, Cell::Kind, const QVariant &) { last = qMax(last, column); });
    return last;
}

void Workbook::setBold(int row1, int column1, int row2, int column2, bool bold)
{
    for (int r = row1; r <= row2; ++r)
        for (int c = column1; c <= column2; ++c)
            cell(r, c).bold = bold;
}

void Workbook::setBorder(int row1, int column1, int row2, int column2, Border border)
{
    for (int r = row1; r <= row2; ++r)
        for (int c = column1; c <= column2; ++c)
            cell(r, c).border = border;
}

void Workbook::setAlignment(int row1, int column1, int row2, int column2, HAlign align)
{
    for (int r = row1; r <= row2; ++r)
        for (int c = column1; c <= column2; ++c) {
            Cell &x = cell(r, c);
            x.align = align;
            x.hasAlign = true;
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

QString Workbook::displayText(Cell::Kind kind, const QVariant &value)
{
    switch (kind) {
    case Cell::Kind::Number: return numberText(value.toDouble());
    case Cell::Kind::Date: return value.toDate().toString(QStringLiteral("dd-MMM-yyyy"));
    case Cell::Kind::Formula: return QStringLiteral("0000000000");
    default: return value.toString();
    }
}

void Workbook::autoFit(int column)
{
    check(1, column);
    double widest = 0;
    forEachFilled([&](int row, int c, Cell::Kind kind, const QVariant &value) {
        if (c != column)
            return;
        const auto it = m_cells.constFind(Key(row, c));
        const bool bold = it != m_cells.cend() && it->bold;
        widest = qMax(widest, displayText(kind, value).size() * (bold ? 1.1 : 1.0));
    });
    m_widths[column] = widest > 0 ? widest + 1.5 : 8.43;
}

void Workbook::autoFitAll()
{
    for (int c = 1; c <= lastColumn(); ++c)
        autoFit(c);
}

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

ExistingWorkbook::Cell changed(QVariant value, int kind, const QVariant &cached)
{
    ExistingWorkbook::Cell out;
    out.kind = ExistingWorkbook::Kind(kind);
    out.value = std::move(value);
    if (cached.isValid())
        out.cached = cached.toDouble();
    return out;
}

// The cells written into the kept file, which then replaces it.
void fillInto(const ExistingWorkbook &existing, const QString &path, const ExistingWorkbook::Cells &changes,
              const WorkbookProgress &progress)
{
    const QByteArray bytes = existing.filled(changes, progress);
    // An office program that opened the file since it was read would save
    // its own copy over ours, or lose it.
    ExistingWorkbook::checkNotOpenElsewhere(path);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        throw SpreadsheetError(QStringLiteral("Cannot save the workbook %1: %2. It was left as it was.")
                                   .arg(QDir::toNativeSeparators(path), file.errorString()));
}

} // namespace

int Workbook::kindOf(const Cell &c)
{
    switch (c.kind) {
    case Cell::Kind::Text: return int(ExistingWorkbook::Kind::Text);
    case Cell::Kind::Number: return int(ExistingWorkbook::Kind::Number);
    case Cell::Kind::Date: return int(ExistingWorkbook::Kind::Date);
    case Cell::Kind::Formula: return int(ExistingWorkbook::Kind::Formula);
    case Cell::Kind::Empty: break;
    }
    return int(ExistingWorkbook::Kind::Empty);
}

void Workbook::saveInto(const QString &path, const WorkbookProgress &progress) const
{
    ExistingWorkbook::Cells changes;
    for (auto it = m_cells.cbegin(); it != m_cells.cend(); ++it)
        if (it->written) // in their order: each goes at the end, unsearched
            changes.insert(changes.cend(), it.key(),
                           changed(it->value, kindOf(*it),
                                   it->kind == Cell::Kind::Formula ? formulaResult(it.key().first, it.key().second)
                                                                   : QVariant()));
    fillInto(*m_existing, path, changes, progress);
}

void Workbook::saveIntoTaking(const QString &path, const WorkbookProgress &progress)
{
    // The formulas' results first, while every cell they add is here.
    QHash<Key, QVariant> results;
    for (auto it = m_cells.cbegin(); it != m_cells.cend(); ++it)
        if (it->written && it->kind == Cell::Kind::Formula)
            results.insert(it.key(), formulaResult(it.key().first, it.key().second));
    // Nothing asks for the cells read any more.
    dropOld();
    ExistingWorkbook::Cells changes;
    for (auto it = m_cells.begin(); it != m_cells.end(); it = m_cells.erase(it))
        if (it->written)
            changes.insert(changes.cend(), it.key(),
                           changed(std::move(it->value), kindOf(*it), results.value(it.key())));
    fillInto(*m_existing, path, changes, progress);
}

void Workbook::saveNew(const QString &path) const
{
    const QFileInfo info(path);
    if (!QDir().mkpath(info.absolutePath()))
        throw SpreadsheetError(QStringLiteral("Cannot create the folder %1").arg(info.absolutePath()));
    const QByteArray file = QFile::encodeName(info.absoluteFilePath());
    lxw_workbook *book = workbook_new(file.constData());
    if (!book)
        throw SpreadsheetError(QStringLiteral("Cannot create the workbook %1").arg(path));
    const QByteArray sheetName = m_sheetName.toUtf8();
    lxw_worksheet *sheet = workbook_add_worksheet(book, sheetName.constData());

    // One format object per combination the cells use.
    QHash<QString, lxw_format *> formats;
    auto formatFor = [&](bool bold, Border border, HAlign align, bool date) -> lxw_format * {
        if (!bold && border == Border::None && align == HAlign::General && !date)
            return nullptr;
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
    for (auto it = m_columnAlign.cbegin(); it != m_columnAlign.cend() && !err; ++it)
        err = worksheet_set_column(sheet, lxw_col_t(it.key() - 1), lxw_col_t(it.key() - 1),
                                   m_widths.value(it.key(), LXW_DEF_COL_WIDTH),
                                   formatFor(false, Border::None, it.value(), false));
    for (auto it = m_widths.cbegin(); it != m_widths.cend() && !err; ++it)
        if (!m_columnAlign.contains(it.key()))
            err = worksheet_set_column(sheet, lxw_col_t(it.key() - 1), lxw_col_t(it.key() - 1), it.value(), nullptr);

    for (auto it = m_cells.cbegin(); it != m_cells.cend() && !err; ++it) {
        const Cell &c = *it;
        const lxw_row_t r = lxw_row_t(it.key().first - 1);
        const lxw_col_t col = lxw_col_t(it.key().second - 1);
        const HAlign align = c.hasAlign ? c.align : m_columnAlign.value(it.key().second, HAlign::General);
        lxw_format *f = formatFor(c.bold, c.border, align, c.kind == Cell::Kind::Date);
        switch (c.kind) {
        case Cell::Kind::Text:
            err = worksheet_write_string(sheet, r, col, c.value.toString().toUtf8().constData(), f);
            break;
        case Cell::Kind::Number:
            err = worksheet_write_number(sheet, r, col, c.value.toDouble(), f);
            break;
        case Cell::Kind::Date: {
            const QDate d = c.value.toDate();
            lxw_datetime dt{d.year(), d.month(), d.day(), 0, 0, 0};
            err = worksheet_write_datetime(sheet, r, col, &dt, f);
            break;
        }
        case Cell::Kind::Formula: {
            const QByteArray formula = c.value.toString().toUtf8();
            const QVariant result = formulaResult(it.key().first, it.key().second);
            err = result.isValid()
                      ? worksheet_write_formula_num(sheet, r, col, formula.constData(), f, result.toDouble())
                      : worksheet_write_formula(sheet, r, col, formula.constData(), f);
            break;
        }
        case Cell::Kind::Empty:
            if (f)
                err = worksheet_write_blank(sheet, r, col, f);
            break;
        }
    }
    const lxw_error closed = workbook_close(book);
    if (err == LXW_NO_ERROR)
        err = closed;
    if (err != LXW_NO_ERROR)
        throw SpreadsheetError(QStringLiteral("Cannot write the workbook %1: %2")
                                   .arg(path, QString::fromUtf8(lxw_strerror(err))));
}

bool Workbook::openWithDesktop(const QString &path)
{
    return QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()));
}

QString Workbook::excelFile(const QString &oldName)
{
    const QString base = QFileInfo(Paths::fromWindows(oldName)).completeBaseName();
    return Paths::dataPath(QStringLiteral("Data\\Excell\\") + base + QStringLiteral(".xlsx"));
}

QPair<int, int> Workbook::parseCell(const QString &ref)
{
    static const QRegularExpression re(QStringLiteral("^\\$?([A-Za-z]{1,3})\\$?([0-9]{1,7})$"));
    const auto m = re.match(ref.trimmed());
    if (!m.hasMatch())
        throw SpreadsheetError(QStringLiteral("Not a cell: %1").arg(ref));
    int column = 0;
    for (const QChar ch : m.captured(1).toUpper())
        column = column * 26 + (ch.unicode() - 'A' + 1);
    const int row = m.captured(2).toInt();
    check(row, column);
    return {row, column};
}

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
