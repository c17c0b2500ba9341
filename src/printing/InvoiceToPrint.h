#pragma once

#include "core/InvoiceBalance.h"

#include <QDate>
#include <QList>
#include <QString>

namespace cnorda {

// One line of the invoice to print, as the invoice window holds it.
struct PrintLine
{
    QString code;
    QString name;
    double qty = 0;
    double bonus = 0;
    double price = 0;  // sale price per unit
    double net = 0;
    double disc = 0;   // percent
    double stax = 0;   // sales tax per unit
    double retail = 0;
    QString batch;
    double advTx = 0;  // the line's advance tax
};

// What the invoice print reads of the invoice window that asks: the
// invoice it shows, saved or not, with its boxes as they read.
struct InvoiceToPrint
{
    qint64 invNo = 0;        // the number shown (a forecast while unsaved)
    bool saved = false;      // the window holds no unsaved work
    bool editing = false;    // a saved invoice was loaded for editing
    bool printAllowed = true;
    double prevBalance = 0;
    double received = 0;
    QString grandTotal;      // the G.TOTAL caption as shown
    QString accNo;           // the customer code box as typed
    QString name;            // the customer name box as typed
    QString address;         // the customer's address as the window shows it
    QString salesman;        // the salesman box's text
    bool returnInvoice = false;
    bool refunded = false;   // a return paid back in cash, not adjusted in the account
    QDate date;              // the invoice date to print
    QList<PrintLine> lines;  // the committed lines, in order

    // What the invoice of this total does to the customer's balance.
    double balanceMove(double total) const { return InvoiceBalance::move(total, returnInvoice, refunded); }
};

} // namespace cnorda
