/*
 * Keeps a workstation's unsaved invoice in the LastInv table and reads it back line by line. The
 * rows belong to the workstation as a whole, so a key held in memory records which invoice window
 * they stand for at the moment. Writing or removing rows does not touch that key: the caller sets
 * or releases it after the database call has succeeded. The tax rate of a line is not stored, so
 * reading works it out again from the amounts.
 */
#include "InvoiceAutosave.h"

#include "core/Database.h"
#include "core/Numbers.h"
#include "core/WriteTransaction.h"

namespace cnorda::InvoiceAutosave {

namespace {

quint64 &owner()
{
    // Shared by the windows of this process and gone when it ends; 0 means that no window owns the
    // rows.
    static quint64 key = 0;
    return key;
}

// The percent the advance tax of a restored line was taken at.
double rateOf(const InvoiceLine &l)
{
    // Price 100 with sales tax 17 and quantity 10 gives 1170; an advance tax of 5.85 on it is a
    // rate of 0.5. A zero gross gives rate 0 instead of a division by zero.
    const double gross = (l.price + l.stax) * l.qty;
    return gross == 0.0 ? 0.0 : Numbers::roundHalfAway(l.advTax * 100.0 / gross, 2);
}

} // namespace

void write(const Database &db, const QString &workstation, qint64 accNo, const QList<InvoiceLine> &lines)
{
    WriteTransaction tx(db);
    // Must share the transaction with the inserts, or a failure between them would lose the
    // earlier rows.
    db.exec(QStringLiteral("DELETE FROM LastInv WHERE CompN = ?"), {workstation});
    Statement row(db, QStringLiteral(
        "INSERT INTO LastInv (SN, AccNo, Code, Name, Stock, Bon, STP, Net, Disc, Profit, Stax, Retail, Batch, "
        "Expiry, AdvTx, CompN) VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)"));
    for (int i = 0; i < lines.size(); ++i) {
        const InvoiceLine &l = lines.at(i);
        // SN counts from 1 and restores the line order. A blank batch is stored as one space, an
        // invalid expiry as NULL.
        row.run({i + 1, accNo, l.code, l.name, l.qty, l.bonus, l.price, l.net, l.disc, l.profit, l.stax, l.retail,
                 l.batch.trimmed().isEmpty() ? QStringLiteral(" ") : l.batch,
                 l.expiry.isValid() ? QVariant(l.expiry.toString(Qt::ISODate)) : QVariant(), l.advTax,
                 workstation});
    }
    tx.commit();
}

Stored read(const Database &db, const QString &workstation)
{
    Stored s;
    const Rows rows = db.rows(QStringLiteral(
        "SELECT AccNo, Code, Name, Stock, Bon, STP, Net, Disc, Profit, Stax, Retail, Batch, Expiry, AdvTx "
        "FROM LastInv WHERE CompN = ? ORDER BY SN"), {workstation});
    for (const Row &r : rows) {
        if (s.lines.isEmpty())
            s.accNo = qint64(Numbers::toDouble(r.at(0)));
        InvoiceLine l;
        l.code = r.at(1).toString();
        l.name = r.at(2).toString();
        l.qty = Numbers::toDouble(r.at(3));
        l.bonus = Numbers::toDouble(r.at(4));
        l.price = Numbers::toDouble(r.at(5));
        l.net = Numbers::toDouble(r.at(6));
        l.disc = Numbers::toDouble(r.at(7));
        l.profit = Numbers::toDouble(r.at(8));
        l.stax = Numbers::toDouble(r.at(9));
        l.retail = Numbers::toDouble(r.at(10));
        l.batch = r.at(11).toString();
        // Ten characters hold the ISO date without any time part; a NULL expiry comes back as an
        // invalid date.
        l.expiry = QDate::fromString(r.at(12).toString().left(10), Qt::ISODate);
        l.advTax = Numbers::toDouble(r.at(13));
        l.advRate = rateOf(l);
        s.lines << l;
    }
    return s;
}

void remove(const Database &db, const QString &workstation)
{
    db.exec(QStringLiteral("DELETE FROM LastInv WHERE CompN = ?"), {workstation});
}

void setOwner(quint64 windowKey)
{
    owner() = windowKey;
}

bool ownedBy(quint64 windowKey)
{
    // Key 0 is refused because it would match the unowned state.
    return windowKey != 0 && owner() == windowKey;
}

void releaseOwner(quint64 windowKey)
{
    // A window that has lost the rows to another must not clear the new owner's key.
    if (owner() == windowKey)
        owner() = 0;
}

int intervalMs(int lineCount)
{
    // 50 lines still give 10 seconds, 51 give 20.
    return lineCount > 50 ? 20000 : 10000;
}

} // namespace cnorda::InvoiceAutosave
