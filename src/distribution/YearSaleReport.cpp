/*
 * Adds up a company's net unit sales by item and month and stores them as one wide row per item.
 * build() runs the same query once for each month, gathers the results in a map, then writes the
 * map to temp.YearSale. layoutSql() reads that table, so build() must have run before it on the
 * same connection. headerText() reads names only and does not depend on the table.
 */
#include "YearSaleReport.h"

#include "DistScratch.h"

#include "core/Database.h"
#include "core/Numbers.h"
#include "core/Routines.h"

#include <QDate>
#include <QMap>

namespace cnorda {

int YearSaleReport::build(const Database &db, qint64 company, int year, qint64 area)
{
    DistScratch::empty(db, QStringLiteral("YearSale"));
    struct Item {
        QString code, name;
        double months[12] = {};
    };
    QMap<QString, Item> items; // by code, in code order
    // The inner joins leave out a line whose item is not in Stock or whose customer is not in
    // Customer, even when no area is asked for. COALESCE keeps a null quantity from voiding the
    // line: 10 sold, 2 bonus, 1 returned and a null BonRet count 11.
    QString sql = QStringLiteral(
        "SELECT i.Itemcode, MIN(i.ItemName), SUM(COALESCE(i.Qty, 0) + COALESCE(i.Bonus, 0) - COALESCE(i.Ret, 0) "
        "- COALESCE(i.BonRet, 0)) FROM InvPar p JOIN Invoice i ON i.InvNo = p.InvNo "
        "JOIN Stock s ON s.Itemcode = i.Itemcode JOIN Customer c ON c.AccNo = p.AccNo "
        "WHERE p.Dat >= ? AND p.Dat < ? AND s.Cmp = ?");
    // Area 0 is a filter like any other; only a negative one means no filter. The extra
    // placeholder comes last, as its bind does.
    if (area >= 0)
        sql += QStringLiteral(" AND c.Terr = ?");
    sql += QStringLiteral(" GROUP BY i.Itemcode");
    for (int m = 1; m <= 12; ++m) {
        const QDate first(year, m, 1);
        // The end is the first day of the next month and is excluded, so month lengths and leap
        // years need no care; December ends before 1 January of the following year.
        QVariantList binds{first.toString(Qt::ISODate), first.addMonths(1).toString(Qt::ISODate), company};
        if (area >= 0)
            binds << area;
        for (const Row &r : db.rows(sql, binds)) {
            const QString code = r.value(0).toString();
            // Spellings of a code that differ only in case meet under one key. The first one found
            // supplies the code and name stored, and the addition below joins their units.
            auto it = items.find(code.toUpper());
            if (it == items.end())
                it = items.insert(code.toUpper(), Item{code, r.value(1).toString(), {}});
            it->months[m - 1] += Numbers::toDouble(r.value(2));
        }
    }
    Statement insert(db, QStringLiteral("INSERT INTO temp.YearSale (Itemcode, ItemName, A, B, C, D, E, F, G, H, I, J, "
                                        "K, L, TOT) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    for (auto it = items.cbegin(); it != items.cend(); ++it) {
        QVariantList values{it->code, it->name};
        double total = 0;
        for (double v : it->months) {
            values << v;
            total += v;
        }
        values << total;
        insert.run(values);
    }
    return int(items.size());
}

QString YearSaleReport::layoutSql()
{
    return QStringLiteral("SELECT Itemcode, ItemName, A, B, C, D, E, F, G, H, I, J, K, L, TOT FROM temp.YearSale "
                          "ORDER BY Itemcode");
}

QString YearSaleReport::headerText(const Database &db, qint64 company, int year, qint64 area)
{
    QString text = QStringLiteral("Sale for the Year : %1").arg(year);
    text += QStringLiteral(",       Company Name : ")
            + Routines::getVal(db, QStringLiteral("Company"), QStringLiteral("Name"), QStringLiteral("Sno = ?"),
                               {company})
                  .toString();
    // The same test as in build(), so the heading names an area exactly when the figures are
    // limited to one.
    if (area >= 0)
        text += QStringLiteral(",       Area Name : ")
                + Routines::getVal(db, QStringLiteral("Terr"), QStringLiteral("Area"), QStringLiteral("SNO = ?"),
                                   {area})
                      .toString();
    return text;
}

} // namespace cnorda
