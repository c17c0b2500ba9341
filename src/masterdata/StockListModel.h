#pragma once

#include "StockList.h"

#include <QAbstractTableModel>

namespace cnorda {

// The stock list's rows as a table model. While editing is on, a changed
// cell is stored in the item's row at once (after its checks) and a removed
// row deletes the item (after its checks and question); the code, quantity
// and bonus columns cannot be changed here.
class StockListModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    explicit StockListModel(const Database &db, QObject *parent = nullptr);

    // Reads the rows under the filters again and the total with them.
    void refresh(const StockListFilter &filter);
    const StockListFilter &filter() const { return m_filter; }
    QString total() const { return m_total; }
    const Rows &listRows() const { return m_rows; }
    QString codeAt(int row) const;

    bool editing() const { return m_editing; }
    void setEditing(bool on);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    // Removes one row at a time: the item is deleted when nothing refers to
    // it and the user says Yes.
    bool removeRows(int row, int count, const QModelIndex &parent = QModelIndex()) override;

    // The list's background: &HC0E0FF while editing, white otherwise.
    static QColor background(bool editing);

private:
    StockList m_list;
    StockListFilter m_filter;
    Rows m_rows;
    QString m_total = QStringLiteral("0.00");
    bool m_editing = false;
};

} // namespace cnorda
