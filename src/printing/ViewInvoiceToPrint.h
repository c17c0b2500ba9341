#pragma once

#include "InvoiceToPrint.h"

#include <QList>
#include <QString>

namespace cnorda {

// What the reprint reads of the invoice view: the saved invoice (or return
// invoice) it shows, every value as its labels show it, with the view's
// line list (what is left of each line after returns, or what a return
// invoice returned).
struct ViewInvoiceToPrint
{
    qint64 invNo = 0;          // the number label as a number; 0 when none is shown
    QString numberText;        // the number label as shown
    QString accNo;             // the account box as shown
    QString name;              // the customer name label
    QString address;           // the address label
    QString date;              // the date label, "dd-MM-yyyy"
    QString salesman;          // the salesman label
    QString total;             // the "TOTAL:" label: whole units and ".00"
    bool returnInvoice = false;
    QList<PrintLine> lines;
    // True for the invoice on screen; false for each invoice of a run of
    // continuous printing.
    bool singlePrint = true;
};

} // namespace cnorda
