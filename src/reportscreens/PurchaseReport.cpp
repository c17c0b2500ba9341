/*
 * Builds the purchase list, its totals and its printed report from QPurchDet, and a second report
 * of the stock held from one supplier. The private where function turns the criteria into one
 * condition with its values, and list and totals both use it, so the sums cover the same lines as
 * the rows. prepareReport fills a layout with captions, totals and rows. It does not call refusal
 * itself, so a caller that wants the ranges checked has to do so first. The supplier report stands
 * apart: it has its own layout and query.
 */
#include "PurchaseReport.h"
#include "SaleLayouts.h"

#include "core/Numbers.h"
#include "core/RangeChecks.h"
#include "core/Routines.h"
#include "reports/CoreLayouts.h"
#include "reports/ReportBinding.h"

namespace cnorda::PurchaseReport {

namespace {

// The discount of one line as an amount: a TP of 50, a Stock of 10 and a Disc of 5 give 25. Bonus
// pieces carry no discount. The divisor 100.0 keeps the division from being done in whole numbers,
// and a null column counts as 0.
const QString kDiscValue = QStringLiteral("COALESCE(TP, 0) * COALESCE(Stock, 0) * COALESCE(Disc, 0) / 100.0");

// Returns the condition and its values. The placeholders are matched by position, so each branch
// has to add as many values as it adds question marks, in the same order.
QPair<QString, QVariantList> where(const Criteria &c)
{
    QStringList w;
    QVariantList b;
    if (c.dateOn) {
        w << QStringLiteral("Dat >= ? AND Dat < ?");
        // Two values for the two placeholders; the second is an exclusive end, since Dat has to
        // stay below it.
        b << ScreenQuery::dayRange(c.from, c.to);
    }
    if (c.cardOn) {
        w << QStringLiteral("NBR >= ? AND NBR <= ?");
        // Both ends belong to the range, so 10 to 10 finds card 10 alone. The texts are turned
        // into numbers so that NBR is compared as a number.
        b << Numbers::leadingNumber(c.cardFrom) << Numbers::leadingNumber(c.cardTo);
    }
    if (c.companyOn) {
        w << QStringLiteral("Cmp = ?");
        b << Routines::codeOfItem(c.company);
    }
    if (c.supplierOn) {
        w << QStringLiteral("Accno = ?");
        b << Routines::codeOfItem(c.supplier);
    }
    if (c.itemOn) {
        w << QStringLiteral("Itemcode = ?");
        b << c.item;
    }
    // With no criterion switched on, the condition still has to be valid after WHERE, so it
    // becomes one that holds for each row.
    return {w.isEmpty() ? QStringLiteral("1 = 1") : w.join(QStringLiteral(" AND ")), b};
}

} // namespace

std::optional<QString> refusal(const Criteria &c)
{
    return RangeChecks::report(c.dateOn, c.from, c.to, c.cardOn, QStringLiteral("Card No"), QStringLiteral("card"),
                               c.cardFrom, c.cardTo);
}

// The detailed form gives one row for each purchase line, the other one row for each item. The
// columns differ between the two, and prepareReport chooses its layout by the same flag.
ScreenQuery::Query list(const Criteria &c)
{
    const auto [w, b] = where(c);
    ScreenQuery::Query q;
    q.binds = b;
    if (c.detailed) {
        // Qty counts paid and bonus pieces together. Only the fixed text of the condition goes
        // into the statement here; the values stay in binds.
        q.sql = QStringLiteral("SELECT Dat AS Dated, NBR, Itemcode AS ItemCode, ItemName, "
                               "COALESCE(Stock, 0) + COALESCE(Bonus, 0) AS Qty, TP, Per AS Cost, Disc, Total AS NetAmt "
                               "FROM QPurchDet WHERE %1 ORDER BY CRD, Sno")
                    .arg(w);
        q.dates[QStringLiteral("Dated")] = QStringLiteral("dd-MMM-yy");
        q.money = {QStringLiteral("TP"), QStringLiteral("Cost"), QStringLiteral("Disc"), QStringLiteral("NetAmt")};
    } else {
        // Sums the lines of an item: purchases of 10 with 2 bonus and of 5 without bonus give a
        // Qty of 17. DVal is the discount as an amount, where the detailed list has the
        // percentage.
        q.sql = QStringLiteral("SELECT Itemcode AS ItemCode, ItemName, SUM(COALESCE(Stock, 0) + COALESCE(Bonus, 0)) AS Qty, "
                               "SUM(COALESCE(TP, 0)) AS TP, SUM(COALESCE(Per, 0)) AS Cost, SUM(%1) AS DVal, "
                               "SUM(COALESCE(Total, 0)) AS NetAmt FROM QPurchDet WHERE %2 "
                               "GROUP BY Itemcode, ItemName ORDER BY Itemcode, ItemName")
                    .arg(kDiscValue, w);
        q.money = {QStringLiteral("TP"), QStringLiteral("Cost"), QStringLiteral("DVal"), QStringLiteral("NetAmt")};
    }
    return q;
}

Totals totals(const Database &db, const Criteria &c)
{
    const auto [w, b] = where(c);
    // Sums without GROUP BY give one row even when no line matches, with nulls in it; the check
    // for an empty result protects first().
    const Rows r = db.rows(QStringLiteral("SELECT SUM(COALESCE(Total, 0)), SUM(%1) FROM QPurchDet WHERE %2").arg(kDiscValue, w), b);
    return r.isEmpty() ? Totals{} : Totals{Numbers::toDouble(r.first().at(0)), Numbers::toDouble(r.first().at(1))};
}

// Builds the report in the layouts of the sale reports, so the title and the column headings are
// set here for purchases. The caller passes today for the reporting date.
Prepared prepareReport(const Database &db, const Criteria &c, const QDate &today)
{
    Prepared p{c.detailed ? SaleLayouts::rptSale() : SaleLayouts::rptSale2(), {}};
    ReportLayout &l = p.layout;
    const auto day = [](const QDate &d) { return ScreenQuery::english(d, QStringLiteral("dd-MMM-yyyy")); };
    l.setCaption(QStringLiteral("Label10"), c.dateOn ? QStringLiteral("From Date : ") + day(c.from)
                                                           + QStringLiteral("   To Date : ") + day(c.to)
                                                     : QStringLiteral("Date:  All"));
    l.setCaption(QStringLiteral("Label11"), c.cardOn ? QStringLiteral("From Card No # ") + c.cardFrom
                                                           + QStringLiteral("  To Card No # ") + c.cardTo
                                                     : QStringLiteral("Inv No #   All "));
    l.setCaption(QStringLiteral("Label13"), c.companyOn ? QStringLiteral("Company : ") + c.company.toUpper()
                                                        : QStringLiteral("Company : All"));
    // Without a supplier the wording depends on the form: "Parties" in the detailed one,
    // "Supplier" in the summary.
    l.setCaption(QStringLiteral("Label14"), c.supplierOn ? QStringLiteral("Supplier : ") + c.supplier.toUpper()
                                            : c.detailed ? QStringLiteral("Parties : All")
                                                         : QStringLiteral("Supplier : All"));
    l.setCaption(QStringLiteral("Label16"), c.itemOn ? QStringLiteral("Item Name : ") + c.item + QStringLiteral(": ") + c.itemName
                                                     : QStringLiteral("ItemName : All"));
    l.setCaption(QStringLiteral("Label17"),
                 QStringLiteral("Reporting Date : ") + ScreenQuery::english(today, QStringLiteral("MMMM dd, yyyy")));
    l.setCaption(QStringLiteral("Label9"), QStringLiteral("P U R C H A S E   R E P O R T"));
    const Totals t = totals(db, c);
    l.setFigure(QStringLiteral("Label18"), Numbers::fmt2(t.net));
    // The two layouts hold the discount total under different names.
    l.setFigure(c.detailed ? QStringLiteral("Label20") : QStringLiteral("Label2"), Numbers::fmt2(t.disc));
    if (c.detailed) {
        l.setCaption(QStringLiteral("Label6"), QStringLiteral("TP"));
        l.setCaption(QStringLiteral("Label7"), QStringLiteral("Cost"));
        l.setCaption(QStringLiteral("Label21"), QStringLiteral("Disc"));
        l.setVisible(QStringLiteral("Label12"), false);
        l.setVisible(QStringLiteral("Label15"), false);
        ReportBinding::setRptHead(l, db);
    } else {
        l.setCaption(QStringLiteral("Label5"), QStringLiteral("Qty"));
        l.setCaption(QStringLiteral("Label6"), QStringLiteral("TP"));
        l.setCaption(QStringLiteral("Label7"), QStringLiteral("Cost"));
        l.setCaption(QStringLiteral("Label1"), QStringLiteral("DVal"));
    }
    const ReportTable rows = ScreenQuery::run(db, list(c));
    // Binding goes by position, so the column order in list has to match the detail fields of the
    // layout chosen above.
    l.bindDetailByPosition(rows.columns);
    p.data = ReportData::flat(rows);
    return p;
}

// Lays out the supplier's stock report in twips. The captions in the page header and the boxes in
// the detail band share the arrays x and cw, so a column is moved or resized in one place for
// both.
ReportLayout rptSupSt()
{
    using I = ReportItem;
    const int w = 9720;
    ReportLayout l(QStringLiteral("rptSupSt"), QStringLiteral("Supplier Remaining Stock"), w);
    ReportBand &rh = l.band(BandKind::ReportHeader);
    // The heading returns the height at which the next items start, so the labels, the line and
    // the band height are all counted from y.
    const int y = CoreLayouts::addBusinessHeading(rh, w);
    rh.add(I::label("Label1", QStringLiteral("Supplier :"), 0, y, 5200).bold());
    rh.add(I::label("Label2", QStringLiteral("Reporting Date :   %D"), w - 4400, y, 4400).right());
    rh.add(I::line("Line1", 0, y + 320, w, y + 320));
    rh.height = y + 360;

    // Code, item name, trade price, quantity, value.
    const int x[] = {0, 1300, 5300, 6700, 8000};
    // Each width ends 50 before the next column begins, as in 1300 + 3950 = 5250 against 5300; the
    // last column ends at 8000 + 1720 = 9720, the full width.
    const int cw[] = {1250, 3950, 1350, 1250, 1720};
    const char *caps[] = {"Code", "Item Name", "Trade Price", "Quantity", "Net Total"};
    ReportBand &ph = l.band(BandKind::PageHeader);
    for (int c = 0; c < 5; ++c) {
        ReportItem cap = I::label(QStringLiteral("Cap%1").arg(c + 1), QString::fromLatin1(caps[c]), x[c], 0, cw[c]).bold();
        // From the third column on, the values are numbers and are set to the right, here and in
        // the detail boxes.
        if (c >= 2)
            cap.right();
        ph.add(cap);
    }
    ph.add(I::line("Line2", 0, 290, w, 290));
    ph.height = 330;

    ReportBand &d = l.band(BandKind::Detail);
    for (int c = 0; c < 5; ++c) {
        ReportItem box = I::textBox(QStringLiteral("Text%1").arg(c + 1), QString(), x[c], 0, cw[c]);
        // Only the item name may grow, for names longer than its box.
        if (c == 1)
            box.growing();
        if (c >= 2)
            box.right();
        d.add(box);
    }
    d.add(I::line("Line3", 0, 255, w, 255).thick(5));
    d.height = 270;

    ReportBand &rf = l.band(BandKind::ReportFooter);
    rf.add(I::line("Line4", 0, 30, w, 30));
    rf.add(I::label("Label5", QStringLiteral("TOTAL"), 0, 90, 1500).bold());
    // Left empty here; prepareSupplierStock puts the total in by this name.
    rf.add(I::label("Label6", QString(), w - 3000, 90, 3000).right().bold());
    rf.height = 420;
    return l;
}

Prepared prepareSupplierStock(const Database &db, const QString &supplierEntry)
{
    Prepared p{rptSupSt(), {}};
    ReportBinding::setRptHead(p.layout, db);
    p.layout.setCaption(QStringLiteral("Label1"), QStringLiteral("Supplier : ") + supplierEntry);
    ScreenQuery::Query q;
    // The card entries are only asked whether the supplier occurs there. An item with three
    // entries from the party therefore gives one row, and its stock is counted once in the total;
    // a join would repeat it.
    q.sql = QStringLiteral("SELECT s.Itemcode AS Itemcode, s.ItemName AS ITEMNAME, s.Tradeprice AS TP, s.Stock AS Stock, "
                           "COALESCE(s.Tradeprice, 0) * COALESCE(s.Stock, 0) AS Net FROM Stock s "
                           "WHERE s.Itemcode IN (SELECT c.Itemcode FROM StCard c WHERE c.Party = ?) ORDER BY s.Itemcode");
    q.binds = {Routines::codeOfItem(supplierEntry)};
    // Read once plainly for the total, before TP and Net are marked as money, so the sum is taken
    // from the values as the database gives them. The second read below provides the rows to
    // print.
    const ReportTable raw = ReportBinding::query(db, q.sql, q.binds);
    double total = 0;
    for (const QVariantList &r : raw.rows)
        total += Numbers::toDouble(r.value(4));
    q.money = {QStringLiteral("TP"), QStringLiteral("Net")};
    const ReportTable rows = ScreenQuery::run(db, q);
    p.layout.setFigure(QStringLiteral("Label6"), Numbers::fmt2(total));
    p.layout.bindDetailByPosition(rows.columns);
    p.data = ReportData::flat(rows);
    return p;
}

} // namespace cnorda::PurchaseReport
