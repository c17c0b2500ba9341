/*
 * Makes the recovery slip in two steps: the texts of the boxes become a request, and the request
 * becomes one invoice query and a fixed-width text. The first step leaves the date and the number
 * of blank lines at their defaults, so a caller sets them before the second. The rows then pass a
 * refusal check and a filter for customers who owe before anything is printed.
 */
#include "CustomerSlips.h"

#include "DistText.h"

#include "core/Database.h"
#include "core/Numbers.h"

#include <QHash>

namespace cnorda::CustomerSlips {

namespace {

constexpr int kRule = 80;

// Blank text, text such as "12a" and a number too large for 64 bits all give 0.
qint64 wholeNumber(const QString &text)
{
    bool ok = false;
    const qint64 v = text.trimmed().toLongLong(&ok);
    return ok ? v : 0;
}

struct Listed {
    qint64 invNo = 0, accNo = 0;
    QString name;
    double balance = 0;
};

} // namespace

Request request(const QString &firstInv, const QString &lastInv, const QString &area)
{
    Request r;
    r.firstInv = wholeNumber(firstInv);
    r.lastInv = wholeNumber(lastInv);
    // Spaces inside the entry are dropped as well, so "1 2" chooses area 12. An entry that is not
    // a number chooses area 0, which is different from choosing none.
    if (!area.simplified().remove(u' ').isEmpty())
        r.area = wholeNumber(area.simplified().remove(u' '));
    return r;
}

QString areaName(const Database &db, qint64 area)
{
    return db.rows(QStringLiteral("SELECT Area FROM Terr WHERE SNO = ?"), {area}).value(0).value(0).toString();
}

BalanceText balanceSummary(const Database &db, const Request &r)
{
    // The left join keeps an invoice whose customer has no record; its balance then counts as 0.
    QString sql = QStringLiteral("SELECT p.InvNo, p.AccNo, c.Name, COALESCE(c.BALANCE, 0) FROM InvPar p "
                                 "LEFT JOIN Customer c ON c.AccNo = p.AccNo WHERE p.InvNo BETWEEN ? AND ?");
    QVariantList binds{r.firstInv, r.lastInv};
    // The area is the one on the invoice header, not the one on the customer's record. Its value
    // is bound last, as its condition comes last.
    if (r.area) {
        sql += QStringLiteral(" AND p.Terr = ?");
        binds << *r.area;
    }
    // The order matters twice: the refusal below looks at the first row, and the balance goes to
    // the last invoice of a customer.
    sql += QStringLiteral(" ORDER BY p.InvNo");
    const Rows rows = db.rows(sql, binds);
    BalanceText out;
    if (rows.isEmpty()) {
        out.refusal = BalanceText::Refusal::NoInvoice;
        return out;
    }
    // A range that begins with an invoice of a customer who owes nothing
    // (a counter sale) is refused, whoever else owes.
    if (!(Numbers::toDouble(rows.first().value(3)) > 0)) {
        out.refusal = BalanceText::Refusal::NobodyOwes;
        return out;
    }
    QList<Listed> listed;
    for (const Row &row : rows) {
        const double balance = Numbers::toDouble(row.value(3));
        if (balance > 0)
            listed << Listed{row.value(0).toLongLong(), row.value(1).toLongLong(), row.value(2).toString(), balance};
    }
    // A later insert replaces the earlier index. With invoices of customers 7, 8 and 7 it ends as
    // 7 at index 2 and 8 at index 1, so the first line prints no balance.
    QHash<qint64, int> last;
    for (int i = 0; i < listed.size(); ++i)
        last.insert(listed[i].accNo, i);

    DistText t;
    t.listHeading(db, DistText::Normal, QStringLiteral("R E C O V E R Y   S L I P"), DistText::Normal);
    t.text(QStringLiteral("From Inv No: %1      To Inv No : %2").arg(r.firstInv).arg(r.lastInv)).end();
    t.text(QStringLiteral("Dated : ") + r.today.toString(QStringLiteral("dd/MM/yyyy"))).end();
    if (r.area)
        t.text(QStringLiteral("AREAS SELECTED : ") + areaName(db, *r.area)).end();
    t.rule(kRule);
    t.at(1, QStringLiteral("INV")).at(8, QStringLiteral("CODE")).at(14, QStringLiteral("CUSTOMER NAME"));
    t.at(40, QStringLiteral("BALANCE")).at(51, QStringLiteral("RECOVERY")).at(62, QStringLiteral("RETURN"));
    t.at(71, QStringLiteral("REMARKS")).end();
    t.rule(kRule);
    double total = 0;
    for (int i = 0; i < listed.size(); ++i) {
        const Listed &l = listed[i];
        // The customer's balance once, on the customer's last invoice of
        // the list, so that the total adds the printed balances.
        const bool once = last.value(l.accNo) == i;
        t.bareAt(1, double(l.invNo)).bareAt(8, double(l.accNo)).at(13, QStringLiteral("|")).at(14, l.name);
        if (once)
            t.right(46, DistText::amount(l.balance));
        t.at(48, QStringLiteral("|")).at(60, QStringLiteral("|")).end();
        t.rule(kRule);
        // Two invoices of a customer owing 100.50 and one of a customer owing 20 make 120.50, not
        // 221.
        if (once)
            total = Numbers::roundHalfAway(total + l.balance, 2);
    }
    t.at(1, QStringLiteral("Total:")).right(45, DistText::amount(total)).end();
    t.feedLines(r.blankLines);
    out.bytes = t.bytes();
    return out;
}

} // namespace cnorda::CustomerSlips
