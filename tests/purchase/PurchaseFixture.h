/*
 * Builds the two kinds of input the purchase tests need: rows inserted straight into the database,
 * and a card line held only in memory as text cells. The insert helpers share no state beyond the
 * database passed in, and none adds the rows another one writes, so a test calls each one it
 * needs. Cards and returns go through the same helpers, with a flag picking the table.
 */
#pragma once

// Small fixture rows for the purchase tests, written with plain inserts.

#include "core/Database.h"
#include "core/Numbers.h"
#include "core/Routines.h"
#include "support/Snapshot.h"
#include "purchase/PurchaseLayout.h"

#include <QDate>
#include <QString>
#include <QStringList>

namespace cnorda::test {

// An item of the master: prices, stock as opening stock and recounted stock.
inline void addItem(const Database &db, const QString &code, const QString &name, const QVariant &cmp = 1,
                    double trade = 0, double retail = 0, double stp = 0, double perpr = 0, double gcost = 0,
                    double disc = 0, double cdisc = 0, double stax = 0, double stock = 0, double bonus = 0,
                    const QString &batch = QString(), bool advt = false)
{
    // Values bind by position, and batch goes fourth although it is a late parameter. Stock and
    // bonus are each bound twice, so the opening and current quantities start equal.
    db.exec(QStringLiteral("INSERT INTO Stock (Itemcode, ItemName, Cmp, Batch, Tradeprice, Retail, STP, Perpr, GCost, "
                           "Disc, CDisc, Stax, OpStock, OpBonus, Stock, Bonus, Advt) "
                           "VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)"),
            {code, name, cmp, batch, trade, retail, stp, perpr, gcost, disc, cdisc, stax, stock, bonus, stock, bonus,
             advt ? 1 : 0});
}

inline void addCompany(const Database &db, qint64 sno, const QString &name)
{
    db.exec(QStringLiteral("INSERT INTO Company (Sno, Name) VALUES (?, ?)"), {sno, name});
}

inline void addSupplier(const Database &db, qint64 acc, const QString &name, double amt = 0,
                        const QString &address = QStringLiteral("Mall Road"))
{
    // The balance goes into AMT alone; no ledger row is written to back it.
    db.exec(QStringLiteral("INSERT INTO Topay (AccNo, Name, Address, AMT) VALUES (?, ?, ?, ?)"),
            {acc, name, address, amt});
}

// A card header, optionally with one line (cards and returns alike).
inline void addCardHeader(const Database &db, qint64 crd, bool isReturn = false)
{
    // A table name cannot be a bound value, so it is put into the text from two fixed literals,
    // while the card number stays bound.
    db.exec(QStringLiteral("INSERT INTO %1 (CRD, Dat, SID) VALUES (?, '2024-03-01', NULL)")
                .arg(isReturn ? QStringLiteral("PRetM") : QStringLiteral("PurchM")),
            {crd});
}

inline void addCardLine(const Database &db, qint64 crd, const QString &code, const QVariant &expiry = QVariant(),
                        bool isReturn = false)
{
    // Sno is fixed at 1, so a second call for the same card repeats that number.
    db.exec(QStringLiteral("INSERT INTO %1 (CRD, Sno, Itemcode, Stock, Bonus, Exp_Date) VALUES (?, 1, ?, 1, 0, ?)")
                .arg(isReturn ? QStringLiteral("StockReturn") : QStringLiteral("StCard")),
            {crd, code, expiry});
}

// A committed card line as the row commit stores it: net = (1 - disc %) x
// TP x quantity + sales tax x (quantity + bonus), "0.00" texts.
inline QStringList cardLine(const QString &code, const QString &name, double tp, double qty, double bonus = 0,
                            double disc = 0, double stax = 0, double salePrice = 0, qint64 company = 1,
                            double advTax = 0, const QString &batch = QStringLiteral("B1"),
                            const QString &lastCell = QString())
{
    // Starts with one empty text per column; cells not set below stay empty.
    QStringList c(CardCol::Count);
    c[CardCol::Code] = code;
    c[CardCol::Name] = name;
    c[CardCol::TP] = Numbers::fmt2(tp);
    // Six significant digits at most: 12.5 stays "12.5", but 1234567 becomes "1.23457e+06".
    c[CardCol::Qty] = QString::number(qty);
    c[CardCol::Disc] = Numbers::fmt2(disc);
    // TP 100, quantity 10, discount 10, tax 2 and bonus 1 give 900 + 22 = 922. The advance tax is
    // not part of it.
    c[CardCol::Net] = Numbers::fmt2((1 - disc / 100) * tp * qty + stax * (qty + bonus));
    c[CardCol::Bonus] = QString::number(bonus);
    // A given lastCell replaces only this text; Retail below still follows salePrice, 50 giving
    // 60.
    c[CardCol::SalePrice] = lastCell.isEmpty() ? Numbers::fmt2(salePrice) : lastCell;
    c[CardCol::CpDis] = QStringLiteral("2.00");
    c[CardCol::Retail] = Numbers::fmt2(salePrice * 1.2);
    c[CardCol::Company] = QString::number(company);
    c[CardCol::Batch] = batch;
    c[CardCol::Stax] = Numbers::fmt2(stax);
    c[CardCol::AdvTax] = Numbers::fmt2(advTax);
    return c;
}

} // namespace cnorda::test
