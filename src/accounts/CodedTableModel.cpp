/*
 * Guards a database table at the points where a code is typed, stored or deleted. setData checks a
 * typed code, insertRowIntoTable checks the code again when a new row is written, and removeRows
 * asks and looks for references before it deletes. The table, range, texts and usage query come
 * from m_rules, so a subclass needs to supply only those.
 */
#include "CodedTableModel.h"

#include "core/Database.h"
#include "core/Session.h"
#include "platform/Dialogs.h"

#include <QRegularExpression>
#include <QSqlRecord>

namespace cnorda {

CodedTableModel::CodedTableModel(const Database &db, Rules rules, QObject *parent)
    : QSqlTableModel(parent, db.handle()), m_db(db), m_rules(std::move(rules))
{
    setTable(m_rules.table);
    // Edits to a row are held back and written when the user moves to another row.
    setEditStrategy(QSqlTableModel::OnRowChange);
    setSort(0, Qt::AscendingOrder);
    select();
}

bool CodedTableModel::readOnly() const
{
    return m_rules.lockedInOldData && Session::oldData();
}

bool CodedTableModel::appendRow()
{
    return insertRows(rowCount(), 1);
}

Qt::ItemFlags CodedTableModel::flags(const QModelIndex &index) const
{
    Qt::ItemFlags f = QSqlTableModel::flags(index);
    if (readOnly())
        f &= ~Qt::ItemIsEditable;
    return f;
}

std::optional<qint64> CodedTableModel::codeOf(const QVariant &value) const
{
    // Eighteen digits always fit a qint64, so the conversion cannot overflow. With a range of 0 to
    // 999, " 007 " gives 7, while "1000", "1.5" and an empty cell are refused.
    static const QRegularExpression whole(QStringLiteral("^\\s*(\\d{1,18})\\s*$"));
    const QRegularExpressionMatch m = whole.match(value.toString());
    const qint64 code = m.hasMatch() ? m.captured(1).toLongLong() : -1;
    if (code >= m_rules.lowest && code <= m_rules.highest)
        return code;
    dialogs().message(m_rules.rangeText, m_rules.title, Dialogs::Icon::Critical);
    return std::nullopt;
}

bool CodedTableModel::used(const QVariant &code) const
{
    if (code.isNull() || code.toString().trimmed().isEmpty())
        return false;
    return m_db.scalar(m_rules.usedQuery, {code}).isValid();
}

bool CodedTableModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (readOnly())
        return false;
    if (index.column() == 0 && role == Qt::EditRole) {
        const std::optional<qint64> code = codeOf(value);
        if (!code)
            return false;
        const QVariant before = data(index, Qt::EditRole);
        // Retyping the same code passes even when it is in use: "007" over 7 compares as "7".
        if (before.toString().trimmed() != QString::number(*code) && used(before)) {
            dialogs().message(m_rules.usedChangeText, m_rules.title, Dialogs::Icon::Critical);
            return false;
        }
        return QSqlTableModel::setData(index, *code, role);
    }
    return QSqlTableModel::setData(index, value, role);
}

bool CodedTableModel::insertRows(int row, int count, const QModelIndex &parent)
{
    return !readOnly() && QSqlTableModel::insertRows(row, count, parent);
}

bool CodedTableModel::insertRowIntoTable(const QSqlRecord &values)
{
    // A row left without a code is never stored.
    if (!codeOf(values.value(0)))
        return false;
    return QSqlTableModel::insertRowIntoTable(values);
}

bool CodedTableModel::removeRows(int row, int count, const QModelIndex &parent)
{
    if (readOnly() || parent.isValid() || row < 0 || count < 1 || row + count > rowCount())
        return false;
    const QString title = QStringLiteral("Delete");
    // The whole range is checked before the base class is called, so a refusal at one row leaves
    // the table untouched.
    for (int r = row; r < row + count; ++r) {
        if (!dialogs().question(QStringLiteral("Do you want to delete?"), title, false))
            return false;
        if (used(data(index(r, 0), Qt::EditRole))) {
            dialogs().message(m_rules.usedDeleteText, title, Dialogs::Icon::Critical);
            return false;
        }
    }
    if (!QSqlTableModel::removeRows(row, count, parent))
        return false;
    // A deleted row stays in the model as a blank line until the table is read again.
    select();
    return true;
}

} // namespace cnorda
