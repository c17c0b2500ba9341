#pragma once

#include "InvoiceLine.h"

#include <QColor>
#include <QDate>
#include <QStringList>

namespace cnorda {

class Database;

// The four colours of the invoice screen.
struct InvoiceColours
{
    QColor back;     // window, frames, check boxes, name and receipt boxes
    QColor gridBack; // row boxes
    QColor gridText; // text of the row boxes
    QColor gridLine; // panel behind the row boxes
};

// What an invoice window reads when it opens and when it is activated.
namespace InvoiceOpening {

// A stored Windows colour number (red in the low byte, blue in the high).
QColor colorOf(qint64 value);
// The colours of settings rows 11, 18, 19 and 20, each with its default when
// the row is empty.
InvoiceColours colours(const Database &db);

// Today's counter sale: the nets of the lines of today's invoices of
// accounts 1 to 3; lines of return invoices (negative numbers) count
// against it.
double counterSaleToday(const Database &db, const QDate &today);
// The advance-tax terms of new lines as the settings rows store them (on
// or off, the filer's and the non-filer's percent), so that a change saved
// on another workstation counts at once. The live options stay as they are.
AdvTaxTerms advanceTaxTerms(const Database &db);
// The next invoice number (a forecast: the save takes it again).
qint64 nextInvoiceNo(const Database &db);
// The salesman list: "SID      Name" in order of name, no blank entry.
QStringList salesmen(const Database &db);

// "Use Tracking Sale" (settings row 12): a stored value above 1 is set back
// to 0 first.
bool trackingSale(const Database &db);
void setTrackingSale(const Database &db, bool on);

// True when the computer's clock shows a year before 2021.
bool clockLooksWrong(const QDate &today);

} // namespace InvoiceOpening
} // namespace cnorda
