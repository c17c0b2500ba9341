/*
 * Finds what customers owe for a range of invoices and a set of areas, and turns it into slips and
 * debtor lists. slip joins the invoices with their ledger rows and keeps the lines of customers
 * who still owe; slipText and shortSlipText print those lines, and fillPageSlip copies them into
 * the scratch table SaleSummary for the page report. All of them use balancesOnce, so that a
 * customer with several invoices has his balance counted once. debtors reads the customers'
 * balances directly, and its list goes to debtorText, drawDebtors or, through byName, to the page
 * layout.
 */
#include "RecoverySlips.h"

#include "DistScratch.h"
#include "DistText.h"

#include "core/Database.h"
#include "core/Numbers.h"
#include "core/Routines.h"
#include "printing/TextSink.h"

#include <QHash>
#include <QSet>

#include <algorithm>

namespace cnorda::RecoverySlips {

namespace {

// The length of the ruled lines in characters, shared by the text slips, the debtor text and the
// drawn list.
constexpr int kRule = 135;
const char *const kSlipTitle = "R E C O V E R Y   S L I P";
const char *const kDebtorTitle = "D E B I T E R 'S  L I S T";

double num(const QVariant &v)
{
    return Numbers::toDouble(v);
}

// Spaces around the number are ignored, and anything that is not a whole number becomes 0: " 125 "
// gives 125, while "12a" and an empty box give 0.
qint64 wholeNumber(const QString &text)
{
    bool ok = false;
    const qint64 v = text.trimmed().toLongLong(&ok);
    return ok ? v : 0;
}

// "?, ?, ?" for the chosen areas.
QString marks(int n)
{
    QStringList m;
    for (int i = 0; i < n; ++i)
        m << QStringLiteral("?");
    return m.join(QStringLiteral(", "));
}

// One value for each mark that marks writes, in the same order. In a longer bind list these must
// stand where the IN clause stands in the SQL.
QVariantList areaBinds(const Request &r)
{
    QVariantList v;
    for (qint64 a : r.areas)
        v << a;
    return v;
}

QString dated(const Request &r)
{
    return QStringLiteral("Dated : ") + r.today.toString(QStringLiteral("dd/MM/yyyy"));
}

void slipHeading(DistText &t, const Database &db, const Request &r)
{
    t.listHeading(db, DistText::Condensed, QString::fromLatin1(kSlipTitle));
    t.text(QStringLiteral("From Inv No: %1      To Inv No : %2").arg(r.firstInv).arg(r.lastInv)).end();
    t.text(dated(r)).end();
    t.text(QStringLiteral("AREAS SELECTED : ") + r.areasText).end();
    t.rule(kRule);
}

// Prints the columns both text slips have in common, up to the current amount, and leaves the line
// open. The caller adds its own columns and ends the line.
void slipLead(DistText &t, const SlipLine &l)
{
    t.bareAt(1, double(l.position)).bareAt(5, double(l.area)).bareAt(10, double(l.accNo));
    t.at(16, QStringLiteral("|")).at(18, l.name.toUpper()).at(51, QStringLiteral("|"));
    t.bareAt(52, double(l.invNo)).right(67, DistText::amount(l.currAmt));
}

// The drawn list uses a proportional face, so the parts are set apart by fixed runs of spaces
// instead of columns. Name and address are cut to 24 and 33 characters to keep the line from
// running on.
QString debtorLine(int serial, const Debtor &d)
{
    return QString::number(serial) + QString(8, u' ') + QString::number(d.accNo) + QString(8, u' ')
        + d.name.toUpper().left(24) + QString(24, u' ') + d.address.left(33) + u' ' + d.city + QString(50, u' ')
        + DistText::amount(d.balance) + QString(11, u' ') + u'|' + QString(12, u' ') + u'|';
}

} // namespace

QList<std::optional<Balances>> balancesOnce(const QList<SlipLine> &lines)
{
    QHash<qint64, int> last, latest; // per account: last line, line of the latest ledger row
    for (int i = 0; i < lines.size(); ++i) {
        const qint64 acc = lines[i].accNo;
        last.insert(acc, i);
        const auto it = latest.constFind(acc);
        // The lines come in invoice order, which need not be ledger order, so the highest ledger
        // number is searched for. On equal numbers the earlier line stays.
        if (it == latest.constEnd() || lines[i].nbr > lines[*it].nbr)
            latest.insert(acc, i);
    }
    QList<std::optional<Balances>> out(lines.size());
    for (auto it = last.constBegin(); it != last.constEnd(); ++it) {
        const SlipLine &l = lines[latest.value(it.key())];
        out[it.value()] = Balances{l.before, l.bal};
    }
    return out;
}

// Turns the screen's texts into a request. Each ticked entry is reduced to its area code, while
// the full entries are joined for the heading. The date and the blank lines are left for the
// caller to set.
Request request(const QStringList &tickedAreas, const QString &firstInv, const QString &lastInv)
{
    Request r;
    r.firstInv = wholeNumber(firstInv);
    r.lastInv = wholeNumber(lastInv);
    for (const QString &entry : tickedAreas)
        r.areas << Routines::codeOfItem(entry);
    r.areasText = tickedAreas.join(QStringLiteral(",  "));
    return r;
}

Slip slip(const Database &db, const Request &r)
{
    Slip s;
    // Without areas the IN list would have nothing in it, so the slip comes back with no lines
    // before any query runs.
    if (r.areas.isEmpty())
        return s;
    // The binds follow the marks from left to right: the two invoice numbers, then the areas.
    // BETWEEN takes in both ends, and the order by invoice number sets the numbering of the lines.
    const Rows invoices = db.rows(QStringLiteral("SELECT InvNo, AccNo, Name, Terr FROM InvPar "
                                                 "WHERE InvNo BETWEEN ? AND ? AND Terr IN (%1) ORDER BY InvNo")
                                      .arg(marks(int(r.areas.size()))),
                                  QVariantList{r.firstInv, r.lastInv} + areaBinds(r));
    // Each invoice's own ledger row (its first) gives the line's figures;
    // its latest row (a later receipt or return against it) tells where
    // the customer's account stood after it, whatever that balance is.
    Statement own(db, QStringLiteral("SELECT COALESCE(CurrAmt, 0), COALESCE(Credit, 0), COALESCE(Bal, 0), NBR FROM AccDet "
                                     "WHERE AccNo = ? AND Invno = ? ORDER BY NBR LIMIT 1"));
    Statement latest(db, QStringLiteral("SELECT COALESCE(Bal, 0), NBR FROM AccDet WHERE AccNo = ? AND Invno = ? "
                                        "ORDER BY NBR DESC LIMIT 1"));
    Statement before(db, QStringLiteral("SELECT COALESCE(Bal, 0) FROM AccDet WHERE AccNo = ? AND NBR < ? "
                                        "ORDER BY NBR DESC LIMIT 1"));
    // Counts the invoices found before any line is dropped, so a caller can tell an empty range
    // from one whose customers have all settled.
    s.invoices = int(invoices.size());
    int position = 0;
    QList<SlipLine> lines;
    for (const Row &inv : invoices) {
        // Counted before the ledger is looked at, so an invoice without a ledger row leaves a gap:
        // if the second of three has none, the slip shows 1 and 3.
        ++position;
        const Rows led = own.rows({inv.value(1), inv.value(0)});
        if (led.isEmpty())
            continue;
        SlipLine l;
        l.position = position;
        l.invNo = inv.value(0).toLongLong();
        l.accNo = inv.value(1).toLongLong();
        l.name = inv.value(2).toString();
        l.area = inv.value(3).toLongLong();
        l.currAmt = num(led[0].value(0));
        l.credit = num(led[0].value(1));
        const qint64 ownNbr = led[0].value(3).toLongLong();
        // This asks for the same account and invoice as the query above, which has just found a
        // row, so the first row can be read without a test for empty.
        const Rows last = latest.rows({inv.value(1), inv.value(0)});
        l.bal = num(last[0].value(0));
        l.nbr = last[0].value(1).toLongLong();
        // A negative invoice number marks a return. With 500 before it and 420 after its own row
        // the amount is 420 - 500 = -80. Credit gets the same figure, so the cash part, amount
        // less credit, prints as 0.
        if (l.invNo < 0) {
            // A return invoice takes its amount off the account: what it
            // did to the balance (its balance less the row's before it, in
            // the ledger's order) is its amount, negative, none of it paid
            // in cash.
            const Rows prior = before.rows({inv.value(1), ownNbr});
            l.currAmt = l.credit =
                Numbers::roundHalfAway(num(led[0].value(2)) - (prior.isEmpty() ? 0.0 : num(prior[0].value(0))), 2);
        }
        // The previous balance is that before the latest row, the same row the total comes from,
        // not before the invoice's own row. For an account with no earlier row it is worked back:
        // a balance of 300 after an amount of 300 gives 0.
        const Rows prior = before.rows({inv.value(1), l.nbr});
        l.before = prior.isEmpty() ? Numbers::roundHalfAway(l.bal - l.currAmt, 2) : num(prior[0].value(0));
        lines << l;
    }
    // The slip collects what is owed: a customer whose account stands at
    // nothing or in his favour after his latest row among these invoices
    // (a later invoice of the range settled it) is left off.
    const QList<std::optional<Balances>> once = balancesOnce(lines);
    // Only the filled entries decide, so each account is judged by its latest balance. Rounding to
    // two places first means that a rest such as 0.004 counts as nothing owed.
    QSet<qint64> owing;
    for (int i = 0; i < lines.size(); ++i)
        if (once[i] && Numbers::roundHalfAway(once[i]->total, 2) > 0)
            owing.insert(lines[i].accNo);
    // An account's lines are kept or dropped together, so a later call of balancesOnce on the
    // slip's lines gives the same balances. The kept lines keep their position numbers.
    for (const SlipLine &l : std::as_const(lines))
        if (owing.contains(l.accNo))
            s.lines << l;
    return s;
}

// The full slip for the dot matrix printer. On every line the credit stands under BALANCE and the
// amount less credit under RECOVERY; the account's balance appears only on its last line.
QByteArray slipText(const Database &db, const Request &r, const Slip &s)
{
    DistText t;
    slipHeading(t, db, r);
    t.at(1, QStringLiteral("S#")).at(5, QStringLiteral("AREA")).at(11, QStringLiteral("CODE"));
    t.at(18, QStringLiteral("CUSTOMER NAME")).at(53, QStringLiteral("INV")).at(60, QStringLiteral("CURR.AMT"));
    t.at(70, QStringLiteral("BALANCE")).at(80, QStringLiteral("RECOVERY")).at(92, QStringLiteral("TOT.BAL"));
    t.at(105, QStringLiteral("RECOVERY & RETURN")).end();
    t.rule(kRule);
    const QList<std::optional<Balances>> once = balancesOnce(s.lines);
    double credit = 0, balance = 0;
    for (int i = 0; i < s.lines.size(); ++i) {
        const SlipLine &l = s.lines[i];
        slipLead(t, l);
        t.right(77, DistText::amount(l.credit)).right(86, DistText::amount(l.currAmt - l.credit));
        if (once[i])
            t.right(98, DistText::amount(once[i]->total));
        t.at(100, QStringLiteral("|")).end();
        t.rule(kRule);
        // Rounding after each addition keeps binary remainders from building up over a long slip,
        // so the total stays at two decimals.
        credit = Numbers::roundHalfAway(credit + l.credit, 2);
        if (once[i])
            balance = Numbers::roundHalfAway(balance + once[i]->total, 2);
    }
    t.at(1, QStringLiteral("Total:")).right(77, DistText::amount(credit)).right(98, DistText::amount(balance)).end();
    t.feedLines(r.blankLines);
    return t.bytes();
}

// The short slip prints the previous and total balance in place of credit and recovery, both only
// on the account's last line, and leaves ruled spaces to write in. Its footer has the balance
// total alone.
QByteArray shortSlipText(const Database &db, const Request &r, const Slip &s)
{
    DistText t;
    slipHeading(t, db, r);
    t.at(1, QStringLiteral("S#")).at(5, QStringLiteral("AREA")).at(11, QStringLiteral("CODE"));
    t.at(18, QStringLiteral("CUSTOMER NAME")).at(53, QStringLiteral("INV")).at(60, QStringLiteral("CURR.AMT"));
    t.at(70, QStringLiteral("PREVBAL")).at(83, QStringLiteral("TOT.BAL"));
    t.at(96, QStringLiteral("RECOVERY | RETURN      |")).at(121, QStringLiteral("NET BALANCE")).end();
    t.rule(kRule);
    const QList<std::optional<Balances>> once = balancesOnce(s.lines);
    double balance = 0;
    for (int i = 0; i < s.lines.size(); ++i) {
        const SlipLine &l = s.lines[i];
        slipLead(t, l);
        if (once[i])
            t.right(77, DistText::amount(once[i]->previous)).right(89, DistText::amount(once[i]->total));
        t.at(92, QStringLiteral("|")).at(105, QStringLiteral("|")).at(119, QStringLiteral("|")).end();
        t.rule(kRule);
        if (once[i])
            balance = Numbers::roundHalfAway(balance + once[i]->total, 2);
    }
    t.at(1, QStringLiteral("Total:")).right(90, DistText::amount(balance)).end();
    t.feedLines(r.blankLines);
    return t.bytes();
}

void fillPageSlip(const Database &db, const Slip &s)
{
    static const QString table = QStringLiteral("SaleSummary");
    // The scratch table may still hold an earlier report's rows, which would otherwise be printed
    // among these.
    DistScratch::empty(db, table);
    const QList<std::optional<Balances>> once = balancesOnce(s.lines);
    try {
        Statement insert(db, QStringLiteral("INSERT INTO SaleSummary (SNO, Profit, AccNo, Name, InvNo, Rec, PrevB, "
                                            "TotB) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"));
        for (int i = 0; i < s.lines.size(); ++i) {
            const SlipLine &l = s.lines[i];
            // The values follow the column list: the area goes into Profit, the current amount
            // into Rec. Lines without balances get 0 rather than nothing, so the layout's sums add
            // each customer once.
            insert.run({l.position, l.area, l.accNo, l.name, l.invNo, l.currAmt, once[i] ? once[i]->previous : 0.0,
                        once[i] ? once[i]->total : 0.0});
        }
    } catch (...) {
        // A failure halfway would leave part of a slip behind; the table is emptied and the same
        // exception goes on to the caller.
        DistScratch::empty(db, table);
        throw;
    }
}

// Lists the customers of the chosen areas whose balance is above 1, by account number. A balance
// of exactly 1 or less, or in the customer's favour, is left out.
QList<Debtor> debtors(const Database &db, const Request &r, bool withoutInvoices)
{
    if (r.areas.isEmpty())
        return {};
    QString sql = QStringLiteral("SELECT AccNo, Name, Address, City, PhNo, BALANCE FROM Customer "
                                 "WHERE BALANCE > 1 AND Terr IN (%1)")
                      .arg(marks(int(r.areas.size())));
    QVariantList binds = areaBinds(r);
    if (withoutInvoices) {
        // The NULL test inside the subquery matters: in SQL a single NULL in the list keeps NOT IN
        // from being true for any customer, and the whole list would come back empty.
        sql += QStringLiteral(" AND AccNo NOT IN (SELECT AccNo FROM InvPar WHERE InvNo BETWEEN ? AND ? "
                              "AND AccNo IS NOT NULL)");
        // The invoice marks come after the area marks in the finished SQL, so these two are
        // appended last.
        binds << r.firstInv << r.lastInv;
    }
    sql += QStringLiteral(" ORDER BY AccNo");
    QList<Debtor> out;
    for (const Row &row : db.rows(sql, binds)) {
        Debtor d;
        d.accNo = row.value(0).toLongLong();
        d.name = row.value(1).toString();
        d.address = row.value(2).toString();
        d.city = row.value(3).toString();
        d.phone = row.value(4).toString();
        // Rounded once as it is read, so that the printed rows and debtorTotal work from the same
        // figure.
        d.balance = Numbers::roundHalfAway(num(row.value(5)));
        out << d;
    }
    return out;
}

double debtorTotal(const QList<Debtor> &list)
{
    double total = 0;
    for (const Debtor &d : list)
        total += d.balance;
    return total;
}

// Sorts its own copy and leaves the caller's list as it was. Case is ignored, and the stable sort
// keeps customers of the same name in the order they had, by account number after debtors.
QList<Debtor> byName(QList<Debtor> list)
{
    std::stable_sort(list.begin(), list.end(), [](const Debtor &a, const Debtor &b) {
        return a.name.compare(b.name, Qt::CaseInsensitive) < 0;
    });
    return list;
}

// The dot matrix form of the list, in fixed columns with room to write recovery and remarks by
// hand. The rows come in the order given; this function does not sort.
QByteArray debtorText(const Database &db, const Request &r, const QList<Debtor> &list)
{
    DistText t;
    t.listHeading(db, DistText::Condensed, QString::fromLatin1(kDebtorTitle));
    t.text(dated(r)).end();
    t.text(QStringLiteral("AREAS SELECTED : ") + r.areasText).end();
    t.rule(kRule);
    t.at(1, QStringLiteral("S#")).at(8, QStringLiteral("C.CODE")).at(16, QStringLiteral("CUSTOMER NAME"));
    t.at(40, QStringLiteral("ADDRESS")).at(90, QStringLiteral("BALANCE")).at(101, QStringLiteral("RECOVERY"));
    t.at(114, QStringLiteral("REMARKS")).end();
    t.rule(kRule);
    int serial = 0;
    for (const Debtor &d : list) {
        // The serial number goes up before it is printed, so the first debtor is 1.
        t.bareAt(1, ++serial).bareAt(8, double(d.accNo)).at(16, d.name.toUpper().left(24));
        t.at(40, d.address.left(33) + u' ' + d.city).right(95, DistText::amount(d.balance));
        t.at(97, QStringLiteral("|")).at(110, QStringLiteral("|")).end();
        t.rule(kRule);
    }
    t.at(1, QStringLiteral("Total Balance :")).right(95, DistText::amount(debtorTotal(list))).end();
    t.feedLines(r.blankLines);
    return t.bytes();
}

void drawDebtors(TextSink &out, const Database &db, const Request &r, const QList<Debtor> &list)
{
    // The page printers have no Times New Roman everywhere; this serif face
    // keeps the look and ships with the program's fonts.
    static const QString face = QStringLiteral("DejaVu Serif");
    // Puts one string at the first column and ends the line. All the output below goes through it,
    // so a row is built whole before it is put.
    auto line = [&out](const QString &s) {
        out.put(1, s);
        out.lineEnd();
    };
    const DistText::Heading h = DistText::heading(db);
    out.setFont(face, 12);
    out.setBold(true);
    line(h.name);
    line(QStringLiteral(" "));
    out.setFont(face, 9);
    out.setBold(false);
    line(h.address);
    line(h.phone);
    line(QString());
    line(QString());
    out.setFont(face, 12);
    out.setBold(true);
    line(QString::fromLatin1(kDebtorTitle));
    line(dated(r));
    line(QStringLiteral("AREAS SELECTED : ") + r.areasText);
    const QString rule(kRule, u'-');
    line(rule);
    // The gaps between captions are runs of spaces as in debtorLine; a change to one calls for a
    // look at the other.
    line(QStringLiteral("S#        C.CODE        CUSTOMER NAME") + QString(24, u' ') + QStringLiteral("ADDRESS")
         + QString(50, u' ') + QStringLiteral("BALANCE") + QString(11, u' ') + QStringLiteral("RECOVERY")
         + QString(13, u' ') + QStringLiteral("REMARKS"));
    line(rule);
    int serial = 0;
    for (const Debtor &d : list) {
        line(debtorLine(++serial, d));
        line(rule);
    }
    const QString total = DistText::amount(debtorTotal(list));
    // The gap before the total is as long as the total itself: a total of 7 characters is set off
    // by 7 spaces.
    line(QStringLiteral("Total Balance :") + QString(int(total.size()), u' ') + total);
    // The blank lines asked for in the settings come last, as feedLines does in the text forms; 0
    // adds none.
    for (int i = 0; i < r.blankLines; ++i)
        line(QString());
}

} // namespace cnorda::RecoverySlips
