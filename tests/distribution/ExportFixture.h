#pragma once

// A small distributor for the principal export tests, 1 to 20 March 2024.
//
// Companies 1 "Alpha Pharma" and 2 "Beta Foods"; areas 1 North, 2 "Süd
// Town" (area 3 was deleted).
// Customers: the new file's counter sales 1 to 3 (1 moved to area 1 with no
// phone or licence), 10 a 45-character
// name of type "w", 11 "Café Ñoño" moved to area 2 after its invoice, 12 in
// the deleted area.
// Items: P1 group A batch B1, P2 group B null batch, P3 group ZA empty batch
// (outside "A" to "Z"), Q1 of company 2.
// Invoices: 1 (cust 10) P1 10+1 with 2 returned in the view, P2 4;
// 2 (cust 11, stamped area 1) P1 2.5; -1 return of P2 3+1; 3 (cust 12, area
// 3) P1 1; 4 after the period; 5 company 2.
// Purchases: P1 24+2 on 5 Mar and 12 on 22 Mar, P2 6 on 5 Mar; P1 3 returned
// to the supplier on 12 Mar.

#include "core/Database.h"
#include "core/Info.h"
#include "core/InfoCells.h"
#include "distribution/ExportSelection.h"

namespace cnorda::test {

inline void exportShop(const Database &db)
{
    Info::set(db, InfoCells::BusinessName, "VELLORAN TRADERS");
    db.exec("INSERT INTO Company (Sno, Name) VALUES (1, 'Alpha Pharma'), (2, 'Beta Foods')");
    db.exec("INSERT INTO Terr (SNO, Area) VALUES (1, 'North'), (2, ?)", {QString::fromUtf8("Süd Town")});
    const char *cust = "INSERT INTO Customer (AccNo, Name, Address, PhNo, LIC, Terr, Type) VALUES (?, ?, ?, ?, ?, ?, ?)";
    db.exec("UPDATE Customer SET PhNo = NULL, LIC = NULL, Terr = 1, Type = NULL WHERE AccNo = 1");
    db.exec(cust, {10, "Khan Traders and General Order Suppliers Ltd.", "Mall Road", "042-555", "L-77", 1, "w"});
    db.exec(cust, {11, QString::fromUtf8("Café Ñoño"), "Bazar", QVariant(), QVariant(), 2, "R"});
    db.exec(cust, {12, "Gone Area", "Nowhere", "1", "2", 3, "W"});
    const char *item = "INSERT INTO Stock (Itemcode, ItemName, Cmp, Grop, Batch, Tradeprice, Stock, Bonus) "
                       "VALUES (?, ?, ?, ?, ?, ?, ?, ?)";
    db.exec(item, {"P1", "Panadol", 1, "A", "B1", 10, 50, 5});
    db.exec(item, {"P2", "Brufen Ibuprofen", 1, "B", QVariant(), 20.5, 30, 0});
    db.exec(item, {"P3", "Zinc", 1, "ZA", "", 5, 0, 0});
    db.exec(item, {"Q1", "Biscuit", 2, "A", "Q", 3, 100, 0});
    const char *inv = "INSERT INTO InvPar (InvNo, AccNo, Name, Address, Terr, Dat) VALUES (?, ?, ?, ?, ?, ?)";
    db.exec(inv, {1, 10, "Khan Traders", "Mall Road", 1, "2024-03-01"});
    db.exec(inv, {2, 11, QString::fromUtf8("Café Ñoño"), "Bazar", 1, "2024-03-10"});
    db.exec(inv, {-1, 10, "Khan Traders", "Mall Road", 1, "2024-03-15"});
    db.exec(inv, {3, 12, "Gone Area", "Nowhere", 3, "2024-03-12"});
    db.exec(inv, {4, 10, "Khan Traders", "Mall Road", 1, "2024-03-25"});
    db.exec(inv, {5, 10, "Khan Traders", "Mall Road", 1, "2024-03-05"});
    const char *line = "INSERT INTO Invoice (InvNo, Nbr, Itemcode, ItemName, Qty, Bonus, Ret, BonRet, TradePrice, "
                       "Disc, Net, Cmp, Batch) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)";
    db.exec(line, {1, 1, "P1", "Panadol", 10, 1, 2, 0, 10, 5, 76, 1, "B1"});
    db.exec(line, {1, 2, "P2", "Brufen Ibuprofen", 4, 0, 0, 0, 20.5, 0, 82, 1, QVariant()});
    db.exec(line, {2, 1, "P1", "Panadol", 2.5, 0, 0, 0, 10, 2.5, 24.375, 1, "B1"});
    db.exec(line, {-1, 1, "P2", "Brufen Ibuprofen", 0, 0, 3, 1, 20.5, 0, 61.5, 1, QVariant()});
    db.exec(line, {3, 1, "P1", "Panadol", 1, 0, 0, 0, 10, 0, 10, 1, "B1"});
    db.exec(line, {4, 1, "P1", "Panadol", 7, 0, 0, 0, 10, 0, 70, 1, "B1"});
    db.exec(line, {5, 1, "Q1", "Biscuit", 2, 0, 0, 0, 3, 0, 6, 2, "Q"});
    db.exec("INSERT INTO Topay (AccNo, Name, AMT) VALUES (7, 'Khan Supplies', 0)");
    db.exec("INSERT INTO PurchM (CRD, Dat, SID) VALUES (1, '2024-03-05', 7), (2, '2024-03-22', 7)");
    db.exec("INSERT INTO StCard (CRD, Sno, Itemcode, Stock, Bonus, Cmp, Batch, Dat, Exp_Date) VALUES "
            "(1, 1, 'P1', 24, 2, 1, 'B1', '2024-03-05', '2025-06-30'), "
            "(2, 1, 'P1', 12, 0, 1, 'B1', '2024-03-22', '2025-06-30'), "
            "(1, 2, 'P2', 6, 0, 1, 'P2B', '2024-03-05', '2025-01-31')");
    db.exec("INSERT INTO PRetM (CRD, Dat, SID) VALUES (1, '2024-03-12', 7)");
    db.exec("INSERT INTO StockReturn (CRD, Sno, Itemcode, Stock, Bonus) VALUES (1, 1, 'P1', 3, 0)");
}

inline ExportSelection exportSelection(const QString &code = QStringLiteral("115"))
{
    ExportSelection s;
    s.from = QDate(2024, 3, 1);
    s.to = QDate(2024, 3, 20);
    s.companyEntry = QStringLiteral("1      Alpha Pharma");
    s.codeText = code;
    return s;
}

} // namespace cnorda::test
