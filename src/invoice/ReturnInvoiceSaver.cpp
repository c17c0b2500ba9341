/*
 * Stores a return as an invoice with a negative number. save() opens the transaction, takes the
 * number, writes the header and then the lines, and recounts stock from the codes on those lines.
 * settle() then credits the account if asked, and the day's profit and the customer's balance are
 * read back for the result. The commit comes last, so an exception at any step leaves before it.
 */
#include "ReturnInvoiceSaver.h"
#include "CustomerLookup.h"
#include "InvoiceSaver.h"

#include "core/Database.h"
#include "core/Numbers.h"
#include "core/Recompute.h"
#include "core/Routines.h"
#include "core/WriteTransaction.h"
#include "platform/Clock.h"

#include <QLocale>

namespace cnorda::ReturnInvoiceSaver {

namespace {

QVariant customerValue(const Database &db, qint64 acc, const QString &column)
{
    const QVariant v = Routines::getVal(db, QStringLiteral("Customer"), column, QStringLiteral("AccNo = ?"), {acc});
    return v.isValid() ? v : QVariant(QString());
}

void writeLines(const Database &db, const ReturnSaveRequest &r, qint64 invNo, const QString &name,
                const QString &today)
{
    // Two rows are enough to tell a code that names one item from one that several share.
    Statement cost(db, QStringLiteral("SELECT Perpr, Cmp FROM Stock WHERE Itemcode = ? LIMIT 2"));
    Statement ret(db, QStringLiteral("INSERT INTO \"Return\" (Dat, AccNo, Name, Itemcode, ItemName, Qty, Bonus, Amount) "
                                     "VALUES (?,?,?,?,?,?,?,?)"));
    Statement line(db, QStringLiteral(
        "INSERT INTO Invoice (InvNo, Nbr, Itemcode, ItemName, Qty, Bonus, Ret, BonRet, TradePrice, Disc, Net, "
        "Profit, Stax, Retail, AdvTx, Batch, Per, Cmp) VALUES (?,?,?,?,0,0,?,?,?,?,?,?,?,?,?,?,?,?)"));
    for (int i = 0; i < r.lines.size(); ++i) {
        const InvoiceLine &l = r.lines.at(i);
        // Quantities are stored as whole numbers, halves going away from zero: 2.5 becomes 3.
        const qint64 q = qint64(Numbers::roundHalfAway(l.qty));
        const qint64 b = qint64(Numbers::roundHalfAway(l.bonus));
        ret.run({today, r.accNo, name, l.code, l.name, q, b, l.net});
        // The cost only when the code names one item; the company as found.
        const Rows item = cost.rows({l.code});
        const QVariant per = item.size() == 1 ? item.first().at(0) : QVariant(0);
        const QVariant cmp = item.isEmpty() ? QVariant() : item.first().at(1);
        const bool batch = !l.batch.trimmed().isEmpty();
        // Qty and Bonus are fixed at 0 in the statement, and the returned quantities go to Ret and
        // BonRet. Nbr counts the lines from 1, and a blank batch is stored as one space.
        line.run({invNo, i + 1, l.code, l.name, q, b, l.price, l.disc, l.net, l.profit, l.stax, l.retail, l.advTax,
                  batch ? l.batch : QStringLiteral(" "), per, cmp});
        // The sign is turned round because the goods come back: 5 returned with 1 bonus calls
        // batchSale() with -6. A line without a batch has none to change.
        if (batch)
            InvoiceSaver::batchSale(db, l.code, l.batch, -(q + b));
    }
}

void settle(const Database &db, const ReturnSaveRequest &r, qint64 invNo, double amount, const QString &today)
{
    // The credit lowers the balance and adds a ledger row with the amount in Debit and zero in
    // CurrAmt, Credit and Bal. The recount below runs for both kinds of settlement, after that row
    // is in place.
    if (r.adjusted) {
        db.exec(QStringLiteral("UPDATE Customer SET BALANCE = COALESCE(BALANCE, 0) - ? WHERE AccNo = ?"),
                {amount, r.accNo});
        const qint64 nbr = Routines::nextAccDetNbr(db, r.accNo);
        const qint64 entry = Routines::nextNo(db, QStringLiteral("AccDet"), QStringLiteral("Entry"));
        // An invoice's row (Loc 1): Loc 0 marks the rows typed in vouchers.
        db.exec(QStringLiteral("INSERT INTO AccDet (NBR, AccNo, Dat, Invno, Detail, CurrAmt, Debit, Credit, Bal, Loc, "
                               "Entry) VALUES (?,?,?,?,?,0,?,0,0,1,?)"),
                {nbr, r.accNo, today, invNo, QStringLiteral("Sale Return in invnoice No : %1").arg(invNo), amount,
                 entry});
    }
    // Paid back directly: nothing is posted, not even to the cash book.
    if (CustomerLookup::exists(db, r.accNo))
        Recompute::recalcCustBal(db, r.accNo);
}

} // namespace

// MIN over no rows gives NULL, so the first return gets -1. When the lowest number is -3 the next
// is -4. The caller needs a transaction around this and the insert, since the number is not
// reserved here.
qint64 nextReturnNo(const Database &db)
{
    const QVariant lowest = db.scalar(QStringLiteral("SELECT MIN(InvNo) FROM InvPar WHERE InvNo < 0"));
    return lowest.isNull() || !lowest.isValid() ? -1 : qint64(Numbers::toDouble(lowest)) - 1;
}

ReturnSaveResult save(const Database &db, const ReturnSaveRequest &r)
{
    ReturnSaveResult result;
    // The day is read once, so the header, the lines, the ledger row and the profit share one date
    // even if midnight passes during the save.
    const QDate day = Clock::today();
    const QString today = day.toString(Qt::ISODate);
    const QString name = r.name.trimmed().toUpper();
    const double amount = Numbers::roundHalfAway(r.grandTotal, 2);

    WriteTransaction tx(db);
    const qint64 invNo = nextReturnNo(db);
    result.invNo = invNo;
    // Rec takes the amount with its sign turned: a return of 250 is stored as -250.
    db.exec(QStringLiteral("INSERT INTO InvPar (InvNo, AccNo, Name, Dat, srl, Address, City, SID, Terr, BALANCE, Rec) "
                           "VALUES (?,?,?,?,?,?,?,?,?,?,?)"),
            {invNo, r.accNo, name, today, QLocale(QLocale::English).toString(day, QStringLiteral("dd - MMMM - yyyy")),
             r.address, customerValue(db, r.accNo, QStringLiteral("City")), r.salesman,
             customerValue(db, r.accNo, QStringLiteral("Terr")), r.prevBalance, -amount});
    writeLines(db, r, invNo, name, today);

    // Codes that differ only in case count as one item, so an item returned on several lines is
    // recounted once.
    QStringList codes;
    for (const InvoiceLine &l : r.lines) {
        if (!codes.contains(l.code, Qt::CaseInsensitive))
            codes << l.code;
    }
    // This must follow writeLines(), so that the recount finds the return's rows. The exception
    // leaves before the commit, which gives up the header and lines too.
    if (!Recompute::updStockOf(db, codes))
        throw DbError(QStringLiteral("The stock of the returned items could not be recounted."));

    settle(db, r, invNo, amount, today);
    // Being in the same transaction, the autosaved rows go only if the return itself is stored.
    if (r.clearAutosave)
        db.exec(QStringLiteral("DELETE FROM LastInv WHERE CompN = ?"), {r.workstation});

    // The day's profit from the rows, the return's lines now among them.
    result.dayProfit = Recompute::refreshDayProfit(db, day);
    // Read after settle() so that it shows the new balance. Without such a customer the result's
    // balance stays empty.
    const QVariant balance = db.scalar(QStringLiteral("SELECT BALANCE FROM Customer WHERE AccNo = ?"), {r.accNo});
    if (balance.isValid())
        result.balance = Numbers::toDouble(balance);
    tx.commit();
    return result;
}

} // namespace cnorda::ReturnInvoiceSaver
