#pragma once

#include "core/Database.h"
#include "core/Options.h"
#include "reports/CoreReports.h"

namespace cnorda {

// The invoice screen's "R" button: the whole ledger of the customer in the
// account box, headed with the name as typed and the stored customer's
// address and balance, on the page layout, or on the thermal one when the
// workstation prints on a thermal printer with one of its styles.
namespace InvoiceLedgerPrint {

// The account the box stands for: the number it starts with (blanks
// before it aside); 0 when it starts with no digit.
qint64 accountOf(const QString &accountBox);

CoreReports::Prepared prepare(const Database &db, const QString &accountBox, const QString &nameBox,
                              const Options &options);

// Prepares and shows the ledger; a failure is shown as every print shows
// it ("Printer Page !!" or "Print Error").
void show(const Database &db, const QString &accountBox, const QString &nameBox, const Options &options);

} // namespace InvoiceLedgerPrint
} // namespace cnorda
