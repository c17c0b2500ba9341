#pragma once

#include "InvoiceLine.h"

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
    double profitShown = 0;        // the invoice's profit as its panel shows it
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
    double loadedProfit = 0;
    QStringList loadedCodes;       // its items as it was opened
    qint64 invAccNo = 0;           // its customer as it was opened

    // For an account customer: the amount received that the save posts
    // with the invoice (0 = all on credit). Not set: the save posts nothing
    // (counter sales).
    std::optional<double> received;
};

struct InvoiceSaveResult
{
    qint64 invNo = 0;
    double dayProfit = 0;          // the day's profit after the save
    double grandTotal = 0;         // G.TOTAL in whole units, as posted
    double returnedBefore = 0;     // what returns had taken off an opened invoice's lines
};

// The save of a sale invoice: header, lines with their cost and company at
// the moment of the save, batch quantities, the customer's last prices, the
// day's profit, the autosave rows of this workstation, the ledger row with
// the amount received, the balances and the stock of the invoice's items.
// One write transaction, the invoice number taken inside it: when any
// statement fails, nothing of the invoice is stored and DbError is thrown.
//
// An opened invoice saved again first gives its stored lines' batches back
// (what is still sold of them), so that only the new lines lower them. Its
// ledger row keeps charging what returns had taken off its lines (the
// difference between the row's charge and the stored lines' total), on top
// of the new G.TOTAL: the lines no longer carry what was returned, and a
// return credited on its number must count once, one paid back in cash not
// at all. A changed customer takes all the invoice's ledger rows along.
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
