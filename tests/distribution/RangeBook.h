#pragma once

// A hand-worked book for the lists of an invoice-number range: return
// invoices numbered below 0 inside the range, a return taken in the invoice
// view, a sale below the card's price, credit invoices, a counter sale,
// two areas and two companies; period 1 October to 30 November 2024.
//
//   P1 Panadol  company 1, card TP 10
//   B2 Brufen   company 1, card TP 25
//   C3 Cough    company 2, card TP 12
//
//   inv  date    customer (area)        lines                                   net
//    -6  20 Nov  23 Corner Store (10)   return of B2 6 + 1 bonus at 25, 12 %    132.00
//    -5  12 Nov  21 Big Buyer (10)      return of P1 3 at 10                     30.00
//   101  01 Oct  21 Big Buyer (10)      P1 12 at 10, 10 %, 3 returned in view;   81.00
//                                       B2 6 at 25                              150.00
//   102  05 Oct  21 Big Buyer (10)      P1 24 at 9 (card 10)                    216.00
//   103  10 Oct  23 Corner Store (10)   B2 6 + 1 bonus at 25, 12 %;             132.00
//                                       P1 10 at 10                             100.00
//   104  20 Oct  22 Small Shop (104)    P1 30 + 2 bonus at 10, 5 %;             285.00
//                                       C3 12 at 12                             144.00
//   105  01 Nov   1 Counter Sale (10)   P1 2 at 10, paid                         20.00
//   106  25 Nov  21 Big Buyer (10)      P1 5 at 10                               50.00
//   107  30 Nov  22 Small Shop (104)    P1 1 at 10 (after the range)             10.00
//
// The ledger in the order the documents were saved (NBR per account), as
// the savers write it: an invoice charges CurrAmt and pays Debit (Credit
// the rest), a return invoice pays its amount back into the account.
//
//   21: 101 231.00 paid 31.00 -> 200.00; 102 216.00 -> 416.00;
//       -5 back 30.00 -> 386.00; 106 50.00 -> 436.00
//   23: 103 232.00 -> 232.00; -6 back 132.00 -> 100.00 (saved after 103,
//       listed before it)
//   22: 104 429.00 paid 100.00 -> 329.00; 107 10.00 -> 339.00
//    1: 105 20.00 paid 20.00 -> 0.00

#include "core/Database.h"
#include "core/Info.h"
#include "core/InfoCells.h"

