#include "VoucherSaver.h"
#include "VoucherLines.h"

#include "core/Numbers.h"
#include "core/Recompute.h"
#include "core/Routines.h"
#include "core/WriteTransaction.h"

#include <QHash>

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

    // A reopened voucher's rows by account: a line saved again keeps its
    // row's number and date (a receipt happened on its day, and the ledger
    // keeps its order).
    struct StoredRow {
        qint64 number = 0;
        QString date;
        double charge = 0, payment = 0;
        bool taken = false;
    };
    QHash<qint64, QList<StoredRow>> stored;
    if (reopened) {
        // The opening rows (voucher 0) are no voucher: never rewritten.
        if (*reopened <= 0)
            return result;
        result.entry = *reopened;
        const Rows old = db.rows(QStringLiteral("SELECT AccNo, %1, Dat, COALESCE(%2, 0), COALESCE(%3, 0) FROM %4 "
                                                "WHERE Entry = ? AND %5 ORDER BY %1, AccNo")
                                     .arg(kind.rowNumber, kind.chargeColumn, kind.paymentColumn, kind.ledger,
                                          kind.voucherRows()),
                                 {result.entry});
        for (const Row &r : old)
            stored[r[0].toLongLong()].append(
                {r[1].toLongLong(), r[2].toString(), Numbers::toDouble(r[3]), Numbers::toDouble(r[4]), false});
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

    const QString todayText = today.toString(Qt::ISODate);
    Statement insert(db, kind.customer
                             ? QStringLiteral("INSERT INTO AccDet (NBR, Dat, AccNo, Invno, Detail, CurrAmt, Debit, "
                                              "Credit, Bal, Loc, Entry, InvBal, SID) "
                                              "VALUES (?, ?, ?, 0, ?, 0, ?, ?, 0, 0, ?, 0, ?)")
                             : QStringLiteral("INSERT INTO PartyDet (SNO, Dat, AccNo, NBR, Detail, CurrAmt, Debit, "
                                              "Credit, Bal, Loc, Entry) VALUES (?, ?, ?, 0, ?, 0, ?, ?, 0, 0, ?)"));
    const auto write = [&](const VoucherLines::Line &l, qint64 number, const QString &date) {
        // Amounts are stored to the cent.
        const double due = Numbers::roundHalfAway(l.due, 2), paid = Numbers::roundHalfAway(l.paid, 2);
        if (kind.customer)
            // The ledger keeps at most 200 characters of the detail.
            insert.run({number, date, l.accNo, l.details.left(200), paid, due, result.entry, l.sid});
        else
            insert.run({number, date, l.accNo, l.details, due, paid, result.entry});
    };
    // Lines that take their stored row back go in first, so that a new
    // row's number never lands on one of theirs.
    QList<Saved> saved(lines.size());
    QList<bool> placed(lines.size(), false);
    for (int i = 0; i < lines.size(); ++i) {
        const VoucherLines::Line &l = lines.at(i);
        for (StoredRow &old : stored[l.accNo]) {
            if (old.taken)
                continue;
            old.taken = true;
            write(l, old.number, old.date);
            const bool same = qAbs(Numbers::roundHalfAway(l.due, 2) - old.charge) < 0.005
                           && qAbs(Numbers::roundHalfAway(l.paid, 2) - old.payment) < 0.005;
            saved[i] = {l.accNo, old.number, !same};
            placed[i] = true;
            break;
        }
    }
    for (int i = 0; i < lines.size(); ++i) {
        if (placed.at(i))
            continue;
        const VoucherLines::Line &l = lines.at(i);
        const qint64 number = Routines::nextNoWhere(db, kind.ledger, kind.rowNumber, QStringLiteral("AccNo = ?"),
                                                    {l.accNo});
        // A line added to a reopened voucher is dated as its lines are.
        write(l, number, reopened && !l.date.isEmpty() ? l.date : todayText);
        saved[i] = {l.accNo, number, true};
    }
    for (int i = 0; i < lines.size(); ++i) {
        result.rows.append(saved.at(i));
        if (!result.accounts.contains(lines.at(i).accNo))
            result.accounts.append(lines.at(i).accNo);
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
