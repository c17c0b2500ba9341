/*
 * Counts the rows of the master tables with one query per figure and turns the figures into
 * caption lines; the items per company come from a separate grouped query. The figures are a
 * snapshot: lines() formats what read() stored and does not touch the database.
 */
#include "StockCounts.h"

#include "core/Database.h"

namespace cnorda {

StockCounts StockCounts::read(const Database &db)
{
    auto count = [&db](const QString &table, const QString &condition) {
        return Routines::recCount(db, table, condition).toLongLong();
    };
    const QString all = QStringLiteral("1 = 1");
    StockCounts c;
    c.items = count(QStringLiteral("Stock"), all);
    c.customers = count(QStringLiteral("Customer"), all);
    c.companies = count(QStringLiteral("Company"), all);
    c.parties = count(QStringLiteral("Topay"), all);
    // An item whose Stax is NULL fails this comparison and is not counted, just like one with 0.
    c.taxItems = count(QStringLiteral("Stock"), QStringLiteral("Stax > 0"));
    return c;
}

QStringList StockCounts::lines() const
{
    return {QStringLiteral("Total Stock Items :   ") + QString::number(items),
            QStringLiteral("Total Customers  :   ") + QString::number(customers),
            QStringLiteral("Total Companies :   ") + QString::number(companies),
            QStringLiteral("Total Parties         :   ") + QString::number(parties),
            QStringLiteral("Sale Tax Items     :   ") + QString::number(taxItems)};
}

Routines::Grid StockCounts::companyItems(const Database &db)
{
    // The join leaves out items whose Cmp matches no company; grouping by Sno as well keeps two
    // companies of the same name apart.
    return Routines::fillGrid(db, QStringLiteral("SELECT Company.Sno AS Cmp, Company.Name AS Company, "
                                                 "COUNT(Stock.Cmp) AS Items FROM Company, Stock "
                                                 "WHERE Company.Sno = Stock.Cmp GROUP BY Company.Name, Company.Sno"));
}

} // namespace cnorda
