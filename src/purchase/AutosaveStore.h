#pragma once

#include "PurchaseLayout.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace cnorda {

class Database;

// The autosaved copy of an unsaved purchase card, one row per line in
// ChngStock under the workstation's tag, the same row format for all three
// layouts. Every statement binds the tag: a workstation reads, writes and
// deletes only its own rows.
namespace AutosaveStore {

// Replaces the workstation's rows with these lines (17 cells each, as the
// commit keeps them), SN 0 to n - 1, every row carrying the supplier; one
// write transaction, so a failure leaves the previous copy whole. Numbers
// are the numbers the cells start with (0 for an empty cell); the Batch
// Expiry layout writes its expiry month ("MMM-yyyy") as the month's first
// day and no sale price, the others the sale price and no expiry. Throws
// DbError.
void write(const Database &db, const QString &workstation, PurchaseLayout layout, const QList<QStringList> &lines,
           qint64 party);

// The workstation's copy as the given layout takes it back.
struct Copy
{
    QList<QStringList> lines; // 17 cells each, in SN order
    qint64 party = 0;         // the supplier of the last row
    // When exactly one supplier has that account number: its name and its
    // balance in whole units (halves to the even unit).
    std::optional<QString> supplierName;
    std::optional<double> supplierBalance;
};

// Reads the workstation's rows in SN order and maps them to card lines:
// stored values as plain numbers (discount and sales tax "0.00"), company
// discount and retail empty when the retail is 0, two blanks for a missing
// batch; the Short layout's names in upper case; the Batch Expiry layout's
// expiry cell the stored date as "MMM-yyyy" (blank without one), the other
// layouts' sale price cell the stored sale price. No rows: no lines.
// Throws DbError.
Copy read(const Database &db, const QString &workstation, PurchaseLayout layout);

} // namespace AutosaveStore
} // namespace cnorda
