/*
 * Builds SQL fragments as text and runs nothing itself; the larger figures are put together from
 * the smaller ones, so a change to the net quantity or the sign reaches the discount, the gross
 * and the posting's sums.
 */
#include "SaleFigures.h"

namespace cnorda::SaleFigures {

QString invoiceSign()
{
    return QStringLiteral("(CASE WHEN i.InvNo < 0 THEN -1 ELSE 1 END)");
}

QString signedNet()
{
    return QStringLiteral("(COALESCE(i.Net, 0) * %1)").arg(invoiceSign());
}

QString netQty()
{
    return QStringLiteral("(COALESCE(i.Qty, 0) - COALESCE(i.Ret, 0))");
}

QString netBonus()
{
    return QStringLiteral("(COALESCE(i.Bonus, 0) - COALESCE(i.BonRet, 0))");
}

QString discValue()
{
    // Trade price 50, Qty 10, Ret 2 and Disc 10 give 50 * 8 * 10 / 100.0 = 40; the 100.0 keeps the
    // division from being a whole-number one.
    return QStringLiteral("(COALESCE(i.TradePrice, 0) * %1 * COALESCE(i.Disc, 0) / 100.0)").arg(netQty());
}

QString gross()
{
    return QStringLiteral("(%1 + %2)").arg(signedNet(), discValue());
}

QString postingSums()
{
    return QStringLiteral("SUM(COALESCE(i.Qty, 0)) AS QS, SUM(COALESCE(i.Bonus, 0)) AS BS, SUM(COALESCE(i.Ret, 0)) AS QR, "
                          "SUM(COALESCE(i.BonRet, 0)) AS BR, SUM(%1) AS NS, SUM(%2) AS BNS, SUM(%3) AS Gross")
        .arg(netQty(), netBonus(), gross());
}

} // namespace cnorda::SaleFigures
