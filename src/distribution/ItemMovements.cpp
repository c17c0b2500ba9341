/*
 * Works out how much of each item of a company moved from a given day on and how much after a
 * later day, so that a period is the difference of the two. The stock query runs first and makes
 * an entry for every item; three calls of sums then fill in invoice lines, purchase cards and
 * purchase returns.
 */
#include "ItemMovements.h"

#include "core/Database.h"
#include "core/Numbers.h"

namespace cnorda {

namespace {

QString iso(const QDate &d)
{
    return d.toString(Qt::ISODate);
}

// Lines of one kind of document for the company's items dated on or after
// the first day: per item the sums from the first day and after the last.
// Dates are ISO text, with or without a time: "after the last day" is on or
// after the next day.
Rows sums(const Database &db, const QString &lines, const QString &header, const QStringList &columns,
          qint64 company, const QDate &from, const QDate &to)
{
    QString select;
    QVariantList binds;
    for (const QString &c : columns) {
        // Each column yields two sums side by side, so column n of the list, counted from 0, comes
        // back at positions 2n+1 (from the first day) and 2n+2 (after the last). The date is bound
        // once per column because each CASE has its own question mark.
        select += QStringLiteral(", SUM(COALESCE(l.%1, 0)), SUM(CASE WHEN h.Dat >= ? THEN COALESCE(l.%1, 0) ELSE 0 END)")
                      .arg(c);
        binds << iso(to.addDays(1));
    }
    // These come last because WHERE stands after the select list with its date binds.
    binds << company << iso(from);
    return db.rows(QStringLiteral("SELECT s.Itemcode%1 FROM Stock s JOIN %2 l ON l.Itemcode = s.Itemcode "
                                  "JOIN %3 h ON h.%4 = l.%4 WHERE s.Cmp = ? AND h.Dat >= ? GROUP BY s.Itemcode")
                       .arg(select, lines, header,
                            header == QLatin1String("InvPar") ? QStringLiteral("InvNo") : QStringLiteral("CRD")),
                   binds);
}

} // namespace

QHash<QString, ItemMovements::Figures> ItemMovements::ofCompany(const Database &db, qint64 company, const QDate &from,
                                                                const QDate &to)
{
    QHash<QString, Figures> out;
    for (const Row &r : db.rows(QStringLiteral("SELECT Itemcode, COALESCE(Stock, 0) + COALESCE(Bonus, 0) "
                                               "FROM Stock WHERE Cmp = ?"),
                                {company}))
        out[r.value(0).toString()].inHand = Numbers::toDouble(r.value(1));
    auto v = [](const Row &r, int i) { return Numbers::toDouble(r.value(i)); };
    for (const Row &r : sums(db, QStringLiteral("Invoice"), QStringLiteral("InvPar"),
                             {QStringLiteral("Qty"), QStringLiteral("Bonus"), QStringLiteral("Ret"),
                              QStringLiteral("BonRet")},
                             company, from, to)) {
        // The key is the Stock spelling in both queries, so the row meets the entry made above.
        // With 30 sold from the first day on and 10 of them after the last, soldQty is 20.
        Figures &f = out[r.value(0).toString()];
        f.qtyFrom = v(r, 1);
        f.qtyAfter = v(r, 2);
        f.bonusFrom = v(r, 3);
        f.bonusAfter = v(r, 4);
        f.retFrom = v(r, 5);
        f.retAfter = v(r, 6);
        f.bonRetFrom = v(r, 7);
        f.bonRetAfter = v(r, 8);
    }
    const QStringList both = {QStringLiteral("Stock"), QStringLiteral("Bonus")};
    for (const Row &r : sums(db, QStringLiteral("StCard"), QStringLiteral("PurchM"), both, company, from, to)) {
        Figures &f = out[r.value(0).toString()];
        // Stock sums are at 1 and 2, Bonus sums at 3 and 4, so each total takes one of either
        // pair.
        f.purFrom = v(r, 1) + v(r, 3);
        f.purAfter = v(r, 2) + v(r, 4);
    }
    for (const Row &r : sums(db, QStringLiteral("StockReturn"), QStringLiteral("PRetM"), both, company, from, to)) {
        Figures &f = out[r.value(0).toString()];
        f.prRetFrom = v(r, 1) + v(r, 3);
        f.prRetAfter = v(r, 2) + v(r, 4);
    }
    return out;
}

} // namespace cnorda
