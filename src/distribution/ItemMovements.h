#pragma once

#include <QDate>
#include <QHash>
#include <QString>

namespace cnorda {

class Database;

// The movement figures of items over a period, counted back from the stock
// in hand now: for each item the sums of its invoice, purchase-card and
// purchase-return lines dated on or after the first day ("from") and after
// the last day ("after"). Every invoice counts, return invoices included
// (their lines carry only Ret and BonRet); a sum over no lines is 0. The
// unit-wise reports and the stock export of the principals read them.
class ItemMovements
{
public:
    struct Figures {
        double inHand = 0; // Stock + Bonus now
        double qtyFrom = 0, qtyAfter = 0;       // Qty
        double bonusFrom = 0, bonusAfter = 0;   // Bonus
        double retFrom = 0, retAfter = 0;       // Ret
        double bonRetFrom = 0, bonRetAfter = 0; // BonRet
        double purFrom = 0, purAfter = 0;       // purchase Stock + Bonus
        double prRetFrom = 0, prRetAfter = 0;   // purchase return Stock + Bonus

        // Period figures.
        double soldQty() const { return qtyFrom - qtyAfter; }
        double soldBonus() const { return bonusFrom - bonusAfter; }
        double returnedQty() const { return retFrom - retAfter; }
        double returnedBonus() const { return bonRetFrom - bonRetAfter; }
        double sale() const { return soldQty() + soldBonus(); }
        double returned() const { return returnedQty() + returnedBonus(); }
        double received() const { return purFrom - purAfter; }
        double purchaseReturn() const { return prRetFrom - prRetAfter; }
        // Stock at the start of the first day and at the end of the last,
        // counted back from the stock in hand: what went back to suppliers
        // on or after a day was still in hand that day.
        double opening() const
        {
            return inHand + (qtyFrom + bonusFrom) - (retFrom + bonRetFrom) - purFrom + prRetFrom;
        }
        double closing() const { return opening() + received() - purchaseReturn() - sale() + returned(); }
    };

    // The figures of every item of the company (Stock.Cmp), by item code as
    // the item master spells it; items without movements have their stock
    // in hand and zeros.
    static QHash<QString, Figures> ofCompany(const Database &db, qint64 company, const QDate &from, const QDate &to);
};

} // namespace cnorda
