/*
 * Turns a print call into one PageDocument, whatever the source: invoice tables, purchase card
 * tables or the lines held by the asking screen. PageDocument::read settles the kind and number
 * first, then one of three readers fills the head, the lines and the totals. For saved documents
 * the totals are summed by the database, not from the lines just read; for an unsaved card they
 * are added up in memory with matching formulas. A change to how a total is worked out therefore
 * has to be made in both places.
 */
#include "PageDocument.h"

#include "core/Database.h"
#include "core/Numbers.h"
#include "core/Routines.h"
#include "platform/Clock.h"
#include "platform/report/ReportError.h"
#include "platform/report/ReportFormat.h"

#include <QLocale>

namespace cnorda {

namespace {

using Kind = PageDocument::Kind;

double num(const QVariant &v)
{
    return Numbers::toDouble(v);
}

// The sums of a saved document through the shared sum routine: each sum
// with two decimals, a missing sum 0. The expressions are this file's own.
struct SumSource {
    // Table and key column are put into the SQL as text, so they must stay fixed names from this
    // code.
    const char *table;
    const char *key;
    // SQL expressions worked out for each row inside SUM. Every column is wrapped in COALESCE
    // because one NULL would make the whole expression NULL and SUM would skip the row: a Qty of
    // 10 with a NULL Ret would count as nothing instead of 10.
    const char *net, *discValue, *salesTax, *units;
};

// A sale counts what its returns have left (its Net is lowered with them).
const SumSource kSaleSums{"Invoice", "InvNo", "COALESCE(Net, 0)",
                          "COALESCE(TradePrice, 0) * (COALESCE(Qty, 0) - COALESCE(Ret, 0)) * COALESCE(Disc, 0) / 100.0",
                          "COALESCE(Stax, 0) * (COALESCE(Qty, 0) - COALESCE(Ret, 0))",
                          "COALESCE(Qty, 0) + COALESCE(Bonus, 0) - COALESCE(Ret, 0) - COALESCE(BonRet, 0)"};
// Reads the same table as a sale but counts the returned part. With Qty 10, Ret 3, price 100 and
// discount 5, the sale's discount value is 35 and the return's is 15.
const SumSource kReturnSums{"Invoice", "InvNo", "COALESCE(Net, 0)",
                            "COALESCE(TradePrice, 0) * COALESCE(Ret, 0) * COALESCE(Disc, 0) / 100.0",
                            "COALESCE(Stax, 0) * COALESCE(Ret, 0)", "COALESCE(Ret, 0) + COALESCE(BonRet, 0)"};
const SumSource kCardSums{"StCard", "CRD", "COALESCE(Total, 0)",
                          "COALESCE(TP, 0) * COALESCE(Stock, 0) * COALESCE(Disc, 0) / 100.0",
                          "COALESCE(Stax, 0) * COALESCE(Stock, 0)", "COALESCE(Stock, 0) + COALESCE(Bonus, 0)"};
// Uses the card's expressions on another table, so a change to kCardSums changes purchase returns
// as well.
const SumSource kPurchaseReturnSums{"StockReturn", "CRD", kCardSums.net, kCardSums.discValue,
                                    kCardSums.salesTax, kCardSums.units};

// Only the key value can be bound as a parameter; the expression and the names have to be part of
// the statement.
double sumFmt(const Database &db, const SumSource &s, const char *expr, qint64 key)
{
    const QString sql = QStringLiteral("SELECT SUM(%1) FROM %2 WHERE %3 = ?")
                            .arg(QString::fromLatin1(expr), QString::fromLatin1(s.table), QString::fromLatin1(s.key));
    return Numbers::toDouble(Routines::sumOfFmt(db, sql, {key}));
}

// Runs one query per total. Advance tax has no entry in SumSource because its expression is the
// same for every table.
PageDocument::Totals savedTotals(const Database &db, const SumSource &s, qint64 key)
{
    PageDocument::Totals t;
    t.net = sumFmt(db, s, s.net, key);
    t.advTx = sumFmt(db, s, "COALESCE(AdvTx, 0)", key);
    t.discValue = sumFmt(db, s, s.discValue, key);
    t.salesTax = sumFmt(db, s, s.salesTax, key);
    t.units = sumFmt(db, s, s.units, key);
    // Counts every stored line, including those returned in full; the memo counts its printed rows
    // itself.
    t.items = int(Routines::sumOf(db, QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = ?")
                                          .arg(QString::fromLatin1(s.table), QString::fromLatin1(s.key)),
                                  {key}));
    return t;
}

double two(double v)
{
    return Numbers::roundHalfAway(v, 2);
}

// Expects d.kind and d.number to be set. Values are picked by their place in the SELECT list, so a
// column inserted in the middle shifts every index after it.
void readInvoice(const Database &db, PageDocument &d)
{
    const Rows head = db.rows(QStringLiteral("SELECT AccNo, Name, Address, City, SID, Dat, InvTime FROM InvPar "
                                             "WHERE InvNo = ?"),
                              {d.number});
    if (head.isEmpty())
        throw ReportError(QStringLiteral("There is no saved invoice number %1.").arg(d.number));
    const Row &h = head.first();
    d.code = h.value(0).toString();
    d.name = h.value(1).toString();
    d.address = h.value(2).toString();
    d.city = h.value(3).toString();
    d.salesmanCode = qint64(num(h.value(4)));
    d.date = ReportFormat::toDate(h.value(5));
    d.time = h.value(6).toString();
    // Name and address come from the invoice's own head row, while the CNIC is looked up in
    // Customer at the time of printing.
    d.cnic = Routines::getVal(db, QStringLiteral("Customer"), QStringLiteral("CNIC"), QStringLiteral("AccNo = ?"),
                              {h.value(0)})
                 .toString();

    const Rows rows = db.rows(QStringLiteral("SELECT Nbr, Itemcode, ItemName, Batch, Expiry, Qty, Bonus, Ret, BonRet, "
                                             "TradePrice, Stax, Disc, AdvTx, Net, Retail FROM Invoice "
                                             "WHERE InvNo = ? ORDER BY Nbr"),
                              {d.number});
    const bool ret = d.kind == Kind::Return;
    for (const Row &r : rows) {
        PageDocument::Line l;
        l.sn = r.value(0);
        l.code = r.value(1).toString();
        l.name = r.value(2).toString();
        l.batch = r.value(3).toString();
        l.expiry = r.value(4).toString();
        l.sold = num(r.value(5));
        l.soldBonus = num(r.value(6));
        l.ret = num(r.value(7));
        l.retBonus = num(r.value(8));
        // A sale prints what its returns have left, beside its lowered net.
        l.qty = ret ? l.ret : l.sold - l.ret;
        // With 10 sold, 2 bonus, 3 returned and 1 bonus returned, a sale gives quantity 7 and
        // bonus 1, a return 3 and 1.
        l.bonus = ret ? l.retBonus : l.soldBonus - l.retBonus;
        l.price = num(r.value(9));
        l.stax = num(r.value(10));
        l.disc = num(r.value(11));
        l.advTx = num(r.value(12));
        l.net = num(r.value(13));
        l.retail = num(r.value(14));
        // A line returned in full stays in the list with quantity 0; leaving it out is up to the
        // layout, as memoRows does.
        d.lines.append(l);
    }
    d.totals = savedTotals(db, ret ? kReturnSums : kSaleSums, d.number);
}

// Serves cards and purchase returns with the same statements, so both pairs of tables must keep
// the same column names. Address, city, CNIC and salesman code keep their defaults, and so do the
// sold and returned quantities of each line.
void readSavedCard(const Database &db, PageDocument &d)
{
    const bool ret = d.kind == Kind::PurchaseReturn;
    const QString head = ret ? QStringLiteral("QPRetM") : QStringLiteral("QPurchM");
    const QString lines = ret ? QStringLiteral("StockReturn") : QStringLiteral("StCard");
    const Rows h = db.rows(QStringLiteral("SELECT SID, Name, Dat FROM %1 WHERE CRD = ?").arg(head), {d.number});
    if (h.isEmpty())
        throw ReportError(ret ? QStringLiteral("There is no saved purchase return number %1.").arg(d.number)
                              : QStringLiteral("There is no saved purchase card number %1.").arg(d.number));
    d.code = h.first().value(0).toString();
    d.name = h.first().value(1).toString();
    d.date = ReportFormat::toDate(h.first().value(2));
    // The head read above has no time, so a reprint shows the time of printing. The English locale
    // keeps the AM/PM form on any system: 14:05:09 becomes 02:05:09 PM.
    d.time = QLocale(QLocale::English).toString(Clock::now().time(), QStringLiteral("hh:mm:ss AP"));

    const Rows rows = db.rows(QStringLiteral("SELECT Sno, Itemcode, ItemName, Batch, Exp_Date, Stock, Bonus, TP, Stax, "
                                             "Disc, AdvTx, Total, Retail FROM %1 WHERE CRD = ? ORDER BY Sno")
                                  .arg(lines),
                              {d.number});
    for (const Row &r : rows) {
        PageDocument::Line l;
        l.sn = r.value(0);
        l.code = r.value(1).toString();
        l.name = r.value(2).toString();
        l.batch = r.value(3).toString();
        l.expiry = r.value(4).toString();
        l.qty = num(r.value(5));
        l.bonus = num(r.value(6));
        l.price = num(r.value(7));
        l.stax = num(r.value(8));
        l.disc = num(r.value(9));
        l.advTx = num(r.value(10));
        l.net = num(r.value(11));
        l.retail = num(r.value(12));
        d.lines.append(l);
    }
    d.totals = savedTotals(db, ret ? kPurchaseReturnSums : kCardSums, d.number);
}

// An unsaved card prints what its screen holds: its supplier and lines
// come with the call.
void readUnsavedCard(const PrintLayouts::Call &call, PageDocument &d)
{
    d.code = call.asker.supplierCode;
    d.name = call.asker.supplierName;
    d.date = Clock::today();
    PageDocument::Totals t;
    double net = 0, adv = 0, disc = 0, tax = 0, units = 0;
    for (const CardLineToPrint &c : call.asker.cardLines) {
        PageDocument::Line l;
        l.sn = c.sn;
        l.code = c.code;
        l.name = c.name;
        l.batch = c.batch;
        l.expiry = c.expiry;
        l.qty = c.stock;
        l.bonus = c.bon;
        l.price = c.stp;
        l.stax = c.stax;
        l.disc = c.disc;
        l.advTx = c.advTx;
        l.net = c.net;
        l.retail = c.retail;
        d.lines.append(l);
        net += c.net;
        adv += c.advTx;
        // Same formula as kCardSums: price 50, stock 12 and discount 10 give 60.
        disc += c.stp * c.stock * c.disc / 100.0;
        tax += c.stax * c.stock;
        units += c.stock + c.bon;
    }
    // Rounded once after adding, not line by line: three amounts of 0.004 make 0.012 and give
    // 0.01, where rounding each first would give 0.
    t.net = two(net);
    t.advTx = two(adv);
    t.discValue = two(disc);
    t.salesTax = two(tax);
    t.units = two(units);
    t.items = int(d.lines.size());
    d.totals = t;
}

} // namespace

// For a source above 2, fromSaved is tested before isReturn, so an unsaved purchase return is an
// UnsavedCard too. For the other sources fromSaved plays no part.
PageDocument::Kind PageDocument::kindOf(const PrintLayouts::Call &call)
{
    if (call.source > 2) {
        if (!call.fromSaved)
            return Kind::UnsavedCard;
        return call.isReturn ? Kind::PurchaseReturn : Kind::Card;
    }
    return call.isReturn ? Kind::Return : Kind::Sale;
}

PageDocument PageDocument::read(const Database &db, const PrintLayouts::Call &call)
{
    PageDocument d;
    // Kind and number must be set before the switch, since the readers for saved documents choose
    // their tables and keys from them.
    d.kind = kindOf(call);
    d.number = call.docNo;
    // Names every kind and has no default, so a compiler can warn when a new kind is left out.
    switch (d.kind) {
    case Kind::Sale:
    case Kind::Return:
        readInvoice(db, d);
        break;
    case Kind::Card:
    case Kind::PurchaseReturn:
        readSavedCard(db, d);
        break;
    case Kind::UnsavedCard:
        readUnsavedCard(call, d);
        break;
    }
    return d;
}

} // namespace cnorda
