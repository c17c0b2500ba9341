#pragma once

// Sets the invoice print routine behind the invoice window's print door.
// The printing library knows nothing of the invoice window: the window's
// print job is read here into what the routine prints.

#include "core/Database.h"
#include "invoice/InvoicePrinting.h"
#include "printing/InvoicePrint.h"
#include "printing/PageLayouts.h"

namespace cnorda {

// The window's lines as the print reads them: the empty ones left out.
inline QList<PrintLine> printLines(const QList<InvoiceLine> &lines)
{
    QList<PrintLine> out;
    for (const InvoiceLine &l : lines) {
        if (l.isEmpty())
            continue;
        out.append(PrintLine{l.code, l.name, l.qty, l.bonus, l.price, l.net, l.disc, l.stax, l.retail, l.batch,
                             l.advTax});
    }
    return out;
}

inline InvoiceToPrint invoiceToPrint(const InvoicePrintJob &job)
{
    InvoiceToPrint inv;
    inv.invNo = job.invNo;
    inv.saved = job.saved;
    inv.editing = job.editing;
    inv.printAllowed = job.printAllowed;
    inv.prevBalance = job.prevBalance;
    inv.received = job.received;
    inv.grandTotal = job.grandTotal;
    inv.accNo = job.accNo;
    inv.name = job.name;
    inv.address = job.address;
    inv.salesman = job.salesman;
    inv.returnInvoice = job.returnInvoice;
    inv.refunded = job.refunded;
    inv.date = job.date;
    inv.lines = printLines(job.lines);
    return inv;
}

inline void installInvoicePrinting()
{
    PageLayouts::install();
    InvoicePrinting::setRoutine([](const InvoicePrintJob &job) {
        InvoicePrint::prt(Database::shared(), invoiceToPrint(job));
    });
}

} // namespace cnorda
