#include "SaleHandOver.h"
#include "PurchaseLayout.h"

#include "core/Database.h"
#include "core/Numbers.h"
#include "core/WriteTransaction.h"

#include <optional>

namespace cnorda::SaleHandOver {

namespace {

// The customer of the first row of a tag; none when it has no rows.
std::optional<qint64> firstCustomer(const Database &db, const QString &tag)
{
    const Rows first = db.rows(QStringLiteral("SELECT AccNo FROM LastInv WHERE CompN = ? ORDER BY SN LIMIT 1"), {tag});
    if (first.isEmpty())
        return std::nullopt;
    return first.first().value(0).toLongLong();
}

int lastSn(const Database &db, const QString &tag)
{
    return Numbers::toInt(db.scalar(QStringLiteral("SELECT MAX(SN) FROM LastInv WHERE CompN = ?"), {tag}));
}

} // namespace

QString tagOf(const QString &workstation)
{
    return workstation + QStringLiteral(" Sale Inv");
}

Result append(const Database &db, const QString &workstation, const QList<QStringList> &lines)
{
    WriteTransaction tx(db);
    Result result;
    const QString tag = tagOf(workstation);
    result.customer = firstCustomer(db, tag).value_or(firstCustomer(db, workstation).value_or(0));
    const int last = lastSn(db, tag);
    result.firstSn = last + 1;
    Statement add(db, QStringLiteral("INSERT INTO LastInv (SN, AccNo, Profit, Code, CompN, Name, Stock, Bon, STP, Net, "
                                     "Disc, Stax, Retail, Batch, AdvTx) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, 0, ?, "
                                     "?, ?)"));
    for (int i = 0; i < lines.size(); ++i) {
        const QStringList &c = lines.at(i);
        const double qty = Numbers::leadingNumber(c.value(CardCol::Qty));
        const double price = Numbers::leadingNumber(c.value(CardCol::SalePrice));
        const double net = price * qty;
        // What the line sells for less what the card paid for it: the same
        // figure as (price - line net / quantity) x quantity, without the
        // division (a line of no quantity has its own net as a loss).
        const double profit = net - Numbers::leadingNumber(c.value(CardCol::Net));
        add.run({last + 1 + i, result.customer, profit, c.value(CardCol::Code).trimmed(), tag,
                 c.value(CardCol::Name), qty, Numbers::leadingNumber(c.value(CardCol::Bonus)), price, net,
                 Numbers::leadingNumber(c.value(CardCol::Retail)), c.value(CardCol::Batch),
                 Numbers::leadingNumber(c.value(CardCol::AdvTax))});
        ++result.rows;
    }
    tx.commit();
    return result;
}

int takeOver(const Database &db, const QString &workstation)
{
    WriteTransaction tx(db);
    const int taken = db.execCount(QStringLiteral("UPDATE LastInv SET CompN = ?, SN = SN + ? WHERE CompN = ?"),
                                   {workstation, lastSn(db, workstation), tagOf(workstation)});
    tx.commit();
    return taken;
}

} // namespace cnorda::SaleHandOver
