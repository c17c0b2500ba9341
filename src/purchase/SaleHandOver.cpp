#include "SaleHandOver.h"
#include "PurchaseLayout.h"

#include "core/Database.h"
#include "core/Numbers.h"
#include "core/WriteTransaction.h"
#include "masterdata/StockText.h"

namespace cnorda::SaleHandOver {

Result append(const Database &db, const QString &workstation, const QList<QStringList> &lines)
{
    WriteTransaction tx(db);
    Result result;
    const Rows first = db.rows(QStringLiteral("SELECT AccNo FROM LastInv WHERE CompN = ? ORDER BY SN LIMIT 1"),
                               {workstation});
    result.customer = first.isEmpty() ? 0 : first.first().value(0).toLongLong();
    const int last = Numbers::toInt(db.scalar(QStringLiteral("SELECT MAX(SN) FROM LastInv WHERE CompN = ?"),
                                              {workstation}));
    result.firstSn = last + 1;
    Statement add(db, QStringLiteral("INSERT INTO LastInv (SN, AccNo, Profit, Code, CompN, Name, Stock, Bon, STP, Net, "
                                     "Disc, Stax, Retail, Batch, AdvTx) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, 0, ?, "
                                     "?, ?)"));
    for (int i = 0; i < lines.size(); ++i) {
        const QStringList &c = lines.at(i);
        const double qty = StockText::val(c.value(CardCol::Qty));
        const double price = StockText::val(c.value(CardCol::SalePrice));
        const double net = price * qty;
        // What the line sells for less what the card paid for it: the same
        // figure as (price - line net / quantity) x quantity, without the
        // division (a line of no quantity has its own net as a loss).
        const double profit = net - StockText::val(c.value(CardCol::Net));
        add.run({last + 1 + i, result.customer, profit, c.value(CardCol::Code).trimmed(), workstation,
                 c.value(CardCol::Name), qty, StockText::val(c.value(CardCol::Bonus)), price, net,
                 StockText::val(c.value(CardCol::Retail)), c.value(CardCol::Batch),
                 StockText::val(c.value(CardCol::AdvTax))});
        ++result.rows;
    }
    tx.commit();
    return result;
}

} // namespace cnorda::SaleHandOver
