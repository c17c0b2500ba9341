/*
 * Inserts invoice, line and item rows from bare values for the tests that include it. Nothing is
 * computed or checked, so a caller must pass amounts that agree and use the same invoice number
 * for a header and its lines.
 */
#pragma once

// A small shop for the report screens' tests: invoice headers and lines,
// purchase cards, inserted as the invoice and purchase screens store them.

#include "core/Database.h"

#include <QDate>
#include <QLocale>

namespace cnorda::test {

// Filled by position in braces, so the order of the fields is part of its use.
struct SaleLine {
    QString code;
    double qty, bonus, ret, bonRet, tp, disc, stax, per, net, profit;
};

inline void addInvoice(const Database &db, qint64 invNo, qint64 accNo, const QString &dat, const QString &name = "Customer")
{
    // Only the first ten characters are read as the day, since dat may carry a time; Dat itself
    // keeps the full text.
    const QDate day = QDate::fromString(dat.left(10), Qt::ISODate);
    db.exec("INSERT INTO InvPar (InvNo, AccNo, Name, Address, City, Dat, srl, SID, Terr) VALUES (?, ?, ?, 'Mall Road', 'Lahore', ?, ?, 1, 2)",
            {invNo, accNo, name, dat, QLocale(QLocale::English).toString(day, "dd - MMMM - yyyy")});
}

inline void addLine(const Database &db, qint64 invNo, int nbr, const SaleLine &l, int cmp = 1)
{
    db.exec("INSERT INTO Invoice (InvNo, Nbr, Itemcode, ItemName, Qty, Bonus, Ret, BonRet, TradePrice, Disc, Stax, Per, "
            "Net, Profit, Cmp, Batch) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 'B1')",
            {invNo, nbr, l.code, "Item " + l.code, l.qty, l.bonus, l.ret, l.bonRet, l.tp, l.disc, l.stax, l.per, l.net,
             l.profit, cmp});
}

inline void addItem(const Database &db, const QString &code, const QString &name, int cmp, int supp)
{
    db.exec("INSERT INTO Stock (Itemcode, ItemName, Cmp, Supp, Tradeprice, Stock, Bonus) VALUES (?, ?, ?, ?, 10, 5, 1)",
            {code, name, cmp, supp});
}

} // namespace cnorda::test
