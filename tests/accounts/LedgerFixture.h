#pragma once

#include "core/Database.h"
#include "core/Info.h"
#include "core/InfoCells.h"
#include "platform/report/RenderedReport.h"
#include "platform/report/ReportData.h"

#include <QStringList>

// Movements of one item, one customer and one supplier for the ledger
// screen and the statements, all in May 2024 unless said.
//
// Item IT1 "PANADOL TAB": opening 10 + 2; card 1 (2 May, supplier 5) 50 + 5;
// invoice 1 (3 May, customer 10) 8 + 1 of which 2 + 1 came back through
// the invoice view; invoice 2 (1 June) 5; return invoice -1 (4 May) 3 back;
// purchase return 1 (5 May) 4 + 1.
namespace ledgerfixture {

inline void seed(cnorda::Database &db)
{
    namespace IC = cnorda::InfoCells;
    cnorda::Info::set(db, IC::BusinessName, QStringLiteral("CITY TRADERS"));
    cnorda::Info::set(db, IC::BusinessAddress, QStringLiteral("Main Bazar"));
    cnorda::Info::set(db, IC::ContactNumber, QStringLiteral("042-111"));
    db.exec("INSERT INTO Saleman (SID, Name) VALUES (1, 'ALI')");
    db.exec("INSERT INTO Customer (AccNo, Name, Address, City, CellNo, BALANCE) VALUES "
            "(10, 'AHMED TRADERS', 'Mall Road', 'Lahore', '000', 0), "
            "(11, 'AHMED MEDICOS', 'Canal Road', 'Multan', '000', 0), "
            "(12, 'BILAL STORE', 'Saddar', 'Quetta', '000', 0)");
    db.exec("INSERT INTO Topay (AccNo, Name, Address, AMT) VALUES "
            "(5, 'KARIM SONS', 'Saddar', 2000), (6, 'KARACHI PHARMA', 'Tower', -150), (7, 'LAHORE LABS', '', 0)");
    db.exec("INSERT INTO Stock (Itemcode, ItemName, Tradeprice, Stock, Bonus, OpStock, OpBonus) VALUES "
            "('IT1', 'PANADOL TAB', 12.5, 0, 0, 10, 2), ('IT2', 'PANADOL SYP', 40, 0, 0, 0, 0), "
            "('IT3', 'BRUFEN', 30, 0, 0, 0, 0)");
    db.exec("INSERT INTO PurchM (CRD, Dat, SID) VALUES (1, '2024-05-02', 5)");
    db.exec("INSERT INTO StCard (CRD, Sno, Itemcode, ItemName, Name, Stock, Bonus, Total) VALUES "
            "(1, 1, 'IT1', 'PANADOL TAB', 'KARIM SONS', 50, 5, 2500), "
            "(1, 2, 'IT2', 'PANADOL SYP', 'KARIM SONS', 10, 0, 400)");
    db.exec("INSERT INTO PRetM (CRD, Dat, SID) VALUES (1, '2024-05-05', 5)");
    db.exec("INSERT INTO StockReturn (CRD, Sno, Itemcode, ItemName, Name, Stock, Bonus, Total) VALUES "
            "(1, 1, 'IT1', 'PANADOL TAB', 'KARIM SONS', 4, 1, 200)");
    db.exec("INSERT INTO InvPar (InvNo, AccNo, Name, SID, Dat) VALUES "
            "(1, 10, 'AHMED TRADERS', 1, '2024-05-03'), (2, 12, 'BILAL STORE', 0, '2024-06-01'), "
            "(-1, 10, 'AHMED TRADERS', 1, '2024-05-04')");
    db.exec("INSERT INTO Invoice (InvNo, Nbr, Itemcode, ItemName, Qty, Bonus, TradePrice, Disc, Per, Stax, Net, Profit, "
            "Ret, BonRet) VALUES "
            "(1, 1, 'IT1', 'PANADOL TAB', 8, 1, 100, 0, 90, 0, 800, 80, 2, 1), "
            "(2, 1, 'IT1', 'PANADOL TAB', 5, 0, 100, 0, 90, 0, 500, 50, 0, 0), "
            "(-1, 1, 'IT1', 'PANADOL TAB', 0, 0, 100, 0, 90, 0, 300, 0, 3, 0)");
    db.exec("INSERT INTO \"Return\" (Dat, AccNo, Name, Itemcode, ItemName, Qty, Bonus, Amount) VALUES "
            "('2024-05-03', 10, 'AHMED TRADERS', 'IT1', 'PANADOL TAB', 2, 1, 200), "
            "('2024-05-04', 10, 'AHMED TRADERS', 'IT1', 'PANADOL TAB', 3, 0, 300)");
}

// The texts of one band in drawing order, "name text".
inline QStringList band(const cnorda::RenderedReport &r, cnorda::BandKind kind)
{
    QStringList out;
    for (const QList<cnorda::DrawnItem> &page : r.pages)
        for (const cnorda::DrawnItem &d : page)
            if (d.kind == cnorda::DrawnItem::Kind::Text && d.band == kind)
                out << d.name + QLatin1Char(' ') + d.text;
    return out;
}

// A grid's rows as "a|b|c" lines (the row number first).
inline QStringList lines(const cnorda::ReportTable &t)
{
    QStringList out;
    for (const QVariantList &row : t.rows) {
        QStringList cells;
        for (const QVariant &v : row)
            cells << v.toString();
        out << cells.join(u'|');
    }
    return out;
}

} // namespace ledgerfixture
