#pragma once

#include "InvoiceLine.h"

#include <QList>
#include <QString>
#include <optional>

namespace cnorda {

class Database;

// Everything the save of a return invoice needs from the invoice window.
// Both answers (return the invoice, settled directly or in the account)
// are given before anything is written.
struct ReturnSaveRequest
{
    QList<InvoiceLine> lines;   // the returned lines, quantities positive
    qint64 accNo = 0;
    QString name;               // stored trimmed, in upper case
    QString address;
    qint64 salesman = 0;
    double prevBalance = 0;     // as the header shows it
    double grandTotal = 0;      // the return's G.TOTAL
    QString workstation;
    bool clearAutosave = true;  // the window wrote the workstation's rows last
    bool adjusted = false;      // credited to the account (else paid back directly)
};

struct ReturnSaveResult
{
    qint64 invNo = 0;                // -1, -2, ...
    double dayProfit = 0;            // the day's profit after the return
    std::optional<double> balance;   // the customer's balance after it
};

// The save of a return invoice, in one write transaction with its number
// taken inside: the header with the next negative number, a Return and an
// Invoice row per line (Ret and BonRet carry the quantities), the batches
// raised, the items' stock recounted, the day's profit recounted from the
// rows, the settlement (a credit row in the customer's ledger when it
// was adjusted there) and the workstation's autosave rows. When any
// statement fails nothing is stored and DbError is thrown.
namespace ReturnInvoiceSaver {

ReturnSaveResult save(const Database &db, const ReturnSaveRequest &request);

// The lowest return number less one; -1 when there is none.
qint64 nextReturnNo(const Database &db);

} // namespace ReturnInvoiceSaver
} // namespace cnorda
