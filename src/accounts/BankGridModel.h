#pragma once

#include "CodedTableModel.h"

namespace cnorda {

// The bank grid: every Bank row in Sno order, changed, added and deleted in
// place; bank numbers 1 to 99 (the bank list and the ledger know a bank by
// it); a bank with ledger entries is neither deleted nor renumbered; on a
// closed period's copy it is read only.
class BankGridModel : public CodedTableModel
{
    Q_OBJECT
public:
    explicit BankGridModel(const Database &db, QObject *parent = nullptr);

    inline static const char *kRangeText = "A bank number is a whole number from 1 to 99.";
    inline static const char *kUsedDeleteText =
        "Some records are attached to this Bank in the Bank Ledger. Cannot delete it.";
    inline static const char *kUsedChangeText =
        "Some records are attached to this Bank in the Bank Ledger. Cannot change its number.";
};

} // namespace cnorda
