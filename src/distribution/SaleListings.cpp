/*
 * Supplies the SQL text of three sale listings and the value lists to bind to them; nothing is run
 * here. The values are positional, so a list must keep the order of the question marks in its
 * statement: dates, company and area for the two area statements, salesman and then dates for the
 * third.
 */
#include "SaleListings.h"

#include "core/Routines.h"

#include <QRegularExpression>

namespace cnorda::SaleListings {

namespace {

// A line's net amount as a sale: return invoices (numbered below 0) store
// theirs positive, and it is taken back.
const char *const kSignedNet = "i.Net * (CASE WHEN p.InvNo < 0 THEN -1 ELSE 1 END)";

// The end is the day after the last one and is compared with <, so a Dat with a time on the last
// day still counts: 1 to 31 March binds 1 March and 1 April.
QVariantList period(const QDate &from, const QDate &to)
{
    return {from.toString(Qt::ISODate), to.addDays(1).toString(Qt::ISODate)};
}

} // namespace

QString dateSaleSql()
{
    return QStringLiteral(
        "SELECT p.Dat, p.InvNo, p.Name, i.ItemName, COALESCE(i.Qty, 0) - COALESCE(i.Ret, 0), "
        "COALESCE(i.Bonus, 0) - COALESCE(i.BonRet, 0), i.TradePrice, %1 AS Net "
        "FROM InvPar p JOIN Invoice i ON i.InvNo = p.InvNo "
        "WHERE p.Dat >= ? AND p.Dat < ? AND i.Cmp = ? AND p.Terr = ? ORDER BY p.InvNo, i.Nbr")
        .arg(QLatin1String(kSignedNet));
}

QString customerSummarySql()
{
    return QStringLiteral(
        "SELECT p.AccNo, p.Name, p.Address, t.Area, SUM(COALESCE(%1, 0)) AS Sale "
        "FROM InvPar p JOIN Invoice i ON i.InvNo = p.InvNo LEFT JOIN Terr t ON t.SNO = p.Terr "
        "WHERE p.Dat >= ? AND p.Dat < ? AND i.Cmp = ? AND p.Terr = ? "
        "GROUP BY p.AccNo, p.Name, t.Area, p.Address ORDER BY p.AccNo, p.Name")
        .arg(QLatin1String(kSignedNet));
}

QVariantList areaBinds(qint64 company, qint64 area, const QDate &from, const QDate &to)
{
    return period(from, to) + QVariantList{company, area};
}

// An invoice without lines stays in the list through the LEFT JOIN, with Net1 0.
QString salesmanSql()
{
    return QStringLiteral(
        "SELECT p.Dat, p.InvNo, p.AccNo, p.Name, COALESCE(SUM(%1), 0) AS Net1 "
        "FROM InvPar p JOIN Saleman m ON m.SID = p.SID LEFT JOIN Invoice i ON i.InvNo = p.InvNo "
        "WHERE p.SID = ? AND p.Dat >= ? AND p.Dat < ? "
        "GROUP BY p.InvNo, p.Dat, p.AccNo, p.Name ORDER BY p.Dat, p.InvNo")
        .arg(QLatin1String(kSignedNet));
}

QVariantList salesmanBinds(qint64 salesman, const QDate &from, const QDate &to)
{
    return QVariantList{salesman} + period(from, to);
}

qint64 salesmanCode(const QString &entry)
{
    return Routines::codeOfItem(entry);
}

// Drops the leading number with its sign and spaces, so "12  North" gives "North"; an entry
// without a number is only trimmed.
QString salesmanName(const QString &entry)
{
    static const QRegularExpression leadingCode(QStringLiteral("^\\s*-?\\d+"));
    return QString(entry).remove(leadingCode).trimmed();
}

} // namespace cnorda::SaleListings
