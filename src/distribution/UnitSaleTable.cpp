/*
 * Works out the stock and sale figures of a company's items for a period and keeps them in the
 * connection's temporary table GRP. build() empties the table, picks the items by company and
 * group bounds, fetches the movements in one call and joins the two by item code. The row stored
 * and the Line returned for an item come from the same values. packed() serves the quantity
 * columns when packs are asked for.
 */
#include "UnitSaleTable.h"

#include "DistScratch.h"
#include "ItemMovements.h"

#include "core/Database.h"
#include "core/Numbers.h"
#include "printing/PrintText.h"

#include <cmath>

namespace cnorda {

// Both parts carry the sign of the quantity: with a pack of 10, 27 units split into 2 and 7, and
// -27 into -2 and -7.
QString UnitSaleTable::packed(double units, double pack)
{
    // The negated test also catches a negative pack and NaN, so the division below has a positive
    // divisor.
    if (!(pack > 0))
        return QStringLiteral("0/") + PrintText::plain(units);
    const double packs = std::trunc(units / pack);
    const double loose = units - packs * pack;
    return PrintText::plain(packs) + QLatin1Char('/') + PrintText::plain(loose);
}

QList<UnitSaleTable::Line> UnitSaleTable::build(const Database &db, const Request &r)
{
    DistScratch::empty(db, QStringLiteral("GRP"));
    QString where = QStringLiteral("Cmp = ?");
    QVariantList binds{r.company};
    // Text comparison: an item without a group fails a given bound.
    if (!r.fromGroup.trimmed().isEmpty()) {
        where += QStringLiteral(" AND Grop >= ?");
        // The binds must be appended in the order of their placeholders.
        binds << r.fromGroup;
    }
    if (!r.toGroup.trimmed().isEmpty()) {
        where += QStringLiteral(" AND Grop <= ?");
        binds << r.toGroup;
    }
    const Rows items = db.rows(QStringLiteral("SELECT Itemcode, ItemName, Grop, COALESCE(Tradeprice, 0), "
                                              "COALESCE(Pack, 0) FROM Stock WHERE ")
                                   + where + QStringLiteral(" ORDER BY Grop, Itemcode"),
                               binds);
    const QHash<QString, ItemMovements::Figures> figures = ItemMovements::ofCompany(db, r.company, r.from, r.to);

    Statement insert(db, QStringLiteral(
        "INSERT INTO temp.GRP (Itemcode, itemName, Grop, OpBal, TP, RecS, SaleU, Ret, Nets, CBal, TotVal, OpVal, "
        "RecVal, NSalVal, BalVal, PrRet, BonRet) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    QList<Line> out;
    for (const Row &item : items) {
        const ItemMovements::Figures f = figures.value(item.value(0).toString());
        Line l;
        l.code = item.value(0).toString();
        l.name = item.value(1).toString();
        // The default is given after the query, whose bounds and ORDER BY worked on the stored
        // group, so these items need not stand next to the others of group A.
        l.group = item.value(2).toString().isEmpty() ? QStringLiteral("A") : item.value(2).toString();
        l.tp = Numbers::toDouble(item.value(3));
        l.pack = Numbers::toDouble(item.value(4));
        l.opening = f.opening();
        l.closing = f.closing();
        l.received = f.received();
        l.purchaseReturn = f.purchaseReturn();
        if (r.bonusApart) {
            l.sale = f.soldQty();
            l.returned = f.returnedQty();
            l.bonusSold = f.soldBonus();
            l.bonusReturned = f.returnedBonus();
        } else {
            l.sale = f.sale();
            l.returned = f.returned();
        }
        // Tested on f, not on l: the bonus variant's l.sale leaves the bonus out, and an item that
        // went out only as bonus still counts as moved.
        const bool moved = f.sale() > 0 || f.returned() > 0 || l.received > 0 || l.purchaseReturn > 0;
        if (r.transactedOnly && !moved)
            continue;
        const bool packs = r.packing && !r.bonusApart;
        auto q = [&](double units) { return packs ? packed(units, l.pack) : PrintText::plain(units); };
        l.opBal = q(l.opening);
        l.recS = q(l.received);
        l.saleU = q(l.sale);
        l.ret = q(l.returned);
        l.nets = q(l.netSale());
        l.cBal = q(l.closing);
        // The values count every unit, bonus included, in both variants.
        l.totVal = l.tp * f.sale();
        l.opVal = r.bonusApart ? l.bonusSold : l.tp * l.opening;
        // Net of the returns to suppliers, while RecS shows the gross receipt: 50 received and 5
        // sent back at a price of 10 give 450.
        l.recVal = l.tp * (l.received - l.purchaseReturn);
        l.nSalVal = l.tp * (f.sale() - f.returned());
        l.balVal = l.tp * l.closing;
        insert.run({l.code, l.name, l.group, l.opBal, l.tp, l.recS, l.saleU, l.ret, l.nets, l.cBal, l.totVal,
                        l.opVal, l.recVal, l.nSalVal, l.balVal, l.purchaseReturn,
                        r.bonusApart ? QVariant(l.bonusReturned) : QVariant()});
        out.append(l);
    }
    return out;
}

} // namespace cnorda
