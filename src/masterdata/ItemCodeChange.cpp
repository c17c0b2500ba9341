/*
 * Checks and carries out the change of an item code or a company code in the tables that hold it.
 * The check methods look a code up and answer with a Check that carries the message and the box to
 * return to; they show nothing themselves. A rename opens a write transaction, tests both codes
 * again, updates the master row and then the other listed tables, and commits; a refusal on the
 * way returns before any update. The two table lists decide how far a rename reaches, so it is
 * only as complete as they are.
 */
#include "ItemCodeChange.h"

#include "core/Database.h"
#include "core/Recompute.h"
#include "core/Routines.h"
#include "core/WriteTransaction.h"

#include <QRegularExpression>

namespace cnorda {

namespace {

QString n(qint64 v) { return QString::number(v); }

// A company code is a whole number; any other text names no company.
QVariant companyKey(const QString &code)
{
    // The text becomes a number, so 007 and 7 are the same company. At most nine digits keep the
    // value, up to 999999999, within 32 bits; 12a, -5, an empty text and ten digits give an
    // invalid QVariant.
    static const QRegularExpression whole(QStringLiteral("^\\d{1,9}$"));
    return whole.match(code).hasMatch() ? QVariant(code.toLongLong()) : QVariant();
}

} // namespace

// renameItem() runs one update per pair, in this order. The column is part of the pair because the
// unsaved invoice and purchase tables call it Code where the others call it Itemcode. A table that
// stores item codes but is left out of this list keeps the old code after a rename.
QList<QPair<QString, QString>> ItemCodeChange::itemCodeColumns()
{
    // The master row first, then every saved table that names the item (so
    // the recount, the batch lists and the price history follow it), then
    // the purchase order list and the workstations' unsaved invoices and
    // purchases, which become saved rows later.
    return {
        {QStringLiteral("Stock"), QStringLiteral("Itemcode")},     {QStringLiteral("Invoice"), QStringLiteral("Itemcode")},
        {QStringLiteral("StCard"), QStringLiteral("Itemcode")},    {QStringLiteral("Expiry"), QStringLiteral("Itemcode")},
        {QStringLiteral("StockReturn"), QStringLiteral("Itemcode")}, {QStringLiteral("Batch"), QStringLiteral("Itemcode")},
        {QStringLiteral("Return"), QStringLiteral("Itemcode")},    {QStringLiteral("SaleTrack"), QStringLiteral("Itemcode")},
        {QStringLiteral("PerOrder"), QStringLiteral("Itemcode")},  {QStringLiteral("LastInv"), QStringLiteral("Code")},
        {QStringLiteral("Lastinv2"), QStringLiteral("Code")},      {QStringLiteral("Lastinv3"), QStringLiteral("Code")},
        {QStringLiteral("ChngStock"), QStringLiteral("Code")},     {QStringLiteral("Chngstock2"), QStringLiteral("Code")},
        {QStringLiteral("Chngstock3"), QStringLiteral("Code")},
    };
}

// Company is left out because its own key is Sno, not Cmp, and its row gets a name in the same
// update; renameCompany() does that row first. A further table with a Cmp column has to be listed
// here to follow a new code.
QStringList ItemCodeChange::companyCodeTables()
{
    return {QStringLiteral("Stock"), QStringLiteral("StCard"), QStringLiteral("Invoice"), QStringLiteral("StockReturn"),
            QStringLiteral("ChngStock"), QStringLiteral("Chngstock2"), QStringLiteral("Chngstock3")};
}

qint64 ItemCodeChange::count(const QString &sql, const QVariant &code) const
{
    return m_db.scalar(sql, {code}).toLongLong();
}

// Exactly one row passes, and its name goes back for display. With two rows under one code a
// rename could not tell them apart, as its updates select by code alone.
ItemCodeChange::Check ItemCodeChange::checkPreviousItem(const QString &code) const
{
    const QString c = code.trimmed();
    const Rows rows = m_db.rows(QStringLiteral("SELECT ItemName FROM Stock WHERE Itemcode = ?"), {c});
    if (rows.size() == 1)
        return {true, rows.first().value(0).toString(), {}, Box::None};
    if (rows.size() > 1) {
        return {false, {},
                ItemNotice::error(n(rows.size()) + QStringLiteral(" Items with the code : ") + c
                                      + QStringLiteral(" exist. Can not change"),
                                  QStringLiteral("More than one items")),
                Box::Previous};
    }
    return {false, {},
            ItemNotice::warning(QStringLiteral("Item with code ") + c + QStringLiteral(" does not exist"),
                                QStringLiteral("Item Not Found")),
            Box::Previous};
}

ItemCodeChange::Check ItemCodeChange::checkNewItem(const QString &code) const
{
    const QString c = code.trimmed();
    // A blank new code is refused with an empty notice, so show() puts up no message and only the
    // box to return to is given.
    if (c.isEmpty())
        return {false, {}, {}, Box::New};
    const Rows rows = m_db.rows(QStringLiteral("SELECT ItemName FROM Stock WHERE Itemcode = ?"), {c});
    // The item being renamed is not exempt: changing A1 to A1 finds that very item and is refused
    // as in use.
    if (rows.size() == 1) {
        return {false, {},
                ItemNotice::error(QStringLiteral("The Code is already in use for item with Name : ")
                                      + rows.first().value(0).toString(),
                                  QStringLiteral("Item Code in Use")),
                Box::New};
    }
    if (rows.size() > 1) {
        return {false, {},
                ItemNotice::error(n(rows.size()) + QStringLiteral(" Items with the code : ") + c
                                      + QStringLiteral(" exist. Can not change"),
                                  QStringLiteral("More than one items")),
                Box::New};
    }
    return {true, {}, {}, Box::None};
}

ItemCodeChange::Check ItemCodeChange::renameItem(const QString &previous, const QString &next) const
{
    const QString from = previous.trimmed();
    const QString to = next.trimmed();
    try {
        WriteTransaction tx(m_db);
        // Checked again inside the write lock: nobody can take the new code
        // between the check and the rename.
        if (Check c = checkPreviousItem(from); !c.ok)
            return c;
        if (Check c = checkNewItem(to); !c.ok)
            return c;
        // Table and column names cannot be bound as parameters, so they go into the SQL text from
        // the fixed list, while the codes are bound, the new one first.
        for (const auto &[table, column] : itemCodeColumns()) {
            m_db.exec(QStringLiteral("UPDATE [%1] SET [%2] = ? WHERE [%2] = ?")
                          .arg(Routines::identifier(table), Routines::identifier(column)),
                      {to, from});
        }
        // An exception from an update above skips this commit, which is what the message below
        // relies on when it says that nothing was changed.
        tx.commit();
    } catch (const DbError &e) {
        return {false, {},
                ItemNotice::error(QStringLiteral("The item code could not be changed. Nothing was changed.\n")
                                      + e.message(),
                                  QStringLiteral("Code Change")),
                Box::None};
    }
    // The stock in hand is a figure of the moved rows: count it under the new code.
    Recompute::updItemStock(m_db, to);
    return {true, {}, ItemNotice::info(QStringLiteral("Item code changed."), QStringLiteral("Code Change")),
            Box::None};
}

ItemCodeChange::Check ItemCodeChange::checkPreviousCompany(const QString &code) const
{
    const QString c = code.trimmed();
    // An invalid key bound as NULL matches no row, since = is never true for NULL in SQL, so a
    // code such as 12a ends in the not-found warning.
    const Rows rows = m_db.rows(QStringLiteral("SELECT Name FROM Company WHERE Sno = ?"), {companyKey(c)});
    if (rows.size() == 1)
        return {true, rows.first().value(0).toString(), {}, Box::None};
    if (rows.size() > 1) {
        return {false, {},
                ItemNotice::error(n(rows.size()) + QStringLiteral(" Company with the code : ") + c
                                      + QStringLiteral(" exist. Can not change"),
                                  QStringLiteral("More than one company")),
                Box::Previous};
    }
    return {false, {},
            ItemNotice::warning(QStringLiteral("Company with code ") + c + QStringLiteral(" does not exist"),
                                QStringLiteral("Comapny Not Found")),
            Box::Previous};
}

ItemCodeChange::Check ItemCodeChange::checkNewCompany(const QString &code) const
{
    const QString c = code.trimmed();
    const QVariant key = companyKey(c);
    // Blank or non-numeric text is refused without a message and before any query. A text such as
    // 007 goes on as 7 and is refused if company 7 exists.
    if (!key.isValid())
        return {false, {}, {}, Box::New};
    const Rows rows = m_db.rows(QStringLiteral("SELECT Name FROM Company WHERE Sno = ?"), {key});
    if (rows.size() == 1) {
        return {false, {},
                ItemNotice::error(QStringLiteral("The Code is already in use for company with Name : ")
                                      + rows.first().value(0).toString(),
                                  QStringLiteral("Company Code in Use")),
                Box::New};
    }
    if (rows.size() > 1) {
        return {false, {},
                ItemNotice::error(n(rows.size()) + QStringLiteral(" Companies with the code : ") + c
                                      + QStringLiteral(" exist. Can not change"),
                                  QStringLiteral("More than one company")),
                Box::New};
    }
    return {true, {}, {}, Box::None};
}

QString ItemCodeChange::companyQuestion()
{
    return QStringLiteral("Stock related to this company will be associated to the new code automatically. "
                          "Do you want to continue?");
}

// Moves the company to its new number and gives it the passed name in the same update. The name is
// stored as it comes, without trimming or a check. Success carries an empty notice, so showing it
// displays nothing.
ItemCodeChange::Check ItemCodeChange::renameCompany(const QString &previous, const QString &next,
                                                    const QString &name) const
{
    const QString from = previous.trimmed();
    const QString to = next.trimmed();
    const QVariant fromKey = companyKey(from);
    const QVariant toKey = companyKey(to);
    const QString countSql = QStringLiteral("SELECT COUNT(*) FROM Company WHERE Sno = ?");
    try {
        WriteTransaction tx(m_db);
        // The previous code is tested before the new one, so when both are wrong the user is sent
        // to the previous box first. Counting inside the transaction ties the answer to the
        // updates that follow.
        const qint64 old = count(countSql, fromKey);
        if (old == 0) {
            return {false, {},
                    ItemNotice::error(QStringLiteral("Company with code : ") + from + QStringLiteral(" does not exist"),
                                      QStringLiteral("Company not found")),
                    Box::Previous};
        }
        if (old > 1) {
            return {false, {},
                    ItemNotice::error(n(old) + QStringLiteral(" Companies with the code : ") + from
                                          + QStringLiteral(" exist. Can not change"),
                                      QStringLiteral("More than one company")),
                    Box::Previous};
        }
        if (!toKey.isValid())
            return {false, {}, {}, Box::New};
        // The company's own row counts here too, so giving just a new name under the same code is
        // refused: 7 to 7 finds one company.
        const qint64 taken = count(countSql, toKey);
        if (taken == 1) {
            return {false, {},
                    ItemNotice::error(QStringLiteral("Company with code : ") + to
                                          + QStringLiteral(" already exist. Can not change"),
                                      QStringLiteral("Company code exist")),
                    Box::New};
        }
        if (taken > 1) {
            return {false, {},
                    ItemNotice::error(n(taken) + QStringLiteral(" Companies with the code : ") + to
                                          + QStringLiteral(" exist. Can not change"),
                                      QStringLiteral("More than one Company")),
                    Box::New};
        }
        m_db.exec(QStringLiteral("UPDATE Company SET Sno = ?, Name = ? WHERE Sno = ?"), {toKey, name, fromKey});
        // With 7 changed to 12, each row whose Cmp is 7 gets 12. The count above found no company
        // 12, so the moved rows do not join those of another existing company.
        for (const QString &table : companyCodeTables()) {
            m_db.exec(QStringLiteral("UPDATE [%1] SET Cmp = ? WHERE Cmp = ?").arg(Routines::identifier(table)),
                      {toKey, fromKey});
        }
        tx.commit();
    } catch (const DbError &e) {
        return {false, {},
                ItemNotice::error(QStringLiteral("The company code could not be changed. Nothing was changed.\n")
                                      + e.message(),
                                  QStringLiteral("Code Change")),
                Box::None};
    }
    return {true, {}, {}, Box::None};
}

} // namespace cnorda
