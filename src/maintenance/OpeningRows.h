#pragma once

class QDate;

namespace cnorda {

class Database;

// The one "Opening Balance" row per account that a period closing and an
// import leave in the ledgers, carrying each balance over (inside the
// caller's transaction; throw DbError).
namespace OpeningRows {

// Empties the customer ledger and writes a row for every customer above the
// counter-sale accounts (1 to 3) whose balance is not 0: a balance above 0
// as Credit, any other as Debit (a positive number); Bal the balance. The
// running balance of the row is the balance either way.
void customers(const Database &db, const QDate &day);
// Empties the supplier ledger and writes a row for every supplier whose
// balance is not 0: a balance above 0 as Debit, any other as Credit (a
// positive number); Bal the balance.
void suppliers(const Database &db, const QDate &day);

} // namespace OpeningRows
} // namespace cnorda
