#pragma once

#include "core/Database.h"
#include "core/Numbers.h"

#include <QStringList>

// Customers, salesmen and suppliers for the voucher tests.
//
// Customer 10 owes 1500 from invoice 7; 11 and 12 owe nothing, but 12 has
// an invoice row that an older installation wrote with source 0 (Loc 0,
// voucher number 3). Account 2 is a counter sale. Supplier 5 is owed 2000
// from card 41; 6 and 7 are owed nothing.
namespace voucherfixture {

inline void seed(cnorda::Database &db)
{
    db.exec("INSERT INTO Saleman (SID, Name) VALUES (1, 'ALI'), (2, 'BILAL')");
    // The new database holds salesman 0, supplier 0 and the counter sales 1-3.
    db.exec("UPDATE Customer SET Name = 'AHMED COUNTER', CellNo = '03000000000' WHERE AccNo = 2");
    db.exec("INSERT INTO Customer (AccNo, Name, Address, City, CellNo, BALANCE) VALUES "
            "(10, 'AHMED TRADERS', 'Mall Road', 'Lahore', '03001234567', 1500), "
            "(11, 'AHMED MEDICOS', 'Canal Road', 'Multan', '0300765432', 0), "
            "(12, 'ZAHID STORE', NULL, 'Quetta', '03111111111', 300)");
    db.exec("INSERT INTO AccDet (NBR, AccNo, Dat, Invno, Detail, CurrAmt, Debit, Credit, Bal, Loc, Entry) VALUES "
            "(1, 10, '2024-05-01', 7, 'Invoice No : 7', 1500, 0, 1500, 1500, 1, 1), "
            "(1, 12, '2024-05-02', 8, 'Invoice No : 8', 300, 0, 300, 300, 0, 3)");
    db.exec("INSERT INTO Topay (AccNo, Name, Address, AMT) VALUES "
            "(5, 'KARIM SONS', 'Saddar', 2000), (6, 'KARACHI PHARMA', 'Tower', 0), (7, 'LAHORE LABS', '', 0)");
    db.exec("INSERT INTO PartyDet (SNO, AccNo, Dat, NBR, Detail, CurrAmt, Debit, Credit, Bal, Loc, Entry) VALUES "
            "(1, 5, '2024-05-01', 41, 'Card No : 41', 2000, 0, 0, 2000, 0, 2)");
}

// Every ledger row of the customers as "NBR AccNo Dat Invno Detail CurrAmt
// Debit Credit Loc Entry SID", by account and number.
inline QStringList accDet(const cnorda::Database &db)
{
    QStringList out;
    for (const cnorda::Row &r : db.rows("SELECT NBR, AccNo, Dat, Invno, Detail, CurrAmt, Debit, Credit, Loc, Entry, "
                                        "SID FROM AccDet ORDER BY AccNo, NBR")) {
        QStringList f;
        for (const QVariant &v : r)
            f << (v.isNull() ? QStringLiteral("-") : v.toString());
        out << f.join(u'|');
    }
    return out;
}

inline QStringList partyDet(const cnorda::Database &db)
{
    QStringList out;
    for (const cnorda::Row &r : db.rows("SELECT SNO, AccNo, Dat, NBR, Detail, CurrAmt, Debit, Credit, Bal, Loc, Entry "
                                        "FROM PartyDet ORDER BY AccNo, SNO")) {
        QStringList f;
        for (const QVariant &v : r)
            f << (v.isNull() ? QStringLiteral("-") : v.toString());
        out << f.join(u'|');
    }
    return out;
}

// A customer's balance recounted here from the rows: the charge is the
// invoice total, or Credit when there is none; the payment is Debit.
inline double recount(const cnorda::Database &db, qint64 acc)
{
    double total = 0;
    for (const cnorda::Row &r : db.rows("SELECT CurrAmt, Credit, Debit FROM AccDet WHERE AccNo = ?", {acc})) {
        const double curr = cnorda::Numbers::toDouble(r[0]);
        total += (curr > 0 ? curr : cnorda::Numbers::toDouble(r[1])) - cnorda::Numbers::toDouble(r[2]);
    }
    return total;
}

inline double balanceOf(const cnorda::Database &db, qint64 acc)
{
    return cnorda::Numbers::toDouble(db.scalar("SELECT BALANCE FROM Customer WHERE AccNo = ?", {acc}));
}

} // namespace voucherfixture