namespace cnorda::test {

inline void rangeBook(const Database &db)
{
    Info::set(db, InfoCells::BusinessName, "VELLORAN TRADERS");
    db.exec("INSERT INTO Company (Sno, Name) VALUES (1, 'Alpha Pharma'), (2, 'Beta Foods')");
    db.exec("INSERT INTO Terr (SNO, Area) VALUES (10, 'Town'), (104, 'Hills')");
    db.exec("INSERT INTO Saleman (SID, Name) VALUES (3, 'Aslam')");
    // Account 1 is one of the counter-sale accounts every book starts with.
    db.exec("UPDATE Customer SET Name = 'Counter Sale', Terr = 10, BALANCE = 0 WHERE AccNo = 1");
    db.exec("INSERT INTO Customer (AccNo, Name, Address, City, Terr, BALANCE) VALUES "
            "(21, 'Big Buyer', 'Mall Rd', 'Lahore', 10, 436), "
            "(22, 'Small Shop', 'Canal', 'Okara', 104, 339), (23, 'Corner Store', 'Chowk', 'Lahore', 10, 100)");
    const char *item = "INSERT INTO Stock (Itemcode, ItemName, Cmp, Tradeprice, STP, Stock, Bonus, Pack, Grop) "
                       "VALUES (?, ?, ?, ?, ?, 100, 0, 10, 'A')";
    db.exec(item, {"P1", "Panadol", 1, 10, 12});
    db.exec(item, {"B2", "Brufen", 1, 25, 28});
    db.exec(item, {"C3", "Cough", 2, 12, 14});
    const char *inv = "INSERT INTO InvPar (InvNo, AccNo, Name, Terr, SID, Dat, Rec) VALUES (?, ?, ?, ?, 3, ?, ?)";
    db.exec(inv, {-6, 23, "Corner Store", 10, "2024-11-20", 0});
    db.exec(inv, {-5, 21, "Big Buyer", 10, "2024-11-12", 0});
    db.exec(inv, {101, 21, "Big Buyer", 10, "2024-10-01", 31});
    db.exec(inv, {102, 21, "Big Buyer", 10, "2024-10-05", 0});
    db.exec(inv, {103, 23, "Corner Store", 10, "2024-10-10", 0});
    db.exec(inv, {104, 22, "Small Shop", 104, "2024-10-20", 100});
    db.exec(inv, {105, 1, "Counter Sale", 10, "2024-11-01", 20});
    db.exec(inv, {106, 21, "Big Buyer", 10, "2024-11-25", 0});
    db.exec(inv, {107, 22, "Small Shop", 104, "2024-11-30", 0});
    const char *line = "INSERT INTO Invoice (InvNo, Nbr, Itemcode, ItemName, Qty, Bonus, Ret, BonRet, TradePrice, "
                       "Disc, Net, Cmp, Stax, AdvTx) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, 0)";
    db.exec(line, {-6, 1, "B2", "Brufen", 0, 0, 6, 1, 25, 12, 132, 1});
    db.exec(line, {-5, 1, "P1", "Panadol", 0, 0, 3, 0, 10, 0, 30, 1});
    db.exec(line, {101, 1, "P1", "Panadol", 12, 0, 3, 0, 10, 10, 81, 1});
    db.exec(line, {101, 2, "B2", "Brufen", 6, 0, 0, 0, 25, 0, 150, 1});
    db.exec(line, {102, 1, "P1", "Panadol", 24, 0, 0, 0, 9, 0, 216, 1});
    db.exec(line, {103, 1, "B2", "Brufen", 6, 1, 0, 0, 25, 12, 132, 1});
    db.exec(line, {103, 2, "P1", "Panadol", 10, 0, 0, 0, 10, 0, 100, 1});
    db.exec(line, {104, 1, "P1", "Panadol", 30, 2, 0, 0, 10, 5, 285, 1});
    db.exec(line, {104, 2, "C3", "Cough", 12, 0, 0, 0, 12, 0, 144, 2});
    db.exec(line, {105, 1, "P1", "Panadol", 2, 0, 0, 0, 10, 0, 20, 1});
    db.exec(line, {106, 1, "P1", "Panadol", 5, 0, 0, 0, 10, 0, 50, 1});
    db.exec(line, {107, 1, "P1", "Panadol", 1, 0, 0, 0, 10, 0, 10, 1});
    const char *ledger = "INSERT INTO AccDet (NBR, AccNo, Dat, Invno, CurrAmt, Debit, Credit, Bal, Loc) "
                         "VALUES (?, ?, ?, ?, ?, ?, ?, ?, 1)";
    db.exec(ledger, {1, 21, "2024-10-01", 101, 231, 31, 200, 200});
    db.exec(ledger, {2, 21, "2024-10-05", 102, 216, 0, 216, 416});
    db.exec(ledger, {3, 21, "2024-11-12", -5, 0, 30, 0, 386});
    db.exec(ledger, {4, 21, "2024-11-25", 106, 50, 0, 50, 436});
    db.exec(ledger, {1, 23, "2024-10-10", 103, 232, 0, 232, 232});
    db.exec(ledger, {2, 23, "2024-11-20", -6, 0, 132, 0, 100});
    db.exec(ledger, {1, 22, "2024-10-20", 104, 429, 100, 329, 329});
    db.exec(ledger, {2, 22, "2024-11-30", 107, 10, 0, 10, 339});
    db.exec(ledger, {1, 1, "2024-11-01", 105, 20, 20, 0, 0});
}

} // namespace cnorda::test
