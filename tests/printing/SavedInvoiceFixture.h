#pragma once

// A saved invoice for the reprint and the print server: invoice 57 of
// customer 101 ("Ahmad Traders", salesman 3), dated 5 March 2024, with
// three lines: bonus 2, a 10 % discount with bonus 0, and a 45-character
// name with a 5 % discount.

#include "PrintFixture.h"

#include "core/Database.h"
#include "printing/ViewInvoiceToPrint.h"

#include <QDate>

namespace cnorda::test {

inline const QString kName45 = QStringLiteral("Vitamin C Effervescent Tabs 20 Pack Lemon Jar");

inline void saveInvoice(const Database &db, qint64 invNo, const QList<PrintLine> &lines,
                        const QDate &date = QDate(2024, 3, 5))
{
    db.exec("INSERT INTO InvPar (InvNo, AccNo, Name, Address, Dat, InvTime, SID) VALUES (?, 101, ?, ?, ?, '10:15:00', 3)",
            {invNo, QString("Ahmad Traders"), QString("Main Road"), date.toString(Qt::ISODate)});
    int nbr = 0;
    for (const PrintLine &l : lines) {
        db.exec("INSERT INTO Invoice (InvNo, Nbr, Itemcode, ItemName, Qty, Bonus, Ret, BonRet, TradePrice, Disc, Net, "
                "Stax, Retail, Batch, AdvTx) VALUES (?,?,?,?,?,?,0,0,?,?,?,?,?,?,0)",
                {invNo, ++nbr, l.code, l.name, l.qty, l.bonus, l.price, l.disc, l.net, l.stax, l.retail, l.batch});
    }
}

// A return invoice as the return save writes it: a negative number, the
// quantities in Ret and BonRet, Qty and Bonus 0.
inline void saveReturnInvoice(const Database &db, qint64 invNo, const QList<PrintLine> &lines)
{
    db.exec("INSERT INTO InvPar (InvNo, AccNo, Name, Address, Dat, InvTime, SID) VALUES (?, 101, ?, ?, '2024-03-07', "
            "'11:00:00', 3)",
            {invNo, QString("Ahmad Traders"), QString("Main Road")});
    int nbr = 0;
    for (const PrintLine &l : lines) {
        db.exec("INSERT INTO Invoice (InvNo, Nbr, Itemcode, ItemName, Qty, Bonus, Ret, BonRet, TradePrice, Disc, Net, "
                "Stax, Retail, Batch, AdvTx) VALUES (?,?,?,?,0,0,?,?,?,?,?,?,?,?,0)",
                {invNo, ++nbr, l.code, l.name, l.qty, l.bonus, l.price, l.disc, l.net, l.stax, l.retail, l.batch});
    }
}

// 4 returned with 1 bonus: 4 x 25.50 + tax 4 x 1.20 = 106.80.
inline QList<PrintLine> returnedLines()
{
    return {printLine("A1", "Soap Bar", 4, 1, 25.5, 0, 1.2, 30, "B-01")};
}

// 267.00 + 450.00 + 435.00 = 1152.00
inline QList<PrintLine> savedLines()
{
    return {printLine("A1", "Soap Bar", 10, 2, 25.5, 0, 1.2, 30, "B-01"),
            printLine("B2", "Ball Pen Blue", 100, 0, 5, 10, 0, 6, ""),
            printLine("C3", kName45, 3, 0, 150, 5, 2.5, 160, "X9")};
}

// n lines of one item each: 10 x k at 10.00.
inline QList<PrintLine> numberedLines(int n)
{
    QList<PrintLine> out;
    for (int i = 1; i <= n; ++i)
        out.append(printLine("A1", QStringLiteral("Item %1").arg(i), i, 0, 10, 0, 0, 12, ""));
    return out;
}

// The invoice view showing the saved invoice of these lines.
inline ViewInvoiceToPrint viewOf(qint64 invNo, const QList<PrintLine> &lines)
{
    ViewInvoiceToPrint v;
    v.invNo = invNo;
    v.numberText = QString::number(invNo);
    v.accNo = "101";
    v.name = "Ahmad Traders";
    v.address = "Main Road";
    v.date = "05-03-2024";
    v.salesman = "Imran Khan  3";
    double total = 0;
    for (const PrintLine &l : lines)
        total += l.net;
    v.total = QString::number(qRound64(total)) + ".00";
    v.lines = lines;
    return v;
}

} // namespace cnorda::test
