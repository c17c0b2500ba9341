#pragma once

// A small distributor for the distribution report tests. Company 1 "Alpha
// Pharma" has five items; the period is 1 to 20 March 2024.
//
//   P1 Panadol   group A,  TP 10, STP 12, pack 12, in hand 50 + 5
//   P2 Brufen    group AA, TP 20, STP 22, pack 5,  in hand 30
//   P3 Zinc      group ZA (outside "A" to "Z")
//   P4 Cough     group AA, TP 8,  STP 9,  pack 0,  in hand 27
//   P5 Loose     no group
//   Q1 Biscuit   company 2
//
// Invoices (customer: present area / area on the invoice):
//   4  28 Feb  cust 10 (1/1)   P1 100
//   1  1 Mar   cust 10 (1/1)   P1 10 + 2 bonus, P2 5
//   2  10 Mar  cust 11 (2/1)   P1 6 (1 returned in the view), P4 3
//  -1  15 Mar  cust 10 (1/1)   return of P1 4 + 1 bonus
//   5  18 Mar  cust 13 (0/0)   P2 2
//   6  19 Mar  cust 12 (45/45) P1 4, named "Panadol Tab"
//   3  25 Mar  cust 10 (1/1)   P1 7 + 1 bonus (after the period)
// Purchases of P1: 24 + 2 on 5 Mar, 12 on 22 Mar; returned to the
// supplier: 3 on 12 Mar.
// Company 2's Q1: 2 on 2 Mar, 3 on 2 May, a return invoice of 4 on 3 Jun.

#include "core/Database.h"
#include "core/Info.h"
#include "core/InfoCells.h"
#include "distribution/DistActions.h"
#include "platform/report/RenderedReport.h"
#include "platform/widgets/ReportViewer.h"
#include "reports/ReportEnvironment.h"
#include "support/TestData.h"
#include "support/TestDb.h"

#include <QDate>
#include <QFile>
#include <memory>

