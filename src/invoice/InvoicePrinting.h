#pragma once

#include "InvoiceLine.h"

#include "ui/PrintHook.h"

#include <QDate>
#include <QList>
#include <QString>

namespace cnorda {

// What the invoice print reads of an invoice window: the printed invoice
// is the one the window shows, saved or not.
struct InvoicePrintJob
{
    static constexpr const char *kNotSetUpText = "Printing of invoices is not set up yet. Nothing was printed.";

    qint64 invNo = 0;
    bool saved = false;
    bool editing = false;
    bool printAllowed = true;
    double prevBalance = 0;
    double received = 0;
    QString grandTotal;        // as the G.TOTAL label shows it
    QString accNo;
    QString name;
    QString address;
    QString salesman;          // the salesman box's text
    bool returnInvoice = false;
    bool refunded = false;     // a return paid back in cash, not adjusted in the account
    QDate date;
    QList<InvoiceLine> lines;
};

// The one door from the invoice window to the invoice print. The printing
// subsystem sets its routine at start; until it does, a print says so and
// prints nothing.
using InvoicePrinting = PrintHook<InvoicePrintJob>;

} // namespace cnorda
