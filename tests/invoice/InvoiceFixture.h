/*
 * Puts single rows into the tables an invoice reads, through bound values and without the
 * program's own saving code, so a test decides exactly what is stored. The helpers are independent
 * of one another: none checks that the item or customer it names exists, and none brings a stock
 * or balance up to date. Dates are stored as ISO text.
 */
#pragma once

// Small fixture rows for the invoice tests, written with plain inserts.

#include "core/Database.h"
#include "core/Routines.h"
#include "support/Snapshot.h"

#include <QDate>
#include <QString>

namespace cnorda::test {

// Tests fill this by position in a brace list, so a new field belongs at the end; one put in
// between would shift the values after it.
struct ItemRow
{
    QString code, name;
    int cmp = 0;
    double trade = 0, retail = 0, stp = 0, perpr = 0, stax = 0;
    double opStock = 0, opBonus = 0;
    bool advt = false;
    QString batch;
};

// Stock and Bonus start equal to OpStock and OpBonus, as for an item that has not moved yet.
inline void addItem(const Database &db, const ItemRow &i)
{
    db.exec(QStringLiteral("INSERT INTO Stock (Itemcode, ItemName, Cmp, Batch, Tradeprice, Retail, STP, Perpr, "
                           "Stax, OpStock, OpBonus, Stock, Bonus, Advt) VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?)"),
            {i.code, i.name, i.cmp, i.batch, i.trade, i.retail, i.stp, i.perpr, i.stax, i.opStock, i.opBonus,
             i.opStock, i.opBonus, i.advt ? 1 : 0});
}

// The balance is written as given, with no ledger row behind it.
inline void addCustomer(const Database &db, qint64 acc, const QString &name, double balance = 0,
                        const QString &city = QString(), bool filer = false, const QString &cnic = QString())
{
    db.exec(QStringLiteral("INSERT INTO Customer (AccNo, Name, Address, City, PhNo, BALANCE, Filer, CNIC, NTN) "
                           "VALUES (?, ?, 'Main Road', ?, '03001234567', ?, ?, ?, '')"),
            {acc, name, city, balance, filer ? 1 : 0, cnic});
}

inline void addBatch(const Database &db, const QString &code, const QString &batch, qint64 bsno, double qty,
                     double stp, const QDate &expiry = QDate(2026, 6, 30))
{
    db.exec(QStringLiteral("INSERT INTO Expiry (Itemcode, Batch, BSno, Qty, Exp_Date, STP) VALUES (?,?,?,?,?,?)"),
            {code, batch, bsno, qty, expiry.toString(Qt::ISODate), stp});
}

inline void addTrack(const Database &db, qint64 acc, const QString &code, double tp, double disc, const QDate &d)
{
    db.exec(QStringLiteral("INSERT INTO SaleTrack (Accno, Itemcode, TP, Disc, Dat) VALUES (?,?,?,?,?)"),
            {acc, code, tp, disc, d.toString(Qt::ISODate)});
}

inline void addSoldInvoice(const Database &db, qint64 invNo, qint64 acc, const QDate &d, const QString &code,
                           double qty, double net)
{
    // The header is written for the first line of a number; later calls with that number keep its
    // account and date.
    if (!db.scalar(QStringLiteral("SELECT 1 FROM InvPar WHERE InvNo = ?"), {invNo}).isValid())
        db.exec(QStringLiteral("INSERT INTO InvPar (InvNo, AccNo, Dat) VALUES (?, ?, ?)"),
                {invNo, acc, d.toString(Qt::ISODate)});
    // A number below 0 is a return: invoice -7 with a quantity of 4 is stored as Qty 0 and Ret 4.
    // The net is stored as passed, so its sign is up to the caller.
    const bool ret = invNo < 0;
    db.exec(QStringLiteral("INSERT INTO Invoice (InvNo, Nbr, Itemcode, Qty, Bonus, Ret, BonRet, Net) "
                           "VALUES (?, 1, ?, ?, 0, ?, 0, ?)"),
            {invNo, code, ret ? 0.0 : qty, ret ? qty : 0.0, net});
}

} // namespace cnorda::test
