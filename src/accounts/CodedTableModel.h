#pragma once

#include <QSqlTableModel>
#include <optional>

namespace cnorda {

class Database;

// A grid edited in place over a small table whose first column is a code
// that other rows refer to (banks, expense heads): a code outside its
// range, or none, is refused; a deletion asks first; a code in use is
// neither deleted nor changed, so nothing that refers to it is left behind.
class CodedTableModel : public QSqlTableModel
{
    Q_OBJECT
public:
    struct Rules {
        QString table;
        qint64 lowest = 0;
        qint64 highest = 0;
        QString title;           // of the refusals of a code
        QString rangeText;       // a code outside the range, or none
        QString usedQuery;       // one bound code; a row when something refers to it
        QString usedDeleteText;
        QString usedChangeText;
        bool lockedInOldData = false; // a closed period's copy is read only
    };

    CodedTableModel(const Database &db, Rules rules, QObject *parent = nullptr);

    bool readOnly() const;
    // Adds an empty row at the end for the user to fill; false when refused.
    bool appendRow();

    Qt::ItemFlags flags(const QModelIndex &index) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    bool insertRows(int row, int count, const QModelIndex &parent = QModelIndex()) override;
    bool removeRows(int row, int count, const QModelIndex &parent = QModelIndex()) override;

protected:
    bool insertRowIntoTable(const QSqlRecord &values) override;

private:
    // The code a cell value stands for, when it is a whole number in range;
    // otherwise says so.
    std::optional<qint64> codeOf(const QVariant &value) const;
    bool used(const QVariant &code) const;

    const Database &m_db;
    Rules m_rules;
};

} // namespace cnorda
