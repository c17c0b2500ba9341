/*
 * Adds one new item to the item table from typed boxes, together with a purchase card when the
 * item starts with a quantity. The boxes are judged first, and the outcome doubles as the running
 * state of those checks. Only when none refuses does a write transaction begin, in which the code
 * is looked up again before the inserts. The returned outcome tells the caller which box refused,
 * or whether a card was written as well.
 */
#include "ItemAddition.h"

#include "core/Database.h"
#include "core/Numbers.h"
#include "core/WriteTransaction.h"
#include "purchase/CardNumbering.h"

namespace cnorda::ItemAddition {

QString existsText(const QString &code, const QString &name)
{
    return QStringLiteral("Code : ") + code + QStringLiteral(" already exists for : ") + name.toUpper();
}

QString existingName(const Database &db, const QString &code)
{
    const Rows r = db.rows(QStringLiteral("SELECT ItemName FROM Stock WHERE Itemcode = ?"), {code.trimmed()});
    return r.isEmpty() ? QString() : r.first().at(0).toString().toUpper();
}

// The cost is taken as 85 percent of retail: a cost of 85 gives 100.00, and a cost of 10 gives
// 11.7647, rounded to 11.76.
double retailOf(double cost)
{
    return Numbers::roundHalfAway(cost * 100.0 / 85.0, 2);
}

Result add(const Database &db, const Input &in, const QDate &today)
{
    Result r;
    const QString code = in.code.trimmed();
    // The result still holds its default outcome here, which is EmptyCode, so a blank code needs
    // no assignment.
    if (code.isEmpty())
        return r;
    // Looked up before the silent checks, so an existing code is told
    // whichever box the user stands in.
    const auto exists = [&] {
        const Rows found = db.rows(QStringLiteral("SELECT ItemName FROM Stock WHERE Itemcode = ?"), {code});
        if (found.isEmpty())
            return false;
        r.outcome = Outcome::CodeExists;
        r.existingName = found.first().at(0).toString().toUpper();
        return true;
    };
    if (exists())
        return r;
    const auto value = [](const QString &text) { return Numbers::leadingNumber(text); };
    const auto blank = [](const QString &text) { return text.trimmed().isEmpty(); };
    const double cost = value(in.cost), salePrice = value(in.salePrice), stax = value(in.salesTax);
    const double stock = value(in.stock), bonus = value(in.bonus);
    // The first failing box decides the outcome. Cost and sale price must be numbers other than 0,
    // while tax, stock and bonus need only be filled in, so a typed "0" passes for those three.
    if (blank(in.name))
        r.outcome = Outcome::NameEmpty;
    else if (cost == 0)
        r.outcome = Outcome::CostZero;
    else if (salePrice == 0)
        r.outcome = Outcome::SalePriceZero;
    else if (blank(in.salesTax))
        r.outcome = Outcome::SalesTaxEmpty;
    else if (blank(in.stock))
        r.outcome = Outcome::StockEmpty;
    else if (blank(in.bonus))
        r.outcome = Outcome::BonusEmpty;
    // EmptyCode stands for "nothing refused yet" from here back to the start, since a blank code
    // has already returned. A new check must therefore set an outcome of its own.
    if (r.outcome != Outcome::EmptyCode)
        return r;

    const QString name = in.name.toUpper();
    const double retail = retailOf(cost);
    WriteTransaction tx(db);
    // Another workstation may have added the code since the check above.
    if (exists())
        return r;
    // Stock and Bonus are written as given: the opening card below makes a
    // later recount come to the same quantities.
    db.exec(QStringLiteral("INSERT INTO Stock (Itemcode, ItemName, Tradeprice, Perpr, STP, Stax, Stock, Bonus, Batch, "
                           "BonP, Disc, Cmp, Retail, CDisc, OpStock, OpBonus, Track, Pack) "
                           "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ' ', 0, 0, 0, ?, 15, 0, 0, 1, 10)"),
            {code, name, cost, cost, salePrice, stax, stock, bonus, retail});
    r.outcome = Outcome::Added;
    // Either quantity alone is enough for a card. The card's total counts the paid stock but not
    // the bonus: cost 10, tax 0.5, stock 20 and bonus 2 give (10 + 0.5) x 20 = 210.00.
    if (stock != 0 || bonus != 0) {
        // Taken inside the transaction, so that the number and the two rows that use it belong to
        // the same write.
        const qint64 card = CardNumbering::next(db, false);
        db.exec(QStringLiteral("INSERT INTO PurchM (CRD, Dat, SID, Filer, AppAdvt, AdvTRate) VALUES (?, ?, 0, 0, 0, 0)"),
                {card, today.toString(Qt::ISODate)});
        // The line carries its card's date, as every purchase line does: the
        // day's purchase figures read it.
        db.exec(QStringLiteral("INSERT INTO StCard (Sno, CRD, Dat, Itemcode, ItemName, Retail, Batch, TP, Per, CDisc, "
                               "Stock, Bonus, STP, Disc, Total, Cmp, Stax) "
                               "VALUES (0, ?, ?, ?, ?, ?, ' ', ?, ?, 15, ?, ?, ?, 0, ?, 0, ?)"),
                {card, today.toString(Qt::ISODate), code, name, retail, cost, cost, stock, bonus, salePrice,
                 Numbers::roundHalfAway((cost + stax) * stock, 2), stax});
        r.outcome = Outcome::AddedWithCard;
        r.cardNo = card;
    }
    // Returns before this point leave the transaction uncommitted, so a new write has to be placed
    // above it.
    tx.commit();
    return r;
}

} // namespace cnorda::ItemAddition
