#pragma once

#include "ItemNotice.h"

#include "core/Database.h"

#include <QStringList>
#include <optional>

namespace cnorda {

// The filters of the stock list, as their boxes hold them.
struct StockListFilter
{
    QString company;                       // "name      code" entry, blank for all
    QString name;                          // beginning of the item name
    QString maxQty = QStringLiteral("100000"); // largest Stock + Bonus
};

// The stock list of the item master editor: the filtered items, their
// total cost, and the checks on changing and deleting an item in the list.
class StockList
{
public:
    enum Field { Code, Name, Retail, Perpr, TradePrice, STP, Qty, Bonus, Cmp, STax, Cdisc, Batch, Grop, Pack,
                 MinQty, FieldCount };

    explicit StockList(const Database &db) : m_db(db) {}

    // The list's header names, in column order.
    static QStringList headers();
    // The Stock column a field stands for.
    static QString columnOf(int field);
    static bool isNumeric(int field);
    // Column widths in twips (0: as the grid sets it).
    static int widthTwips(int field);

    // The items under the filters, ordered by name, one row per item with
    // the fields in column order.
    Rows rows(const StockListFilter &filter) const;
    // Sum of (Stock + Bonus) x (Perpr + Stax) over the same items, as "0.00".
    QString totalCost(const StockListFilter &filter) const;
    // "Toatl Cost : " and the total.
    static QString totalLabel(const QString &total);

    // The refusal of a company cell that names no company; empty when the
    // typed text is a company's code.
    std::optional<ItemNotice> companyRefusal(const QString &typed) const;
    // The refusal of deleting an item that rows of other tables refer to;
    // empty when it may go.
    std::optional<ItemNotice> deleteRefusal(const QString &itemCode) const;
    static QString deleteQuestion() { return QStringLiteral("Do you want to delete?"); }
    static QString deleteTitle() { return QStringLiteral("Delete"); }

    // Stores one cell of an item and marks the item for the stock check
    // (Track); a null value stores NULL. Throws DbError.
    void storeCell(const QString &itemCode, int field, const QVariant &value) const;
    // Deletes the item's row, with the checks of deleteRefusal() run again
    // inside the write transaction that deletes: a row another workstation
    // attached since the question refuses the deletion (the refusal is
    // returned and nothing is deleted). Throws DbError.
    std::optional<ItemNotice> deleteItem(const QString &itemCode) const;

    // The company a filter entry names ("name      code"): its name part.
    static QString companyName(const QString &entry);

private:
    QString where(const StockListFilter &filter, QVariantList &binds) const;

    const Database &m_db;
};

} // namespace cnorda
