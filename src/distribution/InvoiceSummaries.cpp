/*
 * Builds three printable texts over an invoice-number range, plus the area bounds for the Posting
 * command. The stock summary runs its own query and prints a block per company, while the posting
 * list and the sale summary both print the rows of postingRows in different columns. Each text is
 * filled into a DistText from top to bottom, so the order of calls is the order on paper. The area
 * is matched in two ways: the stock summary takes the one stored on the invoice header, the other
 * two the customer's own.
 */
#include "InvoiceSummaries.h"

#include "DistText.h"

#include "core/Database.h"
#include "core/Numbers.h"
#include "core/Routines.h"
#include "reports/SaleFigures.h"

#include <limits>

namespace cnorda::InvoiceSummaries {

namespace {

double num(const Row &r, int i)
{
    return Numbers::toDouble(r.value(i));
}

// Rounds after each addition, so 0.1 + 0.2 is kept as 0.3 and binary leftovers do not pile up over
// a long list.
double add(double sum, double v)
{
    return Numbers::roundHalfAway(sum + v, 2);
}

// The business heading of the stock invoice summary: name double width,
// address and phone normal width, one line each.
void businessLines(const Database &db, DistText &t)
{
    const DistText::Heading h = DistText::heading(db);
    t.codes({DistText::Normal, DistText::DoubleWidth}).text(h.name).end();
    t.codes({DistText::Normal}).text(h.address).end();
    t.codes({DistText::Normal}).text(h.phone).end();
    t.emptyLines(1);
}

QString rangeLine(const Range &r)
{
    return QStringLiteral("From Inv.# :%1   To Inv. # : %2").arg(r.first).arg(r.last);
}

// The area of the territory lines: the given one, else the "General" row 0.
QString territory(const Database &db, const Range &r)
{
    // Without an area the line shows the name of row 0, although the queries then filter on no
    // area at all.
    return QStringLiteral("Territory Name : ") + areaName(db, r.area.value_or(0));
}

} // namespace

QString areaName(const Database &db, qint64 area)
{
    return Routines::getVal(db, QStringLiteral("Terr"), QStringLiteral("Area"), QStringLiteral("SNO = ?"), {area})
        .toString();
}

QList<qint64> companiesOf(const Database &db, qint64 first, qint64 last)
{
    QList<qint64> out;
    // COALESCE folds lines without a company into company 0, and ORDER BY 1 sorts on that folded
    // value. Both ends of the range count; a first number above the last gives no company.
    for (const Row &r : db.rows(QStringLiteral("SELECT DISTINCT COALESCE(i.Cmp, 0) FROM Invoice i "
                                               "WHERE i.InvNo BETWEEN ? AND ? ORDER BY 1"),
                                {first, last}))
        out << r.value(0).toLongLong();
    return out;
}

QByteArray stockSummaryText(const Database &db, const Range &range, qint64 company, const QDate &today)
{
    // The companies come from the number range alone, without the area. A range with lines only in
    // other areas therefore still prints its blocks, with zero totals.
    const QList<qint64> companies = companiesOf(db, range.first, range.last);
    if (companies.isEmpty())
        return {};
    // Net quantities and signed amounts: a return invoice's units and value
    // come off the item's line, and its discount is the one taken back, so
    // the discount column never shows a return's whole value.
    QString sql = QStringLiteral(
        "SELECT i.Itemcode, i.ItemName, i.TradePrice, SUM(%1), SUM(%2), "
        "SUM((COALESCE(i.TradePrice, 0) + COALESCE(i.Stax, 0)) * %1), SUM(%3) "
        "FROM Invoice i JOIN InvPar p ON p.InvNo = i.InvNo WHERE i.InvNo BETWEEN ? AND ? AND i.Cmp = ?")
                      .arg(SaleFigures::netQty(), SaleFigures::netBonus(), SaleFigures::signedNet());
    QVariantList binds{range.first, range.last, company};
    if (range.area) {
        // p.Terr is the area stored on the invoice header. It stays as it was when the customer
        // moves, until PrincipalExports::restampAreas brings it up to date.
        sql += QStringLiteral(" AND p.Terr = ?");
        binds << *range.area;
    }
    // The trade price is part of the group, so an item invoiced at two prices in the range prints
    // two lines, each with its own quantities and value.
    sql += QStringLiteral(" GROUP BY i.Itemcode, i.ItemName, i.TradePrice ORDER BY i.Itemcode, i.ItemName, i.TradePrice");

    DistText t;
    businessLines(db, t);
    t.text(QStringLiteral("STOCK INVOICE SUMMARY")).end();
    t.codes({DistText::Condensed}).end();
    t.text(rangeLine(range) + QStringLiteral("        DATE : ") + today.toString(QStringLiteral("dd - MM - yyyy")))
        .end();
    t.text(territory(db, range)).codes({DistText::Condensed}).end();
    t.rule(132, u'=');
    t.at(1, QStringLiteral("CODE")).at(10, QStringLiteral("Product Name")).at(58, QStringLiteral("Price"));
    t.at(70, QStringLiteral("Qty")).at(80, QStringLiteral("Bon")).at(90, QStringLiteral("TQty"));
    t.at(100, QStringLiteral("Net.Val")).at(113, QStringLiteral("Dis %")).at(123, QStringLiteral("Total Val")).end();
    t.text(QString(132, u'=')).codes({DistText::Normal}).end();

    double grandValue = 0, grandDisc = 0, grandNet = 0;
    // Every company of the range gets a heading and a total, but the query is bound to the chosen
    // one. The other blocks show zeros, and the grand totals equal those of the chosen company.
    for (qint64 cmp : companies) {
        const QString name = Routines::getVal(db, QStringLiteral("Company"), QStringLiteral("Name"),
                                              QStringLiteral("Sno = ?"), {cmp})
                                 .toString();
        t.rule(31);
        t.at(2, DistText::bare(double(cmp)) + QStringLiteral("/ ") + name.toUpper()).end();
        t.text(QString(31, u'-')).codes({DistText::Condensed}).end();
        double value = 0, disc = 0, net = 0;
        if (cmp == company) {
            for (const Row &r : db.rows(sql, binds)) {
                // Positions follow the SELECT list: 3 net quantity, 4 net bonus, 5 value at trade
                // price plus Stax, 6 signed net. The discount is derived: a value of 1000 with a
                // net of 900 prints 100, and a return with value -200 and net -180 takes 20 of it
                // back.
                const double qs = num(r, 3), bs = num(r, 4), lineValue = num(r, 5), nets = num(r, 6);
                t.right(5, r.value(0).toString()).at(10, r.value(1).toString());
                t.right(61, DistText::amount(num(r, 2)));
                t.bareEnding(72, qs).bareEnding(82, bs).bareEnding(92, qs + bs);
                t.right(106, DistText::amount(lineValue)).right(117, DistText::amount(lineValue - nets));
                t.right(129, DistText::amount(nets)).end();
                value = add(value, lineValue);
                disc = add(disc, lineValue - nets);
                net = add(net, nets);
            }
        }
        t.rule(130);
        t.at(26, QStringLiteral("Company Wise Total :-")).right(106, DistText::amount(value));
        t.right(117, DistText::amount(disc)).right(129, DistText::amount(net)).end();
        t.codes({DistText::Normal}).end();
        grandValue = add(grandValue, value);
        grandDisc = add(grandDisc, disc);
        grandNet = add(grandNet, net);
    }
    t.codes({DistText::Condensed}).text(QString(132, u'=')).end();
    t.text(QStringLiteral("Grand  Total :-")).codes({DistText::Condensed});
    t.right(106, DistText::amount(grandValue)).right(117, DistText::amount(grandDisc));
    t.right(129, DistText::amount(grandNet)).end();
    t.feedLines(8);
    return t.bytes();
}

QList<Posting> postingRows(const Database &db, const Range &range)
{
    // The page posting's sums (a return invoice taken back, values on the
    // net quantity), read by position.
    QString sql = QStringLiteral("SELECT i.Itemcode, i.ItemName, %1, SUM(%2) FROM Invoice i")
                      .arg(SaleFigures::postingSums(), SaleFigures::signedNet());
    QVariantList binds;
    if (range.area) {
        // The customer's present area, not the one stored on the invoice.
        sql += QStringLiteral(" JOIN InvPar p ON p.InvNo = i.InvNo JOIN Customer c ON c.AccNo = p.AccNo "
                              "WHERE i.InvNo BETWEEN ? AND ? AND c.Terr = ?");
        binds = {range.first, range.last, *range.area};
    } else {
        // No join here: invoices whose header or customer row is missing still count, whereas the
        // inner joins above drop them as soon as an area is given.
        sql += QStringLiteral(" WHERE i.InvNo BETWEEN ? AND ?");
        binds = {range.first, range.last};
    }
    // HAVING works on the grouped sum, so an item with 5 sold and 5 returned in the range is left
    // out altogether, not printed as a zero line.
    sql += QStringLiteral(" GROUP BY i.Itemcode, i.ItemName HAVING SUM(%1) > 0 ORDER BY i.ItemName, i.Itemcode")
               .arg(SaleFigures::netQty());
    QList<Posting> out;
    for (const Row &r : db.rows(sql, binds)) {
        Posting p;
        p.code = r.value(0).toString();
        p.name = r.value(1).toString();
        // Positions 2 to 8 are the columns of SaleFigures::postingSums() in its order, and 9 is
        // the signed net sum added after them. A column added to or moved in that list shifts the
        // figures read here.
        p.qs = num(r, 2);
        p.bs = num(r, 3);
        p.qr = num(r, 4);
        p.br = num(r, 5);
        p.ns = num(r, 6);
        p.bns = num(r, 7);
        p.gross = num(r, 8);
        p.nets = num(r, 9);
        // Average net value per net unit: a net of 900 over 10 units gives 90. The HAVING
        // condition matters here, since this divides by the net quantity.
        p.aver = p.nets / p.ns;
        out << p;
    }
    return out;
}

namespace {

// The heading both posting texts share, up to the first rule.
void postingHeading(const Database &db, DistText &t, const Range &range, const QString &title)
{
    t.listHeading(db, DistText::Normal, title);
    t.text(rangeLine(range)).end();
    t.text(territory(db, range)).at(100, QStringLiteral("Page No : 1")).end();
    t.rule(131, u'=');
}

QString itemsLine(qsizetype n)
{
    return QStringLiteral("TOTAL ITEMS :  %1").arg(n);
}

} // namespace

QByteArray postingText(const Database &db, const Range &range)
{
    const QList<Posting> rows = postingRows(db, range);
    if (rows.isEmpty())
        return {};
    DistText t;
    postingHeading(db, t, range, QStringLiteral("POSTING OF INVOICE & RETURN"));
    t.at(2, QStringLiteral("CODE")).at(10, QStringLiteral("Product Name")).at(38, QStringLiteral("---SALE--"));
    t.at(50, QStringLiteral("-RETURN-")).at(62, QStringLiteral("-NET SALE-")).at(77, QStringLiteral("GROSS"));
    t.at(90, QStringLiteral("AVG")).at(105, QStringLiteral("TOTAL")).end();
    t.rule(131, u'=');
    double gross = 0, nets = 0;
    for (const Posting &p : rows) {
        t.right(5, p.code).at(10, p.name.toUpper());
        t.bareEnding(42, p.qs).bareEnding(45, p.bs).bareEnding(51, p.qr).bareEnding(56, p.br);
        t.bareEnding(65, p.ns).bareEnding(69, p.bns);
        t.right(81, DistText::amount(p.gross)).right(93, DistText::amount(p.aver));
        t.right(109, DistText::amount(p.nets)).end();
        t.rule(132);
        gross = add(gross, p.gross);
        nets = add(nets, p.nets);
    }
    t.text(itemsLine(rows.size())).right(81, DistText::amount(gross)).right(109, DistText::amount(nets)).end();
    t.emptyLines(11);
    return t.bytes();
}

QByteArray saleSummaryText(const Database &db, const Range &range)
{
    // These are the same rows as in the posting text, so for one range and area both lists show
    // the same items and the same net total.
    const QList<Posting> rows = postingRows(db, range);
    if (rows.isEmpty())
        return {};
    DistText t;
    postingHeading(db, t, range, QStringLiteral("S A L E  S U M M A R Y"));
    t.at(2, QStringLiteral("CODE")).at(10, QStringLiteral("Product Name")).at(50, QStringLiteral("QUANTITY"));
    t.at(77, QStringLiteral("TOTAL")).at(105, QStringLiteral("R E M A R K S")).end();
    t.rule(131, u'=');
    double nets = 0;
    for (const Posting &p : rows) {
        t.right(5, p.code).at(10, p.name.toUpper()).bareEnding(56, p.qs);
        t.right(81, DistText::amount(p.nets)).end();
        t.rule(132);
        nets = add(nets, p.nets);
    }
    t.text(itemsLine(rows.size())).right(81, DistText::amount(nets)).end();
    t.emptyLines(9);
    return t.bytes();
}

QPair<qint64, qint64> postingAreas(const Range &range)
{
    // Equal ends narrow the bounds to one area; without an area the bounds span every qint64
    // value.
    if (range.area)
        return {*range.area, *range.area};
    return {std::numeric_limits<qint64>::min(), std::numeric_limits<qint64>::max()};
}

} // namespace cnorda::InvoiceSummaries
