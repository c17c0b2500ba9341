#include "ClaimReports.h"

namespace cnorda::ClaimReports {

namespace {

// Lines of the company's invoices dated in the range; the dates go through
// the header's date index.
const char *const kLinesOfRange = "FROM InvPar p JOIN Invoice i ON i.InvNo = p.InvNo "
                                  "WHERE i.Cmp = ? AND p.Dat >= ? AND p.Dat < ?";
const char *const kNetBonus = "(COALESCE(i.Bonus, 0) - COALESCE(i.BonRet, 0))";
const char *const kNetQty = "(COALESCE(i.Qty, 0) - COALESCE(i.Ret, 0))";

QString bonusFrom()
{
    return QString::fromLatin1(kLinesOfRange) + QStringLiteral(" AND %1 > 0").arg(QLatin1String(kNetBonus));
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
    return QStringLiteral("SELECT p.Dat, p.InvNo, p.Name, i.ItemName, %1, i.Bonus, i.BonRet, %2, "
                          "COALESCE(i.TradePrice, 0) * %2, i.TradePrice ")
               .arg(QLatin1String(kNetQty), QLatin1String(kNetBonus))
        + bonusFrom() + QStringLiteral(" ORDER BY p.Dat, p.InvNo, i.Nbr");
}

QString bonusTotalSql()
{
    return QStringLiteral("SELECT %1 ").arg(QLatin1String(kNetBonus)) + bonusFrom();
}

QString bonusValueSql()
{
    return QStringLiteral("SELECT COALESCE(i.TradePrice, 0) * %1 ").arg(QLatin1String(kNetBonus)) + bonusFrom();
}

QString tradePriceSql()
{
    return QStringLiteral("SELECT p.Dat, p.Name, p.InvNo, i.ItemName, %1, s.Tradeprice, i.TradePrice, "
                          "COALESCE(s.Tradeprice, 0) - COALESCE(i.TradePrice, 0), %2 ")
               .arg(QLatin1String(kNetQty), QLatin1String(kClaim))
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
