#pragma once

#include "InvoiceLine.h"

#include "ui/PrintHook.h"

#include <QList>
#include <QString>

namespace cnorda {

// What the reprint reads of the invoice view: the saved invoice (or return
// invoice) the view shows, as its labels show it, with its line list.
struct InvoiceViewPrintJob
{
    static constexpr const char *kNotSetUpText = "Printing of invoices is not set up yet. Nothing was printed.";

    qint64 invNo = 0;          // the number label as a number; 0 when none is shown
    QString accNo;             // the account box, printed as it is
    QString name;              // "counter sale" / "Counter Sale" for counter sales
    QString address;           // at most 30 characters
    QString date;              // "dd-MM-yyyy"
    QString salesmanCode;      // the salesman, code and name apart
    QString salesmanName;
    QString total;             // the "TOTAL:" label: whole units and ".00", no advance tax
    bool returnInvoice = false; // a return invoice (negative number) is shown
    // In line order: code, name, quantity and bonus (what is still sold, or
    // what a return invoice returned), price, net, discount, sales tax per
    // unit, retail and batch.
    QList<InvoiceLine> lines;
    bool singlePrint = true;   // false for each invoice of continuous printing
};

// The one door from the invoice view to the reprint. The printing subsystem
// sets its routine at start; until it does, a print says so and prints
// nothing.
using InvoiceViewPrinting = PrintHook<InvoiceViewPrintJob>;

} // namespace cnorda
