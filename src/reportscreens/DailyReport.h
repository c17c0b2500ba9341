#pragma once

#include "ScreenQuery.h"

#include <optional>

namespace cnorda {

// The daily report's searches: which invoice lines each mode walks, the
// figures the line rule adds up from them and the two statements that fill
// the sale and return grids.
namespace DailyReport {

enum class Mode { ItemSale = 1, CustomerWise, DateWise, TodaysTotal, MonthWise, InvoiceView };

// What one search covers: the entry box's text, and for the month mode
// the month box's text ("March ,  2024").
struct Search {
    Mode mode = Mode::TodaysTotal;
    QString entry;
    QString month;
};

// One invoice line as the line rule reads it.
struct Line {
    qint64 invNo = 0;
    double qty = 0, bonus = 0, ret = 0, bonRet = 0;
    double tradePrice = 0, disc = 0, stax = 0, per = 0, net = 0, profit = 0;
};

// Gross and returned sale and profit, accumulated line by line in double.
struct Figures {
    double grossSale = 0, grossProfit = 0, retSale = 0, retProfit = 0;
    double netSale() const { return grossSale - retSale; }
    double netProfit() const { return grossProfit - retProfit; }
    // The six figure labels: "Gross Profit :        70.00", ...
    QString grossProfitText() const;
    QString retProfitText() const;
    QString netProfitText() const;
    QString grossSaleText() const;
    QString retSaleText() const;
    QString netSaleText() const;
};

// The line rule: a sale line counts its whole sold quantity in the gross
// figures and what was returned of it in the returned figures; a return
// invoice's line (no sold quantity) counts its stored amount and profit.
void addLine(Figures &f, const Line &l);

struct Result {
    Figures figures;
    std::optional<QString> status;  // the new status line; none: unchanged
    ScreenQuery::Query sale;        // the sale grid
    ScreenQuery::Query returns;     // the return grid
};

// Runs a search; throws DbError.
Result run(const Database &db, const Search &s);

// The lines a search walks (for its figures).
ScreenQuery::Query lines(const Search &s);

// The day of the entry box ("05 - March - 2024"); invalid when it names none.
QDate dayOf(const QString &entry);
// "05 - March - 2024".
QString dayText(const QDate &d);
// The first day of the month the month box names ("March ,  2024"); invalid
// when it names none.
QDate monthOf(const QString &text);
// "March ,  2024".
QString monthText(int year, int month);
// The entry box's leading number (the modes that take a code or number).
qint64 entryNumber(const QString &entry);

// The month box's entries: one per month of the month summary.
QStringList monthEntries(const Database &db);
// The highest invoice number (0 when there is none).
qint64 highestInvoice(const Database &db);

} // namespace DailyReport
} // namespace cnorda
