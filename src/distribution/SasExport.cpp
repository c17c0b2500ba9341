/*
 * Turns invoices, customers and stock into export records and hands them to an ExportWriter line
 * by line. Three functions write a header line and then fixed-width records that open with the id
 * from dstbid(); the other three write delimiter-joined records without a header. ExportSelection
 * supplies SQL conditions together with their values, and the value lists must be added in the
 * order their placeholders appear in the finished statement. Each export function returns its
 * number of records, the header not counted.
 */
#include "SasExport.h"

#include "DistScratch.h"
#include "ExportSelection.h"
#include "ExportWriter.h"

#include "core/Database.h"
#include "core/Numbers.h"

namespace cnorda::SasExport {

namespace {

using W = ExportWriter;

QString str(const char *c)
{
    return QString::fromLatin1(c);
}

// A value negated, null kept null and zero kept unsigned.
QVariant negated(const QVariant &v)
{
    if (v.isNull())
        return v;
    const double d = Numbers::toDouble(v);
    return d == 0 ? 0.0 : -d;
}

double num(const QVariant &v)
{
    return Numbers::toDouble(v);
}

// Writes either the sale or the return records of the selection. A line of a positive invoice with
// Qty 10 and Ret 2 appears in both passes: as S with 10 and as R with -2. The caller owns row, so
// numbering runs on from one pass to the next.
void invoicePart(const Database &db, const ExportSelection &sel, ExportWriter &w, const QString &id, bool returns,
                 int &row)
{
    const ExportSelection::Filters f = sel.filters();
    // The area is tested with EXISTS, which leaves out invoices of unknown areas and cannot
    // multiply a line as a join could. The three conditions go in through one arg() call, so a
    // percent sign inside one of them is not taken for a placeholder.
    const QString sql = QStringLiteral(
                            "SELECT i.InvNo, p.Dat, p.AccNo, p.Terr, i.Itemcode, i.ItemName, i.Batch, i.TradePrice, "
                            "i.Qty, i.Bonus, i.Ret, i.BonRet, i.Disc, i.Net "
                            "FROM InvPar p JOIN Invoice i ON i.InvNo = p.InvNo "
                            "WHERE %1 AND %2 AND EXISTS (SELECT 1 FROM Terr t WHERE t.SNO = p.Terr) AND %3 "
                            "ORDER BY i.InvNo, i.ItemName")
                            .arg(f.date, f.invoiceCompany,
                                 returns ? QStringLiteral("i.Ret > 0") : QStringLiteral("i.InvNo > 0"));
    // The date values come first because the date condition is %1; the third condition binds
    // nothing.
    for (const Row &r : db.rows(sql, f.dateValues + f.invoiceCompanyValues)) {
        const double price = num(r[7]), disc = num(r[12]);
        const QVariant qty = returns ? negated(r[10]) : r[8];
        const QVariant bonus = returns ? negated(r[11]) : r[9];
        // Worked out from the stored, positive quantity and negated only when written: 2 returned
        // units at 50 with 10 percent give 10, exported as -10.
        const double discAmount = price * (returns ? num(r[10]) : num(r[8])) * disc / 100.0;
        FixedLine l(++row);
        l.raw(id)
            .field(QStringLiteral("DOCUMENTNO"), W::number(r[0]), 13)
            .field(QStringLiteral("DOCDATE"), W::date(r[1], "dd/MM/yyyy"), 11)
            .field(QStringLiteral("CUSTID"), W::number(r[2]), 11)
            .raw(QStringLiteral("01 "))
            .field(QStringLiteral("TOWNID"), W::number(r[3]), 17)
            .field(QStringLiteral("PRDID"), w.text(r[4]), 10)
            .cut(w.text(r[5]), 51)
            .cut(w.text(r[6]), 11)
            .field(QStringLiteral("PRICE"), W::amount(r[7]), 13)
            .field(QStringLiteral("QUANTITY"), W::number(qty), 13)
            .field(QStringLiteral("BONUS"), W::number(bonus), 13)
            .field(QStringLiteral("DISC AMOUNT"), W::amount(returns ? negated(discAmount) : QVariant(discAmount)), 13)
            .field(QStringLiteral("NET AMOUNT"), W::amount(returns ? negated(r[13]) : r[13]), 13)
            .raw(returns ? QStringLiteral("R") : QStringLiteral("S"));
        w.line(l.text());
    }
}

// A record of the "$" files: its fields joined by their delimiter.
QString joined(const QStringList &fields)
{
    return fields.join(QLatin1String(kDelimiter));
}

} // namespace

// Sas and Jm add a fixed number of blanks whatever the code's length, while Fresh pads to 8
// characters. A code of 6 characters becomes 10, 9 and 8 long; for Fresh a code longer than 8
// stays whole.
QString dstbid(const QString &code, Dstbid kind)
{
    switch (kind) {
    case Dstbid::Sas:
        return code + QStringLiteral("    ");
    case Dstbid::Jm:
        return code + QStringLiteral("   ");
    case Dstbid::Fresh:
        break;
    }
    return code.leftJustified(8, QLatin1Char(' '));
}

// Both passes share row, so after 12 sale records the first return is number 13 and the final
// value is the total.
int invoiceRecords(const Database &db, const ExportSelection &sel, ExportWriter &w, Dstbid kind)
{
    w.line(str(kind == Dstbid::Fresh ? kFreshInvHeader : kInvHeader));
    const QString id = dstbid(sel.code(), kind);
    int row = 0;
    invoicePart(db, sel, w, id, false, row);
    invoicePart(db, sel, w, id, true, row);
    return row;
}

// The selection gives only the id here; its date and company conditions are not applied. The inner
// join leaves out customers whose area has no Terr row.
int customerRecords(const Database &db, const ExportSelection &sel, ExportWriter &w, Dstbid kind)
{
    w.line(str(kind == Dstbid::Fresh ? kFreshCustHeader : kCustHeader));
    const QString id = dstbid(sel.code(), kind);
    int row = 0;
    // Type W in either case is written as 01, and any other type, an empty one included, as 02.
    for (const Row &r : db.rows(QStringLiteral("SELECT c.AccNo, c.Name, c.Address, c.Type, t.SNO, t.Area "
                                               "FROM Customer c JOIN Terr t ON t.SNO = c.Terr ORDER BY c.AccNo"))) {
        FixedLine l(++row);
        l.raw(id)
            .field(QStringLiteral("CUSTID"), W::number(r[0]), 11)
            .cut(w.text(r[1]), 51)
            .cut(w.text(r[2]), 51)
            .raw(w.text(r[3]).compare(QLatin1String("W"), Qt::CaseInsensitive) == 0 ? QStringLiteral("01 ")
                                                                                       : QStringLiteral("02 "))
            .field(QStringLiteral("TOWNID"), W::number(r[4]), 17)
            .cut(w.text(r[5]), 51);
        w.line(l.text());
    }
    return row;
}

// Works in two steps: the selected items are read and stored already formatted in GRP, then read
// back in item order to be written. SaleU and RecS therefore hold text by the time the records are
// built.
int stockRecords(const Database &db, const ExportSelection &sel, ExportWriter &w)
{
    // The statement goes through this connection's own GRP: the closing
    // balance in SaleU, the units bought in the period in RecS.
    const ExportSelection::Filters f = sel.filters();
    // The date placeholders stand in the subselect, ahead of the WHERE condition, so the date
    // values are bound before the company values.
    const Rows items = db.rows(
        QStringLiteral("SELECT s.Itemcode, s.ItemName, s.Batch, s.Stock, "
                       "(SELECT SUM(COALESCE(c.Stock, 0)) FROM StCard c WHERE c.Itemcode = s.Itemcode "
                       "AND c.Dat >= ? AND c.Dat < ?) FROM Stock s WHERE %1")
            .arg(f.stockCompany),
        f.dateValues + f.stockCompanyValues);
    {
        // Emptied first so that rows of an earlier export do not mix with this one. The inner
        // block ends the insert statement's life before the table is read again.
        DistScratch::empty(db, QStringLiteral("GRP"));
        Statement insert(db, QStringLiteral("INSERT INTO temp.GRP (Itemcode, itemName, Batch, SaleU, RecS) "
                                            "VALUES (?, ?, ?, ?, ?)"));
        // A missing batch is stored as "-", while an empty but non-null batch is kept as it is.
        for (const Row &r : items)
            insert.run({r[0], r[1], r[2].isNull() ? QVariant(QStringLiteral("-")) : r[2], W::number(r[3]),
                        Numbers::fmt0(Numbers::toDouble(r[4]))});
    }
    w.line(str(kStockHeader));
    const QString id = dstbid(sel.code(), Dstbid::Jm);
    const QString closing = sel.to.toString(QStringLiteral("dd/MM/yyyy")) + QLatin1Char(' ');
    int row = 0;
    for (const Row &r : db.rows(QStringLiteral("SELECT Itemcode, itemName, Batch, SaleU, RecS FROM temp.GRP "
                                               "ORDER BY Itemcode"))) {
        FixedLine l(++row);
        l.raw(id)
            .raw(closing)
            .field(QStringLiteral("PRDID"), w.text(r[0]), 10)
            .cut(w.text(r[1]), 51)
            .cut(w.text(r[2]), 22)
            .field(QStringLiteral("CLBALANCE"), w.text(r[3]), 60)
            .raw(w.text(r[4]));
        w.line(l.text());
    }
    return row;
}

// Applies the company and group conditions but no dates, so items without movement in the period
// are listed too.
int products(const Database &db, const ExportSelection &sel, ExportWriter &w)
{
    const ExportSelection::Filters f = sel.filters();
    int n = 0;
    for (const Row &r : db.rows(QStringLiteral("SELECT s.Itemcode, s.ItemName FROM Stock s WHERE %1 AND %2 "
                                               "ORDER BY s.Itemcode")
                                    .arg(f.stockCompany, f.group),
                                f.stockCompanyValues + f.groupValues)) {
        w.line(joined({w.text(r[0]), w.text(r[1])}));
        ++n;
    }
    return n;
}

// The EXISTS tests keep only lines whose item is still in Stock and whose customer belongs to a
// known area, without repeating a line when several rows match.
int invoiceLines(const Database &db, const ExportSelection &sel, ExportWriter &w)
{
    const ExportSelection::Filters f = sel.filters();
    const QString sql = QStringLiteral(
                            "SELECT i.InvNo, p.Dat, p.Name, p.Address, i.ItemName, p.Terr, i.Qty, i.Bonus, i.Batch, "
                            "i.Disc FROM InvPar p JOIN Invoice i ON i.InvNo = p.InvNo "
                            "WHERE %1 AND %2 AND EXISTS (SELECT 1 FROM Stock s WHERE s.Itemcode = i.Itemcode) "
                            "AND EXISTS (SELECT 1 FROM Customer c JOIN Terr t ON t.SNO = c.Terr "
                            "WHERE c.AccNo = p.AccNo) ORDER BY i.InvNo, i.Itemcode")
                            .arg(f.date, f.invoiceCompany);
    int n = 0;
    for (const Row &r : db.rows(sql, f.dateValues + f.invoiceCompanyValues)) {
        // The kind follows the sign of the invoice number alone: 57 gives S and -57 gives R.
        // Quantities go out as stored, so this last field is what marks a return.
        const QString reason = num(r[0]) > 0 ? QStringLiteral("S") : QStringLiteral("R");
        // n is raised as the first field is built, so records count from 1 and n ends as the total
        // returned.
        w.line(joined({QString::number(++n), W::number(r[0]), W::date(r[1], "dd-MM-yyyy"), w.text(r[2]),
                       w.text(r[3]), w.text(r[4]), W::number(r[5]), W::number(r[6]), W::number(r[7]),
                       w.text(r[8]), W::number(r[9]), QStringLiteral("General"), reason}));
    }
    return n;
}

// Takes no selection: every customer with a known area is written, whatever company or period the
// other files cover.
int customers(const Database &db, ExportWriter &w)
{
    int n = 0;
    for (const Row &r : db.rows(QStringLiteral("SELECT c.AccNo, c.Name, c.Terr, t.Area FROM Customer c "
                                               "JOIN Terr t ON t.SNO = c.Terr ORDER BY c.AccNo"))) {
        w.line(joined({W::number(r[0]), w.text(r[1]), W::number(r[2]), w.text(r[3])}));
        ++n;
    }
    return n;
}

} // namespace cnorda::SasExport
