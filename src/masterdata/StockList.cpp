/*
 * Turns the list's filters into SQL on the Stock table and carries out the changes made from the
 * list. The rows and their total are built from the same WHERE clause, so both cover the same
 * items. One field table ties each field number to its column, header, type and width. Cell
 * changes and deletions each run in a write transaction, and refusals come back as notices for the
 * caller to show.
 */
#include "StockList.h"

#include "core/StockText.h"

#include "core/Routines.h"
#include "core/WriteTransaction.h"

namespace cnorda {

namespace {

struct FieldDef {
    const char *header;
    const char *column;
    bool numeric;
    int width;
};

// The entries stand in the order of StockList::Field, which indexes this table directly, and
// rows() selects its columns in that order too. A field added or moved must change in all three
// places, or cells would show and store under the wrong column.
constexpr FieldDef kFields[StockList::FieldCount] = {
    {"Code", "Itemcode", false, 800},  {"Name", "ItemName", false, 0},     {"Retail", "Retail", true, 800},
    {"Perpr", "Perpr", true, 800},     {"TradePrice", "Tradeprice", true, 800}, {"STP", "STP", true, 800},
    {"Qty", "Stock", true, 600},       {"Bonus", "Bonus", true, 600},      {"cmp", "Cmp", true, 500},
    {"STax", "Stax", true, 500},       {"Cdisc", "CDisc", true, 400},      {"Batch", "Batch", false, 400},
    {"grop", "Grop", false, 700},      {"Pack", "Pack", true, 500},        {"MinQty", "MinQty", true, 500},
};

// Units in hand: an empty quantity counts as none.
const QString kUnits = QStringLiteral("(COALESCE(Stock, 0) + COALESCE(Bonus, 0))");

} // namespace

QStringList StockList::headers()
{
    QStringList h;
    for (const FieldDef &f : kFields)
        h << QString::fromLatin1(f.header);
    return h;
}

QString StockList::columnOf(int field)
{
    // The index is not checked: field must lie from 0 to FieldCount - 1, as for the other lookups
    // in kFields.
    return QString::fromLatin1(kFields[field].column);
}

bool StockList::isNumeric(int field)
{
    return kFields[field].numeric;
}

int StockList::widthTwips(int field)
{
    return kFields[field].width;
}

// Appends one value to binds for each condition, in the order the conditions are joined, since the
// placeholders are matched by position. Blank company and name filters add nothing; the quantity
// limit is always there. With a limit of 100, an item with Stock 95 and Bonus 10 counts 105 units
// and drops out.
QString StockList::where(const StockListFilter &filter, QVariantList &binds) const
{
    QStringList conditions;
    if (!filter.company.trimmed().isEmpty()) {
        conditions << QStringLiteral("Cmp = ?");
        binds << StockText::trailingCode(filter.company);
    }
    if (!filter.name.trimmed().isEmpty()) {
        conditions << Database::likeCondition(QStringLiteral("ItemName"));
        binds << Database::likePrefix(filter.name.trimmed());
    }
    conditions << kUnits + QStringLiteral(" <= ?");
    binds << Numbers::leadingNumber(filter.maxQty);
    return QStringLiteral(" WHERE ") + conditions.join(QStringLiteral(" AND "));
}

Rows StockList::rows(const StockListFilter &filter) const
{
    QVariantList binds;
    // The order of the columns is the field order: the model reads a cell by its field number, not
    // by its name.
    const QString sql = QStringLiteral("SELECT Itemcode AS Code, ItemName AS Name, Retail, Perpr, Tradeprice AS TradePrice, "
                                       "STP, Stock AS Qty, Bonus, Cmp AS cmp, Stax AS STax, CDisc AS Cdisc, Batch, "
                                       "Grop AS grop, Pack, MinQty FROM Stock")
        + where(filter, binds) + QStringLiteral(" ORDER BY ItemName, Itemcode");
    return m_db.rows(sql, binds);
}

QString StockList::totalCost(const StockListFilter &filter) const
{
    QVariantList binds;
    // Each item gives one product, which sumOfFmt() adds up: Stock 10, Bonus 2, Perpr 5 and Stax
    // 0.5 make 12 x 5.5 = 66. Without COALESCE a single NULL would make the item's whole product
    // NULL.
    const QString sql = QStringLiteral("SELECT ") + kUnits
        + QStringLiteral(" * (COALESCE(Perpr, 0) + COALESCE(Stax, 0)) FROM Stock") + where(filter, binds);
    return Routines::sumOfFmt(m_db, sql, binds);
}

QString StockList::totalLabel(const QString &total)
{
    return QStringLiteral("Toatl Cost : ") + total;
}

std::optional<ItemNotice> StockList::companyRefusal(const QString &typed) const
{
    // The cast drops a fraction, so 12.7 is looked up as 12. The model stores the code by the same
    // conversion, so the code checked is the code stored.
    const QVariant n = Routines::recCount(m_db, QStringLiteral("Company"), QStringLiteral("Sno = ?"),
                                          {qint64(Numbers::leadingNumber(typed))});
    if (n.toLongLong() > 0)
        return std::nullopt;
    return ItemNotice::error(QStringLiteral("Company code : ") + typed + QStringLiteral(" does not exist."),
                             QStringLiteral("Company"));
}

std::optional<ItemNotice> StockList::deleteRefusal(const QString &itemCode) const
{
    const QString code = itemCode.trimmed();
    struct Check {
        const char *table;
        const char *where;
    };
    // Table searched and the word the user reads for it; three tables are all reported as
    // "Return". The first table with a match decides the message, so the order matters when an
    // item is used in several.
    static const Check checks[] = {
        {"Invoice", "Invoice"}, {"StCard", "Purchase"},   {"Batch", "Batch"},
        {"Return", "Return"},   {"StockReturn", "Return"}, {"SaleTrack", "Return"},
    };
    for (const Check &c : checks) {
        if (Routines::recExists(m_db, QString::fromLatin1(c.table), QStringLiteral("Itemcode"),
                                QStringLiteral("Itemcode = ?"), {code})) {
            return ItemNotice::error(QStringLiteral("Some records are attached to this item in ")
                                         + QString::fromLatin1(c.where) + QStringLiteral(". Cannot delete it."),
                                     deleteTitle());
        }
    }
    return std::nullopt;
}

void StockList::storeCell(const QString &itemCode, int field, const QVariant &value) const
{
    WriteTransaction tx(m_db);
    // A column name cannot be bound as a parameter, so it is joined into the text; it comes from
    // kFields, while the value and the code are bound.
    m_db.exec(QStringLiteral("UPDATE Stock SET ") + columnOf(field) + QStringLiteral(" = ? WHERE Itemcode = ?"),
              {value, itemCode});
    // In the same transaction as the cell, so that a changed item is not committed without its
    // mark.
    m_db.exec(QStringLiteral("UPDATE Stock SET Track = 1 WHERE Itemcode = ?"), {itemCode});
    tx.commit();
}

std::optional<ItemNotice> StockList::deleteItem(const QString &itemCode) const
{
    WriteTransaction tx(m_db);
    // Returning here skips both the DELETE and the commit.
    if (auto refusal = deleteRefusal(itemCode))
        return refusal;
    m_db.exec(QStringLiteral("DELETE FROM Stock WHERE Itemcode = ?"), {itemCode});
    tx.commit();
    return std::nullopt;
}

QString StockList::companyName(const QString &entry)
{
    QString name = entry;
    // Stops at the first character that is not a digit, so a number inside the name survives:
    // "Acme 7      12" loses the 12 and gives "Acme 7".
    while (!name.isEmpty() && name.back().isDigit())
        name.chop(1);
    return name.trimmed();
}

} // namespace cnorda
