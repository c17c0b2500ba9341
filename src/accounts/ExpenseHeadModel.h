#pragma once

#include "CodedTableModel.h"

namespace cnorda {

// The heads grid: every ExpHead row in code order, changed, added and
// deleted in place; codes of at most three digits (the entry knows a head
// by it). A deletion asks first; a head that expenses use is neither
// deleted nor given another code.
class ExpenseHeadModel : public CodedTableModel
{
    Q_OBJECT
public:
    explicit ExpenseHeadModel(const Database &db, QObject *parent = nullptr);

    inline static const char *kRangeText = "A head code is a whole number from 0 to 999.";
    inline static const char *kUsedDeleteText = "Some records are attached to this Head in Expenses. Cannot delete it.";
    inline static const char *kUsedChangeText =
        "Some records are attached to this Head in Expenses. Cannot change its code.";
};

} // namespace cnorda
