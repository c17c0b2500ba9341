/*
 * Hands CodedTableModel the rules of the Bank table: its number range, its refusal texts and the
 * BStat query that finds entries of a bank.
 */
#include "BankGridModel.h"

namespace cnorda {

BankGridModel::BankGridModel(const Database &db, QObject *parent)
    : CodedTableModel(db,
                      Rules{QStringLiteral("Bank"), 1, 99, QStringLiteral("Bank List"), QString::fromLatin1(kRangeText),
                            QStringLiteral("SELECT 1 FROM BStat WHERE BSNo = ?"), QString::fromLatin1(kUsedDeleteText),
                            QString::fromLatin1(kUsedChangeText), true},
                      parent)
{
}

} // namespace cnorda
