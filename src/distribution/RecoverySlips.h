#pragma once

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace cnorda {

class Database;
class TextSink;

// The salesmen's collection papers for chosen areas: the recovery slips of
// an invoice range (text, short text, or the rows of the page slip) and the
// debtor lists (text, drawn lines, or the rows of the page list).
namespace RecoverySlips {

// What the "Area Wise Recovery" panel holds.
struct Request {
    qint64 firstInv = 0;
    qint64 lastInv = 0;
    QList<qint64> areas;  // the ticked areas' codes
    QString areasText;    // the ticked entries joined by ",  "
    QDate today;
    int blankLines = 0;   // end feeds of the list prints
};
// The request from the ticked entries of the area list and the range boxes
// (whole numbers; an empty or unreadable box counts as 0).
Request request(const QStringList &tickedAreas, const QString &firstInv, const QString &lastInv);

// One invoice of the slip with its ledger rows.
struct SlipLine {
    int position = 0;   // place in the slip's invoice list, skipped ones counted
    qint64 area = 0;
    qint64 accNo = 0;
    QString name;       // from the invoice header
    qint64 invNo = 0;
    double currAmt = 0; // invoice amount; a return invoice's negative
    double credit = 0;  // left on credit; a return invoice's negative
    double bal = 0;     // the customer's balance after the invoice's latest ledger row
    qint64 nbr = 0;     // that row's place in the customer's ledger
    double before = 0;  // the customer's balance before that row
};
struct Slip {
    int invoices = 0;   // invoices of the range in the areas
    QList<SlipLine> lines;
};
// The invoices of the customers who owe something after their latest
// ledger row among the range's invoices (a customer settled or in credit
// there is left off). Throws DbError.
Slip slip(const Database &db, const Request &r);

// A customer's balances as a slip prints them: before and after the
// customer's latest ledger row among the slip's invoices (the ledger's own
// order, the order the documents were saved in).
struct Balances {
    double previous = 0;
    double total = 0;
};
// Per line of the slip: the customer's balances on the customer's last
// line (the highest position), nothing on the others, so that each
// customer's balance prints once and the totals add the printed rows.
QList<std::optional<Balances>> balancesOnce(const QList<SlipLine> &lines);

// The dot-matrix slips, each customer's balances on the customer's last
// line only.
QByteArray slipText(const Database &db, const Request &r, const Slip &s);
QByteArray shortSlipText(const Database &db, const Request &r, const Slip &s);

// The page slip's rows in this connection's SaleSummary table, the
// balances (PrevB, TotB) on each customer's last row only and 0 on the
// others, as the text slips print them.
void fillPageSlip(const Database &db, const Slip &s);

// A customer of the areas who owes more than 1.
struct Debtor {
    qint64 accNo = 0;
    QString name, address, city, phone;
    double balance = 0; // rounded to whole units
};
// The debtors in account order; withoutInvoices leaves out those with an
// invoice numbered in the range (any area). Throws DbError.
QList<Debtor> debtors(const Database &db, const Request &r, bool withoutInvoices);
// The dot-matrix debtor list.
QByteArray debtorText(const Database &db, const Request &r, const QList<Debtor> &list);
// The same list as drawn on the page printer: bold 12 for the name,
// regular 9 for the address and phone, bold 12 for the rest.
void drawDebtors(TextSink &out, const Database &db, const Request &r, const QList<Debtor> &list);
// The sum of the listed whole-unit balances.
double debtorTotal(const QList<Debtor> &list);

// The same debtors in name order (the page list's order).
QList<Debtor> byName(QList<Debtor> list);

} // namespace RecoverySlips
} // namespace cnorda
