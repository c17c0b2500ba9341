/*
 * Rebuilds each ledger in two statements, a full delete and then one INSERT ... SELECT from the
 * balances in Customer or Topay, so those balances must be final before the call.
 */
#include "OpeningRows.h"

#include "core/Database.h"

#include <QDate>

namespace cnorda::OpeningRows {

namespace {
const QString kDetail = QStringLiteral("Opening Balance");
}

void customers(const Database &db, const QDate &day)
{
    // Accounts 1 to 3 lose their rows here too and get none back.
    db.exec(QStringLiteral("DELETE FROM AccDet"));
    // Entry numbers the rows in account order: 1, 2, 3, ...
    db.exec(QStringLiteral(
                "INSERT INTO AccDet (NBR, AccNo, Dat, Invno, Detail, CurrAmt, Debit, Credit, Bal, Loc, Entry, InvBal) "
                "SELECT 1, AccNo, ?, 0, ?, 0, "
                "       CASE WHEN BALANCE > 0 THEN 0 ELSE -BALANCE END, "
                "       CASE WHEN BALANCE > 0 THEN BALANCE ELSE 0 END, "
                "       BALANCE, 0, ROW_NUMBER() OVER (ORDER BY AccNo), 0 "
                "FROM Customer WHERE AccNo > 3 AND COALESCE(BALANCE, 0) <> 0"),
            {day.toString(Qt::ISODate), kDetail});
}

// The sides are the reverse of the customers': AMT 400 gives Debit 400, and AMT -150 gives Credit
// 150 with Bal -150.
void suppliers(const Database &db, const QDate &day)
{
    db.exec(QStringLiteral("DELETE FROM PartyDet"));
    // ROW_NUMBER counts after the WHERE, so skipped zero or NULL balances leave no gaps in Entry.
    db.exec(QStringLiteral(
                "INSERT INTO PartyDet (SNO, AccNo, Dat, NBR, Detail, CurrAmt, Debit, Credit, Bal, Loc, Entry) "
                "SELECT 1, AccNo, ?, 0, ?, 0, "
                "       CASE WHEN AMT > 0 THEN AMT ELSE 0 END, "
                "       CASE WHEN AMT > 0 THEN 0 ELSE -AMT END, "
                "       AMT, 0, ROW_NUMBER() OVER (ORDER BY AccNo) "
                "FROM Topay WHERE COALESCE(AMT, 0) <> 0"),
            {day.toString(Qt::ISODate), kDetail});
}

} // namespace cnorda::OpeningRows
