#pragma once

#include "Database.h"

#include <QStringList>

namespace cnorda {

// The one-line database work every screen does: one value under a condition,
// counts, existence, numbering, sums, lists and grids.
//
// Table and column names are constants of the caller (checked to be plain
// identifiers); conditions and statements are the caller's SQL text with '?'
// placeholders, and every value goes in through binds.
//
// Numbering ("highest plus one") must be called inside the save's
// WriteTransaction: the write lock taken there keeps the number ours until
// the save commits.
namespace Routines {

// First column of the first row of "SELECT column FROM table WHERE condition";
// an invalid (empty) value when there is no row or the statement fails.
// Inside a write transaction a failed statement throws DbError instead (as
// recCount does): a save must not go on with a value it could not read.
QVariant getVal(const Database &db, const QString &table, const QString &column,
                const QString &condition, const QVariantList &binds = {});
// Rows under the condition; an invalid value when the statement fails
// outside a write transaction.
QVariant recCount(const Database &db, const QString &table, const QString &condition,
                  const QVariantList &binds = {});
// True when a row under the condition exists. Throws DbError on failure.
bool recExists(const Database &db, const QString &table, const QString &column,
               const QString &condition, const QVariantList &binds = {});

// Highest value of the column + 1; 1 when the table is empty.
qint64 nextNo(const Database &db, const QString &table, const QString &column);
// Highest value of the column; 0 when the table is empty.
qint64 maxNo(const Database &db, const QString &table, const QString &column);
// Highest value among the rows of the condition + 1; 1 when there is none.
qint64 nextNoWhere(const Database &db, const QString &table, const QString &column,
                   const QString &condition, const QVariantList &binds = {});
// That highest value - 1; 1 when there is none.
qint64 prevNoWhere(const Database &db, const QString &table, const QString &column,
                   const QString &condition, const QVariantList &binds = {});
// Next row number of the cash book.
qint64 nextCashSno(const Database &db);
// Next row number of one supplier's ledger.
qint64 nextPartySno(const Database &db, qint64 account);
// Next row number of one customer's ledger.
qint64 nextAccDetNbr(const Database &db, qint64 account);

// Sum of the statement's first column; a value that is not a number counts
// as 0, no row gives 0. Throws DbError when the statement fails.
double sumOf(const Database &db, const QString &sql, const QVariantList &binds = {});
// The same sum as "0.00".
QString sumOfFmt(const Database &db, const QString &sql, const QVariantList &binds = {});

// The items a list box shows for the statement: with twoColumns the first
// column, six spaces and the second; with blankFirst a " " item leads. No
// row gives no item at all. Throws DbError when the statement fails.
QStringList comboItems(const Database &db, const QString &sql, const QVariantList &binds,
                       bool twoColumns, bool blankFirst);
// The code a "code + six spaces + name" item stands for (its leading number).
qint64 codeOfItem(const QString &item);

// A grid's content: header "S.NO" then the statement's column names; each
// row its number then the values, an empty value shown as 0.
struct Grid {
    QStringList headers;
    QList<QVariantList> rows;
};
Grid fillGrid(const Database &db, const QString &sql, const QVariantList &binds = {});

// Ten values of the statement's first row (slots not filled hold " ").
QVariantList loadRow(const Database &db, const QString &sql, const QVariantList &binds, int count);

// Refuses a table or column name that is not a plain identifier.
QString identifier(const QString &name);

} // namespace Routines
} // namespace cnorda
