#pragma once

#include <QDate>
#include <QString>

namespace cnorda {

class Database;

// The sale summary of a period: one line per sale invoice of an account
// customer with what was billed, received and left open, one line per
// receipt of a customer who bought nothing in the period, and the figures
// of the summary block. The lines go to this connection's own SaleSummary
// table (DistScratch), so a summary or a recovery slip built on another
// workstation never replaces them.
namespace SaleSummaryReport {

// Lines numbered from this above the period's last invoice are receipts.
inline constexpr qint64 kReceiptOffset = 9901;

// Empties the table and writes the period's lines; returns how many. 0
// means there was nothing to summarise (the table is then empty). Throws
// DbError when a statement fails; the table is then emptied again.
int refresh(const Database &db, const QDate &from, const QDate &to);

// The column totals of the table and the summary block of the period.
struct Figures {
    double totalBill = 0, recovery = 0, balance = 0, discount = 0, prevRec = 0, profit = 0, balanceTot = 0;
    double expenses = 0;   // expenses dated in the period
    double returnSale = 0; // R1 + R2 - RA, each rounded to cents first
    // "Amount Income" and "Net Amount", from the figures as shown.
    double income() const;
    double net() const;
};
// Throws DbError when a statement fails.
Figures figures(const Database &db, const QDate &from, const QDate &to);

// The rows the layout shows, in invoice-number order.
QString layoutSql();

} // namespace SaleSummaryReport
} // namespace cnorda
