#pragma once

#include <QString>

namespace cnorda {

class Database;

// The yearly sale summary of one company: per item the net units
// (Qty + Bonus - Ret - BonRet) of each month into YearSale (the
// connection's own table), A for January to L for December, TOT the year.
// Every line of an item adds to its month, whatever name the line gave it.
class YearSaleReport
{
public:
    // area < 0: every area. Returns the number of items.
    static int build(const Database &db, qint64 company, int year, qint64 area = -1);
    // The rows the layout rptYearSale shows, in item-code order.
    static QString layoutSql();
    // "Sale for the Year : <year>,       Company Name : <name>" and, with an
    // area, ",       Area Name : <name>".
    static QString headerText(const Database &db, qint64 company, int year, qint64 area = -1);
};

} // namespace cnorda
