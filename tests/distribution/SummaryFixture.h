#pragma once

// Small books for the sale summary and recovery slip tests.
//
// Sale summary, March 2024 (customer: what happens):
//   10 Paid Shop     101 paid in full at the sale (profit 100)
//   11 Over Shop     102: 1,200 received on 1,000; a return adjustment of 30
//   12 Three Shop    103, 104, 105 and two vouchers of 500; a return
//                    invoice -3 of 40
//   15 Nobook Shop   107 without a ledger row: lines 250.4 + 100.6, 400 received
//   13 Receipt Shop  no invoice, receipts of 500 and 250
//   14 Zero Shop     a voucher with nothing received
//   2  counter sale  invoice 106 and a receipt: never listed
// Expenses: 120.50 in March, 99 in April.
//
// Recovery slips (areas 1 North, 2 South, 3 East):
//   201 cust 22 (2) open 400, credit 150, balance after 550
//   202 cust 20 (1) settled (balance 0 after it)
//   203 cust 22 (2) open 200, credit 200, balance 750
//   204 cust 24 (1) open 250, credit 200, balance 200
//   205 cust 24 (1) open 100, credit 100, balance 300
//   206 cust 23 (3) open 500, balance 500
//   200 counter sale (account 2)
// Balances: 20 1.40, 21 exactly 1, 22 950.60, 23 500, 24 300, 2 nil.

#include "core/Database.h"
#include "core/Info.h"
#include "core/InfoCells.h"

#include <QDate>

