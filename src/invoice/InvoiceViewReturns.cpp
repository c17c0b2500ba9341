/*
 * Writes returns to the database, for one line or for a whole invoice. Each entry point opens a
 * write transaction, reads the stored lines inside it and compares them with the request before
 * the first change. After that the stock, the return record, the batch and the invoice line are
 * updated, then the day's profit is refreshed and the customer's account settled, with the commit
 * last. Refusals are returned as values before anything is written, and database errors pass on to
 * the caller.
 */
#include "InvoiceViewReturns.h"
#include "CustomerLookup.h"
#include "InvoiceSaver.h"

#include "core/Database.h"
#include "core/Numbers.h"
#include "core/Recompute.h"
#include "core/Routines.h"
#include "core/WriteTransaction.h"
#include "platform/Clock.h"

#include <algorithm>

namespace cnorda::ViewReturnWriter {

namespace {

using Numbers::toDouble;

// The stored line, read under the write lock.
struct StoredViewLine
{
    QString code;
    QString name;
    // qty and bonus stay as sold; ret and bonRet are running totals of what has come back.
    double qty = 0, bonus = 0, ret = 0, bonRet = 0;
    // net and profit cover only what is still sold, since each return lowers them in the row.
    double price = 0, disc = 0, stax = 0, profit = 0, net = 0, advTax = 0;
    QString batch;
    double qtyLeft() const { return qty - ret; }
    double bonusLeft() const { return bonus - bonRet; }
};

std::optional<StoredViewLine> storedLine(const Database &db, qint64 invNo, qint64 nbr)
{
    const Rows rows = db.rows(QStringLiteral("SELECT Itemcode, ItemName, Qty, Bonus, Ret, BonRet, TradePrice, Disc, "
                                             "Stax, Profit, Net, Batch, AdvTx FROM Invoice WHERE InvNo = ? AND Nbr = ?"),
                              {invNo, nbr});
    // No row, or more than one for the same number, counts as no line, and the callers refuse the
    // return.
    if (rows.size() != 1)
        return std::nullopt;
    const Row &r = rows.first();
    StoredViewLine s;
    s.code = r.at(0).toString();
    s.name = r.at(1).toString();
    s.qty = toDouble(r.at(2));
    s.bonus = toDouble(r.at(3));
    s.ret = toDouble(r.at(4));
    s.bonRet = toDouble(r.at(5));
    s.price = toDouble(r.at(6));
    s.disc = toDouble(r.at(7));
    s.stax = toDouble(r.at(8));
    s.profit = toDouble(r.at(9));
    s.net = toDouble(r.at(10));
    s.batch = r.at(11).toString();
    s.advTax = toDouble(r.at(12));
    return s;
}

bool sameItem(const StoredViewLine &s, const ViewLine &shown)
{
    return s.code.compare(shown.code, Qt::CaseInsensitive) == 0;
}

// The batch is a QVariant so that a single-line return can store null, while a whole return stores
// the batch shown.
void addReturnRow(const Database &db, const ViewReturnParty &p, const QString &code, const QString &name, double qty,
                  double bonus, double amount, const QVariant &batch)
{
    db.exec(QStringLiteral("INSERT INTO \"Return\" (Dat, AccNo, Name, Qty, Bonus, Itemcode, ItemName, Amount, Batch) "
                           "VALUES (?,?,?,?,?,?,?,?,?)"),
            {Clock::today().toString(Qt::ISODate), p.accNo, p.name, qty, bonus, code, name, amount, batch});
}

// COALESCE lets an item with null stock count from 0; without it the sum would stay null.
void raiseStock(const Database &db, const QString &code, double qty, double bonus)
{
    // The code names at most one item (a unique key).
    db.exec(QStringLiteral("UPDATE Stock SET Stock = COALESCE(Stock, 0) + ?, Bonus = COALESCE(Bonus, 0) + ? "
                           "WHERE Itemcode = ?"),
            {qty, bonus, code});
}

// Must run inside the caller's transaction. A counter sale has no account and is left alone. For
// an adjusted return of 188 the balance goes down by 188 and a ledger row with 188 in Debit is
// added.
void settle(const Database &db, const ViewReturnParty &p, double amount)
{
    if (CustomerLookup::isCounterSale(p.accNo))
        return;
    if (p.adjusted) {
        db.exec(QStringLiteral("UPDATE Customer SET BALANCE = COALESCE(BALANCE, 0) - ? WHERE AccNo = ?"),
                {amount, p.accNo});
        // Both numbers are taken under the same write lock as the insert, so another workstation
        // cannot take them in between.
        const qint64 nbr = Routines::nextAccDetNbr(db, p.accNo);
        const qint64 entry = Routines::nextNo(db, QStringLiteral("AccDet"), QStringLiteral("Entry"));
        db.exec(QStringLiteral("INSERT INTO AccDet (NBR, AccNo, Dat, Invno, Detail, CurrAmt, Debit, Credit, Bal, Loc, "
                               "Entry) VALUES (?,?,?,?,?,0,?,0,0,1,?)"),
                {nbr, p.accNo, Clock::today().toString(Qt::ISODate), p.invNo, ledgerDetail(p.invNo), amount, entry});
    }
    // Paid back directly: nothing is posted; the balance is recomputed
    // either way.
    if (CustomerLookup::exists(db, p.accNo))
        Recompute::recalcCustBal(db, p.accNo);
}

} // namespace

QString ledgerDetail(qint64 invNo)
{
    return QStringLiteral("Stock Return in invnoice No : ") + QString::number(invNo);
}

// Puts n units back into both batch tables, Expiry first and then Batch. Lines without a batch are
// skipped, as there is no row to raise.
void restoreBatch(const Database &db, const QString &code, const QString &batch, qint64 n)
{
    if (batch.trimmed().isEmpty() || n == 0)
        return;
    const bool hasExpiry = db.scalar(QStringLiteral("SELECT 1 FROM Expiry WHERE Itemcode = ? AND Batch = ?"),
                                     {code, batch}).isValid();
    // A return is booked as a negative sale: 3 units back are passed as -3.
    if (hasExpiry) {
        // Several rows of one batch: the first by batch number, the one a
        // sale lowers.
        InvoiceSaver::batchSale(db, code, batch, -n);
    } else {
        // The new Expiry row takes its date from the batch list, from the lowest BSNo if there are
        // several, and stays null when the list has none.
        const QVariant expiry = db.scalar(
            QStringLiteral("SELECT Expiry FROM Batch WHERE Itemcode = ? AND Batch = ? ORDER BY BSNo"), {code, batch});
        const Rows item = db.rows(QStringLiteral("SELECT STP, Perpr FROM Stock WHERE Itemcode = ?"), {code});
        db.exec(QStringLiteral("INSERT INTO Expiry (Itemcode, Batch, Qty, Exp_Date, STP, Cst) VALUES (?,?,?,?,?,?)"),
                {code, batch, n, expiry.isValid() ? expiry : QVariant(),
                 item.isEmpty() ? QVariant() : item.first().at(0), item.isEmpty() ? QVariant() : item.first().at(1)});
    }

    const QVariant itemName = db.scalar(QStringLiteral("SELECT ItemName FROM Stock WHERE Itemcode = ?"), {code});
    const int batches = Numbers::toInt(
        db.scalar(QStringLiteral("SELECT COUNT(*) FROM Batch WHERE Itemcode = ? AND Batch = ?"), {code, batch}));
    if (batches == 1) {
        db.exec(QStringLiteral("UPDATE Batch SET Qty = COALESCE(Qty, 0) + ?, ItemName = ? "
                               "WHERE Itemcode = ? AND Batch = ?"),
                {n, itemName, code, batch});
    } else if (batches == 0) {
        db.exec(QStringLiteral("INSERT INTO Batch (Itemcode, Batch, Qty, BSNo, ItemName) VALUES (?,?,?,1,?)"),
                {code, batch, n, itemName});
    }
    // Several rows of one batch in the list: none of them is the batch's,
    // so none is changed; the stock by batch is kept in Expiry.
}

ItemReturnResult returnItem(const Database &db, const ItemReturnRequest &r)
{
    ItemReturnResult out;
    WriteTransaction tx(db);
    // Read again here because another workstation may have changed the line since it was shown.
    // The figures below come from this row, not from the view.
    const std::optional<StoredViewLine> s = storedLine(db, r.party.invNo, r.line.nbr);
    if (!s || !sameItem(*s, r.line)) {
        out.refusal = ViewReturnRefusal::LineChanged;
        return out;
    }
    const double qLeft = s->qtyLeft(), bLeft = s->bonusLeft();
    // The limit is what the row holds now. If the view shows 10 but 4 have since come back, 6 are
    // left: a return of 7 is refused, and one of 5 goes through.
    if (r.qty < 0 || r.bonus < 0 || r.qty > qLeft || r.bonus > bLeft) {
        out.refusal = ViewReturnRefusal::TooMany;
        return out;
    }
    out.qtyLeft = qLeft;
    out.bonusLeft = bLeft;
    out.net = s->net;
    out.lineProfit = s->profit;
    // An empty request is no refusal; it gives back the stored figures and writes nothing.
    if (r.qty + r.bonus == 0)
        return out;

    // The line's net follows what is still sold of it; the value given back
    // is exactly what its net goes down by, so the returns of a line never
    // give back more than it charged (bonus is given free and gives nothing
    // back). The profit goes over the paid units.
    const double ret = s->ret + double(r.qty);
    const double bonRet = s->bonRet + double(r.bonus);
    const double sold = s->qty - ret;
    // With 10 sold at 50, 10 percent discount and 2 tax per unit, the net is 470. Returning 4
    // leaves 6 * 2 + 6 * 50 * 0.9 = 282, so 188 is given back. The upper bound keeps rounding or a
    // differing stored net from raising the line's net through a return.
    if (r.qty == 0)
        out.net = s->net;
    else if (sold <= 0)
        out.net = 0;
    else
        out.net = std::clamp(
            Numbers::roundHalfAway(sold * s->stax + sold * s->price * (1.0 - s->disc / 100.0), 2), 0.0, s->net);
    out.amount = s->net - out.net;
    // Taken per unit still sold: a profit of 60 on 10 units loses 24 when 4 come back. A line with
    // only bonus left has no paid units, hence the guard against dividing by zero.
    out.profit = qLeft > 0 ? double(r.qty) * (s->profit / qLeft) : 0.0;

    raiseStock(db, s->code, double(r.qty), double(r.bonus));
    addReturnRow(db, r.party, s->code, r.line.name, double(r.qty), double(r.bonus), out.amount, QVariant());
    restoreBatch(db, s->code, s->batch, r.qty + r.bonus);

    out.lineProfit = s->profit - out.profit;
    // Writes finished values rather than increments, which holds because the row was read in this
    // same transaction.
    db.exec(QStringLiteral("UPDATE Invoice SET Ret = ?, BonRet = ?, Profit = ?, Net = ? WHERE InvNo = ? AND Nbr = ?"),
            {ret, bonRet, out.lineProfit, out.net, r.party.invNo, r.line.nbr});
    out.qtyLeft = sold;
    out.bonusLeft = s->bonus - bonRet;

    // Placed after the line update, so the day is refreshed from the reduced profit.
    Recompute::refreshDayProfit(db, Clock::today());
    settle(db, r.party, out.amount);
    tx.commit();
    return out;
}

WholeReturnResult returnWhole(const Database &db, const WholeReturnRequest &r)
{
    WholeReturnResult out;
    WriteTransaction tx(db);
    QList<StoredViewLine> stored;
    // A first pass that only checks. One changed line refuses the whole return before any row is
    // touched, and stored keeps the order of r.lines so that both share an index below.
    for (const ViewLine &l : r.lines) {
        const std::optional<StoredViewLine> s = storedLine(db, r.party.invNo, l.nbr);
        // Each line must still hold what the view shows of it.
        if (!s || !sameItem(*s, l) || s->qtyLeft() != l.qty || s->bonusLeft() != l.bonus) {
            out.refusal = ViewReturnRefusal::LineChanged;
            return out;
        }
        stored << *s;
    }

    for (int i = 0; i < r.lines.size(); ++i) {
        const ViewLine &l = r.lines.at(i);
        const StoredViewLine &s = stored.at(i);
        // Exactly what the stored line still charges.
        out.amount += s.net + s.advTax;
        // Rounded line by line, so two lines of 1.234 give 2.46 and not 2.47.
        out.profit += Numbers::roundHalfAway(s.profit, 2);
        if (l.qty + l.bonus == 0)
            continue;
        addReturnRow(db, r.party, s.code, l.name, l.qty, l.bonus, s.net, l.batch);
        // Paid and bonus units go back to the batch as one count: 5 and 1 make 6.
        restoreBatch(db, s.code, s.batch, qint64(Numbers::roundHalfAway(l.qty + l.bonus)));
        raiseStock(db, s.code, l.qty, l.bonus);
        // The first pass proved that l.qty is all that was left, so Ret reaches the quantity sold:
        // of 10 with 4 already back, 4 + 6 = 10. The line then no longer appears among the sale
        // lines of the view.
        db.exec(QStringLiteral("UPDATE Invoice SET Ret = ?, BonRet = ?, Net = 0, Profit = 0 "
                               "WHERE InvNo = ? AND Nbr = ?"),
                {s.ret + l.qty, s.bonRet + l.bonus, r.party.invNo, l.nbr});
    }

    Recompute::refreshDayProfit(db, Clock::today());
    // Settled once for the sum of all lines, so an adjusted return adds a single ledger row for
    // the invoice.
    settle(db, r.party, out.amount);
    tx.commit();
    return out;
}

} // namespace cnorda::ViewReturnWriter
