#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QVariant>
#include <QStringView>
#include <QtGlobal>
#include <deque>
#include <vector>

namespace cnorda {

// What a cell holds.
enum class CellKind : quint8 { Empty, Text, Number, Date, Formula };

// The cells of a sheet held small, row by row and in each row by column:
// 16 bytes a cell, its text (or formula) as UTF-8 in one buffer beside
// them. An export of a few hundred thousand rows holds millions of cells,
// so nothing here is held per cell but the record itself.
class CellStore
{
public:
    struct TextAt {
        quint32 at, size;
    };
    struct Cell {
        quint16 column = 0;
        CellKind kind = CellKind::Empty;
        quint8 flags = 0; // the owner's (formats, written)
        union {
            double number = 0; // a number, or a date as its Julian day
            TextAt text;       // a text or a formula
        };
    };
    struct Row {
        int row = 0;
        std::vector<Cell> cells; // by column
    };
    // In blocks, so a growing sheet's rows are never copied whole to grow.
    using Rows = std::deque<Row>;

    // The cell, or null.
    const Cell *find(int row, int column) const;
    Cell *find(int row, int column);
    // The cell, made empty (no flags) when it was not there. The reference
    // holds until the next cell is made.
    Cell &get(int row, int column);

    void setText(Cell &cell, CellKind kind, QStringView text);
    void setNumber(Cell &cell, CellKind kind, double number);
    void setEmpty(Cell &cell);
    QString text(const Cell &cell) const;
    // What the cell holds: a number, a date, a text or formula; invalid
    // when empty.
    QVariant value(const Cell &cell) const;

    // A formula's result as it is to be stored with it; NaN when none.
    void setCached(int row, int column, double value);
    double cached(int row, int column) const;

    // The rows in their order; the first at or after row.
    const Rows &rows() const { return m_rows; }
    Rows::const_iterator rowsFrom(int row) const;

    // Keeps only the cells keep() says yes to (rows left empty go).
    template <class Keep>
    void keepOnly(Keep keep)
    {
        for (Row &r : m_rows) {
            std::erase_if(r.cells, [&](const Cell &c) { return !keep(c); });
            r.cells.shrink_to_fit();
        }
        std::erase_if(m_rows, [](const Row &r) { return r.cells.empty(); });
    }
    void clear();

private:
    Rows::iterator rowAt(int row);
    TextAt kept(QStringView text);

    Rows m_rows;
    QByteArray m_texts;
    QHash<quint64, double> m_cached;
};

} // namespace cnorda
