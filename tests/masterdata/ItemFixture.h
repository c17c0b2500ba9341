#pragma once

#include "core/Database.h"

// A small item master with its moves, shared by the item editor's tests.
//
// A1 "Panadol Tab" of company 1 moves everywhere: opening 10, bought 5 + 1
// bonus, sold 3 (1 of them returned), 2 returned to the supplier: a recount
// gives stock 11, bonus 1. Its stored Stock/Bonus (0/0) are stale on purpose.
// A2 and B1 have no moves; Z9 belongs to a company that does not exist.
namespace itemfixture {

inline void seed(cnorda::Database &db)
{
    db.exec("INSERT INTO Company (Sno, Name) VALUES (1, 'Alpha Pharma'), (2, 'Beta Labs'), (3, 'Gamma Empty')");
    db.exec("INSERT INTO Topay (AccNo, Name) VALUES (1, 'Supplier One')");
    db.exec("INSERT INTO Stock (Itemcode, ItemName, Cmp, Grop, Batch, Pack, Tradeprice, Retail, STP, Perpr, Stax, "
            "Disc, CDisc, BonP, MinQty, Stock, Bonus, OpStock, OpBonus, Track, Advt) VALUES "
            "('A1', 'Panadol Tab', 1, 'B', 'X1', 10, 12, 15, 13, 10, 1, 2.5, 15, 11, 5, 0, 0, 10, 0, 0, 0), "
            "('A2', 'Panadol Syrup', 1, 'C', '', 12, 40, 50, 45, 35, 0, 0, 10, 0, 2, 4, 0, 4, 0, 0, 1), "
            "('B1', 'Brufen 400', 2, 'A', '', 20, 25, 30, 27, 20, 2, 0, 0, 0, 0, 7, 3, 7, 3, 0, 0), "
            "('Z9', 'Panadol Orphan', 99, 'A', '', 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 1, 0, 1, 0, 0, 0)");
    db.exec("INSERT INTO PurchM (CRD, Dat, SID) VALUES (1, '2024-03-01', 1)");
    db.exec("INSERT INTO StCard (CRD, Sno, Itemcode, ItemName, Party, Dat, Stock, Bonus, TP, Cmp, Batch) VALUES "
            "(1, 1, 'A1', 'Panadol Tab', 1, '2024-03-01', 5, 1, 12, 1, 'X1')");
    db.exec("INSERT INTO PRetM (CRD, Dat, SID) VALUES (1, '2024-03-02', 1)");
    db.exec("INSERT INTO StockReturn (CRD, Sno, Itemcode, ItemName, Party, Dat, Stock, Bonus, Cmp) VALUES "
            "(1, 1, 'A1', 'Panadol Tab', 1, '2024-03-02', 2, 0, 1)");
    db.exec("INSERT INTO InvPar (InvNo, AccNo, Name, Dat) VALUES (1, 5, 'Shop', '2024-03-03')");
    db.exec("INSERT INTO Invoice (InvNo, Nbr, Itemcode, ItemName, Qty, Bonus, TradePrice, Net, Cmp, Ret, BonRet) "
            "VALUES (1, 1, 'A1', 'Panadol Tab', 3, 0, 13, 39, 1, 1, 0)");
    db.exec("INSERT INTO [Return] (Dat, AccNo, Name, Itemcode, ItemName, Qty, Bonus, Amount) VALUES "
            "('2024-03-04', 5, 'Shop', 'A1', 'Panadol Tab', 1, 0, 13)");
    db.exec("INSERT INTO SaleTrack (Accno, Itemcode, TP, Disc, Dat) VALUES (5, 'A1', 13, 0, '2024-03-03')");
    db.exec("INSERT INTO Batch (Itemcode, Batch, BSNo, Qty, ItemName) VALUES ('A1', 'X1', 1, 4, 'Panadol Tab')");
    db.exec("INSERT INTO Expiry (Itemcode, Batch, BSno, Qty, Card, TP, STP, Cst) VALUES "
            "('A1', 'X1', 1, 4, 1, 12, 13, 10), ('A1', 'X0', 2, 0, 1, 11, 12, 9), ('B1', 'Q1', 1, 7, 1, 25, 27, 20)");
}

} // namespace itemfixture
