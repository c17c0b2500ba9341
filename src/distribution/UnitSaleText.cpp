/*
 * Lays the lines of the unit-wise table out as fixed-column text for the printer. bytes() sorts a
 * copy of the lines by group and name, writes the heading, then walks the rows once, closing a
 * group with its total when the next row's group differs. Each line goes into a group sum and a
 * grand sum, so the totals need no second pass. groupHeading(), itemLine() and totalLine() share
 * one set of column positions: move a column in one and the others must follow.
 */
#include "UnitSaleText.h"

#include "DistText.h"

#include "printing/PrintText.h"

#include <algorithm>

namespace cnorda::UnitSaleText {

namespace {

const QString kDate = QStringLiteral("dd-MM-yyyy");

// Serves both the group and the grand total; a group starts afresh by assigning a new Sums.
struct Sums {
    double opening = 0, received = 0, netSale = 0, closing = 0;
    void add(const UnitSaleTable::Line &l)
    {
        opening += l.opVal;
        received += l.recVal;
        // Taken from the net quantity that the line prints, not from nSalVal, which counts the
        // bonus in the bonus variant too.
        netSale += l.netValue();
        closing += l.balVal;
    }
};

void groupHeading(DistText &t)
{
    t.rule(137);
    t.at(1, QStringLiteral("Code")).at(10, QStringLiteral("Item Name")).at(37, QStringLiteral("T.P."));
    t.at(49, QStringLiteral("-Opening-")).at(68, QStringLiteral("--Received--")).at(84, QStringLiteral("Total"));
    t.at(91, QStringLiteral("Pr.Ret")).at(101, QStringLiteral("Sale")).at(108, QStringLiteral("Ret"));
    t.at(116, QStringLiteral("NetS")).at(125, QStringLiteral("Closing")).end();
    t.at(48, QStringLiteral("Qty     Value")).at(68, QStringLiteral("Qty    Value"));
    for (int c : {86, 92, 103, 108, 117})
        t.at(c, QStringLiteral("Qty"));
    t.at(125, QStringLiteral("Qty    Value")).end();
    t.rule(137);
}

void totalLine(DistText &t, const QString &caption, const Sums &s)
{
    // Columns 60, 79 and 137 are those of the value figures in itemLine(). The net sale has no
    // value column there, so its sum stands under the net quantity.
    t.at(1, caption).right(60, DistText::whole(s.opening)).right(79, DistText::whole(s.received));
    t.right(117, DistText::whole(s.netSale)).right(137, DistText::whole(s.closing)).end();
}

void itemLine(DistText &t, const UnitSaleTable::Line &l)
{
    t.at(1, l.code).at(9, l.name.toUpper().left(24)).right(41, DistText::amount(l.tp));
    t.right(50, l.opBal).right(60, DistText::whole(l.opVal)).right(70, l.recS).right(79, DistText::whole(l.recVal));
    // Worked from the numbers, since opBal and recS may be packs/units text that cannot be added.
    t.right(88, PrintText::plain(l.opening + l.received));
    t.bareEnding(97, l.purchaseReturn).right(104, l.saleU).right(110, l.ret).bareEnding(118, l.netSale());
    t.right(127, l.cBal).right(137, DistText::whole(l.balVal)).end();
}

} // namespace

QByteArray bytes(const Database &db, const QList<UnitSaleTable::Line> &lines, const Input &in)
{
    QList<UnitSaleTable::Line> rows = lines;
    // Rows of one group must be adjacent for the totals below. Case is ignored here as in the
    // group test, and rows equal in both keys keep their incoming order.
    std::stable_sort(rows.begin(), rows.end(), [](const UnitSaleTable::Line &a, const UnitSaleTable::Line &b) {
        const int g = QString::compare(a.group, b.group, Qt::CaseInsensitive);
        return g != 0 ? g < 0 : QString::compare(a.name, b.name, Qt::CaseInsensitive) < 0;
    });
    const DistText::Heading h = DistText::heading(db);
    DistText t;
    t.reverseFeeds(in.feedLines);
    t.codes({DistText::Normal, DistText::Condensed}).text(QStringLiteral("\n")).end();
    t.codes({DistText::Condensed, DistText::DoubleWidth}).text(h.name).end();
    t.codes({DistText::Normal}).text(h.address).end();
    t.codes({DistText::Normal}).text(h.phone).text(QStringLiteral("\n")).end();
    t.text(QString(30, u' ')).codes({DistText::Condensed, DistText::DoubleWidth});
    t.text(QStringLiteral("UNIT WISE SALE REPORT")).end();
    t.text(QStringLiteral("COMPANY Name:  ") + in.companyEntry).end();
    t.text(QStringLiteral("From : ") + in.from.toString(kDate) + QStringLiteral("   To :") + in.to.toString(kDate)).end();
    t.text(QStringLiteral("Reporting Date: ") + in.today.toString(kDate)).end();

    Sums group, grand;
    QString current;
    for (int i = 0; i < rows.size(); ++i) {
        const UnitSaleTable::Line &l = rows[i];
        const QString g = l.group.toUpper();
        if (i == 0) {
            t.text(QStringLiteral("Group : ") + g).end();
            groupHeading(t);
            current = g;
        } else if (g != current) {
            // The old group's total has to be written before its sum is reset, and the reset has
            // to come before the new row is added. With opening values 100 and 50 in group A and
            // 30 in B, A closes with 150, B with 30, and the grand total is 180.
            t.rule(137);
            totalLine(t, QStringLiteral("Group Total"), group);
            t.emptyLines(2);
            t.text(QStringLiteral("Group : ") + g).end();
            groupHeading(t);
            current = g;
            group = Sums();
        }
        itemLine(t, l);
        group.add(l);
        grand.add(l);
    }
    // The last group has no following row to close it. With no lines at all, both totals still
    // print, from zero sums.
    t.rule(137);
    totalLine(t, QStringLiteral("Group Total"), group);
    t.rule(136, u'=');
    totalLine(t, QStringLiteral("Grand Total"), grand);
    t.emptyLines(9);
    return t.bytes();
}

} // namespace cnorda::UnitSaleText
