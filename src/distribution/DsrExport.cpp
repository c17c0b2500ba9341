/*
 * Turns a selection of company, group and period into the lines of the DSR files. Each writer
 * queries its rows, formats them one by one, passes them to the ExportWriter and returns how many
 * records it wrote. The fixed-width writers place fields by column under a heading, while the
 * others join unpadded fields with a mark and have no heading. Products and transactions share
 * their queries between the two forms, so both cover the same records in the same order. Two steps
 * also write to the database: fixedCustomers() fills missing customer fields, and stock() first
 * rebuilds the temporary table GRP and then reads its records from it.
 */
#include "DsrExport.h"

#include "DistScratch.h"
#include "ExportSelection.h"
#include "ExportWriter.h"
#include "ItemMovements.h"

#include "core/Database.h"
#include "core/Numbers.h"
#include "core/Session.h"
#include "core/WriteTransaction.h"
#include "platform/Clock.h"

namespace cnorda::DsrExport {

namespace {

using W = ExportWriter;

const QString kMark = QStringLiteral("#S#");
const QString kJoin = QStringLiteral("#$#");

QString str(const char *c)
{
    return QString::fromLatin1(c);
}

// The batch, or "-" when it is missing, empty or only blanks.
QString batchOrDash(const ExportWriter &w, const QVariant &v)
{
    const QString b = w.text(v);
    // Trimming serves the test alone; a batch with blanks around other characters is returned with
    // them.
    return b.trimmed().isEmpty() ? QStringLiteral("-") : b;
}

// Writes the rows after the heading when there are any.
template <class F>
int withHeading(ExportWriter &w, const char *heading, const Rows &rows, F record)
{
    if (rows.isEmpty())
        return 0;
    w.line(str(heading));
    // The number is raised before record() sees it, so three rows are numbered 1, 2 and 3 and the
    // result is 3; the heading is not counted.
    int row = 0;
    for (const Row &r : rows)
        w.line(record(r, ++row));
    return row;
}

// The values are bound by position, so they must be joined in the order their conditions stand in
// the text: company first, then group. The inner join drops an item whose Cmp matches no company.
Rows productRows(const Database &db, const ExportSelection &sel)
{
    const ExportSelection::Filters f = sel.filters();
    return db.rows(QStringLiteral("SELECT s.Itemcode, s.ItemName, s.Tradeprice, c.Sno FROM Stock s "
                                  "JOIN Company c ON c.Sno = s.Cmp WHERE %1 AND %2 ORDER BY s.Itemcode")
                       .arg(f.stockCompany, f.group),
                   f.stockCompanyValues + f.groupValues);
}

// Lines with an invoice number of zero or below are left out, and so are lines whose item code is
// not in Stock. The bound values follow the conditions: date, company, group. A condition moved in
// the text needs its values moved too.
Rows transactionRows(const Database &db, const ExportSelection &sel)
{
    const ExportSelection::Filters f = sel.filters();
    // The item's group is tested line by line (an item code stands once in
    // the item master): as a join, the planner of a large file would first
    // read the whole item master to filter the period's few lines.
    return db.rows(QStringLiteral("SELECT i.InvNo, p.Dat, p.AccNo, i.Itemcode, i.Batch, i.Qty, i.Bonus, i.Disc, "
                                  "i.Net FROM InvPar p JOIN Invoice i ON i.InvNo = p.InvNo "
                                  "WHERE i.InvNo > 0 AND %1 AND %2 "
                                  "AND EXISTS (SELECT 1 FROM Stock s WHERE s.Itemcode = i.Itemcode AND %3) "
                                  "ORDER BY i.InvNo, i.Itemcode")
                       .arg(f.date, f.invoiceCompany, f.group),
                   f.dateValues + f.invoiceCompanyValues + f.groupValues);
}

QString today(const char *format)
{
    return Clock::today().toString(QString::fromLatin1(format));
}

} // namespace

int fixedCustomers(const Database &db, const ExportSelection &sel, ExportWriter &w)
{
    // Only NULL is replaced, in every customer row and for good; an empty text stays empty. The
    // commit comes before the query below, which therefore reads the filled values.
    if (!Session::oldData()) {
        WriteTransaction t(db);
        db.exec(QStringLiteral("UPDATE Customer SET LIC = ? WHERE LIC IS NULL"), {QStringLiteral("00")});
        db.exec(QStringLiteral("UPDATE Customer SET PhNo = ? WHERE PhNo IS NULL"), {QStringLiteral("00")});
        t.commit();
    }
    // On a closed period's copy nothing is written: the file shows "00" all the same.
    const Rows rows = db.rows(QStringLiteral("SELECT c.AccNo, c.Name, c.Address, COALESCE(c.PhNo, '00'), "
                                             "COALESCE(c.LIC, '00'), c.Terr, t.Area, c.Type FROM Customer c "
                                             "JOIN Terr t ON t.SNO = c.Terr WHERE c.AccNo > 3 ORDER BY c.AccNo"));
    const QString code = sel.code();
    // The at() numbers are the heading's columns counted from 1: NAME starts at 17 and is 40 wide,
    // so EXP_4 stands at 57 and ADDRESS1 at 65. A changed width has to be carried through the
    // heading and all later columns. Accounts 1 to 3 are left out by the query, as is a customer
    // whose Terr has no row in the territory table.
    return withHeading(w, kCustHeader, rows, [&](const Row &r, int row) {
        FixedLine l(row);
        l.field(QStringLiteral("CODE"), W::number(r[0]), 9).raw(kMark);
        l.at(17).cut(w.text(r[1]).left(38), 40).raw(kMark);
        l.at(65).cut(w.text(r[2]).left(30), 31).raw(kMark);
        l.at(104).raw(QStringLiteral("-")).at(126).raw(kMark);
        l.at(134).cut(w.text(r[3]), 21).raw(kMark);
        l.at(163).cut(w.text(r[4]), 25).raw(kMark);
        l.at(196).field(QStringLiteral("AREACODE"), W::number(r[5]), 9).raw(kMark);
        l.at(213).cut(w.text(r[6]).left(30), 31).raw(kMark);
        l.at(252).field(QStringLiteral("CUSTTYPE"), w.text(r[7]), 9).raw(kMark);
        l.at(272).raw(code);
        return l.text();
    });
}

int fixedProducts(const Database &db, const ExportSelection &sel, ExportWriter &w)
{
    const QString code = sel.code();
    return withHeading(w, kProdHeader, productRows(db, sel), [&](const Row &r, int row) {
        FixedLine l(row);
        l.field(QStringLiteral("PRODCODE"), w.text(r[0]), 9).raw(kMark);
        l.at(17).cut(w.text(r[1]).left(30), 32).raw(kMark);
        // The description column has no source field and holds "-". raw() is given no width, so
        // at(68) is what brings the mark to its column.
        l.at(57).raw(QStringLiteral("-")).at(68).raw(kMark);
        l.at(76).field(QStringLiteral("PRICE"), W::amount(r[2]), 21).raw(kMark);
        l.at(105).field(QStringLiteral("COMPCODE"), W::number(r[3]), 8).raw(kMark);
        l.at(124).raw(code);
        return l.text();
    });
}

int fixedTransactions(const Database &db, const ExportSelection &sel, ExportWriter &w)
{
    const QString code = sel.code();
    return withHeading(w, kTranHeader, transactionRows(db, sel), [&](const Row &r, int row) {
        FixedLine l(row);
        l.field(QStringLiteral("INVOICE"), W::number(r[0]), 9).raw(kMark);
        // The date is ten characters from column 17 and ends at 26, but the heading has its next
        // mark at 30, hence the second at().
        l.at(17).field(QStringLiteral("DATE"), W::date(r[1], "dd/MM/yyyy"), 10).at(30).raw(kMark);
        l.at(38).field(QStringLiteral("CUSTCODE"), W::number(r[2]), 10).raw(kMark);
        l.at(56).field(QStringLiteral("PRODCODE"), w.text(r[3]), 10).raw(kMark);
        l.at(72).cut(batchOrDash(w, r[4]), 14).raw(kMark);
        l.at(94).field(QStringLiteral("UNITS"), W::number(r[5]), 10).raw(kMark);
        l.at(112).field(QStringLiteral("BONUS"), W::number(r[6]), 9).raw(kMark);
        l.at(129).field(QStringLiteral("DISCOUNT"), W::amount(r[7]), 10).raw(kMark);
        l.at(147).raw(QStringLiteral("S")).at(154).raw(kMark);
        l.at(165).raw(code);
        return l.text();
    });
}

int fixedStock(const Database &db, const ExportSelection &sel, ExportWriter &w)
{
    // Units are the item's present Stock plus Bonus, with NULL counted as 0; the period of the
    // selection plays no part. 40 in stock and 5 bonus give 45, and an item with nothing in hand
    // is still listed.
    const ExportSelection::Filters f = sel.filters();
    const Rows rows = db.rows(QStringLiteral("SELECT s.Itemcode, COALESCE(s.Stock, 0) + COALESCE(s.Bonus, 0) "
                                             "FROM Stock s WHERE %1 AND %2 ORDER BY s.ItemName, s.Itemcode")
                                  .arg(f.stockCompany, f.group),
                              f.stockCompanyValues + f.groupValues);
    const QString code = sel.code(), date = today("dd/MM/yyyy");
    return withHeading(w, kStockHeader, rows, [&](const Row &r, int row) {
        FixedLine l(row);
        l.field(QStringLiteral("ProdCode"), w.text(r[0]), 10).raw(kMark);
        l.at(18).raw(date).at(31).raw(kMark);
        l.at(39).field(QStringLiteral("Units"), W::number(r[1]), 10).raw(kMark);
        l.at(60).raw(code);
        return l.text();
    });
}

// Unlike the fixed-width file, this one takes every account number, 1 to 3 included, and fills in
// nothing for a missing licence or phone.
int customers(const Database &db, const ExportSelection &sel, ExportWriter &w)
{
    const QString code = sel.code();
    int n = 0;
    for (const Row &r : db.rows(QStringLiteral("SELECT c.AccNo, c.Name, c.Address, c.LIC, c.PhNo, c.Terr, t.Area, "
                                               "c.Type FROM Customer c JOIN Terr t ON t.SNO = c.Terr "
                                               "ORDER BY c.AccNo"))) {
        // An empty field still leaves its two marks side by side, so each value keeps its position
        // in the record.
        w.line(QStringList{W::number(r[0]), w.text(r[1]).left(38), w.text(r[2]).left(30), QStringLiteral("-"),
                           w.text(r[3]), w.text(r[4]), W::number(r[5]), w.text(r[6]).left(30), w.text(r[7]),
                           code}
                   .join(kJoin));
        ++n;
    }
    return n;
}

int products(const Database &db, const ExportSelection &sel, ExportWriter &w)
{
    const QString code = sel.code();
    int n = 0;
    for (const Row &r : productRows(db, sel)) {
        w.line(QStringList{w.text(r[0]), w.text(r[1]).left(30), QStringLiteral("-"), W::amount(r[2]),
                           W::number(r[3]), code}
                   .join(kJoin));
        ++n;
    }
    return n;
}

int transactions(const Database &db, const ExportSelection &sel, ExportWriter &w)
{
    const QString code = sel.code();
    int n = 0;
    for (const Row &r : transactionRows(db, sel)) {
        // Same rows as the fixed-width file, but the date is written year first and the line's Net
        // is added after the discount.
        w.line(QStringList{W::number(r[0]), W::date(r[1], "yyyy-MM-dd"), W::number(r[2]), w.text(r[3]),
                           batchOrDash(w, r[4]), W::number(r[5]), W::number(r[6]), W::amount(r[7]), W::amount(r[8]),
                           QStringLiteral("S"), code}
                   .join(kJoin));
        ++n;
    }
    return n;
}

// Only the company and the period count here; the group filter of the selection is not applied.
void buildStockTable(const Database &db, const ExportSelection &sel)
{
    const qint64 company = sel.company();
    const QHash<QString, ItemMovements::Figures> moves = ItemMovements::ofCompany(db, company, sel.from, sel.to);
    DistScratch::empty(db, QStringLiteral("GRP"));
    Statement insert(db, QStringLiteral("INSERT INTO temp.GRP (Itemcode, itemName, Grop, TP, OpBal, RecS, SaleU, Ret, "
                                        "Nets, PrRet, CBal, TotVal, OpVal, RecVal, NSalVal, BalVal) "
                                        "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    const QString q = QStringLiteral("SELECT Itemcode, ItemName, Grop, Tradeprice FROM Stock WHERE Cmp = ? "
                                     "ORDER BY Grop, Itemcode");
    for (const Row &r : db.rows(q, {company})) {
        // An item without movements is not in the hash and gets default figures, so it still has
        // its row in GRP.
        const ItemMovements::Figures m = moves.value(r[0].toString());
        const double tp = Numbers::toDouble(r[3]);
        const double op = m.opening(), rec = m.received(), sale = m.sale(), ret = m.returned();
        const double pr = m.purchaseReturn(), cb = m.closing(), nets = sale - ret;
        const QString grop = r[2].toString();
        // A missing or empty group is filed under "A".
        const QString group = grop.isEmpty() ? QStringLiteral("A") : ExportWriter::plain(grop);
        auto t = [](double v) { return ExportWriter::number(v); };
        // The values must follow the column list of the INSERT one for one. Quantities go in
        // already formatted by number(), except the purchase return, which stays a plain double.
        // With a price of 10, 20 received, 2 sent back, 8 sold and 1 returned, TotVal is 80 on the
        // gross sale, RecVal 10 * (20 - 2) = 180 and NSalVal 10 * 7 = 70.
        insert.run({r[0], r[1], group, r[3], t(op), t(rec), t(sale), t(ret), t(nets), pr, t(cb), tp * sale, tp * op,
                    tp * (rec - pr), tp * nets, tp * cb});
    }
}

int stock(const Database &db, const ExportSelection &sel, ExportWriter &w)
{
    // This has to run first: GRP otherwise holds whatever the connection last put there, perhaps
    // for another company or period.
    buildStockTable(db, sel);
    const QString code = sel.code(), date = today("yyyy-MM-dd");
    int n = 0;
    for (const Row &r : db.rows(QStringLiteral("SELECT Itemcode, OpBal, RecS, SaleU, Ret, PrRet, CBal FROM temp.GRP "
                                               "ORDER BY Itemcode"))) {
        // PrRet alone goes through number() here, because buildStockTable() stored it unformatted.
        w.line(QStringList{w.text(r[0]), w.text(r[1]), w.text(r[2]), w.text(r[3]), w.text(r[4]),
                           W::number(r[5]), w.text(r[6]), date, code}
                   .join(kJoin));
        ++n;
    }
    return n;
}

// Units in hand are all that was received of the batch, less what was sold net of returns,
// whatever the dates. With 100 + 10 bonus received, 30 + 3 sold and 2 returned, that is 110 - (33
// - 2) = 79. Quantities sold count only for invoice numbers above 0, returns for any number, and a
// batch with no invoice lines subtracts 0.
int batches(const Database &db, const ExportSelection &sel, ExportWriter &w)
{
    // Only the date values are used from the filters: they fill the first two placeholders, the
    // start and the excluded end, and the company fills the third. The group is not applied.
    const ExportSelection::Filters f = sel.filters();
    const QString code = sel.code();
    int n = 0;
    // The purchase lines of the period and company with their batch's units
    // in hand, N - OT as the batch-stock query QBNetStock counts them; worked
    // out for these lines' batches only, not for every batch of the file.
    const Rows rows = db.rows(
        QStringLiteral("SELECT c.Itemcode, c.Batch, c.Stock, c.CRD, c.Dat, c.Exp_Date, "
                       "(SELECT SUM(COALESCE(b.Stock, 0) + COALESCE(b.Bonus, 0)) FROM StCard b "
                       "WHERE b.Itemcode = c.Itemcode AND b.Batch = c.Batch) - "
                       "COALESCE((SELECT SUM(CASE WHEN i.InvNo > 0 THEN COALESCE(i.Qty, 0) + COALESCE(i.Bonus, 0) "
                       "ELSE 0 END) - SUM(COALESCE(i.Ret, 0) + COALESCE(i.BonRet, 0)) FROM Invoice i "
                       "WHERE i.Itemcode = c.Itemcode AND i.Batch = c.Batch), 0) "
                       "FROM StCard c WHERE c.Dat >= ? AND c.Dat < ? AND c.Cmp = ? AND c.Batch IS NOT NULL "
                       "ORDER BY c.Itemcode, c.Batch, c.CRD, c.Sno"),
        f.dateValues + QVariantList{sel.company()});
    for (const Row &r : rows) {
        // Two purchase lines of one item and batch both carry the whole batch's units in hand, so
        // that column must not be added up over the records.
        w.line(QStringList{w.text(r[0]), w.text(r[1]), W::number(r[2]), W::number(r[3]),
                           W::date(r[4], "yyyy-MM-dd"), W::date(r[5], "yyyy-MM-dd"), W::number(r[6]), code}
                   .join(kJoin));
        ++n;
    }
    return n;
}

} // namespace cnorda::DsrExport
