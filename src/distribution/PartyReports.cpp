/*
 * Supplies the query texts of two reports, with the binds of one, and prints a third, the list of
 * due amounts, straight from the Topay table. The two queries are only returned here; the caller
 * has to run them with their question marks filled in order.
 */
#include "PartyReports.h"

#include "DistText.h"

#include "core/Database.h"
#include "core/Numbers.h"

namespace cnorda::PartyReports {

QString supplierSaleSql()
{
    // The net amount counts bonus units as well and takes returns off: price 100, discount 10, 11
    // units out and 2 back give 100 * 0.9 * 9 = 810. Dividing by 100.0 keeps the discount
    // fractional. Lines whose item is not in Stock drop out through the join.
    return QStringLiteral(
        "SELECT p.Dat AS Dat, i.InvNo AS InvNo, i.Itemcode AS Itemcode, s.ItemName AS ItemName, "
        "i.TradePrice AS TradePrice, COALESCE(i.Qty, 0) + COALESCE(i.Bonus, 0) AS SaleQty, "
        "COALESCE(i.Ret, 0) + COALESCE(i.BonRet, 0) AS RetQty, "
        "COALESCE(i.TradePrice, 0) * (1 - COALESCE(i.Disc, 0) / 100.0) * (COALESCE(i.Qty, 0) + COALESCE(i.Bonus, 0) "
        "- COALESCE(i.Ret, 0) - COALESCE(i.BonRet, 0)) AS NetAmount "
        "FROM InvPar p JOIN Invoice i ON i.InvNo = p.InvNo JOIN Stock s ON s.Itemcode = i.Itemcode "
        "WHERE s.Supp = ? AND p.Dat >= ? AND p.Dat < ? ORDER BY p.Dat, i.InvNo, i.Nbr");
}

QVariantList supplierSaleBinds(qint64 supplier, const QDate &from, const QDate &to)
{
    // The end is bound as the day after and compared with <, so entries of the last day that carry
    // a time still count.
    return {supplier, from.toString(Qt::ISODate), to.addDays(1).toString(Qt::ISODate)};
}

QString companyCustomersSql()
{
    // EXISTS gives each customer row once, however many invoice lines match.
    return QStringLiteral(
        "SELECT c.AccNo AS AccNo, c.Name AS Name, c.Address AS Address, c.City AS City, c.BALANCE AS Balance "
        "FROM Customer c WHERE EXISTS (SELECT 1 FROM InvPar p JOIN Invoice i ON i.InvNo = p.InvNo "
        "WHERE p.AccNo = c.AccNo AND i.Cmp = ?) ORDER BY c.AccNo");
}

QByteArray dueAmountsText(const Database &db, int blankLines)
{
    const Rows rows = db.rows(QStringLiteral("SELECT AccNo, Name, AMT FROM Topay WHERE COALESCE(AMT, 0) <> 0 "
                                             "ORDER BY AccNo"));
    if (rows.isEmpty())
        return {};
    DistText t;
    t.listHeading(db, DistText::Condensed, QStringLiteral("D U E   A M O N T   L I S T"));
    t.rule(135);
    t.at(1, QStringLiteral("S#")).at(8, QStringLiteral("C.CODE")).at(16, QStringLiteral("Supplier NAME"));
    t.at(84, QStringLiteral("BALANCE")).at(101, QStringLiteral("RECOVERY")).at(114, QStringLiteral("REMARKS")).end();
    t.rule(135);
    double total = 0;
    int serial = 0;
    for (const Row &r : rows) {
        const double amt = Numbers::toDouble(r.value(2));
        t.bareAt(1, ++serial).bareAt(8, Numbers::toDouble(r.value(0)));
        t.at(16, r.value(1).toString().toUpper().left(24)).right(89, DistText::amount(amt));
        t.at(91, QStringLiteral("|")).at(110, QStringLiteral("|")).end();
        t.rule(135);
        // Negative amounts are listed too and lower the total; only zero and null ones are
        // filtered out.
        total += amt;
    }
    t.at(1, QStringLiteral("Total Amount :")).right(89, DistText::amount(total)).end();
    t.feedLines(blankLines);
    return t.bytes();
}

} // namespace cnorda::PartyReports
