#pragma once

#include "core/Routines.h"

namespace cnorda {

class Database;

// The invoice posting screen without its widgets: credit sale invoices of
// account customers that have no customer ledger row, and posting one of
// them with the amount received.
//
// The row it writes is the invoice's own ledger row, as the save and the
// repair of missing rows write it (Loc 1, the invoice's date, the amount
// in whole units per line), never a voucher row (Loc 0): a voucher saved
// again deletes its Loc 0 rows.
namespace InvoicePosting {

// The listing: header columns of every sale invoice (number above 0) of
// an account above 3 that has lines and no ledger row, newest first.
inline constexpr const char *kListSql =
    "SELECT p.InvNo, p.AccNo, p.Name, p.Dat, p.Rec FROM InvPar p "
    "LEFT JOIN AccDet a ON a.Invno = p.InvNo "
    "WHERE p.InvNo > 0 AND p.AccNo > 3 AND a.Invno IS NULL "
    "AND EXISTS (SELECT 1 FROM Invoice i WHERE i.InvNo = p.InvNo) "
    "ORDER BY p.InvNo DESC";

// The grid: S.NO, InvNo, CustAccNo, Name, Dated (dd-MMM-yyyy), AccNo (no
// ledger row: 0), Amount (each line's net in whole units, summed), Rec;
// an empty value shows 0.
Routines::Grid list(const Database &db);

// "Received Amount is greater than due amount." ("Amount Access"): told
// when the box is left with more than the amount; the posting goes ahead.
inline constexpr const char *kTooMuchText = "Received Amount is greater than due amount.";
inline constexpr const char *kTooMuchTitle = "Amount Access";
bool receivedExceeds(const QString &received, const QString &amount);

enum class Posted { NotPosted, Posted };
// "Save": in one write transaction the invoice's ledger rows are looked
// for again (another workstation or the repair may have written one since
// the list was read); the first is rewritten, or a new one is added with
// the customer's next NBR and the invoice's date. Entry is taken inside;
// CurrAmt is the amount, Debit the amount received, Credit the rest; the
// customer's balance is recomputed. NotPosted for a number that is no
// listed kind of invoice (a return, a counter sale, no such invoice).
// Throws DbError when the write fails (nothing is stored then).
Posted post(const Database &db, qint64 invNo, double received);

} // namespace InvoicePosting
} // namespace cnorda
