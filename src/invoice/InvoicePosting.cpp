/*
 * Lists credit sale invoices without a ledger row and writes that row for a chosen one. list
 * builds display values only, while post reads the invoice again by its number and trusts nothing
 * from the listing except that number and the amount received. Both take the invoice amount from
 * Recompute::invoiceAmount, so the figure shown and the figure posted are worked out the same way.
 */
#include "InvoicePosting.h"

#include "core/Database.h"
#include "core/Numbers.h"
#include "core/Recompute.h"
#include "core/WriteTransaction.h"

#include <QDate>
#include <QLocale>

namespace cnorda::InvoicePosting {

Routines::Grid list(const Database &db)
{
    Routines::Grid g;
    g.headers = {QStringLiteral("S.NO"),  QStringLiteral("InvNo"), QStringLiteral("CustAccNo"),
                 QStringLiteral("Name"),  QStringLiteral("Dated"), QStringLiteral("AccNo"),
                 QStringLiteral("Amount"), QStringLiteral("Rec")};
    const QLocale english(QLocale::English);
    const auto shown = [](const QVariant &v) { return v.isNull() || v.toString().isEmpty() ? QVariant(0) : v; };
    int n = 0;
    for (const Row &r : db.rows(QString::fromLatin1(kListSql))) {
        const qint64 invNo = r.at(0).toLongLong();
        // The first ten characters are the date part, so a stored time is dropped before parsing.
        // Text that is no valid date is shown as 0.
        const QDate d = QDate::fromString(r.at(3).toString().left(10), Qt::ISODate);
        g.rows << QVariantList{++n,
                               invNo,
                               shown(r.at(1)),
                               shown(r.at(2)),
                               d.isValid() ? QVariant(english.toString(d, QStringLiteral("dd-MMM-yyyy"))) : QVariant(0),
                               0,
                               Recompute::invoiceAmount(db, invNo),
                               shown(r.at(4))};
    }
    return g;
}

// Equal amounts do not count as exceeding: 500 against 500 is false, 501 against 500 is true.
bool receivedExceeds(const QString &received, const QString &amount)
{
    return Numbers::leadingNumber(received) > Numbers::leadingNumber(amount);
}

Posted post(const Database &db, qint64 invNo, double received)
{
    WriteTransaction tx(db);
    const Rows header = db.rows(QStringLiteral("SELECT AccNo, Dat FROM InvPar WHERE InvNo = ?"), {invNo});
    // Leaves before anything has been written, as does the account check below.
    if (invNo <= 0 || header.isEmpty())
        return Posted::NotPosted;
    const qint64 acc = header.first().at(0).toLongLong();
    if (acc <= 3)
        return Posted::NotPosted;
    const double amount = Recompute::invoiceAmount(db, invNo);
    const qint64 entry = Routines::nextNo(db, QStringLiteral("AccDet"), QStringLiteral("Entry"));
    const QString detail = QStringLiteral("Invoice No : ") + QString::number(invNo);
    // The lowest NBR comes first, and that is the row rewritten if there are several.
    const Rows found = db.rows(QStringLiteral("SELECT AccNo, NBR FROM AccDet WHERE Invno = ? ORDER BY NBR"), {invNo});
    if (found.isEmpty()) {
        // For an amount of 1000 with 300 received, Debit is 300 and Credit 700; with 1200
        // received, Credit becomes -200. Bal starts at 0 and the recalculation below follows in
        // the same transaction.
        db.exec(QStringLiteral("INSERT INTO AccDet (NBR, AccNo, Dat, Invno, Detail, CurrAmt, Debit, Credit, Bal, Loc, "
                               "Entry) VALUES (?, ?, ?, ?, ?, ?, ?, ?, 0, 1, ?)"),
                {Routines::nextAccDetNbr(db, acc), acc, header.first().at(1), invNo, detail, amount, received,
                 amount - received, entry});
    } else {
        db.exec(QStringLiteral("UPDATE AccDet SET AccNo = ?, Entry = ?, Loc = 1, CurrAmt = ?, Detail = ?, Debit = ?, "
                               "Credit = ? WHERE AccNo = ? AND NBR = ?"),
                {acc, entry, amount, detail, received, amount - received, found.first().at(0), found.first().at(1)});
    }
    // If the found row belonged to another account, the update moves it, so the balances of both
    // the new and the former account need recomputing.
    QList<qint64> accounts{acc};
    if (!found.isEmpty() && found.first().at(0).toLongLong() != acc)
        accounts << found.first().at(0).toLongLong();
    for (qint64 a : accounts) {
        // As the repair does: a ledger without its customer row keeps its rows.
        if (db.scalar(QStringLiteral("SELECT 1 FROM Customer WHERE AccNo = ?"), {a}).isValid())
            Recompute::recalcCustBal(db, a);
    }
    tx.commit();
    return Posted::Posted;
}

} // namespace cnorda::InvoicePosting
