#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <optional>

namespace cnorda {

class Database;

// One line of the invoice view, as read from the saved invoice: for a sale
// invoice what is still sold (quantity and bonus less what was returned),
// for a return invoice what was returned. The line number stays with the
// line, so a return finds this very line again.
struct ViewLine
{
    qint64 nbr = 0;
    QString code;
    QString name;
    double qty = 0;
    double bonus = 0;
    double price = 0;   // TradePrice
    double net = 0;
    double disc = 0;
    double profit = 0;
    double stax = 0;
    double retail = 0;
    QString batch;
    double advTax = 0;
};

// A saved invoice's header as the view shows it.
struct ViewHeaderRow
{
    qint64 accNo = 0;
    bool hasName = false;
    QString name;
    QString address;
    QDate date;
    QString time;
    QString salesmanCode;   // empty when the invoice has none
    QString salesmanName;   // empty when the code names no salesman
};

// The reads of the invoice view. Each goes straight to its index: the
// header by number, the lines by number and line, and a step to the
// nearest number with lines to show is one search on the line index.
namespace InvoiceViewData {

// Lines still holding something not returned.
#define CNORDA_VIEW_LEFT \
    "COALESCE(Qty, 0) + COALESCE(Bonus, 0) - COALESCE(Ret, 0) - COALESCE(BonRet, 0) > 0"

inline constexpr const char *kHeaderSql =
    "SELECT InvPar.AccNo, InvPar.Name, InvPar.Address, InvPar.Dat, InvPar.InvTime, InvPar.SID, Saleman.Name "
    "FROM InvPar LEFT JOIN Saleman ON Saleman.SID = InvPar.SID WHERE InvPar.InvNo = ?";
inline constexpr const char *kSaleLinesSql =
    "SELECT Nbr, Itemcode, ItemName, Qty, Bonus, Ret, BonRet, TradePrice, Net, Disc, Profit, Stax, Retail, Batch, "
    "AdvTx FROM Invoice WHERE InvNo = ? AND " CNORDA_VIEW_LEFT " ORDER BY Nbr";
inline constexpr const char *kReturnLinesSql =
    "SELECT Nbr, Itemcode, ItemName, Qty, Bonus, Ret, BonRet, TradePrice, Net, Disc, Profit, Stax, Retail, Batch, "
    "AdvTx FROM Invoice WHERE InvNo = ? ORDER BY Nbr";
// The nearest sale invoice below / above a number, within a bound, that has
// a line to show.
inline constexpr const char *kOlderSaleSql =
    "SELECT InvNo FROM Invoice WHERE InvNo < ? AND InvNo >= ? AND " CNORDA_VIEW_LEFT " ORDER BY InvNo DESC LIMIT 1";
inline constexpr const char *kNewerSaleSql =
    "SELECT InvNo FROM Invoice WHERE InvNo > ? AND InvNo <= ? AND " CNORDA_VIEW_LEFT " ORDER BY InvNo LIMIT 1";
// The nearest number below / above, within a bound, with any line.
inline constexpr const char *kBelowAnySql =
    "SELECT InvNo FROM Invoice WHERE InvNo < ? AND InvNo >= ? ORDER BY InvNo DESC LIMIT 1";
inline constexpr const char *kAboveAnySql =
    "SELECT InvNo FROM Invoice WHERE InvNo > ? AND InvNo <= ? ORDER BY InvNo LIMIT 1";
// The sale invoices of a range that have a line to show.
inline constexpr const char *kPrintableSql =
    "SELECT DISTINCT InvNo FROM Invoice WHERE InvNo >= ? AND InvNo <= ? AND " CNORDA_VIEW_LEFT " ORDER BY InvNo";
// Every line of an invoice as stored (the spreadsheet export).
inline constexpr const char *kStoredLinesSql =
    "SELECT Itemcode, ItemName, TradePrice, Qty, Bonus, Stax, Disc, Net FROM Invoice WHERE InvNo = ? ORDER BY Nbr";

#undef CNORDA_VIEW_LEFT

std::optional<ViewHeaderRow> header(const Database &db, qint64 invNo);
// Sale invoice (number above 0): the lines still sold, quantities less the
// returns. Any other number: every line, with the returned quantities.
QList<ViewLine> lines(const Database &db, qint64 invNo);

// Nearest numbers; nullopt when there is none within the bound.
std::optional<qint64> olderSale(const Database &db, qint64 below, qint64 lowest);
std::optional<qint64> newerSale(const Database &db, qint64 above, qint64 highest);
std::optional<qint64> belowWithLines(const Database &db, qint64 below, qint64 lowest);
std::optional<qint64> aboveWithLines(const Database &db, qint64 above, qint64 highest);
QList<qint64> printable(const Database &db, qint64 from, qint64 to);

// The highest invoice number of any sign (0 when there is none), the
// highest sale invoice (above 0) and the lowest return invoice (below 0).
qint64 highestNumber(const Database &db);
std::optional<qint64> highestSale(const Database &db);
std::optional<qint64> lowestReturn(const Database &db);

// Today's first sale invoice and today's last invoice of any sign; 0 when
// there is none.
qint64 firstSaleOf(const Database &db, const QDate &day);
qint64 lastInvoiceOf(const Database &db, const QDate &day);

} // namespace InvoiceViewData
} // namespace cnorda
