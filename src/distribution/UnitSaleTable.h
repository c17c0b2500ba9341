#pragma once

#include <QDate>
#include <QList>
#include <QString>

namespace cnorda {

class Database;

// The unit-wise stock and sale table GRP of one company, a range of item
// groups and a period: per item the opening stock, the units received and
// returned to suppliers, sold and returned by customers, the net sale and
// the closing stock, each valued at the item's trade price. The table is
// the connection's own (DistScratch); the report commands GrpG and GRPGP
// read it.
class UnitSaleTable
{
public:
    struct Request {
        qint64 company = 0;
        QString fromGroup, toGroup; // blank: no bound
        QDate from, to;
        bool transactedOnly = false;
        bool packing = false;    // quantities written as packs/units
        bool bonusApart = false; // the bonus variant (packing has no effect)
    };

    // One item as written, with its quantities in units.
    struct Line {
        QString code, name, group;
        double tp = 0, pack = 0;
        double opening = 0, received = 0, purchaseReturn = 0, sale = 0, returned = 0, closing = 0;
        double bonusSold = 0, bonusReturned = 0; // the bonus variant's Bon columns
        // The quantity columns as written (units, or packs/units).
        QString opBal, recS, saleU, ret, nets, cBal;
        double totVal = 0, opVal = 0, recVal = 0, nSalVal = 0, balVal = 0;

        double netSale() const { return sale - returned; }
        double netValue() const { return tp * netSale(); }
    };

    // Empties GRP and writes it; the lines in the order written (by group).
    static QList<Line> build(const Database &db, const Request &r);

    // The packs/units form: the whole packs (toward zero), "/", the loose
    // units with the quantity's sign; a pack of 0 or none gives loose units
    // only ("0/27").
    static QString packed(double units, double pack);
};

} // namespace cnorda
