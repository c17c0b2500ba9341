#pragma once

#include "PurchaseOrderList.h"

#include <QAbstractTableModel>

namespace cnorda {

class Database;

// The purchase order list as its grid shows it: the whole table (code,
// name, quantity, then the columns the print fills) by item name. Only the
// quantity can be changed in place, to a positive whole number; it is
// stored at once.
class OrderListModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    enum Column { Code, Name, Qty, Per, Perpr, Net, Sno, ColumnCount };

    explicit OrderListModel(const Database &db, QObject *parent = nullptr);

    // Reads the list again; throws DbError.
    void reload();
    const PurchaseOrderList::List &list() const { return m_list; }

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;

signals:
    // A quantity was stored: the amount changed.
    void quantityStored();

private:
    const Database &m_db;
    PurchaseOrderList::List m_list;
};

} // namespace cnorda
