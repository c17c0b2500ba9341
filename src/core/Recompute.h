#pragma once

#include <QDate>
#include <QStringList>

namespace cnorda {

class Database;

// Figures derived from other rows (stock in hand, running balances, the
// month summary) are never adjusted in place by a posting: the poster asks
// for them to be recomputed from the rows. The day's running profit is the
// one a sale's save adds to (addToDayProfit), in a way that leaves the
// recount's figure.
namespace Recompute {

// Stock and Bonus of every item from QNetStock, in one statement (no shared
// work table). False when the recount failed (the database's reason in
// error when given); the quantities then stay as they were and the next
// recount repairs them. A failure that ended the caller's write transaction
// throws DbError instead.
bool updAllStock(const Database &db, QString *error = nullptr);
// The same for the given item codes only.
bool updStockOf(const Database &db, const QStringList &itemCodes);
// The items on the lines of one invoice.
bool updStockOfInvoice(const Database &db, qint64 invNo);
// One item.
bool updItemStock(const Database &db, const QString &itemCode);

// Rewrites the running balance of the whole cash book (empty amounts read 0).
void recalcCash(const Database &db);
// Adds a cash-book row, or, for a source code other than 0, replaces the
// amounts and text of the earlier row of the same source (code, invoice or
// card, reference, account); then rewrites the running balance. Returns the
// row's SNO.
qint64 postCash(const Database &db, int loc, qint64 invCard, const QString &detail,
                double inc, double out, const QDate &date, qint64 refNo, qint64 account);

// Rewrites the running balance of every bank's ledger (Nbr order within the
// bank; a deposit adds its amount, any other row subtracts it), in one
// statement. Rows of a number that is no bank are left as they are.
void recalcBankBal(const Database &db);
// A bank's balance as that walk leaves it on its last row: every row of the
// bank summed the same way, to the cent as stored (0 when it has none).
double bankBalance(const Database &db, qint64 bank);

// Rewrites one customer's ledger balances (NBR order) and Customer.BALANCE,
// then spreads the payments over the invoices. Throws DbError when the
// customer does not exist.
void recalcCustBal(const Database &db, qint64 account);
// The same figures as recalcCustBal after rows were added at the end of the
// account's ledger (NBR fromNbr and up) and nothing else of it changed
// since its last walk, reading only what the added rows change: the
// running balance goes on from the stored balance of the row before them
// once that balance is found equal to the sum of the rows up to it (any
// other stored balance, whatever left it, takes the whole walk), and when
// the added rows pay nothing while an earlier invoice is still not paid in
// full, the added invoices get nothing of the payments and no other
// row changes. Otherwise (a ledger never walked, an added row that pays,
// an added invoice numbered below an earlier one, every invoice paid) it
// does what recalcCustBal does.
void recalcCustBalAdded(const Database &db, qint64 account, qint64 fromNbr);
// Spreads paid over the account's invoice rows in invoice-number order.
void allocPaid(const Database &db, qint64 account, double paid);
// Rewrites one supplier's ledger balances (SNO order, whole units) and
// Topay.AMT; makes the supplier row when it is missing. Gives the balance
// stored in Topay.AMT, as a read of it would.
double recalcSuppBal(const Database &db, qint64 account);

// Figures of one month of the summary.
struct MonthFigures {
    double sale = 0;
    double profit = 0;
    double expenses = 0;
    double assets = 0;
    double liabilities = 0;
};
MonthFigures monthFigures(const Database &db, int year, int month);
// Writes the month summary row of today's month; returns the month's
// profit. Writes nothing (and returns 0) on a closed period's copy, and
// nothing when the month has more than one row.
double updYearRep(const Database &db);

// The profit of one day: the stored profit of the lines of the day's sale
// invoices less that of the day's return invoices, to the cent. The one
// rule of the day's profit: the running figure (settings row 3) and the
// start-of-day recount both come from it, and the month summary sums the
// same stored figures.
double dayProfit(const Database &db, const QDate &day);
// Settings row 3 set to today's profit from the rows, and row 2 to today's
// key. Every return that changes a line's profit calls it inside its own
// write transaction, so the running figure always equals the recount,
// whoever saved meanwhile. Returns the figure.
double refreshDayProfit(const Database &db, const QDate &today);
// What one invoice's stored lines give the profit of the day: their profit
// (less for a return invoice) when its header is of that day, else 0. Not
// rounded.
double invoiceDayProfit(const Database &db, qint64 invNo, const QDate &day);
// The save of a sale invoice adds its profit to today's running figure, an
// edited one the change of its profit: before and after are what the
// invoice gave the day before and after the save (as invoiceDayProfit
// counts it), taken inside the save's write transaction, so no other
// workstation's save comes in between. The running figure then still equals the recount of
// the day. Where adding could leave a figure other than the recount's
// (row 2 not today's key in its current form, row 3 not a number of whole
// cents, or a profit with a part of a cent, whose rounding the recount
// does over the day's sum), the day is recounted instead (refreshDayProfit).
// Nothing is written when the invoice's profit did not change. Returns the
// day's figure.
double addToDayProfit(const Database &db, const QDate &today, double before, double after);

// Adds the ledger row that an interrupted save left out for every credit
// sale invoice of an account customer; returns how many were added. Reads
// every invoice, and takes the write lock only when a row is missing, so
// the other workstations' saves never wait for a check that finds nothing.
int fixMissingInv(const Database &db);
// The amount such a row carries: every line's amount in whole units,
// advance tax not included.
double invoiceAmount(const Database &db, qint64 invNo);
// The same check before every new invoice, bounded: only the invoices
// saved since this connection's last check, and the latest
// kRecheckedInvoices numbers of that check again. A save of this program
// stores the invoice and its ledger row in one transaction; an older
// program stores the header, then the lines, then the ledger row, so an
// invoice it was storing while the last check ran is looked at once more.
// A connection's first check reads every invoice, as fixMissingInv does
// (so does the start of the program).
int fixMissingInvOfNewInvoices(const Database &db);
inline constexpr qint64 kRecheckedInvoices = 50;
// The highest sale invoice number the checks of this connection have looked
// at (-1 before its first check), and the hand-over of that mark to another
// connection of the same file (the start checks on a connection of its own).
// Safe to call from any thread.
qint64 missingLedgerCheckedUpTo(const Database &db);
void markMissingLedgerChecked(const Database &db, qint64 upTo);
// The start's check of every invoice, on a connection and a thread of its
// own, is about to run: until startCheckEnds, the first check of any other
// connection to the same file takes it over instead of reading every invoice
// again, and looks only at the invoices above the highest number there is
// now (less kRecheckedInvoices). Should the start's check fail, the
// screens' connection runs the whole check itself.
void startCheckBegins(const Database &db);
void startCheckEnds(const QString &file);

} // namespace Recompute
} // namespace cnorda
