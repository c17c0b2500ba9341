#pragma once

#include <QSqlTableModel>

namespace cnorda {

class Database;
class ExpenseBook;

// The heads grid: every ExpHead row in code order, changed, added and
// deleted in place. A deletion asks first and is refused for a head that
// expenses use.
class ExpenseHeadModel : public QSqlTableModel
{
    Q_OBJECT
public:
    ExpenseHeadModel(const Database &db, const ExpenseBook &book, QObject *parent = nullptr);

    // Adds an empty row at the end for the user to fill; false when refused.
    bool appendRow();
    bool removeRows(int row, int count, const QModelIndex &parent = QModelIndex()) override;

private:
    const ExpenseBook &m_book;
};

} // namespace cnorda
