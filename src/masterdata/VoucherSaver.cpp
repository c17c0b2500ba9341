#include "VoucherSaver.h"
#include "VoucherLines.h"

#include "core/Recompute.h"
#include "core/Routines.h"
#include "core/WriteTransaction.h"

namespace cnorda {

namespace {
bool hasAccount(const Database &db, const VoucherKind &kind, qint64 accNo)
{
    return Routines::recExists(db, kind.master, QStringLiteral("AccNo"), QStringLiteral("AccNo = ?"), {accNo});
}

void recountAccount(const Database &db, const VoucherKind &kind, qint64 accNo)
{
    if (kind.customer)
        Recompute::recalcCustBal(db, accNo);
    else
        Recompute::recalcSuppBal(db, accNo);
}
} // namespace

VoucherSaver::Result VoucherSaver::save(const Database &db, const VoucherKind &kind, const QString &tag,
                                        std::optional<qint64> reopened, const QDate &today)
{
    Result result;
    // The write lock from here on: the numbers read below stay ours.
    WriteTransaction tx(db);
    VoucherLines work(db, kind, tag);
    const QList<VoucherLines::Line> lines = work.lines();
    if (lines.isEmpty())
        return result;

    // A line whose account has gone would post to nobody; refuse the whole
    // voucher before anything is written.
    for (const VoucherLines::Line &l : lines) {
        if (!hasAccount(db, kind, l.accNo)) {
            result.status = Result::Status::Refused;
            result.missingAccount = l.accNo;
            return result;
        }
    }

    if (reopened) {
        result.entry = *reopened;
        // Accounts whose lines were removed from the reopened voucher.
        const Rows removed = db.rows(
            QStringLiteral("SELECT DISTINCT AccNo FROM %1 WHERE Entry = ? AND %2 "
                           "AND AccNo NOT IN (SELECT AccNo FROM %3 WHERE CompN = ?) ORDER BY AccNo")
                .arg(kind.ledger, kind.voucherRows(), kind.workTable),
            {result.entry, tag});
        for (const Row &r : removed)
            result.accounts.append(r[0].toLongLong());
        db.exec(QStringLiteral("DELETE FROM %1 WHERE Entry = ? AND %2").arg(kind.ledger, kind.voucherRows()),
                {result.entry});
    } else {
        result.entry = Routines::nextNo(db, kind.ledger, QStringLiteral("Entry"));
        work.setEntry(result.entry);
    }

    const QString date = today.toString(Qt::ISODate);
    Statement insert(db, kind.customer
                             ? QStringLiteral("INSERT INTO AccDet (NBR, Dat, AccNo, Invno, Detail, CurrAmt, Debit, "
                                              "Credit, Bal, Loc, Entry, InvBal, SID) "
                                              "VALUES (?, ?, ?, 0, ?, 0, ?, ?, 0, 0, ?, 0, ?)")
                             : QStringLiteral("INSERT INTO PartyDet (SNO, Dat, AccNo, NBR, Detail, CurrAmt, Debit, "
                                              "Credit, Bal, Loc, Entry) VALUES (?, ?, ?, 0, ?, 0, ?, ?, 0, 0, ?)"));
    for (const VoucherLines::Line &l : lines) {
        const qint64 number = Routines::nextNoWhere(db, kind.ledger, kind.rowNumber, QStringLiteral("AccNo = ?"),
                                                    {l.accNo});
        if (kind.customer)
            // The ledger keeps at most 200 characters of the detail.
            insert.run({number, date, l.accNo, l.details.left(200), l.paid, l.due, result.entry, l.sid});
        else
            insert.run({number, date, l.accNo, l.details, l.due, l.paid, result.entry});
        result.rows.append({l.accNo, number});
        if (!result.accounts.contains(l.accNo))
            result.accounts.append(l.accNo);
    }

    for (qint64 acc : std::as_const(result.accounts)) {
        // A removed line's account that no longer exists has no balance to
        // keep; its rows are gone with the voucher.
        if (hasAccount(db, kind, acc))
            recountAccount(db, kind, acc);
    }
    tx.commit();
    result.status = Result::Status::Saved;
    return result;
}

} // namespace cnorda
