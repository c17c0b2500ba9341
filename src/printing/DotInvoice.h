#pragma once

#include "InvoiceToPrint.h"
#include "PrintStaging.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace cnorda {

class Database;

// Everything a dot-matrix layout prints of one invoice: the staged rows,
// the header read at this print, the values taken from the invoice window
// and the print options in force.
struct DotInvoice
{
    // Header of the business, read anew at every print.
    QString bizName, bizAddress, bizPhone;
    // The warranty lines W1 to W5 of the warranty chosen.
    QStringList w = QStringList(5);
    QString custAddress, custCity;

    QString custCode;        // the customer code box as typed
    qint64 custCodeValue = 0;
    QString custName;        // trimmed
    QString custNameTyped;   // as typed
    QString addressCaption;  // the window's address label
    QString invNoCaption;    // the window's invoice number label
    qint64 invNo = 0;
    QString invNoText;
    QString dateText, timeText, salesmanName;
    QString totalCaption;    // the G.TOTAL caption as shown
    QString totalText, totalWhole, netBalWhole, netBalDigits, prevText, recvText;
    double prevBalance = 0, received = 0;

    bool heading = false;          // "Print Sale point Name as Heading on Invoice Print"
    bool previousBalance = false;  // "Print Previous Balance on Invoice Print"
    bool discountPercent = false;  // "Print Discount in Amount in some specific invoices Print"
    bool warranty = false;         // "Warranty 1" or "Warranty 2" chosen
    bool bold = false;             // "Bold Fonts"
    int feedLines = 0, blankLines = 0;
    int invCount = -1;             // the index of the last line
    bool returnInvoice = false;    // a return invoice: its own title

    // The title of the layouts, and the spaced one of the page printer's.
    QString title() const { return returnInvoice ? QStringLiteral("RETURN INVOICE") : QStringLiteral("INVOICE"); }
    QString spacedTitle() const
    {
        return returnInvoice ? QStringLiteral("R E T U R N   I N V O I C E") : QStringLiteral("I N V O I C E");
    }

    QList<StagedRow> rows;

    int lineCount() const { return int(rows.size()); }
    // Previous balance ticked and something to show.
    bool balanceShown() const { return previousBalance && (prevBalance != 0 || received > 0); }
    // The discount column of the layouts that print one: the percent when
    // the "in Amount" box is ticked (so the box has always read), else the
    // amount.
    QString discCol(const StagedRow &r) const { return discountPercent ? r.disc : r.discValue; }

    // The values of an invoice at this moment: header rows, the customer's
    // address and city, the salesman, the live options and the clock.
    static DotInvoice read(const Database &db, const InvoiceToPrint &invoice, const QList<StagedRow> &rows);
};

} // namespace cnorda
