#pragma once

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QVariantList>

namespace cnorda {

class Database;

// The supplier and customer reports of the launcher's small panels.
namespace PartyReports {

// A supplier's items sold in the period (both end days): date, invoice,
// item code, item name (item master), trade price, sold units (Qty +
// Bonus), returned units (Ret + BonRet) and the net amount at the
// discounted trade price; for the layout rptSupSal.
QString supplierSaleSql();
QVariantList supplierSaleBinds(qint64 supplier, const QDate &from, const QDate &to);

// The customers who ever bought an invoice line of the company (the line's
// own company): number, name, address, city and balance, in account order.
QString companyCustomersSql();

// The suppliers with a balance as dot-matrix text; empty when there is none.
QByteArray dueAmountsText(const Database &db, int blankLines);

} // namespace PartyReports
} // namespace cnorda
