#pragma once

#include "InvoiceLine.h"

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace cnorda {

class Database;

// Everything the save of a sale invoice needs from the invoice window.
struct InvoiceSaveRequest
{
    QList<InvoiceLine> lines;      // the committed lines, in order
    qint64 accNo = 0;              // the customer box
    QString name;                  // the name box (trimmed by the save)
    QString address;               // the address line the header shows
    qint64 salesman = 0;           // the salesman code
    double prevBalance = 0;        // the previous balance shown (whole units)
    double grandTotal = 0;         // G.TOTAL before rounding
    QDate date;                    // the date of a new invoice
    QString workstation;           // whose autosave rows go ...
    bool clearAutosave = true;     // ... when the window wrote them last

    // Advance-tax terms of a new invoice (an edited one keeps its own).
    bool advTaxOn = false;
    bool filer = false;
    double rateFiler = 0;
    double rateNonFiler = 0;

    // An invoice opened by number and saved again under that number.
    bool editing = false;
    qint64 editInvNo = 0;
    QDate loadedDate;
    QStringList loadedCodes;       // its items as it was opened
    qint64 invAccNo = 0;           // its customer as it was opened
    QByteArray stamp;              // its stored rows as it was opened (InvoiceStamp)

    // What the save posts as received for an account customer.
    enum class Payment {
        Amount, // received, when set (not set: nothing is posted, as for counter sales)
        Keep,   // what the invoice had received already (0 for a new one)
        Cash,   // the charge paid: a new invoice pays it all, one saved again the change of its charge
    };
    Payment payment = Payment::Amount;
    std::optional<double> received;
};

struct InvoiceSaveResult
{
    bool changed = false;          // refused: another workstation changed the opened invoice; nothing written
    qint64 invNo = 0;
    double dayProfit = 0;          // the day's profit after the save
    double grandTotal = 0;         // G.TOTAL in whole units, as posted
    double returnedBefore = 0;     // what returns had taken off an opened invoice's lines
    double charge = 0;             // what the ledger row charges: G.TOTAL and returnedBefore
    double keptReceived = 0;       // what the invoice had received before the save
    double cashReceived = 0;       // what Payment::Cash posts
    std::optional<double> posted;  // what the save posted as received
};

// The save of a sale invoice: header, lines with their cost and company at
// the moment of the save, batch quantities, the customer's last prices, the
// day's profit, the autosave rows of this workstation, the ledger row with
// the amount received, the balances and the stock of the invoice's items.
// One write transaction, the invoice number taken inside it: when any
// statement fails, nothing of the invoice is stored and DbError is thrown.
//
// An opened invoice saved again is refused, writing nothing, when its stored
// rows no longer match the stamp taken when it was opened. Otherwise it
// first gives its stored lines' batches back (what is still sold of them),
// so that only the new lines lower them. Its ledger row keeps charging what
// returns had taken off its lines (the difference between the row's charge
// and what the stored lines still charge; a line returned in full charges
// nothing, advance tax included), on top of the new G.TOTAL: the lines no
// longer carry what was returned, and a return credited on its number must
// count once, one paid back in cash not at all. What the invoice had
// received stays received. A changed customer takes all the invoice's
// ledger rows along. The day's running profit takes the invoice's profit,
// or the change of it (Recompute::addToDayProfit).
namespace InvoiceSaver {

InvoiceSaveResult save(const Database &db, const InvoiceSaveRequest &request);

// Lowers the first batch row (in batch-number order) of an item by the
// quantity sold; a negative quantity raises it. Nothing when the item has
// no row of that batch. A batch may go below zero: the stock of a batch is
// what was sold of it, even when the count was wrong.
void batchSale(const Database &db, const QString &code, const QString &batch, qint64 qty);

// The invoice number a new invoice takes: the highest sale invoice number
// plus one (return invoices count down from -1 and take no part).
qint64 nextInvoiceNo(const Database &db);

} // namespace InvoiceSaver
} // namespace cnorda
