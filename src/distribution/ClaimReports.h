#pragma once

#include <QDate>
#include <QString>
#include <QVariantList>

namespace cnorda {

// The statements of the bonus and trade-price claims of one company over
// a date range (the discount claim is the report environment's ClmComp).
// An invoice's date is its header's; a line's company is the line's own.
namespace ClaimReports {

// Per line with a net bonus above 0: date, invoice, name on the invoice,
// item name, net quantity, bonus, bonus returned, net bonus, its value at
// the trade price, the trade price; in date and invoice order.
QString bonusSql();
// The net bonus column alone and its value column alone, for the totals.
QString bonusTotalSql();
QString bonusValueSql();

// Per line sold below the item's present trade price: date, name on the
// invoice, invoice, item name, net quantity, the item's trade price, the
// price sold at, their difference and the claim (difference times net
// quantity); in date and invoice order.
QString tradePriceSql();
QString tradePriceTotalSql();

// The values every statement above takes: company, first day, last day.
QVariantList binds(qint64 company, const QDate &from, const QDate &to);

} // namespace ClaimReports
} // namespace cnorda
