#pragma once

#include "PrintLayouts.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QVariant>

namespace cnorda {

class Database;

// The document a page layout prints, read once from where the call says it
// is: a saved sale or return invoice, a saved purchase card or purchase
// return, or the unsaved card of the screen that asks.
struct PageDocument
{
    enum class Kind { Sale, Return, Card, PurchaseReturn, UnsavedCard };

    struct Line
    {
        QVariant sn;          // Nbr, Sno or SN
        QString code;
        QString name;
        QString batch;
        QString expiry;
        double qty = 0;       // what the family layouts print: Qty, Ret or Stock
        double bonus = 0;     // Bonus, BonRet or Bon
        double sold = 0;      // invoice lines: Qty, Bonus, Ret and BonRet as stored
        double soldBonus = 0;
        double ret = 0;
        double retBonus = 0;
        double price = 0;     // TradePrice, TP, or the unsaved card's STP
        double stax = 0;
        double disc = 0;      // percent
        double advTx = 0;
        double net = 0;       // Net, or a saved card's Total
        double retail = 0;
    };

    // Sums over all the document's lines, each with two decimals.
    struct Totals
    {
        double net = 0;
        double advTx = 0;
        double discValue = 0; // price x quantity x discount / 100
        double salesTax = 0;  // sales tax per unit x quantity
        double units = 0;     // quantity + bonus
        int items = 0;
    };

    Kind kind = Kind::Sale;
    qint64 number = 0;
    QString code;         // customer account, or supplier code
    QString name;
    QString cnic;         // customers only
    QString address;
    QString city;
    qint64 salesmanCode = 0;
    QDate date;
    QString time;         // as stored for an invoice, the current time for a saved card
    QList<Line> lines;
    Totals totals;

    bool isInvoice() const { return kind == Kind::Sale || kind == Kind::Return; }

    static Kind kindOf(const PrintLayouts::Call &call);
    // Reads the document and its totals. Throws DbError, or ReportError when
    // the document is not there.
    static PageDocument read(const Database &db, const PrintLayouts::Call &call);
};

} // namespace cnorda