namespace cnorda::test {

inline const QDate kMarch1(2024, 3, 1);
inline const QDate kMarch31(2024, 3, 31);

inline void summaryHeading(const Database &db)
{
    Info::set(db, InfoCells::BusinessName, "VELLORAN TRADERS");
    Info::set(db, InfoCells::BusinessAddress, "12 Mall Road, Lahore");
    Info::set(db, InfoCells::ContactNumber, "042-111-222");
}

inline void ledgerRow(const Database &db, int acc, int nbr, const char *dat, qint64 inv, double curr, double debit,
                      double credit, double bal = 0)
{
    db.exec("INSERT INTO AccDet (NBR, AccNo, Dat, Invno, CurrAmt, Debit, Credit, Bal) VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
            {nbr, acc, dat, inv, curr, debit, credit, bal});
}

inline void invoiceLine(const Database &db, qint64 inv, int nbr, double net, double profit = 0, double tp = 0,
                        double ret = 0, double disc = 0)
{
    db.exec("INSERT INTO Invoice (InvNo, Nbr, Itemcode, ItemName, Qty, TradePrice, Ret, Disc, Net, Profit) "
            "VALUES (?, ?, 'P1', 'Panadol', 1, ?, ?, ?, ?, ?)",
            {inv, nbr, tp, ret, disc, net, profit});
}

inline void saleSummaryBooks(const Database &db)
{
    summaryHeading(db);
    db.exec("INSERT INTO Customer (AccNo, Name, BALANCE) VALUES (10, 'Paid Shop', 0), "
            "(11, 'Over Shop', 50), (12, 'Three Shop', 700), (13, 'Receipt Shop', 300), (14, 'Zero Shop', 20), "
            "(15, 'Nobook Shop', 0)");
    const char *inv = "INSERT INTO InvPar (InvNo, AccNo, Name, Dat, Rec) VALUES (?, ?, ?, ?, ?)";
    db.exec(inv, {101, 10, "Paid Shop", "2024-03-02", 1000});
    db.exec(inv, {102, 11, "Over Shop", "2024-03-03", 1200});
    db.exec(inv, {103, 12, "Three Shop", "2024-03-04", 0});
    db.exec(inv, {104, 12, "Three Shop", "2024-03-05", 0});
    db.exec(inv, {105, 12, "Three Shop", "2024-03-06", 600});
    db.exec(inv, {106, 2, "Counter Sale 2", "2024-03-06", 80});
    db.exec(inv, {107, 15, "Nobook Shop", "2024-03-31", 400});
    db.exec(inv, {108, 10, "Paid Shop", "2024-04-01", 0});
    db.exec(inv, {-3, 12, "Three Shop", "2024-03-20", 0});
    invoiceLine(db, 101, 1, 600, 60.25);
    invoiceLine(db, 101, 2, 400, 39.75);
    invoiceLine(db, 102, 1, 1000);
    invoiceLine(db, 103, 1, 300, 0, 10, 3, 10); // 27 returned
    invoiceLine(db, 104, 1, 400);
    invoiceLine(db, 105, 1, 500);
    invoiceLine(db, 106, 1, 80);
    invoiceLine(db, 107, 1, 250.4);
    invoiceLine(db, 107, 2, 100.6);
    invoiceLine(db, 108, 1, 70, 0, 10, 5, 0); // April: not counted
    invoiceLine(db, -3, 1, 40, 0, 20, 2, 0);  // 40 returned
    ledgerRow(db, 10, 1, "2024-03-02", 101, 1000, 1000, 0);
    ledgerRow(db, 11, 1, "2024-03-03", 102, 1000, 1200, 0);
    ledgerRow(db, 11, 2, "2024-03-09", 102, 0, 30, 0); // return adjustment
    ledgerRow(db, 12, 1, "2024-03-04", 103, 300, 0, 300);
    ledgerRow(db, 12, 2, "2024-03-05", 104, 400, 0, 400);
    ledgerRow(db, 12, 3, "2024-03-06", 105, 500, 600, 0);
    ledgerRow(db, 12, 4, "2024-03-07", 0, 0, 500, 0);
    ledgerRow(db, 12, 5, "2024-03-08", 0, 0, 500, 0);
    ledgerRow(db, 12, 6, "2024-02-08", 0, 0, 999, 0); // before the period
    ledgerRow(db, 13, 1, "2024-03-10", 0, 0, 500, 0);
    ledgerRow(db, 13, 2, "2024-03-12", 0, 0, 250, 0);
    ledgerRow(db, 14, 1, "2024-03-12", 0, 0, 0, 0);
    ledgerRow(db, 2, 1, "2024-03-06", 106, 80, 80, 0);
    ledgerRow(db, 2, 2, "2024-03-07", 0, 0, 75, 0);
    db.exec("INSERT INTO Expenses (Sno, Dat, EHead, Amount) VALUES (1, '2024-03-05', 1, 120.5), "
            "(2, '2024-04-02', 1, 99)");
}

inline void slipBooks(const Database &db)
{
    summaryHeading(db);
    db.exec("INSERT INTO Terr (SNO, Area) VALUES (1, 'North'), (2, 'South'), (3, 'East')");
    db.exec("UPDATE Customer SET Terr = 1 WHERE AccNo = 2");
    db.exec("INSERT INTO Customer (AccNo, Name, Address, City, PhNo, Terr, BALANCE) VALUES "
            "(20, 'Abid Stores', 'Shop 4, Main Bazar', 'Okara', '0300-1', 1, 1.40), "
            "(21, 'Exact One', 'Canal Road', 'Okara', '', 1, 1), "
            "(22, 'South Mart', 'Plot 17, Industrial Estate Phase Two', 'Multan', '061-22', 2, 950.60), "
            "(23, 'East Point', 'Ring Road', 'Sahiwal', '', 3, 500), "
            "(24, 'Chaudhry Medical Store and Pharmacy', 'GT Road', 'Gujrat', '053-9', 1, 300)");
    const char *inv = "INSERT INTO InvPar (InvNo, AccNo, Name, Terr, Dat) VALUES (?, ?, ?, ?, '2024-03-05')";
    db.exec(inv, {200, 2, "Counter Sale 2", 1});
    db.exec(inv, {201, 22, "South Mart", 2});
    db.exec(inv, {202, 20, "Abid Stores", 1});
    db.exec(inv, {203, 22, "South Mart", 2});
    db.exec(inv, {204, 24, "Chaudhry Medical Store and Pharmacy", 1});
    db.exec(inv, {205, 24, "Chaudhry Medical Store and Pharmacy", 1});
    db.exec(inv, {206, 23, "East Point", 3});
    ledgerRow(db, 22, 1, "2024-03-05", 201, 400, 250, 150, 550);
    ledgerRow(db, 20, 1, "2024-03-05", 202, 90, 90, 0, 0);
    ledgerRow(db, 22, 2, "2024-03-05", 203, 200, 0, 200, 750);
    ledgerRow(db, 24, 1, "2024-03-05", 204, 250, 50, 200, 200);
    ledgerRow(db, 24, 2, "2024-03-05", 205, 100, 0, 100, 300);
    ledgerRow(db, 23, 1, "2024-03-05", 206, 500, 0, 500, 500);
}

} // namespace cnorda::test
