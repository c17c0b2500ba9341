/*
 * Condenses a period's invoices and ledger rows into the SaleSummary table and then totals that
 * table for the summary block. build() makes the lines in memory, invoices first and receipts
 * after them, and blanks repeated customer figures; refresh() replaces the table's content with
 * them. figures() adds up whatever the table holds but reads expenses and returns from the base
 * tables by date, so refresh() has to run first with the same dates or the two halves describe
 * different periods.
 */
#include "SaleSummaryReport.h"

#include "DistScratch.h"

#include "core/Database.h"
#include "core/Numbers.h"
#include "core/Recompute.h"

#include <QHash>
#include <QSet>

#include <algorithm>

namespace cnorda::SaleSummaryReport {

namespace {

// Accounts 1 to 3 are the counter sales.
constexpr qint64 kLastCounterAccount = 3;

struct Line {
    qint64 invNo = 0;
    QString name;
    double totB = 0, rec = 0, bal = 0;
    qint64 accNo = 0;
    double currbalt = 0, profit = 0, prevRec = 0;
};

double num(const QVariant &v)
{
    return Numbers::toDouble(v);
}

// Half-open range: the second value is the day after the last one, for a "Dat < ?" test that keeps
// entries with a time on the last day.
QVariantList period(const QDate &from, const QDate &to)
{
    return {from.toString(Qt::ISODate), to.addDays(1).toString(Qt::ISODate)};
}

struct Customer {
    QString name;
    double balance = 0;
};

// Looks up names and balances by account and remembers them for one build(), so a customer with
// many lines is queried once. An account without a Customer row is remembered too, as an empty
// name and balance 0.
class Customers
{
public:
    explicit Customers(const Database &db)
        : m_find(db, QStringLiteral("SELECT Name, COALESCE(BALANCE, 0) FROM Customer WHERE AccNo = ?"))
    {
    }
    Customer of(qint64 accNo)
    {
        const auto it = m_known.constFind(accNo);
        if (it != m_known.cend())
            return *it;
        const Rows r = m_find.rows({accNo});
        Customer c;
        if (!r.isEmpty())
            c = {r[0].value(0).toString(), num(r[0].value(1))};
        m_known.insert(accNo, c);
        return c;
    }

private:
    Statement m_find;
    QHash<qint64, Customer> m_known;
};

// The order of the lines matters: the closing pass keeps a customer's figures on the first line it
// meets, and receipt numbers continue from the last invoice.
QList<Line> build(const Database &db, const QDate &from, const QDate &to)
{
    const QVariantList range = period(from, to);
    const Rows invoices = db.rows(QStringLiteral("SELECT InvNo, AccNo, Name, COALESCE(Rec, 0) FROM InvPar "
                                                 "WHERE Dat >= ? AND Dat < ? AND AccNo > ? AND InvNo > 0 "
                                                 "ORDER BY InvNo"),
                                  range + QVariantList{kLastCounterAccount});
    // Filled from the invoice headers before the ledger is read, because it decides which ledger
    // rows become receipt lines of their own.
    QSet<qint64> invoiced;
    for (const Row &r : invoices)
        invoiced.insert(r.value(1).toLongLong());

    // The ledger rows of the period, read once from the date index in
    // account and entry order: the rows of customers not invoiced in it,
    // and every account's voucher receipts of the period (rows without an
    // invoice amount), added up in that order.
    Rows others;
    QHash<qint64, double> voucherSums;
    for (const Row &r : db.rows(QStringLiteral("SELECT AccNo, COALESCE(Debit, 0), COALESCE(CurrAmt, 0) = 0, Debit "
                                               "FROM AccDet WHERE Dat >= ? AND Dat < ? ORDER BY AccNo, NBR"),
                                range)) {
        const qint64 acc = r.value(0).toLongLong();
        // The third column is 1 when the row has no invoice amount (null or 0). Such debits are
        // summed for every account; whether the sum is used depends on an invoice line asking for
        // it below.
        if (r.value(2).toInt() != 0 && !r.value(3).isNull())
            voucherSums[acc] += num(r.value(3));
        if (acc > kLastCounterAccount && !invoiced.contains(acc))
            others.append(r);
    }
    if (invoices.isEmpty() && others.isEmpty())
        return {};

    Customers customers(db);
    // Takes one ledger row per invoice: the header's account is preferred, otherwise the lowest
    // NBR of another account, whose number then goes on the line.
    Statement ledger(db, QStringLiteral("SELECT AccNo, COALESCE(CurrAmt, 0), COALESCE(Debit, 0), COALESCE(Credit, 0) "
                                        "FROM AccDet WHERE Invno = ? "
                                        "ORDER BY CASE WHEN AccNo = ? THEN 0 ELSE 1 END, NBR LIMIT 1"));
    Statement profit(db, QStringLiteral("SELECT COALESCE(SUM(Profit), 0) FROM Invoice WHERE InvNo = ?"));

    QList<Line> lines;
    qint64 nextReceipt = kReceiptOffset;
    for (const Row &inv : invoices) {
        Line l;
        l.invNo = inv.value(0).toLongLong();
        l.name = inv.value(2).toString();
        double amount = 0, received = 0, credit = 0;
        const Rows led = ledger.rows({l.invNo, inv.value(1)});
        if (!led.isEmpty()) {
            l.accNo = led[0].value(0).toLongLong();
            amount = num(led[0].value(1));
            received = num(led[0].value(2));
            credit = num(led[0].value(3));
        } else {
            // An invoice whose ledger row is missing counts what its row
            // would carry and what its header says was received.
            l.accNo = inv.value(1).toLongLong();
            amount = Recompute::invoiceAmount(db, l.invNo);
            received = num(inv.value(3));
            credit = std::max(0.0, amount - received);
        }
        l.totB = amount;
        double excess = 0;
        // Money above the invoice amount is moved out of Rec: 700 received on 500 gives Rec 500,
        // Bal 0 and an excess of 200 that joins PrevRec. With 300 received on 500, Rec is 300 and
        // Bal is the credit found above.
        if (received > amount) {
            l.rec = amount;
            l.bal = 0;
            excess = received - amount;
        } else {
            l.rec = received;
            l.bal = credit;
        }
        l.currbalt = customers.of(l.accNo).balance;
        l.profit = Numbers::roundHalfAway(num(profit.rows({l.invNo}).value(0).value(0)), 2);
        l.prevRec = voucherSums.value(l.accNo, 0.0) + excess;
        lines.append(l);
        // Invoices come in ascending number, so the last pass leaves the highest number plus the
        // offset: after invoice 250 the first receipt is 10151. Without invoices the receipts
        // start at 9901.
        nextReceipt = l.invNo + kReceiptOffset;
    }
    for (const Row &r : others) {
        const double debit = num(r.value(1));
        // Ledger rows that brought in nothing get no line and use up no number.
        if (debit <= 0)
            continue;
        Line l;
        l.invNo = nextReceipt++;
        l.accNo = r.value(0).toLongLong();
        const Customer c = customers.of(l.accNo);
        l.name = c.name;
        l.currbalt = c.balance;
        l.prevRec = debit;
        lines.append(l);
    }

    // A customer's current balance once, on the first line; an invoiced
    // customer's receipts of the period once, on the first invoice line.
    QSet<qint64> billed;
    // Collected before the blanking pass, since an account's amount may stand on a later line than
    // its first.
    for (const Line &l : lines) {
        if (l.totB > 0)
            billed.insert(l.accNo);
    }
    QSet<qint64> seen;
    // Two invoices of a customer who owes 800 end up with 800 and 0, so the column total counts
    // the debt once.
    for (Line &l : lines) {
        if (seen.contains(l.accNo)) {
            l.currbalt = 0;
            // Receipt lines of a customer who was not billed each carry their own debit, so 100
            // and then 50 must both stay; only a billed account repeats the same sum.
            if (billed.contains(l.accNo))
                l.prevRec = 0;
        }
        seen.insert(l.accNo);
    }
    return lines;
}

} // namespace

int refresh(const Database &db, const QDate &from, const QDate &to)
{
    static const QString table = QStringLiteral("SaleSummary");
    DistScratch::empty(db, table);
    try {
        const QList<Line> lines = build(db, from, to);
        Statement insert(db, QStringLiteral("INSERT INTO SaleSummary (SNO, InvNo, Name, TotB, Rec, Bal, AccNo, "
                                            "PrevB, Currbalt, Profit, Disc, PrevRec) "
                                            "VALUES (?, ?, ?, ?, ?, ?, ?, 0, ?, ?, 0, ?)"));
        int sno = 0;
        for (const Line &l : lines)
            insert.run({++sno, l.invNo, l.name, l.totB, l.rec, l.bal, l.accNo, l.currbalt, l.profit, l.prevRec});
        return sno;
    } catch (...) {
        // A failure halfway through the inserts would otherwise leave part of the period in the
        // table, and figures() would total it.
        DistScratch::empty(db, table);
        throw;
    }
}

// Each part is rounded before adding so that the result agrees with the printed parts: 10.004 and
// 5.004 give 15.00, where rounding their sum would give 15.01.
double Figures::income() const
{
    return Numbers::roundHalfAway(recovery, 2) + Numbers::roundHalfAway(prevRec, 2);
}

// Income 1000, expenses 200 and returns 50 give 750. A negative returnSale raises the result.
double Figures::net() const
{
    return Numbers::roundHalfAway(income(), 2) - Numbers::roundHalfAway(expenses, 2)
        - Numbers::roundHalfAway(returnSale, 2);
}

Figures figures(const Database &db, const QDate &from, const QDate &to)
{
    DistScratch::ensure(db, QStringLiteral("SaleSummary"));
    Figures f;
    // An aggregate without GROUP BY yields one row even from an empty table, and COALESCE turns
    // its null sums into 0.
    const Row t = db.rows(QStringLiteral("SELECT COALESCE(SUM(TotB), 0), COALESCE(SUM(Rec), 0), COALESCE(SUM(Bal), 0), "
                                         "COALESCE(SUM(Disc), 0), COALESCE(SUM(PrevRec), 0), COALESCE(SUM(Profit), 0), "
                                         "COALESCE(SUM(Currbalt), 0) FROM SaleSummary"))
                      .value(0);
    f.totalBill = num(t.value(0));
    f.recovery = num(t.value(1));
    f.balance = num(t.value(2));
    f.discount = num(t.value(3));
    f.prevRec = num(t.value(4));
    f.profit = num(t.value(5));
    f.balanceTot = num(t.value(6));

    const QVariantList range = period(from, to);
    // Binds only the two dates, so a statement passed here must have exactly those two
    // placeholders, start before end.
    auto sum = [&](const QString &sql) {
        return Numbers::roundHalfAway(num(db.rows(sql, range).value(0).value(0)), 2);
    };
    f.expenses = sum(QStringLiteral("SELECT COALESCE(SUM(Amount), 0) FROM Exp WHERE Dat >= ? AND Dat < ?"));
    // Values the returned units at trade price less the line's discount: 2 units at 50 with 10
    // percent off count 90. %1 takes the comparison that splits sale invoices from those numbered
    // 0 or below.
    const QString returned = QStringLiteral(
        "SELECT COALESCE(SUM(COALESCE(i.TradePrice, 0) * COALESCE(i.Ret, 0) * (1 - COALESCE(i.Disc, 0) / 100.0)), 0) "
        "FROM InvPar p JOIN Invoice i ON i.InvNo = p.InvNo WHERE p.Dat >= ? AND p.Dat < ? AND p.InvNo %1 0");
    const double r1 = sum(returned.arg(QStringLiteral(">")));
    const double r2 = sum(returned.arg(QStringLiteral("<=")));
    const double ra = sum(QStringLiteral("SELECT COALESCE(SUM(Debit), 0) FROM AccDet WHERE Dat >= ? AND Dat < ? "
                                         "AND Invno > 0 AND COALESCE(CurrAmt, 0) = 0"));
    // Debits booked against an invoice number without an invoice amount are taken off the returned
    // value: 90 + 40 - 30 leaves 100.
    f.returnSale = r1 + r2 - ra;
    return f;
}

// Ordering by InvNo also puts the receipts last, because they are numbered above the period's
// invoices.
QString layoutSql()
{
    return QStringLiteral("SELECT InvNo, Name, TotB, Rec, Bal, Disc, PrevRec, Profit, Currbalt FROM SaleSummary "
                          "ORDER BY InvNo");
}

} // namespace cnorda::SaleSummaryReport
