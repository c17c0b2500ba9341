#pragma once

#include <QDate>
#include <QString>
#include <QVariantList>

namespace cnorda {

// The statements of the sale listings by date, customer and salesman (the
// customer company sale and the area's invoices are the report
// environment's ComCust and TodyCust). Areas, companies and salesmen are
// compared whole, so area 104 never reads as area 10.
namespace SaleListings {

// Lines of the company's invoices of an area dated in the range: date,
// invoice, name, item name, net quantity, net bonus, trade price, net; in
// invoice order.
QString dateSaleSql();

// One row per customer of the area's invoices in the range: account,
// name, address, area name and the sum of the company's lines as Sale.
QString customerSummarySql();

// The values both statements above take.
QVariantList areaBinds(qint64 company, qint64 area, const QDate &from, const QDate &to);

// One row per invoice of a salesman who has a row in Saleman: date,
// invoice, account, name and the sum of its lines as Net1; in date and
// invoice order. Return invoices are listed too, their lines summed as
// stored.
QString salesmanSql();
QVariantList salesmanBinds(qint64 salesman, const QDate &from, const QDate &to);

// A salesman list entry's number and name (the text after the number).
qint64 salesmanCode(const QString &entry);
QString salesmanName(const QString &entry);

} // namespace SaleListings
} // namespace cnorda
