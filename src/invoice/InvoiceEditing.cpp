/*
 * Reads a saved invoice back from the database: its header, its lines, the amount received and the
 * salesman's entry. The header is read first, because the lines need its number and its
 * advance-tax terms. Nothing is written here, and the caller puts the results into the model.
 */
#include "InvoiceEditing.h"

#include "core/Database.h"
#include "core/Numbers.h"

namespace cnorda::InvoiceEditing {

using Numbers::toDouble;

std::optional<StoredHeader> header(const Database &db, qint64 invNo)
{
    const Rows rows = db.rows(QString::fromLatin1(kHeaderSql), {invNo});
    // No row means the number is not in use, which the caller reports as not found.
    if (rows.isEmpty())
        return std::nullopt;
    const Row &r = rows.first();
    StoredHeader h;
    h.invNo = qint64(toDouble(r.at(0)));
    h.accNo = qint64(toDouble(r.at(1)));
    h.salesman = qint64(toDouble(r.at(2)));
    h.name = r.at(3).toString();
    h.address = r.at(4).toString();
    h.date = QDate::fromString(r.at(5).toString().left(10), Qt::ISODate);
    h.balance = toDouble(r.at(6));
    h.advApplied = toDouble(r.at(7)) != 0;
    h.filer = toDouble(r.at(8)) != 0;
    h.advRate = toDouble(r.at(9));
    return h;
}

// Builds two lists in step: the lines to edit, and for each one a record of the quantities,
// returns and batch it was loaded with.
StoredLines lines(const Database &db, const StoredHeader &h)
{
    StoredLines out;
    const Rows rows = db.rows(QString::fromLatin1(kLinesSql), {h.invNo});
    for (const Row &r : rows) {
        LoadedLine s;
        s.code = r.at(0).toString();
        s.ret = toDouble(r.at(4));
        s.bonRet = toDouble(r.at(5));
        // Returned goods are taken off: 10 sold with 3 returned loads as 7, and the 3 stays in the
        // loaded record. The bonus is treated alike.
        s.qty = toDouble(r.at(2)) - s.ret;
        s.bonus = toDouble(r.at(3)) - s.bonRet;
        s.batch = r.at(12).toString();

        InvoiceLine l;
        l.code = s.code;
        l.name = r.at(1).toString();
        l.qty = s.qty;
        l.bonus = s.bonus;
        l.price = toDouble(r.at(6));
        l.net = toDouble(r.at(7));
        l.disc = toDouble(r.at(8));
        l.profit = toDouble(r.at(9));
        l.stax = toDouble(r.at(10));
        l.retail = toDouble(r.at(11));
        l.batch = s.batch;
        l.expiry = QDate::fromString(r.at(13).toString().left(10), Qt::ISODate);
        l.advTax = toDouble(r.at(14));
        // A changed quantity is taxed again at the terms it was saved under.
        l.advRate = h.advApplied && l.advTax != 0.0 ? h.advRate : 0.0;
        out.lines << l;
        out.loaded << s;
    }
    return out;
}

std::optional<double> received(const Database &db, qint64 invNo)
{
    const Rows rows = db.rows(QString::fromLatin1(kLedgerSql), {invNo});
    // No ledger row gives no value, so the caller can tell it from a received amount of 0.
    if (rows.isEmpty())
        return std::nullopt;
    return toDouble(rows.first().at(0));
}

QString salesmanEntry(const Database &db, qint64 salesman)
{
    const QVariant name = db.scalar(QStringLiteral("SELECT Name FROM Saleman WHERE SID = ?"), {salesman});
    // The number leads the entry because selectSalesman() finds a salesman by the number at the
    // start.
    return QString::number(salesman) + QStringLiteral("     ") + name.toString();
}

} // namespace cnorda::InvoiceEditing
