/*
 * Feeds the order list grid from a copy held in memory and writes quantity edits straight back to
 * the database. reload() replaces the whole copy, data() reads from it, and setData() goes to
 * PurchaseOrderList::setQty() first and touches the copy once the write has succeeded. The running
 * amount is kept in step by each stored edit, so the screen can refresh its total without another
 * query.
 */
#include "OrderListModel.h"
#include "InvoiceLine.h"

#include "core/Database.h"
#include "core/Numbers.h"
#include "platform/Dialogs.h"

namespace cnorda {

OrderListModel::OrderListModel(const Database &db, QObject *parent)
    : QAbstractTableModel(parent), m_db(db)
{
}

void OrderListModel::reload()
{
    // Loading before beginResetModel() means a DbError leaves the old rows in place and no view is
    // caught in an unfinished reset.
    PurchaseOrderList::List list = PurchaseOrderList::load(m_db);
    beginResetModel();
    m_list = std::move(list);
    endResetModel();
}

int OrderListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_list.rows.size());
}

int OrderListModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant OrderListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole))
        return {};
    const PurchaseOrderList::OrderRow &r = m_list.rows.at(index.row());
    switch (index.column()) {
    case Code: return r.code;
    case Name: return r.name;
    case Qty: return LineMath::plain(r.qty);
    case Per: return r.per;
    case Perpr: return r.perpr;
    case Net: return r.net;
    case Sno: return r.sno;
    default: return {};
    }
}

QVariant OrderListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    static const char *const names[] = {"Itemcode", "ItemName", "Qty", "Per", "Perpr", "Net", "SNO"};
    return section >= 0 && section < ColumnCount ? QVariant(QString::fromLatin1(names[section])) : QVariant();
}

Qt::ItemFlags OrderListModel::flags(const QModelIndex &index) const
{
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    if (index.isValid() && index.column() == Qty)
        f |= Qt::ItemIsEditable;
    return f;
}

bool OrderListModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!index.isValid() || index.column() != Qty || role != Qt::EditRole)
        return false;
    PurchaseOrderList::OrderRow &r = m_list.rows[index.row()];
    bool stored = false;
    try {
        stored = PurchaseOrderList::setQty(m_db, r.code, value.toString());
    } catch (const DbError &e) {
        // The grid keeps the stored quantity.
        dialogs().message(QStringLiteral("The quantity could not be stored.\n") + e.message(),
                          QStringLiteral("Purchase Order"), Dialogs::Icon::Critical);
        return false;
    }
    if (!stored)
        return false;
    const double qty = Numbers::leadingNumber(value.toString());
    // The change is worked out before r.qty is overwritten: at a cost of 5, going from 10 to 12
    // adds 5 x 2 = 10 to the amount.
    m_list.amount += r.costNow * (qty - r.qty);
    r.qty = qty;
    // The Perpr and Net cells hold stored values that this edit does not alter, so the Qty cell is
    // the one to repaint.
    emit dataChanged(index, index);
    emit quantityStored();
    return true;
}

} // namespace cnorda
