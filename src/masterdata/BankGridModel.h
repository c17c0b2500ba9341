#pragma once

#include <QSqlTableModel>

namespace cnorda {

class Database;

// The bank grid: every Bank row in Sno order, changed, added and deleted in
// place; on a closed period's copy it is read only.
class BankGridModel : public QSqlTableModel
{
    Q_OBJECT
public:
    explicit BankGridModel(const Database &db, QObject *parent = nullptr);

    bool readOnly() const;
    // Adds an empty row at the end for the user to fill; false when refused.
    bool appendRow();

    Qt::ItemFlags flags(const QModelIndex &index) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    bool insertRows(int row, int count, const QModelIndex &parent = QModelIndex()) override;
    bool removeRows(int row, int count, const QModelIndex &parent = QModelIndex()) override;
};

} // namespace cnorda
