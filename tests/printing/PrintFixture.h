#pragma once

// A small shop for the print tests: the business header and warranty rows,
// two companies, the items of a three-line invoice (one with bonus, one
// with discount, one with a 35-character name), a customer and a salesman.

#include "core/Database.h"
#include "core/Info.h"
#include "core/InfoCells.h"
#include "core/Settings.h"
#include "printing/InvoiceToPrint.h"
#include "support/TestData.h"

#include <QFile>
#include <QtTest>

namespace cnorda::test {

inline const QString kLongName = QStringLiteral("Vitamin C Effervescent Tabs 20 Pack"); // 35 characters

inline void seedShop(const Database &db)
{
    namespace C = InfoCells;
    Info::set(db, C::BusinessName, "VELLORAN TRADERS");
    Info::set(db, C::OwnerName, "Owner Not Printed");
    Info::set(db, C::BusinessAddress, "12 Mall Road, Lahore");
    Info::set(db, C::ContactNumber, "042-111-222");
    Info::set(db, C::Warranty1Line1, "Goods once sold are not taken back.");
    Info::set(db, C::Warranty1Line2, "Warranty as given by the maker.");
    Info::set(db, C::Warranty1Line3, "Keep this invoice for claims.");
    Info::set(db, C::Warranty1Text, "Claims within 7 days.\r\nNo claim on broken seals.");
    Info::set(db, C::Warranty1Note, "E. & O.E.");
    Info::set(db, C::Warranty2Line1, "W2 line one");
    Info::set(db, C::Warranty2Line2, "W2 line two");
    Info::set(db, C::Warranty2Line3, "W2 line three");
    Info::set(db, C::Warranty2Note, "W2 closing text");
    Info::set(db, C::Warranty2Text, "W2 note");
    Info::set(db, C::BoldPrint, "0");
    db.exec("INSERT INTO Company (Sno, Name) VALUES (1, 'Alpha Pharma'), (2, '')");
    // A1 has a named company, B2 a company without a name, C3 is not in the item master.
    db.exec("INSERT INTO Stock (Itemcode, ItemName, Cmp) VALUES ('A1', 'Soap Bar', 1), ('B2', 'Ball Pen', 2)");
    db.exec("INSERT INTO Customer (AccNo, Name, Address, City) VALUES (101, 'Ahmad Traders', ' Main Road ', ' Lahore ')");
    db.exec("INSERT INTO Saleman (SID, Name) VALUES (3, 'Imran Khan')");
}

inline PrintLine printLine(const QString &code, const QString &name, double qty, double bonus, double price,
                           double disc, double stax, double retail, const QString &batch)
{
    PrintLine l{code, name, qty, bonus, price, 0, disc, stax, retail, batch};
    l.net = qty * price * (1 - disc / 100) + stax * qty;
    return l;
}

// 267.00 + 450.00 + 435.00 = 1152.00; gross 1205; discount 72.50; tax 21.90.
inline InvoiceToPrint threeLines()
{
    InvoiceToPrint inv;
    inv.invNo = 57;
    inv.saved = true;
    inv.printAllowed = true;
    inv.prevBalance = 1000;
    inv.received = 400;
    inv.grandTotal = "1152.00";
    inv.accNo = "101";
    inv.name = "Ahmad Traders ";
    inv.address = "Main Road";
    inv.salesman = "0003  Imran Khan";
    inv.date = QDate(2024, 3, 5);
    inv.lines = {printLine("A1", "Soap Bar ", 10, 2, 25.5, 0, 1.2, 30, "B-01"),
                 printLine("B2", "Ball Pen Blue", 100, 0, 5, 10, 0, 6, ""),
                 printLine("C3", kLongName, 3, 0, 150, 5, 2.5, 160, "X9")};
    return inv;
}

// An invoice of n lines of one item each (style 4's pages).
inline InvoiceToPrint manyLines(int n)
{
    InvoiceToPrint inv = threeLines();
    inv.lines.clear();
    for (int i = 1; i <= n; ++i)
        inv.lines.append(printLine("A1", QStringLiteral("Item %1").arg(i), i, 0, 10, 0, 0, 12, ""));
    const double total = 10.0 * n * (n + 1) / 2;
    inv.grandTotal = QString::number(total, 'f', 2);
    return inv;
}

// Every print option on (heading, warranty, balance, discount percent,
// bold, reverse feed and blank lines) or every one off.
inline void setPrintOptions(bool on, int dotStyle)
{
    Options &o = Settings::live().options;
    SharedValues &s = Settings::live().shared;
    o.printerKind = Options::PrinterKind::DotMatrix;
    o.printRemote = false;
    o.printSalePointName = on;
    o.printPreviousBalance = on;
    o.printDiscountAmount = on;
    o.warranty = on ? Options::Warranty::Warranty1 : Options::Warranty::None;
    s.dotStyle = dotStyle;
    s.lptPort = 1;
    s.feedLines = on ? 2 : 0;
    s.blankLines = on ? 2 : 1;
}

// The live options and shared values a print test changes: kept at init,
// given back at cleanup.
struct KeptSettings
{
    Options options;
    SharedValues shared;
    void keep()
    {
        options = Settings::live().options;
        shared = Settings::live().shared;
    }
    void restore() const
    {
        Settings::live().options = options;
        Settings::live().shared = shared;
    }
};

// Sends LPT1 to the file lpt1.prn in folder and returns that file.
inline QString portToFile(const QString &folder)
{
    const QString port = folder + QStringLiteral("/lpt1.prn");
    qputenv("CNORDA_PORT_LPT1", port.toUtf8());
    return port;
}

inline QByteArray fileBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace cnorda::test
