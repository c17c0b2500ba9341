#include "ClaimReports.h"
#include "reports/SaleFigures.h"

namespace cnorda::ClaimReports {

namespace {

// Lines of the company's invoices dated in the range; the dates go through
// the header's date index.
const char *const kLinesOfRange = "FROM InvPar p JOIN Invoice i ON i.InvNo = p.InvNo "
                                  "WHERE i.Cmp = ? AND p.Dat >= ? AND p.Dat < ?";

QString bonusFrom()
{
    return QString::fromLatin1(kLinesOfRange) + QStringLiteral(" AND %1 > 0").arg(SaleFigures::netBonus());
}

QString tradePriceFrom()
{
    QString from = QString::fromLatin1(kLinesOfRange);
    from.replace(QStringLiteral("WHERE"), QStringLiteral("JOIN Stock s ON s.Itemcode = i.Itemcode WHERE"));
    return from + QStringLiteral(" AND i.TradePrice < s.Tradeprice");
}

const char *const kClaim = "(COALESCE(s.Tradeprice, 0) - COALESCE(i.TradePrice, 0)) * (COALESCE(i.Qty, 0) - COALESCE(i.Ret, 0))";

} // namespace

QString bonusSql()
{
    return QStringLiteral("SELECT p.Dat AS Dat, p.InvNo AS InvNo, p.Name AS Name, i.ItemName AS ItemName, %1 AS Qty, "
                          "i.Bonus AS Bonus, i.BonRet AS BonRet, %2 AS NetBon, COALESCE(i.TradePrice, 0) * %2 AS Value, "
                          "i.TradePrice AS TradePrice ")
               .arg(SaleFigures::netQty(), SaleFigures::netBonus())
        + bonusFrom() + QStringLiteral(" ORDER BY p.Dat, p.InvNo, i.Nbr");
}

QString bonusTotalSql()
{
    return QStringLiteral("SELECT %1 ").arg(SaleFigures::netBonus()) + bonusFrom();
}

QString bonusValueSql()
{
    return QStringLiteral("SELECT COALESCE(i.TradePrice, 0) * %1 ").arg(SaleFigures::netBonus()) + bonusFrom();
}

QString tradePriceSql()
{
    // The card's price and the price sold at carry names of their own: a
    // box finds its column without regard to case, and the two stored
    // names differ only in case.
    return QStringLiteral("SELECT p.Dat AS Dat, p.Name AS Name, p.InvNo AS InvNo, i.ItemName AS ItemName, %1 AS Qty, "
                          "s.Tradeprice AS TP, i.TradePrice AS STP, "
                          "COALESCE(s.Tradeprice, 0) - COALESCE(i.TradePrice, 0) AS Diff, %2 AS Claim ")
               .arg(SaleFigures::netQty(), QLatin1String(kClaim))
        + tradePriceFrom() + QStringLiteral(" ORDER BY p.Dat, p.InvNo, i.Nbr");
}

QString tradePriceTotalSql()
{
    return QStringLiteral("SELECT %1 ").arg(QLatin1String(kClaim)) + tradePriceFrom();
}

QVariantList binds(qint64 company, const QDate &from, const QDate &to)
{
    return {company, from.toString(Qt::ISODate), to.addDays(1).toString(Qt::ISODate)};
}

} // namespace cnorda::ClaimReports