namespace cnorda::test {

inline const QDate kFrom(2024, 3, 1);
inline const QDate kTo(2024, 3, 20);

inline void distributionShop(const Database &db)
{
    Info::set(db, InfoCells::BusinessName, "VELLORAN TRADERS");
    Info::set(db, InfoCells::BusinessAddress, "12 Mall Road, Lahore");
    Info::set(db, InfoCells::ContactNumber, "042-111-222");
    db.exec("INSERT INTO Company (Sno, Name) VALUES (1, 'Alpha Pharma'), (2, 'Beta Foods')");
    db.exec("INSERT INTO Terr (SNO, Area) VALUES (1, 'North'), (2, 'South'), (45, 'Far')");
    db.exec("INSERT INTO Customer (AccNo, Name, Address, City, Terr, BALANCE) VALUES "
            "(10, 'Khan Traders', 'Mall Rd', 'Lahore', 1, 500), (11, 'Ali Store', 'Bazar', 'Multan', 2, -20), "
            "(12, 'Far Mart', 'Canal', 'Sukkur', 45, 0), (13, 'Home Shop', 'Gali', 'Lahore', 0, 75.5)");
    db.exec("INSERT INTO Topay (AccNo, Name, AMT) VALUES (7, 'Khan Supplies', 1500.5), "
            "(8, 'Zed Distribution Company Limited', -250), (9, 'Nil Traders', 0)");
    const char *item = "INSERT INTO Stock (Itemcode, ItemName, Cmp, Supp, Grop, Pack, Tradeprice, STP, Stock, Bonus) "
                       "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)";
    db.exec(item, {"P1", "Panadol", 1, 7, "A", 12, 10, 12, 50, 5});
    db.exec(item, {"P2", "Brufen", 1, 7, "AA", 5, 20, 22, 30, 0});
    db.exec(item, {"P3", "Zinc", 1, 8, "ZA", 1, 5, 6, 10, 0});
    db.exec(item, {"P4", "Cough", 1, 8, "AA", 0, 8, 9, 27, 0});
    db.exec(item, {"P5", "Loose", 1, 8, QVariant(), 1, 1, 1, 1, 0});
    db.exec(item, {"Q1", "Biscuit", 2, 9, "A", 10, 3, 4, 100, 0});
    const char *inv = "INSERT INTO InvPar (InvNo, AccNo, Name, Terr, Dat) VALUES (?, ?, ?, ?, ?)";
    db.exec(inv, {4, 10, "Khan Traders", 1, "2024-02-28"});
    db.exec(inv, {1, 10, "Khan Traders", 1, "2024-03-01"});
    db.exec(inv, {2, 11, "Ali Store", 1, "2024-03-10"});
    db.exec(inv, {-1, 10, "Khan Traders", 1, "2024-03-15"});
    db.exec(inv, {5, 13, "Home Shop", 0, "2024-03-18"});
    db.exec(inv, {6, 12, "Far Mart", 45, "2024-03-19"});
    db.exec(inv, {3, 10, "Khan Traders", 1, "2024-03-25"});
    db.exec(inv, {8, 10, "Khan Traders", 1, "2024-03-02"});
    db.exec(inv, {7, 10, "Khan Traders", 1, "2024-05-02"});
    db.exec(inv, {-2, 10, "Khan Traders", 1, "2024-06-03"});
    const char *line = "INSERT INTO Invoice (InvNo, Nbr, Itemcode, ItemName, Qty, Bonus, Ret, BonRet, TradePrice, "
                       "Disc, Net, Cmp) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)";
    db.exec(line, {4, 1, "P1", "Panadol", 100, 0, 0, 0, 10, 0, 1000, 1});
    db.exec(line, {1, 1, "P1", "Panadol", 10, 2, 0, 0, 10, 0, 100, 1});
    db.exec(line, {1, 2, "P2", "Brufen", 5, 0, 0, 0, 20, 10, 90, 1});
    db.exec(line, {2, 1, "P1", "Panadol", 6, 0, 1, 0, 10, 0, 50, 1});
    db.exec(line, {2, 2, "P4", "Cough", 3, 0, 0, 0, 8, 0, 24, 1});
    db.exec(line, {-1, 1, "P1", "Panadol", 0, 0, 4, 1, 10, 0, 40, 1});
    db.exec(line, {5, 1, "P2", "Brufen", 2, 0, 0, 0, 20, 0, 40, 1});
    db.exec(line, {6, 1, "P1", "Panadol Tab", 4, 0, 0, 0, 10, 0, 40, 1});
    db.exec(line, {3, 1, "P1", "Panadol", 7, 1, 0, 0, 10, 0, 70, 1});
    db.exec(line, {8, 1, "Q1", "Biscuit", 2, 0, 0, 0, 3, 0, 6, 2});
    db.exec(line, {7, 1, "Q1", "Biscuit", 3, 0, 0, 0, 3, 0, 9, 2});
    db.exec(line, {-2, 1, "Q1", "Biscuit", 0, 0, 4, 0, 3, 0, 12, 2});
    db.exec("INSERT INTO PurchM (CRD, Dat, SID) VALUES (1, '2024-03-05', 7), (2, '2024-03-22', 7)");
    db.exec("INSERT INTO StCard (CRD, Sno, Itemcode, Stock, Bonus) VALUES (1, 1, 'P1', 24, 2), (2, 1, 'P1', 12, 0)");
    db.exec("INSERT INTO PRetM (CRD, Dat, SID) VALUES (1, '2024-03-12', 7)");
    db.exec("INSERT INTO StockReturn (CRD, Sno, Itemcode, Stock, Bonus) VALUES (1, 1, 'P1', 3, 0)");
}

// The lines of a statement's query plan.
inline QStringList planOf(const Database &db, const QString &sql, const QVariantList &binds = {})
{
    QStringList lines;
    for (const Row &r : db.rows(QStringLiteral("EXPLAIN QUERY PLAN ") + sql, binds))
        lines << r.value(3).toString();
    return lines;
}

// The statistics of the benchmarks' five-year file for the tables read.
inline void fiveYearStatistics(const Database &db)
{
    const char *const stats[][3] = {
        {"Customer", "ux_Customer_AccNo", "2003 1"}, {"Customer", "ix_Customer_Terr", "2003 67"},
        {"InvPar", "ix_InvPar_AccNo", "200000 100"},  {"InvPar", "ix_InvPar_Dat", "200000 110"},
        {"InvPar", "ux_InvPar_InvNo", "200000 1"},    {"Invoice", "ix_Invoice_InvNo", "1000000 5 1"},
        {"Invoice", "ix_Invoice_NetStock", "1000000 100 1 1 1 1 1"}, {"Stock", "ix_Stock_Cmp", "10000 200"},
        {"Stock", "ux_Stock_Itemcode", "10000 1"},    {"Terr", "ux_Terr_SNO", "30 1"},
        {"Stock", "ix_Stock_Cmp_Item", "10000 200 1"}, {"InvPar", "ix_InvPar_InvNo_Dat", "200000 1 1"},
        {"StCard", "ix_StCard_CRD", "200000 10 1"},    {"StCard", "ix_StCard_NetStock", "200000 20 20 20"},
        {"StCard", "ix_StCard_Dat", "200000 110 3"},   {"StCard", "ix_StCard_Item_Dat", "200000 20 1 1 1 1"},
    };
    db.exec("ANALYZE");
    db.exec("DELETE FROM sqlite_stat1");
    for (const auto &s : stats)
        db.exec("INSERT INTO sqlite_stat1 (tbl, idx, stat) VALUES (?, ?, ?)", {s[0], s[1], s[2]});
    db.exec("ANALYZE sqlite_schema");
}

// A launcher button's request with the controls holding these values.
inline DistRequest requestWith(const Database &db, const QVariantMap &values)
{
    DistChoice c;
    c.values = values;
    return DistRequest{db, c, nullptr, {}};
}

// What a shown report drew for one item, in drawing order.
inline QStringList drawnTexts(const RenderedReport &r, const QString &item)
{
    QStringList out;
    for (const DrawnItem &d : r.itemsNamed(item))
        out << d.text;
    return out;
}

// A new test database with book written in it, the text printers' ports
// (LPT1 and LPT3) both sent to the file port in its folder; false when the
// database did not open (t->error() says why).
inline bool openPrintedBook(std::unique_ptr<TestDb> &t, QString &port, void (*book)(const Database &))
{
    t = std::make_unique<TestDb>();
    if (!t->ok())
        return false;
    book(t->db());
    port = t->home() + "/port.prn";
    qputenv("CNORDA_PORT_LPT1", port.toLocal8Bit());
    qputenv("CNORDA_PORT_LPT3", port.toLocal8Bit());
    return true;
}

// What openPrintedBook set up undone, every report window closed first.
inline void closePrintedBook(std::unique_ptr<TestDb> &t)
{
    ReportViewer::closeAll();
    ReportEnvironment::shared().closeAll();
    qunsetenv("CNORDA_PORT_LPT1");
    qunsetenv("CNORDA_PORT_LPT3");
    t.reset();
}

} // namespace cnorda::test
