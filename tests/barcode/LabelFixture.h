#pragma once

// Items and print requests for the label tests.

#include "barcode/LabelPrint.h"
#include "core/Database.h"

#include <QString>
#include <QStringList>

namespace labelfixture {

// An item with its sale and retail prices; an invalid QVariant stores Null.
inline void addItem(const cnorda::Database &db, const QString &code, const QString &name,
                    const QVariant &stp = 12.5, const QVariant &retail = 15)
{
    db.exec(QStringLiteral("INSERT INTO Stock (Itemcode, ItemName, STP, Retail, Perpr, Stock) VALUES (?, ?, ?, ?, 10, 40)"),
            {code, name, stp.isValid() ? stp : QVariant(QMetaType(QMetaType::Double)),
             retail.isValid() ? retail : QVariant(QMetaType(QMetaType::Double))});
}

// A request for up to three item rows of code and copies; product code and
// sale price printed, no business name.
inline cnorda::LabelPrint::Request request(const QStringList &codes, const QStringList &copies)
{
    cnorda::LabelPrint::Request r;
    for (int i = 0; i < 3; ++i) {
        r.rows[i].code = codes.value(i);
        r.rows[i].copies = copies.value(i);
    }
    r.printProduct = true;
    r.productCode = true;
    r.printPrice = true;
    return r;
}

// This connection's label rows in SNO order, each as its SNO and the bar
// texts of its positions ("1:*A1*|*A1*").
inline QStringList rowsOf(const cnorda::Database &db, int across)
{
    QStringList bars;
    switch (across) {
    case 1: bars = {"A2"}; break;
    case 2: bars = {"F2", "B2"}; break;
    case 3: bars = {"F2", "B2", "D2"}; break;
    default: bars = {"A2", "C2", "E2", "G2"}; break;
    }
    QStringList out;
    const cnorda::Rows rows = db.rows(QStringLiteral("SELECT SNO, %1 FROM General1 ORDER BY SNO").arg(bars.join(",")));
    for (const cnorda::Row &r : rows) {
        QStringList filled;
        for (int c = 1; c < r.size(); ++c)
            if (!r.at(c).isNull())
                filled << r.at(c).toString();
        out << r.at(0).toString() + ":" + filled.join("|");
    }
    return out;
}

} // namespace labelfixture
