#pragma once

#include "InvoiceViewData.h"

#include <QList>
#include <QString>

namespace cnorda {

class Database;

// Who the goods come back from: the invoice shown and its customer as the
// view shows them.
struct ViewReturnParty
{
    qint64 invNo = 0;
    qint64 accNo = 0;       // the account box as a number
    QString name;           // the name label
    bool adjusted = false;  // account customers: credited in the account (else paid back directly)
};

// "R" on one line: the line as the view showed it and what to take back.
struct ItemReturnRequest
{
    ViewReturnParty party;
    ViewLine line;          // as shown: its Nbr finds the stored line
    qint64 qty = 0;         // returned quantity
    qint64 bonus = 0;       // returned bonus
};

// F9: every line the view lists, as shown.
struct WholeReturnRequest
{
    ViewReturnParty party;
    QList<ViewLine> lines;
};

enum class ViewReturnRefusal {
    None,
    TooMany,      // more than is left of the line now
    LineChanged,  // the line is gone or holds another item, or (whole return) it changed
};

struct ItemReturnResult
{
    ViewReturnRefusal refusal = ViewReturnRefusal::None;
    double amount = 0;      // the value returned
    double profit = 0;      // the profit returned
    double qtyLeft = 0;     // what the line holds after the return
    double bonusLeft = 0;
    double net = 0;         // the line's new net
    double lineProfit = 0;  // the line's new profit
};

struct WholeReturnResult
{
    ViewReturnRefusal refusal = ViewReturnRefusal::None;
    double amount = 0;      // advance tax and total of the lines
    double profit = 0;
};

// The returns made in the invoice view, each in one write transaction:
// the Return rows, the items' stock, their batch rows, the invoice lines,
// the day's profit (recounted from the rows) and, for an account customer,
// the settlement and the balance. The value given back is what the line's
// net goes down by, so a line never gives back more than it charged. Every figure is
// taken from the stored line as it is when the transaction holds the write
// lock, so a return made meanwhile on another workstation counts. A refusal
// writes nothing; a failed statement throws DbError and writes nothing.
namespace ViewReturnWriter {

ItemReturnResult returnItem(const Database &db, const ItemReturnRequest &request);
WholeReturnResult returnWhole(const Database &db, const WholeReturnRequest &request);

// Adds n units of a batch back to the item's stock by batch: the first
// Expiry row of the item and batch (by batch number; the one a sale
// lowers) or a new one, and the Batch row or a new one. Nothing for a line
// without a batch, whose sale lowered no batch either.
void restoreBatch(const Database &db, const QString &code, const QString &batch, qint64 n);

// The detail of the customer's ledger row.
QString ledgerDetail(qint64 invNo);

} // namespace ViewReturnWriter
} // namespace cnorda
