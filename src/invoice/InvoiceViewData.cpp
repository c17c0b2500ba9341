/*
 * Reads saved invoices for the view and turns table rows into its header and line structures. The
 * number searches go through viewNumber, which gives an empty optional when there is no match;
 * some callers turn that into 0. The sign of a number tells the kind: sales are above zero,
 * returns below.
 */
#include "InvoiceViewData.h"

#include "core/Database.h"
#include "core/Numbers.h"

namespace cnorda::InvoiceViewData {

using Numbers::toDouble;

namespace {

// MAX or MIN over no rows still yields one row, holding NULL, so both an empty result and a NULL
// count as nothing found.
std::optional<qint64> viewNumber(const Database &db, const char *sql, const QVariantList &binds)
{
    const Rows rows = db.rows(QString::fromLatin1(sql), binds);
    if (rows.isEmpty() || rows.first().at(0).isNull())
        return std::nullopt;
    return qint64(toDouble(rows.first().at(0)));
}

// Serves as the excluded upper end of a day's range, so a Dat that also carries a time still falls
// within its day.
QString dayAfter(const QDate &day)
{
    return day.addDays(1).toString(Qt::ISODate);
}

} // namespace

std::optional<ViewHeaderRow> header(const Database &db, qint64 invNo)
{
    const Rows rows = db.rows(QString::fromLatin1(kHeaderSql), {invNo});
    // Anything but exactly one header row counts as no header, and showInv then uses its counter
    // sale labels.
    if (rows.size() != 1)
        return std::nullopt;
    const Row &r = rows.first();
    ViewHeaderRow h;
    h.accNo = qint64(toDouble(r.at(0)));
    h.hasName = !r.at(1).isNull();
    h.name = r.at(1).toString();
    h.address = r.at(2).toString();
    // The first ten characters are the yyyy-MM-dd part; a time after it is cut off.
    h.date = QDate::fromString(r.at(3).toString().left(10), Qt::ISODate);
    h.time = r.at(4).toString();
    // A NULL salesman leaves the code empty instead of showing 0.
    if (!r.at(5).isNull())
        h.salesmanCode = QString::number(qint64(toDouble(r.at(5))));
    h.salesmanName = r.at(6).toString();
    return h;
}

// Both queries must select their columns in the same order, as the rows are read by position. A
// sale line of 10 with 3 returned gives 7; a return line gives the returned quantity itself.
QList<ViewLine> lines(const Database &db, qint64 invNo)
{
    const bool sale = invNo > 0;
    const Rows rows = db.rows(QString::fromLatin1(sale ? kSaleLinesSql : kReturnLinesSql), {invNo});
    QList<ViewLine> out;
    out.reserve(rows.size());
    for (const Row &r : rows) {
        ViewLine l;
        l.nbr = qint64(toDouble(r.at(0)));
        l.code = r.at(1).toString();
        l.name = r.at(2).toString();
        const double ret = toDouble(r.at(5)), bonRet = toDouble(r.at(6));
        l.qty = sale ? toDouble(r.at(3)) - ret : ret;
        l.bonus = sale ? toDouble(r.at(4)) - bonRet : bonRet;
        l.price = toDouble(r.at(7));
        l.net = toDouble(r.at(8));
        l.disc = toDouble(r.at(9));
        l.profit = toDouble(r.at(10));
        l.stax = toDouble(r.at(11));
        l.retail = toDouble(r.at(12));
        // A return invoice's line without a batch shows two blanks.
        l.batch = r.at(13).isNull() && !sale ? QStringLiteral("  ") : r.at(13).toString();
        l.advTax = toDouble(r.at(14));
        out << l;
    }
    return out;
}

std::optional<qint64> olderSale(const Database &db, qint64 below, qint64 lowest)
{
    return viewNumber(db, kOlderSaleSql, {below, lowest});
}

std::optional<qint64> newerSale(const Database &db, qint64 above, qint64 highest)
{
    return viewNumber(db, kNewerSaleSql, {above, highest});
}

std::optional<qint64> belowWithLines(const Database &db, qint64 below, qint64 lowest)
{
    return viewNumber(db, kBelowAnySql, {below, lowest});
}

std::optional<qint64> aboveWithLines(const Database &db, qint64 above, qint64 highest)
{
    return viewNumber(db, kAboveAnySql, {above, highest});
}

QList<qint64> printable(const Database &db, qint64 from, qint64 to)
{
    QList<qint64> out;
    for (const Row &r : db.rows(QString::fromLatin1(kPrintableSql), {from, to}))
        out << qint64(toDouble(r.at(0)));
    return out;
}

// Returns take part too: the result is negative when they are all there is, and 0 for an empty
// table.
qint64 highestNumber(const Database &db)
{
    return viewNumber(db, "SELECT MAX(InvNo) FROM InvPar", {}).value_or(0);
}

std::optional<qint64> highestSale(const Database &db)
{
    return viewNumber(db, "SELECT MAX(InvNo) FROM InvPar WHERE InvNo > 0", {});
}

// Returns count down from -1, so the lowest number is the newest.
std::optional<qint64> lowestReturn(const Database &db)
{
    return viewNumber(db, "SELECT MIN(InvNo) FROM InvPar WHERE InvNo < 0", {});
}

qint64 firstSaleOf(const Database &db, const QDate &day)
{
    return viewNumber(db, "SELECT MIN(InvNo) FROM InvPar WHERE Dat >= ? AND Dat < ? AND InvNo > 0",
                      {day.toString(Qt::ISODate), dayAfter(day)})
        .value_or(0);
}

// Without a sign filter, a day holding only returns -5 and -4 gives -4; 0 means no invoice that
// day.
qint64 lastInvoiceOf(const Database &db, const QDate &day)
{
    return viewNumber(db, "SELECT MAX(InvNo) FROM InvPar WHERE Dat >= ? AND Dat < ?",
                      {day.toString(Qt::ISODate), dayAfter(day)})
        .value_or(0);
}

} // namespace cnorda::InvoiceViewData
