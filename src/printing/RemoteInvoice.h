#pragma once

#include "DotInvoice.h"

#include <QList>
#include <QString>
#include <optional>

namespace cnorda {

class Database;

// One line of a saved invoice as the print server prints it: the stored
// numbers, written as number items where they stand alone and as their
// digits where they are joined into a text.
struct SavedInvoiceLine
{
    QString code, name, batch;
    double qty = 0, bonus = 0, price = 0, disc = 0, stax = 0, net = 0;
    double advTax = 0;

    double grossValue() const { return qty * price; }
    double discValue() const { return qty * price * disc / 100.0; }
};

// Everything the print server prints of one saved invoice: the invoice from
// InvPar and Invoice (lines in Nbr order), and the business header, the
// warranty lines, the options and the clock of this workstation at the
// moment of printing (in header; its customer values are not used).
struct RemoteInvoice
{
    qint64 invNo = 0;
    qint64 accNo = 0;
    QString name, address;
    QString date;      // "dd-mm-yyyy"
    QString salesman;  // as stored
    QList<SavedInvoiceLine> lines;

    DotInvoice header;
    // "Laser Printer" with "1- General Simple Style": style 5 breaks pages.
    bool laserGeneral = false;

    int lineCount() const { return int(lines.size()); }
    // The discount column of styles 4 to 6: the percent when the "in Amount"
    // box is ticked, else the amount.
    QString discCol(const SavedInvoiceLine &l) const;

    // The saved invoice of that number; none when it has no saved lines.
    static std::optional<RemoteInvoice> read(const Database &db, qint64 invNo);
};

// Totals over the lines, summed in double.
struct RemoteTotals
{
    double disc = 0;   // quantity x price x discount % / 100
    double stax = 0;   // (quantity + bonus) x sales tax
    double net = 0;    // with the advance tax: the charge, as the ledger's
    double gross = 0;  // quantity x price
};
RemoteTotals remoteTotals(const RemoteInvoice &inv);

} // namespace cnorda
