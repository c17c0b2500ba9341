/*
 * Writes invoices as they would lie in the database after saving: a header by addHeader, then its
 * lines by addLine under the same number. The caller supplies profit, net and tax, and nothing is
 * worked out from quantity and price. addViewCustomer adds the customer and salesman such invoices
 * can refer to.
 */
#pragma once

// Saved invoices for the invoice view's tests, written with plain inserts.

#include "InvoiceFixture.h"

#include "core/Recompute.h"

#include <QDate>
#include <QVariant>

namespace cnorda::test {

// A test sets the fields it is about and leaves the others at 0; the batch defaults to one blank,
// not to an empty text.
struct SavedLine
{
    QString code;
    double qty = 0, bonus = 0, ret = 0, bonRet = 0;
    double net = 0, profit = 0, advTax = 0;
    double price = 0, disc = 0, stax = 0;
    QString batch = QStringLiteral(" ");
    QString name = QStringLiteral("Item");
};

// Name and salesman are variants so that a test can store NULL in them, which is what an omitted
// sid gives.
inline void addHeader(const Database &db, qint64 invNo, qint64 acc, const QVariant &name, const QDate &date,
                      const QVariant &sid = QVariant(), const QString &address = QStringLiteral("Main Road"))
{
    db.exec(QStringLiteral("INSERT INTO InvPar (InvNo, AccNo, Name, Address, Dat, InvTime, SID) "
                           "VALUES (?, ?, ?, ?, ?, '10:15:00', ?)"),
            {invNo, acc, name, address, date.toString(Qt::ISODate), sid});
}

// Retail is always the price plus 1, so the two can be told apart when shown.
inline void addLine(const Database &db, qint64 invNo, qint64 nbr, const SavedLine &l)
{
    db.exec(QStringLiteral("INSERT INTO Invoice (InvNo, Nbr, Itemcode, ItemName, Qty, Bonus, Ret, BonRet, TradePrice, "
                           "Disc, Net, Profit, Stax, Retail, Batch, AdvTx) VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)"),
            {invNo, nbr, l.code, l.name, l.qty, l.bonus, l.ret, l.bonRet, l.price, l.disc, l.net, l.profit, l.stax,
             l.price + 1, l.batch, l.advTax});
}

// Customer 9 owes 2000 (one opening row in the ledger); salesman 5.
inline void addViewCustomer(const Database &db)
{
    addCustomer(db, 9, "Zain Traders", 0, "Multan");
    db.exec("INSERT INTO AccDet (NBR, AccNo, Dat, Detail, CurrAmt, Debit, Credit, Loc, Entry) "
            "VALUES (1, 9, '2026-01-01', 'Opening Balance', 0, 0, 2000, 0, 1)");
    // The customer was added with a balance of 0; the recount takes the 2000 from the ledger row,
    // so it has to come after that insert.
    Recompute::recalcCustBal(db, 9);
    db.exec("INSERT INTO Saleman (SID, Name) VALUES (5, 'Ali')");
}

} // namespace cnorda::test
