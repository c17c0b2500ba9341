/*
 * Serves a ReportTable to Qt's views as a flat, read-only grid of text. setTable() replaces the
 * whole table, and the other methods read from that copy.
 */
#include "CardListModel.h"

namespace cnorda {

CardListModel::CardListModel(QObject *parent)
    : QAbstractTableModel(parent)
{
}

void CardListModel::setTable(const ReportTable &table)
{
    // The swap has to lie between the two reset calls: views then drop their old indexes, which
    // may point past the new rows.
    beginResetModel();
    m_table = table;
    endResetModel();
}

QVariant CardListModel::value(int row, const QString &column) const
{
    if (row < 0 || row >= m_table.rows.size())
        return {};
    return m_table.value(row, column);
}

int CardListModel::rowCount(const QModelIndex &parent) const
{
    // A cell has no children, so a valid parent counts none.
    return parent.isValid() ? 0 : int(m_table.rows.size());
}

int CardListModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_table.columns.size());
}

QVariant CardListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || role != Qt::DisplayRole)
        return {};
    const QVariant v = m_table.rows.at(index.row()).value(index.column());
    return v.isNull() ? QString() : v.toString();
}

QVariant CardListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Horizontal)
        return m_table.columns.value(section);
    // Row headings count from 1: section 0 shows 1.
    return section + 1;
}

} // namespace cnorda
