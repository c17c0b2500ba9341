#pragma once

#include "InvoiceModel.h"

#include <QDate>
#include <QList>
#include <QString>
#include <optional>

namespace cnorda {

class Database;

// A saved invoice's header as the window opens it again.
struct StoredHeader
{
    qint64 invNo = 0;
    qint64 accNo = 0;
    qint64 salesman = 0;
    QString name, address;
    QDate date;
    double balance = 0;      // the previous balance stored with it
    bool advApplied = false; // its advance-tax terms, kept by the save
    bool filer = false;
    double advRate = 0;
};

// The reads that open a saved invoice by its number: each goes straight to
// its index (header by number, lines by number and line, ledger rows by
// invoice number).
namespace InvoiceEditing {

inline constexpr const char *kHeaderSql =
    "SELECT InvNo, AccNo, SID, Name, Address, Dat, BALANCE, AppAdvt, Filer, AdvtRate FROM InvPar WHERE InvNo = ?";
// Only what is still sold: a line returned in full is left out.
inline constexpr const char *kLinesSql =
    "SELECT Itemcode, ItemName, Qty, Bonus, Ret, BonRet, TradePrice, Net, Disc, Profit, Stax, Retail, Batch, "
    "Expiry, AdvTx FROM Invoice WHERE InvNo = ? "
    "AND COALESCE(Qty, 0) + COALESCE(Bonus, 0) - COALESCE(Ret, 0) - COALESCE(BonRet, 0) > 0 ORDER BY Nbr";
// The invoice's own ledger row: the first of its number (later rows are
// returns credited on it).
inline constexpr const char *kLedgerSql = "SELECT Debit FROM AccDet WHERE Invno = ? ORDER BY rowid LIMIT 1";

std::optional<StoredHeader> header(const Database &db, qint64 invNo);

struct StoredLines
{
    QList<InvoiceLine> lines;    // quantities less what was returned
    QList<LoadedLine> loaded;    // the same lines as stored
};
StoredLines lines(const Database &db, const StoredHeader &header);

// The amount received on the invoice: the Debit of its own ledger row,
// also when returns credited on its number added rows after it (the save
// keeps that amount received). None without a ledger row.
std::optional<double> received(const Database &db, qint64 invNo);

// The salesman box's entry: the code, five blanks and the salesman's name.
QString salesmanEntry(const Database &db, qint64 salesman);

} // namespace InvoiceEditing
} // namespace cnorda
