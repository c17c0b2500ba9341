/*
 * Shows the Bank table as a grid that writes an edited row when the user leaves it, with edits,
 * inserts and deletes each asking readOnly() first, so a session on old data can look but not
 * change.
 */
#include "BankGridModel.h"

#include "core/Database.h"
#include "core/Session.h"

namespace cnorda {

BankGridModel::BankGridModel(const Database &db, QObject *parent)
    : QSqlTableModel(parent, db.handle())
{
    setTable(QStringLiteral("Bank"));
    setEditStrategy(QSqlTableModel::OnRowChange);
    setSort(0, Qt::AscendingOrder);
    select();
}

bool BankGridModel::readOnly() const
{
    return Session::oldData();
}

bool BankGridModel::appendRow()
{
    return insertRows(rowCount(), 1);
}

Qt::ItemFlags BankGridModel::flags(const QModelIndex &index) const
{
    Qt::ItemFlags f = QSqlTableModel::flags(index);
    if (readOnly())
        f &= ~Qt::ItemIsEditable;
    return f;
}

bool BankGridModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    return !readOnly() && QSqlTableModel::setData(index, value, role);
}

bool BankGridModel::insertRows(int row, int count, const QModelIndex &parent)
{
    return !readOnly() && QSqlTableModel::insertRows(row, count, parent);
}

bool BankGridModel::removeRows(int row, int count, const QModelIndex &parent)
{
    if (readOnly() || !QSqlTableModel::removeRows(row, count, parent))
        return false;
    // The base model keeps a deleted row as a blank line until the table is read again, which this
    // does.
    select();
    return true;
}

} // namespace cnorda
