/*
 * Finds stock items for the item card and saves changes to existing ones. find() and take() call
 * Recompute::updItemStock before they read, and both go through read(), which turns each row into
 * an ItemMatch by column position. save() adds no items: it checks that the code exists and is the
 * one loaded, then updates the item and its Expiry rows in one transaction. The inner join with
 * Company means that an item whose company is missing is not found.
 */
#include "ItemCard.h"

#include "core/StockText.h"

#include "core/Database.h"
#include "core/Numbers.h"
#include "core/Recompute.h"
#include "core/WriteTransaction.h"

namespace cnorda {

namespace {

// The columns every find reads, in this order.
const QString kSelect = QStringLiteral(
    "SELECT Company.Name, Stock.Itemcode, Stock.ItemName, Stock.Stock, Stock.Cmp, Stock.Retail, "
    "Stock.CDisc, Stock.Tradeprice, Stock.Disc, Stock.BonP, Stock.Perpr, Stock.Stax, Stock.STP, "
    "Stock.Grop, Stock.Pack, Stock.Advt "
    "FROM Company INNER JOIN Stock ON Company.Sno = Stock.Cmp WHERE ");

QString money(const QVariant &v) { return Numbers::fmt2(Numbers::toDouble(v)); }

// The indexes follow the column order in kSelect, so a column added or moved there must be matched
// here.
ItemMatch matchOf(const Row &r)
{
    ItemMatch m;
    ItemCardData &c = m.card;
    c.code = r.value(1).toString();
    c.name = r.value(2).toString();
    c.stock = StockText::plain(r.value(3));
    // save() reads the company back from the first four characters, so the code must fit in them:
    // company 12 gives "12", five spaces and the name, and the first four characters yield 12
    // again.
    c.company = StockText::plain(r.value(4)) + QStringLiteral("     ") + r.value(0).toString();
    c.retail = money(r.value(5));
    c.compDisc = money(r.value(6));
    c.tradePrice = money(r.value(7));
    c.discount = money(r.value(8));
    c.bonusPrice = money(r.value(9));
    c.costPrice = money(r.value(10));
    c.saleTax = money(r.value(11));
    c.salePrice = money(r.value(12));
    c.group = r.value(13).toString();
    c.pack = StockText::plain(r.value(14));
    c.advTax = Numbers::toInt(r.value(15)) != 0;
    m.code = c.code;
    m.name = c.name;
    // The match carries the trade price as a number, while the card holds it as text for its box.
    m.tradePrice = Numbers::toDouble(r.value(7));
    m.stock = c.stock;
    return m;
}

} // namespace

// The condition becomes the whole WHERE clause and is pasted in as SQL, so values belong in binds,
// in the order of their question marks. Sorting by code after name keeps items with the same name
// in a steady order.
QList<ItemMatch> ItemCard::read(const QString &condition, const QVariantList &binds) const
{
    QList<ItemMatch> out;
    const Rows rows = m_db.rows(kSelect + condition + QStringLiteral(" ORDER BY Stock.ItemName, Stock.Itemcode"),
                                binds);
    for (const Row &r : rows)
        out.append(matchOf(r));
    return out;
}

QList<ItemMatch> ItemCard::find(const QString &text) const
{
    // Blank input gives an empty list; as a prefix it would match every name.
    const QString t = text.trimmed();
    if (t.isEmpty())
        return {};
    Recompute::updItemStock(m_db, t);
    return read(Database::likeCondition(QStringLiteral("Stock.ItemName")) + QStringLiteral(" OR Stock.Itemcode = ?"),
                {Database::likePrefix(t), t});
}

// An unknown code gives a default-built ItemMatch, so callers can tell by its empty code.
ItemMatch ItemCard::take(const QString &code) const
{
    Recompute::updItemStock(m_db, code);
    const QList<ItemMatch> found = read(QStringLiteral("Stock.Itemcode = ?"), {code});
    return found.isEmpty() ? ItemMatch() : found.first();
}

ItemNotice ItemCard::notFound(const QString &text)
{
    return ItemNotice::error(QStringLiteral("Item with code ") + text + QStringLiteral(" does not exist"),
                             QStringLiteral("Item not found"));
}

ItemCard::SaveResult ItemCard::save(const ItemCardData &card, const QString &loadedCode) const
{
    const QString code = card.code.trimmed();
    if (code.isEmpty())
        return {};

    try {
        const qint64 found = m_db.scalar(QStringLiteral("SELECT COUNT(*) FROM Stock WHERE Itemcode = ?"), {code})
                                 .toLongLong();
        // Anything but exactly one row is refused, because the updates below go by code alone and
        // would change every row that shares it.
        if (found != 1) {
            return {Outcome::Refused,
                    ItemNotice::error(QStringLiteral("Item with the code : ") + code + QStringLiteral(" does not exist."),
                                      QStringLiteral("Sorry !"))};
        }
        // The card's boxes may still hold another item's values if the code was typed over without
        // loading. Case is ignored, so "ab1" matches a loaded "AB1".
        if (loadedCode.compare(code, Qt::CaseInsensitive) != 0) {
            return {Outcome::Refused,
                    ItemNotice::warning(QStringLiteral("Press Enter in the Item Code box to load the item ") + code
                                            + QStringLiteral(" before saving."),
                                        QStringLiteral("Sorry !"))};
        }

        // A blank (or otherwise not numeric) retail or trade price leaves the
        // stored price as it is; the other numbers store 0 when blank.
        QString set = QStringLiteral("ItemName = ?, Cmp = ?, CDisc = ?, BonP = ?, Perpr = ?, Stax = ?, STP = ?, "
                                     "Grop = ?, Pack = ?, Advt = ?, Track = 1");
        // The values must stand in the order of the question marks in set. Retail and trade price
        // extend both together, and the code comes last for the WHERE.
        QVariantList binds = {card.name,
                              qint64(Numbers::leadingNumber(card.company.left(4))),
                              Numbers::leadingNumber(card.compDisc),
                              Numbers::leadingNumber(card.bonusPrice),
                              Numbers::leadingNumber(card.costPrice),
                              Numbers::leadingNumber(card.saleTax),
                              Numbers::leadingNumber(card.salePrice),
                              card.group.trimmed().isEmpty() ? QStringLiteral("A") : card.group,
                              Numbers::leadingNumber(card.pack),
                              card.advTax ? 1 : 0};
        if (StockText::isNumber(card.retail)) {
            set += QStringLiteral(", Retail = ?");
            binds << Numbers::leadingNumber(card.retail);
        }
        if (StockText::isNumber(card.tradePrice)) {
            set += QStringLiteral(", Tradeprice = ?");
            binds << Numbers::leadingNumber(card.tradePrice);
        }
        binds << code;

        WriteTransaction tx(m_db);
        // Stock must be updated first: the Expiry update reads the trade price back from it, so
        // batches get the new price, or the stored one when the box was blank.
        m_db.exec(QStringLiteral("UPDATE Stock SET ") + set + QStringLiteral(" WHERE Itemcode = ?"), binds);
        // Every batch of the item, sold out or not, takes the item's prices.
        m_db.exec(QStringLiteral("UPDATE Expiry SET Cst = ?, STP = ?, "
                                 "TP = (SELECT Tradeprice FROM Stock WHERE Stock.Itemcode = Expiry.Itemcode) "
                                 "WHERE Itemcode = ?"),
                  {Numbers::leadingNumber(card.costPrice), Numbers::leadingNumber(card.salePrice), code});
        // A DbError from either update skips the commit and ends in the Failed result, so item and
        // batches change together.
        tx.commit();
    } catch (const DbError &e) {
        return {Outcome::Failed,
                ItemNotice::error(QStringLiteral("The changes could not be saved. Nothing was changed.\n") + e.message(),
                                  QStringLiteral("Sorry !"))};
    }
    return {Outcome::Saved,
            ItemNotice::info(QStringLiteral("Changes Saved successfully !"), QStringLiteral("Saved.."))};
}

} // namespace cnorda
