#pragma once

#include "DotInvoice.h"
#include "InvoicePrint.h"
#include "PrintLayouts.h"
#include "ViewInvoiceToPrint.h"

#include <QByteArray>
#include <optional>

namespace cnorda {

class Database;

// The invoice view's print routine (PRNT): the saved invoice the view shows,
// on the printer kind and in the style of the options, with the view's
// values. The first row of the choice table that matches is carried out:
// the page and thermal layouts read the saved invoice by number; the
// dot-matrix path hands the invoice to the remote queue or stages the
// view's lines and prints the reprint layouts.
namespace Reprint {

using Outcome = InvoicePrint::Outcome;

struct Result
{
    Outcome outcome = Outcome::Nothing;
    // The layout call made, when one was.
    std::optional<PrintLayouts::Call> call;
};

Result prnt(const Database &db, const ViewInvoiceToPrint &view);

// The page or thermal layout call of the options; none on the dot-matrix
// printer or when no row of the table matches.
std::optional<PrintLayouts::Call> layoutCall(const Database &db, const ViewInvoiceToPrint &view);

// The dot-matrix path alone (queue or local print).
Result printDotMatrix(const Database &db, const ViewInvoiceToPrint &view);

// The header of this print with the view's values over it.
DotInvoice dotInvoice(const Database &db, const ViewInvoiceToPrint &view, const QList<StagedRow> &rows);
// The bytes of a reprint style (0 to 5; style 6 as its text columns).
QByteArray styleBytes(int style, const DotInvoice &d, bool singlePrint);

// The view's date label read day first and written "dd-mm-yyyy", whatever
// the system's date order; a label that is no such date is printed as it is.
QString viewDate(const QString &label);

// The amount received on the invoice: the Debit of its ledger row, 0 when
// there is none.
double received(const Database &db, qint64 invNo);

} // namespace Reprint
} // namespace cnorda
