#pragma once

#include "platform/report/ReportData.h"

#include <QAbstractTableModel>

namespace cnorda {

// The rows of a card's search list, headed by the statement's column names.
class CardListModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    explicit CardListModel(QObject *parent = nullptr);

    void setTable(const ReportTable &table);
    const ReportTable &table() const { return m_table; }
    // A value of a row by column name (not minding case).
    QVariant value(int row, const QString &column) const;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    ReportTable m_table;
};

} // namespace cnorda
