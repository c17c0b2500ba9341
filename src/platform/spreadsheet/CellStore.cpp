/*
 * Keeps a sheet's cells sparsely, as rows sorted by number that each hold their cells sorted by
 * column, so look-ups are binary searches and filling in order is a plain append. Text lives as
 * UTF-8 in one shared buffer, and a cell keeps only its offset and size there. Callers obtain a
 * cell with get, then fill it through a setter; value and text read it back by its kind. Results
 * set with setCached stand apart, keyed by position.
 */
#include "CellStore.h"
#include "Workbook.h"

#include <QDate>

#include <algorithm>
#include <limits>

namespace cnorda {

namespace {
quint64 keyOf(int row, int column)
{
    // Row 2, column 3 gives 2 * 65536 + 3 = 131075; the column has only the low 16 bits.
    return (quint64(quint32(row)) << 16) | quint16(column);
}
} // namespace

CellStore::Rows::const_iterator CellStore::rowsFrom(int row) const
{
    // Most look-ups are for the last row (an export writes row after row).
    if (!m_rows.empty() && m_rows.back().row < row)
        return m_rows.cend();
    return std::lower_bound(m_rows.cbegin(), m_rows.cend(), row, [](const Row &r, int n) { return r.row < n; });
}

CellStore::Rows::iterator CellStore::rowAt(int row)
{
    if (!m_rows.empty() && m_rows.back().row == row)
        return m_rows.end() - 1;
    // rowsFrom gives the first row not before the wanted one, so the number must still be
    // compared.
    const auto at = m_rows.begin() + (rowsFrom(row) - m_rows.cbegin());
    return at != m_rows.end() && at->row == row ? at : m_rows.end();
}

const CellStore::Cell *CellStore::find(int row, int column) const
{
    return const_cast<CellStore *>(this)->find(row, column);
}

CellStore::Cell *CellStore::find(int row, int column)
{
    const auto r = rowAt(row);
    if (r == m_rows.end())
        return nullptr;
    auto &cells = r->cells;
    const auto c = std::lower_bound(cells.begin(), cells.end(), column,
                                    [](const Cell &x, int n) { return x.column < n; });
    return c != cells.end() && c->column == column ? &*c : nullptr;
}

// Finds the cell or inserts it in order. An insertion can move other cells, so a reference from an
// earlier call may no longer hold.
CellStore::Cell &CellStore::get(int row, int column)
{
    auto r = rowAt(row);
    if (r == m_rows.end()) {
        const auto at = m_rows.begin() + (rowsFrom(row) - m_rows.cbegin());
        // A new row takes the room the row before it needed: rows of one
        // export are alike, and a vector grown by doubling wastes up to half.
        const size_t room = at == m_rows.begin() ? 1 : std::prev(at)->cells.size();
        r = m_rows.insert(at, Row{row, {}});
        r->cells.reserve(qMax<size_t>(1, room));
    }
    auto &cells = r->cells;
    if (!cells.empty() && cells.back().column < column) {
        cells.emplace_back();
        cells.back().column = quint16(column);
        return cells.back();
    }
    auto c = std::lower_bound(cells.begin(), cells.end(), column, [](const Cell &x, int n) { return x.column < n; });
    if (c == cells.end() || c->column != column) {
        c = cells.emplace(c);
        c->column = quint16(column);
    }
    return *c;
}

// Appends only: replaced text stays in the buffer until clear. The size is checked first, because
// offsets have 32 bits, and a throw leaves the buffer as it was.
CellStore::TextAt CellStore::kept(QStringView text)
{
    const QByteArray utf8 = text.toUtf8();
    if (qint64(m_texts.size()) + utf8.size() > qint64(std::numeric_limits<quint32>::max()))
        throw SpreadsheetError(QStringLiteral("The sheet holds too much text to be written"));
    const TextAt at{quint32(m_texts.size()), quint32(utf8.size())};
    m_texts.append(utf8);
    return at;
}

void CellStore::setText(Cell &cell, CellKind kind, QStringView text)
{
    cell.kind = kind;
    cell.text = kept(text);
}

void CellStore::setNumber(Cell &cell, CellKind kind, double number)
{
    cell.kind = kind;
    cell.number = number;
}

void CellStore::setEmpty(Cell &cell)
{
    cell.kind = CellKind::Empty;
    cell.number = 0;
}

QString CellStore::text(const Cell &cell) const
{
    if (cell.kind != CellKind::Text && cell.kind != CellKind::Formula)
        return QString();
    return QString::fromUtf8(m_texts.constData() + cell.text.at, qsizetype(cell.text.size));
}

QVariant CellStore::value(const Cell &cell) const
{
    switch (cell.kind) {
    case CellKind::Number: return cell.number;
    // A date is held in number as its Julian day.
    case CellKind::Date: return QDate::fromJulianDay(qint64(cell.number));
    case CellKind::Text:
    // A formula yields its own text; its result comes from cached.
    case CellKind::Formula: return text(cell);
    case CellKind::Empty: break;
    }
    return QVariant();
}

void CellStore::setCached(int row, int column, double value)
{
    m_cached.insert(keyOf(row, column), value);
}

// NaN means that no result was set for the cell.
double CellStore::cached(int row, int column) const
{
    return m_cached.value(keyOf(row, column), std::numeric_limits<double>::quiet_NaN());
}

void CellStore::clear()
{
    // Swapping with an empty container gives the memory back, which clearing alone would not.
    Rows().swap(m_rows);
    m_texts = QByteArray();
    m_cached.clear();
}

} // namespace cnorda
