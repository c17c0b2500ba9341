/*
 * Holds the rows of the stock list in memory for a view and writes changes through to the
 * database. refresh() replaces rows, filter and total together; setData() and removeRows() change
 * the database first and the held rows only when that succeeded, so a refusal or an error leaves
 * the view as it was. Edits depend on the editing flag, which flags() and the background colour
 * both read.
 */
#include "StockListModel.h"

#include "core/StockText.h"

#include "core/KeyFilters.h"
#include "core/Numbers.h"

#include <QColor>

namespace cnorda {

StockListModel::StockListModel(const Database &db, QObject *parent)
    : QAbstractTableModel(parent), m_list(db)
{
}

void StockListModel::refresh(const StockListFilter &filter)
{
    beginResetModel();
    // Kept even when the reading fails, so filter() tells what was last asked for.
    m_filter = filter;
    try {
        m_rows = m_list.rows(filter);
        m_total = m_list.totalCost(filter);
    } catch (const DbError &e) {
        // The rows may have been read before the total failed; clearing both keeps the list and
        // its total in agreement.
        m_rows.clear();
        m_total = QStringLiteral("0.00");
        // The reset has to be closed on this path too, and before the notice, so that views are
        // not left in the middle of a reset while it is shown.
        endResetModel();
        ItemNotice::error(e.message(), QStringLiteral("Stock List")).show();
        return;
    }
    endResetModel();
}

QString StockListModel::codeAt(int row) const
{
    // A row outside the list gives an empty code, which covers the row -1 of an invalid index when
    // the view has no current row.
    return row >= 0 && row < m_rows.size() ? m_rows.at(row).value(StockList::Code).toString() : QString();
}

void StockListModel::setEditing(bool on)
{
    if (m_editing == on)
        return;
    m_editing = on;
    // The flag changes the background of every cell, so the whole table is reported. An empty list
    // has no valid corner indexes to report.
    if (!m_rows.isEmpty())
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

int StockListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

int StockListModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : StockList::FieldCount;
}

QColor StockListModel::background(bool editing)
{
    return editing ? QColor(0xFF, 0xE0, 0xC0) : QColor(Qt::white);
}

QVariant StockListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size())
        return {};
    const QVariant v = m_rows.at(index.row()).value(index.column());
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        // Display and edit text are the same on purpose of the comparison in setData(), which
        // finds an unchanged cell by its edit text.
        return StockList::isNumeric(index.column()) ? QVariant(StockText::plain(v)) : QVariant(v.toString());
    case Qt::TextAlignmentRole:
        switch (index.column()) {
        case StockList::Retail:
        case StockList::Perpr:
        case StockList::TradePrice:
        case StockList::STP:
        case StockList::Qty:
            return int(Qt::AlignRight | Qt::AlignVCenter);
        case StockList::Bonus:
        case StockList::Cmp:
            return int(Qt::AlignCenter);
        default:
            return int(Qt::AlignLeft | Qt::AlignVCenter);
        }
    case Qt::BackgroundRole:
        return background(m_editing);
    default:
        return {};
    }
}

QVariant StockListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Horizontal)
        return section >= 0 && section < StockList::FieldCount ? StockList::headers().at(section) : QVariant();
    // Rows are numbered from 1 beside the list.
    return section + 1;
}

Qt::ItemFlags StockListModel::flags(const QModelIndex &index) const
{
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    if (!index.isValid() || !m_editing)
        return f;
    switch (index.column()) {
    case StockList::Code: // a code is renamed on the code changes tab, in every table at once
    case StockList::Qty:  // quantities come from the recount
    case StockList::Bonus:
        return f;
    default:
        return f | Qt::ItemIsEditable;
    }
}

bool StockListModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    // Asking flags() here keeps the rule in one place: outside editing, and for the code, quantity
    // and bonus columns, nothing is written.
    if (role != Qt::EditRole || !index.isValid() || !(flags(index) & Qt::ItemIsEditable))
        return false;
    const int field = index.column();
    const QString typed = value.toString();
    // Text that the key filter would not keep is refused whole, which also covers text that did
    // not come through the keyboard.
    if (!FilterKeepsText(NoSqlChars, typed))
        return false;
    // Leaving a cell unchanged must not write, as storeCell() would also set the item's Track
    // mark.
    if (data(index, Qt::EditRole).toString() == typed)
        return false;

    QVariant stored;
    // Tested before the general number case, because Cmp is numeric too but must name an existing
    // company and is stored as a whole number.
    if (field == StockList::Cmp) {
        if (const auto refusal = m_list.companyRefusal(typed)) {
            refusal->show();
            return false;
        }
        stored = qint64(Numbers::leadingNumber(typed));
    } else if (StockList::isNumeric(field)) {
        if (typed.trimmed().isEmpty())
            stored = QVariant(QMetaType::fromType<double>());
        else if (StockText::isNumber(typed))
            stored = Numbers::leadingNumber(typed);
        else
            return false; // a number column keeps its number
    } else {
        stored = typed;
    }

    const QString code = codeAt(index.row());
    try {
        m_list.storeCell(code, field, stored);
    } catch (const DbError &e) {
        ItemNotice::error(e.message(), QStringLiteral("Stock List")).show();
        return false;
    }
    // Only this cell is renewed; the order of the rows and m_total stay as the last refresh() left
    // them.
    m_rows[index.row()][field] = stored;
    emit dataChanged(index, index);
    return true;
}

bool StockListModel::removeRows(int row, int count, const QModelIndex &parent)
{
    // One row per call, so that each question and each refusal concerns a single item.
    if (parent.isValid() || count != 1 || row < 0 || row >= m_rows.size())
        return false;
    const QString code = codeAt(row);
    try {
        // Checked before the question, so the user is not asked about an item that cannot go;
        // deleteItem() checks again because rows may be attached while the question is open.
        if (const auto refusal = m_list.deleteRefusal(code)) {
            refusal->show();
            return false;
        }
        if (!dialogs().question(StockList::deleteQuestion(), StockList::deleteTitle(), false))
            return false;
        if (const auto refusal = m_list.deleteItem(code)) {
            refusal->show();
            return false;
        }
    } catch (const DbError &e) {
        ItemNotice::error(e.message(), StockList::deleteTitle()).show();
        return false;
    }
    // Views are told only after the deletion is committed; the row is taken out between the two
    // calls, as the model protocol demands.
    beginRemoveRows(QModelIndex(), row, row);
    m_rows.removeAt(row);
    endRemoveRows();
    return true;
}

} // namespace cnorda
