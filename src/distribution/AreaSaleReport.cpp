/*
 * Produces the two area-wise sale reports by separate routes. The pivot first copies the invoice
 * lines of the period into one temporary table and then sums them per item into a second. The
 * layout query reads that second table, so it shows the figures of the last build on the same
 * connection. The detailed report uses neither table: it queries AreawiseSale and writes the
 * grouped rows straight to text. Both routes take a period with both days included.
 */
#include "AreaSaleReport.h"

#include "DistScratch.h"
#include "DistText.h"

#include "core/Database.h"
#include "core/Numbers.h"

namespace cnorda {

namespace {

// The insert of the pivot and the layout query both count up to this, so their T columns stay the
// same; the table ArSale must have a column for each.
constexpr int kLastAreaColumn = 40;

QString iso(const QDate &d)
{
    // Year first, so that comparing dates as text in SQL gives the order of the days.
    return d.toString(Qt::ISODate);
}

QString shortDate(const QDate &d)
{
    return d.toString(QStringLiteral("dd/MM/yyyy"));
}

} // namespace

AreaSaleReport::Pivot AreaSaleReport::build(const Database &db, qint64 company, const QString &fromGroup,
                                            const QString &toGroup, const QDate &from, const QDate &to)
{
    // Both tables are emptied first because the inserts below only add rows; figures of an earlier
    // build would otherwise be counted again.
    DistScratch::empty(db, QStringLiteral("TempArSale"));
    DistScratch::empty(db, QStringLiteral("ArSale"));
    // The customer's present area; a customer of no existing area is left out.
    db.exec(QStringLiteral(
                "INSERT INTO temp.TempArSale (itemcode, Itemname, Tot, Terr, cmp, STP) "
                "SELECT i.Itemcode, i.ItemName, COALESCE(i.Qty, 0) - COALESCE(i.Ret, 0), c.Terr, i.Cmp, s.Tradeprice "
                "FROM InvPar p JOIN Invoice i ON i.InvNo = p.InvNo JOIN Stock s ON s.Itemcode = i.Itemcode "
                "JOIN Customer c ON c.AccNo = p.AccNo JOIN Terr t ON t.SNO = c.Terr "
                "WHERE p.Dat >= ? AND p.Dat < ? AND s.Cmp = ? AND s.Grop >= ? AND s.Grop <= ? ORDER BY c.Terr"),
            {iso(from), iso(to.addDays(1)), company, fromGroup, toGroup});
    // One row per item code, whatever names the invoice lines gave it.
    QString columns, sums;
    // Both lists grow in the same order, which is what puts the sum for Terr 5 into T5. A sale in
    // area 41 meets none of these conditions and reaches the item's Total alone.
    for (int a = 0; a <= kLastAreaColumn; ++a) {
        columns += QStringLiteral("T%1, ").arg(a);
        sums += QStringLiteral("SUM(CASE WHEN Terr = %1 THEN Tot ELSE 0 END), ").arg(a);
    }
    db.exec(QStringLiteral("INSERT INTO temp.ArSale (Itemcode, ItemName, TP, %1Total) "
                           "SELECT itemcode, MIN(Itemname), MIN(STP), %2SUM(Tot) FROM temp.TempArSale "
                           "GROUP BY itemcode ORDER BY itemcode")
                .arg(columns, sums));
    Pivot p;
    p.items = db.scalar(QStringLiteral("SELECT COUNT(*) FROM temp.ArSale")).toInt();
    // Values use the stock card's trade price, not the price on the invoice: 10 sold and 2
    // returned at a card price of 5 add 40.
    p.grandValue = Numbers::toDouble(
        db.scalar(QStringLiteral("SELECT SUM(COALESCE(TP, 0) * COALESCE(Total, 0)) FROM temp.ArSale")));
    // Summed from the single lines, not from ArSale, so areas above the last T column get their
    // total too.
    for (const Row &r : db.rows(QStringLiteral("SELECT t.SNO, t.Area, SUM(COALESCE(a.Tot, 0) * COALESCE(a.STP, 0)) "
                                               "FROM temp.TempArSale a JOIN Terr t ON t.SNO = a.Terr "
                                               "GROUP BY t.SNO, t.Area ORDER BY t.SNO")))
        p.areaTotals += QStringLiteral("T%1---%2( %3) ,  ")
                            .arg(r.value(0).toString(), r.value(1).toString(),
                                 DistText::whole(Numbers::toDouble(r.value(2))));
    return p;
}

QString AreaSaleReport::layoutSql()
{
    QString columns;
    for (int a = 0; a <= kLastAreaColumn; ++a)
        columns += QStringLiteral("T%1, ").arg(a);
    // GTTL is the item's value over all areas, so it can exceed what the shown T columns add up
    // to.
    return QStringLiteral("SELECT Itemcode, ItemName, %1COALESCE(Total, 0) * COALESCE(TP, 0) AS GTTL "
                          "FROM temp.ArSale ORDER BY Itemcode")
        .arg(columns);
}

QString AreaSaleReport::detailSql()
{
    // The end of the period is exclusive here; detailBinds supplies the day after the last one.
    return QStringLiteral("SELECT Itemcode, Itemname, Terr, Area, STP, Cmp, SUM(Sal) AS Sal, SUM(Ret) AS Ret, "
                          "SUM(Tot) AS Tot, SUM(NetTot) AS NetTot FROM AreawiseSale "
                          "WHERE Cmp = ? AND Dat >= ? AND Dat < ? "
                          "GROUP BY Itemcode, Itemname, Terr, Area, STP, Cmp ORDER BY Terr, Itemname");
}

QVariantList AreaSaleReport::detailBinds(qint64 company, const QDate &from, const QDate &to)
{
    // The order follows the question marks of detailSql. Binding the next day keeps entries of the
    // last day that carry a time: a period up to the 30th takes everything before the 31st.
    return {company, iso(from), iso(to.addDays(1))};
}

QByteArray AreaSaleReport::detailText(const Database &db, qint64 company, const TextInput &in)
{
    const Rows rows = db.rows(detailSql(), detailBinds(company, in.from, in.to));
    if (rows.isEmpty())
        return {};
    const DistText::Heading h = DistText::heading(db);
    DistText t;
    t.text(h.name).end().text(h.address).end().text(h.phone).end().emptyLines(2);
    t.text(QStringLiteral("AREA WISE SALE REPORT:")).end();
    t.text(QStringLiteral("COMPANY NAME :") + in.companyName).end();
    t.text(QStringLiteral(" From Date : ") + shortDate(in.from) + QStringLiteral("    To Date : ") + shortDate(in.to))
        .end();
    auto areaHeading = [&t](const Row &r) {
        t.text(QStringLiteral("Area Name : ") + r.value(2).toString() + QLatin1Char('/') + r.value(3).toString()).end();
        t.rule(80);
        t.text(QStringLiteral("CODE  ITEM NAME                  T.PRICE      SALE     RET    NET SAL   SALE VAL"))
            .end();
        t.rule(80);
    };
    auto areaTotal = [&t](double sum) {
        t.at(1, QString(20, u'-')).at(60, QString(20, u'-')).end();
        t.text(QStringLiteral("Area Total :")).right(79, DistText::amount(sum)).end();
    };
    double area = 0, grand = 0;
    QVariant current;
    // An area ends where its code differs from the row before, which works only because detailSql
    // orders by Terr first. The first row opens an area without closing one.
    for (int i = 0; i < rows.size(); ++i) {
        const Row &r = rows[i];
        if (i == 0) {
            areaHeading(r);
        } else if (r.value(2) != current) {
            areaTotal(area);
            t.emptyLines(2);
            areaHeading(r);
            area = 0;
        }
        current = r.value(2);
        const double net = Numbers::toDouble(r.value(9));
        // The indexes below follow the select list of detailSql: 4 is STP, 6 Sal, 7 Ret, 8 Tot and
        // 9 NetTot. A change of that list must be made here as well.
        t.at(1, r.value(0).toString()).at(6, r.value(1).toString());
        t.right(39, DistText::amount(Numbers::toDouble(r.value(4))));
        t.bareEnding(50, Numbers::toDouble(r.value(6))).bareEnding(58, Numbers::toDouble(r.value(7)));
        t.bareEnding(67, Numbers::toDouble(r.value(8))).right(79, DistText::amount(net)).end();
        // Rounded after each addition so that binary fractions do not build up: 0.1 plus 0.2 is
        // kept as 0.3.
        area = Numbers::roundHalfAway(area + net, 2);
        grand = Numbers::roundHalfAway(grand + net, 2);
    }
    // No later row closes the last area, so its total is printed here; there is at least one row,
    // as an empty result has returned above.
    areaTotal(area);
    t.emptyLines(1).rule(80);
    t.text(QStringLiteral("Grand Total :")).right(79, DistText::amount(grand)).end();
    t.emptyLines(9);
    return t.bytes();
}

} // namespace cnorda
