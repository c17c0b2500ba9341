#pragma once

// Sets the invoice view's print routine (the reprint), the remote queue of
// "Print To Remote " behind both print routines, and the remote print poll
// that starts once the user is in. The printing library knows nothing of
// the invoice view: the view's print job is read here into what the reprint
// prints.

#include "app/PrintingSetup.h"
#include "core/Database.h"
#include "invoice/InvoiceViewPrinting.h"
#include "printing/PrintLayouts.h"
#include "printing/PrintPoll.h"
#include "printing/RemoteQueue.h"
#include "printing/Reprint.h"
#include "shell/MainWindow.h"

namespace cnorda {

inline ViewInvoiceToPrint viewInvoiceToPrint(const InvoiceViewPrintJob &job)
{
    ViewInvoiceToPrint v;
    v.invNo = job.invNo;
    v.numberText = job.invNo == 0 ? QString() : QString::number(job.invNo);
    v.accNo = job.accNo;
    v.name = job.name;
    v.address = job.address;
    v.date = job.date;
    // The reprints print the salesman's name, two blanks and the code.
    v.salesman = job.salesmanName + QStringLiteral("  ") + job.salesmanCode;
    v.total = job.total;
    v.returnInvoice = job.returnInvoice;
    v.singlePrint = job.singlePrint;
    v.lines = printLines(job.lines);
    return v;
}

inline void installInvoiceViewPrinting()
{
    InvoiceViewPrinting::setRoutine([](const InvoiceViewPrintJob &job) {
        Reprint::prnt(Database::shared(), viewInvoiceToPrint(job));
    });
}

// The invoice window's "Print To Remote " hand-off: only a saved invoice is
// queued.
inline void installRemotePrinting()
{
    PrintLayouts::setQueue([](const Database &db, const InvoiceToPrint &invoice) {
        RemoteQueue::ask(db, invoice.invNo, invoice.saved);
    });
}

// The poll of the main window: it serves (or watches this workstation's
// requests) only once the user is in.
inline PrintPoll *attachPrintPoll(MainWindow &window, const Database &db)
{
    auto *poll = new PrintPoll(db, &window);
    QObject::connect(&window, &MainWindow::userIn, poll, &PrintPoll::start);
    return poll;
}

} // namespace cnorda
