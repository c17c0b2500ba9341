/*
 * Stores what a customer paid on an invoice and words the message that tells them so. post()
 * writes the header, then the cash book for an edited invoice, then the invoice's first ledger
 * row, and recounts the customer balances last, all in one transaction. messageText() touches no
 * data and works from the figures it is given.
 */
#include "ReceiptPosting.h"
#include "CustomerLookup.h"

#include "core/Database.h"
#include "core/Numbers.h"
#include "core/Recompute.h"
#include "core/WriteTransaction.h"

#include <QLocale>

namespace cnorda::ReceiptPosting {

QVariant ledgerRowOf(const Database &db, qint64 invNo)
{
    return db.scalar(QStringLiteral("SELECT rowid FROM AccDet WHERE Invno = ? ORDER BY rowid LIMIT 1"), {invNo});
}

void correctCashRow(const Database &db, qint64 invNo, double amount)
{
    // Only an unambiguous receipt row of the invoice is corrected; the
    // cash book gets no new row from here.
    const Rows cash = db.rows(QStringLiteral("SELECT rowid FROM CashinHand WHERE LOC = 1 AND Inv_Card = ?"), {invNo});
    // With no row or several, the cash book is left as it is and needs no recount.
    if (cash.size() == 1) {
        db.exec(QStringLiteral("UPDATE CashinHand SET Inc = ? WHERE rowid = ?"), {amount, cash.first().at(0)});
        Recompute::recalcCash(db);
    }
}

void post(const Database &db, const Receipt &r)
{
    WriteTransaction tx(db);
    db.exec(QStringLiteral("UPDATE InvPar SET Rec = ? WHERE InvNo = ?"), {r.amount, r.invNo});

    if (r.editing)
        correctCashRow(db, r.invNo, r.amount);

    const QVariant first = ledgerRowOf(db, r.invNo);
    // Without a ledger row none is added; the header and the balance recounts still go through.
    if (first.isValid()) {
        // With a G.TOTAL of 900, earlier returns of 100 and 600 received, CurrAmt becomes 1000,
        // Debit 600 and Credit 400.
        const double charge = r.grandTotal + r.returnedBefore;
        db.exec(QStringLiteral("UPDATE AccDet SET CurrAmt = ?, Debit = ?, Credit = ?, Loc = 1 WHERE rowid = ?"),
                {charge, r.amount, charge - r.amount, first});
    }

    if (CustomerLookup::exists(db, r.accNo))
        Recompute::recalcCustBal(db, r.accNo);
    // When the invoice moved to another customer, the one it was opened for needs a recount too.
    // The same account is not recounted twice.
    if (r.invAccNo > 0 && r.invAccNo != r.accNo && CustomerLookup::exists(db, r.invAccNo))
        Recompute::recalcCustBal(db, r.invAccNo);
    tx.commit();
}

// Just the G.Total line is worked out here: 500 with a previous balance of 200 shows 700. The net
// balance is printed as passed in.
QString messageText(const Message &m)
{
    const QString crlf = QStringLiteral("\r\n");
    const auto n = [](double v) { return Numbers::fmt0(v); };
    return QStringLiteral("Dear :") + m.name.trimmed() + crlf
         + QStringLiteral(" On Dated :") + QLocale(QLocale::English).toString(m.date, QStringLiteral("dd-MMM-yyyy"))
         + crlf + QStringLiteral(" Your Inv:(") + QString::number(m.invNo) + QStringLiteral(") Net Total : ")
         + n(m.grandTotal) + QStringLiteral(",") + crlf + QStringLiteral(" Prev Balace: ") + n(m.prevBalance)
         + QStringLiteral(",") + crlf + QStringLiteral(" G.Total : ") + n(m.grandTotal + m.prevBalance)
         + QStringLiteral(",") + crlf + QStringLiteral(" You Paid : ") + n(m.paid) + QStringLiteral(",") + crlf
         + QStringLiteral(" Net Balance: ") + n(m.balance) + crlf + QStringLiteral(" ") + crlf
         + QStringLiteral(" Thank You for visiting us.");
}

} // namespace cnorda::ReceiptPosting
