#pragma once

#include <QString>

namespace cnorda {

// The figures of one invoice line (alias i) that the daily reports compute:
// the gross profit of what was sold, the profit and the value of what was
// returned. Per is the line's copy of the average cost, Disc a percentage.
namespace LineFormulas {

inline QString grossProfit()
{
    return QStringLiteral("((1 - COALESCE(i.Disc, 0) / 100.0) * COALESCE(i.TradePrice, 0) - COALESCE(i.Per, 0)) * COALESCE(i.Qty, 0)"
                          " - COALESCE(i.Per, 0) * COALESCE(i.Bonus, 0)");
}

inline QString returnProfit()
{
    return QStringLiteral("((1 - COALESCE(i.Disc, 0) / 100.0) * COALESCE(i.TradePrice, 0) - COALESCE(i.Per, 0)) * COALESCE(i.Ret, 0)"
                          " - COALESCE(i.Per, 0) * COALESCE(i.BonRet, 0)");
}

inline QString returnValue()
{
    return QStringLiteral("((1 - COALESCE(i.Disc, 0) / 100.0) * COALESCE(i.TradePrice, 0) + COALESCE(i.Stax, 0)) * COALESCE(i.Ret, 0)");
}

} // namespace LineFormulas
} // namespace cnorda
