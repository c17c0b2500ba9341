/*
 * Ties a Qt table model to ExpHead: a changed row is written when the user moves to another, and
 * removals must pass ExpenseBook first.
 */
#include "ExpenseHeadModel.h"
#include "ExpenseBook.h"

#include "core/Database.h"
#include "core/Numbers.h"

namespace cnorda {

ExpenseHeadModel::ExpenseHeadModel(const Database &db, const ExpenseBook &book, QObject *parent)
    : QSqlTableModel(parent, db.handle()), m_book(book)
{
    setTable(QStringLiteral("ExpHead"));
    setEditStrategy(QSqlTableModel::OnRowChange);
    setSort(0, Qt::AscendingOrder);
    select();
}

bool ExpenseHeadModel::appendRow()
{
    return insertRows(rowCount(), 1);
}

bool ExpenseHeadModel::removeRows(int row, int count, const QModelIndex &parent)
{
    if (parent.isValid() || row < 0 || count < 1 || row + count > rowCount())
        return false;
    // Each head is checked before the first is removed, so one refusal keeps them all.
    for (int r = row; r < row + count; ++r) {
        if (!m_book.mayDeleteHead(qint64(Numbers::toDouble(data(index(r, 0))))))
            return false;
    }
    if (!QSqlTableModel::removeRows(row, count, parent))
        return false;
    // Qt shows a deleted row as blank until the table is read again.
    select();
    return true;
}

} // namespace cnorda
