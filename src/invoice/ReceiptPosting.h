#pragma once

#include <QDate>
#include <QString>
#include <QVariant>

namespace cnorda {

class Database;

// The amount a customer pays on a saved invoice.
struct Receipt
{
    qint64 invNo = 0;
    qint64 accNo = 0;        // the invoice's customer
    qint64 invAccNo = 0;     // the customer the invoice was opened for (0: none)
    double grandTotal = 0;   // G.TOTAL in whole units
    double amount = 0;       // received
    bool editing = false;    // the invoice was opened by number
    // What returns had taken off the invoice's lines before it was saved
    // again (its lines no longer hold it): the row charges it on top of
    // G.TOTAL, so a return credited on the invoice's number counts once
    // and one paid back in cash is not taken off the balance.
    double returnedBefore = 0;
};

// Posts the amount received on a saved invoice: the header's Rec, the
// invoice's ledger row (the first one of its number: CurrAmt the total with
// what returns took off before, Debit the amount, Credit the rest), for an edited invoice its one cash
// book row of an invoice receipt, and the balances. One write transaction
// (a savepoint inside the invoice save).
namespace ReceiptPosting {

void post(const Database &db, const Receipt &receipt);

// An edited invoice's receipt in the cash book: its one cash-book row of an
// invoice receipt takes the amount, and the cash book its balances; nothing
// when there is no such row or more than one.
void correctCashRow(const Database &db, qint64 invNo, double amount);

// The invoice's own ledger row (its rowid): the first row of its number.
// Later rows of the same number are returns adjusted in the account.
// Invalid when there is none.
QVariant ledgerRowOf(const Database &db, qint64 invNo);

// The text message to the customer after a sale or a receipt.
struct Message
{
    QString name;
    QDate date;
    qint64 invNo = 0;
    double grandTotal = 0;   // G
    double prevBalance = 0;  // P
    double paid = 0;
    double balance = 0;
};
QString messageText(const Message &m);

} // namespace ReceiptPosting
} // namespace cnorda
