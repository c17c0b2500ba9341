#pragma once

// Saved cards and returns for the tests of the screen's functions around a
// stored card (reopening, payment, hand-over), stored by the program's own
// saves, dated by the clock and tagged with this workstation.

#include "PurchaseFixture.h"

#include "platform/Clock.h"
#include "platform/Workstation.h"
#include "purchase/PurchaseSaver.h"
#include "purchase/ReturnSaver.h"

namespace cnorda::test {

inline PurchaseSaveResult storeCard(const Database &db, const QList<QStringList> &lines, const QString &supplier,
                                    PurchaseLayout layout = PurchaseLayout::Detailed, bool isReturn = false)
{
    PurchaseSaveRequest r;
    r.layout = layout;
    r.lines = lines;
    r.supplierText = supplier;
    r.supplierCaption = QStringLiteral("Khan Traders");
    r.taxStatus = TaxStatus::Filer;
    r.rateFiler = 0.5;
    r.avgCostOn = true;
    r.today = Clock::today();
    r.workstation = Workstation::tag();
    r.adjustInCredit = isReturn;
    return isReturn ? ReturnSaver::save(db, r) : PurchaseSaver::save(db, r);
}

// The supplier's opening row, so that a walk of its ledger keeps the balance.
inline void openingRow(const Database &db, qint64 acc, double amount)
{
    db.exec(QStringLiteral("INSERT INTO PartyDet (Entry, SNO, AccNo, Dat, NBR, Detail, CurrAmt, Debit, Credit, Bal, Loc) "
                           "VALUES ((SELECT COALESCE(MAX(Entry), 0) + 1 FROM PartyDet), 1, ?, '2024-01-01', 0, "
                           "'Opening', ?, 0, 0, ?, 0)"),
            {acc, amount, amount});
    db.exec(QStringLiteral("UPDATE Topay SET AMT = ? WHERE AccNo = ?"), {amount, acc});
}

} // namespace cnorda::test
