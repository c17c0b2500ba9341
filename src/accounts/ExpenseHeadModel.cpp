/*
 * Configures CodedTableModel for the expense heads: codes from 0 to 999, in use while a row of
 * Expenses carries them, and no lock for old data.
 */
#include "ExpenseHeadModel.h"

namespace cnorda {

ExpenseHeadModel::ExpenseHeadModel(const Database &db, QObject *parent)
    : CodedTableModel(db,
                      Rules{QStringLiteral("ExpHead"), 0, 999, QStringLiteral("Expense Head"),
                            QString::fromLatin1(kRangeText), QStringLiteral("SELECT 1 FROM Expenses WHERE EHead = ?"),
                            QString::fromLatin1(kUsedDeleteText), QString::fromLatin1(kUsedChangeText), false},
                      parent)
{
}

} // namespace cnorda
