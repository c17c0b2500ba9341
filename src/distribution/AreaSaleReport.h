#pragma once

#include <QByteArray>
#include <QDate>
#include <QString>

namespace cnorda {

class Database;

// The area-wise item sale of one company over a period.
//
// "Report": the pivot of net units (sold less returned, bonus not counted)
// per item and customer's present area into TempArSale and ArSale (the
// connection's own tables): one ArSale row per item code, areas 0 to 40 in
// T0 to T40, every area (those above 40 too) in Total.
//
// "Detailed Report": per area stored on the invoice and item, the units
// sold, returned and net and their value at the sale price, as 80-column
// text.
class AreaSaleReport
{
public:
    struct Pivot {
        int items = 0;
        QString areaTotals; // "T<code>---<name>( <value>) ,  " per area
        double grandValue = 0;
    };

    // Builds TempArSale and ArSale for items of the company whose group
    // lies from fromGroup to toGroup (text comparison, both ends included).
    static Pivot build(const Database &db, qint64 company, const QString &fromGroup, const QString &toGroup,
                       const QDate &from, const QDate &to);
    // The rows the layout AreaSale shows: Itemcode, ItemName, T0..T40, GTTL.
    static QString layoutSql();

    // The detailed report's rows, ordered by area code then item name:
    // Itemcode, Itemname, Terr, Area, STP, Cmp, Sal, Ret, Tot, NetTot.
    static QString detailSql();
    static QVariantList detailBinds(qint64 company, const QDate &from, const QDate &to);

    struct TextInput {
        QString companyName;
        QDate from, to;
    };
    // The detailed report's text; empty when the period has no rows.
    static QByteArray detailText(const Database &db, qint64 company, const TextInput &in);
};

} // namespace cnorda
