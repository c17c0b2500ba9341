/*
 * Turns a request for today, the current month or a date range into totals, grid statements, box
 * titles and a printable report. daysOf() settles the days and range() makes them the two bound
 * values that the statements share, so figures(), grids() and prepareReport() cover the same
 * period. grids() only describes queries for the caller to run, while figures() and
 * prepareReport() read the database themselves. Column aliases in the SQL are tied by name to the
 * money and date shaping, and by position to the columns of rptDsale().
 */
#include "ShortDailySale.h"

#include "LineFormulas.h"

#include "core/Numbers.h"
#include "printing/PrintText.h"
#include "reports/CoreLayouts.h"
#include "reports/ReportBinding.h"

namespace cnorda::ShortDailySale {

namespace {

// Joins invoice lines to their headers, so conditions can use either. It already holds a WHERE
// with two placeholders, first day and day after the last; callers add further tests with AND.
const QString kSaleFrom = QStringLiteral(" FROM Invoice i JOIN InvPar p ON p.InvNo = i.InvNo WHERE p.Dat >= ? AND p.Dat < ?");

QVariantList range(const Request &r)
{
    const auto [first, last] = daysOf(r);
    return ScreenQuery::dayRange(first, last);
}

} // namespace

QPair<QDate, QDate> daysOf(const Request &r)
{
    switch (r.period) {
    case Period::Today:
        return {r.today, r.today};
    case Period::ThisMonth: {
        // Covers the whole calendar month, days after today included. For 15 February 2024: the
        // 1st, plus a month is 1 March, less a day is 29 February.
        const QDate first(r.today.year(), r.today.month(), 1);
        return {first, first.addMonths(1).addDays(-1)};
    }
    case Period::DateWise:
        return {r.from, r.to};
    }
    // Reached only by a value outside the enum, which is treated as today.
    return {r.today, r.today};
}

QString Figures::netPurchaseText() const
{
    return PrintText::figure(netPurchase());
}

Figures figures(const Database &db, const Request &r)
{
    const QVariantList b = range(r);
    Figures f;
    // One pass splits the lines by the sign of the invoice number. Lines of 500 and 200 on invoice
    // 12 and one of 50 on invoice -3 give a gross sale of 700 and a returned sale of 50, so
    // netSale() is 650.
    const Rows sale = db.rows(QStringLiteral("SELECT SUM(CASE WHEN p.InvNo > 0 THEN COALESCE(i.Net, 0) ELSE 0 END), "
                                             "SUM(CASE WHEN p.InvNo > 0 THEN COALESCE(i.Profit, 0) ELSE 0 END), "
                                             "SUM(CASE WHEN p.InvNo < 0 THEN COALESCE(i.Net, 0) ELSE 0 END), "
                                             "SUM(CASE WHEN p.InvNo < 0 THEN COALESCE(i.Profit, 0) ELSE 0 END)")
                                  + kSaleFrom,
                              b);
    // Without a row the figures keep their starting zeros.
    if (!sale.isEmpty()) {
        f.grossSale = Numbers::toDouble(sale.first().at(0));
        f.grossProfit = Numbers::toDouble(sale.first().at(1));
        f.retSale = Numbers::toDouble(sale.first().at(2));
        f.retProfit = Numbers::toDouble(sale.first().at(3));
    }
    f.purchase = Numbers::toDouble(db.scalar(QStringLiteral("SELECT SUM(Total) FROM StCard WHERE Dat >= ? AND Dat < ?"), b));
    f.purchaseReturn =
        Numbers::toDouble(db.scalar(QStringLiteral("SELECT SUM(Total) FROM StockReturn WHERE Dat >= ? AND Dat < ?"), b));
    return f;
}

// The sale grids take one of three shapes: single lines for detail, or one row per invoice, with a
// date column unless the period is today. The purchase grids list lines in each case and vary only
// in their columns.
Grids grids(const Request &r)
{
    Grids g;
    const QVariantList b = range(r);
    const bool today = r.period == Period::Today;
    const QString dated = QStringLiteral("Dated");
    const QString longDate = QStringLiteral("dd-MMMM-yyyy");
    const QString shortDate = QStringLiteral("dd-MMM-yyyy");
    // Tested before the period, so a detail request for today lists lines too.
    if (r.detail) {
        const QString head = QStringLiteral("SELECT p.InvNo AS invno, p.Name AS Name, p.Dat AS Dated, i.Itemcode AS Code, ");
        g.sale.sql = head
                   + QStringLiteral("i.ItemName AS \"I-Name\", i.Qty AS Qty, i.Bonus AS Bon, i.TradePrice AS TP, "
                                    "i.Disc AS Disc, i.Stax AS Stax, i.Net AS Net")
                   + kSaleFrom + QStringLiteral(" AND p.InvNo > 0 ORDER BY p.InvNo, i.Nbr");
        // Returns are picked by the quantities on the line, not by the sign of the invoice number
        // as in figures(). COALESCE counts a null as 0: with Ret null and BonRet 2 the sum is 2
        // and the line is listed.
        g.saleReturn.sql = head
                         + QStringLiteral("i.ItemName AS ItemName, i.Ret AS Ret, i.BonRet AS BR, i.TradePrice AS TP, "
                                          "i.Disc AS Disc, i.Stax AS Stax, i.Net AS Net")
                         + kSaleFrom
                         + QStringLiteral(" AND COALESCE(i.Ret, 0) + COALESCE(i.BonRet, 0) > 0 ORDER BY p.InvNo, i.Nbr");
        // These names must equal the aliases in the SQL above; ScreenQuery::each() passes over a
        // name it doesn't find, and the column would show unshaped.
        g.sale.money = g.saleReturn.money = {QStringLiteral("TP"), QStringLiteral("Net")};
        g.sale.dates[dated] = g.saleReturn.dates[dated] = shortDate;
    } else if (today) {
        g.sale.sql = QStringLiteral("SELECT p.Name AS Name, p.InvNo AS \"Invoice No\", SUM(%1) AS \"Gross Prof\", "
                                    "SUM(COALESCE(i.Profit, 0)) AS \"Net Profit\", SUM(COALESCE(i.Net, 0)) AS \"Invoice Total\"")
                         .arg(LineFormulas::grossProfit())
                   + kSaleFrom + QStringLiteral(" AND p.InvNo > 0 GROUP BY p.InvNo, p.Name, p.Dat ORDER BY p.InvNo");
        // Both formulas go in through one arg() call, which fills %1 and %2 together, so text
        // inside the first formula can't be taken for a placeholder.
        g.saleReturn.sql = QStringLiteral("SELECT p.Name AS Name, p.InvNo AS \"Invoice No\", SUM(%1) AS \"Return Profit\", "
                                          "SUM(%2) AS \"Total Return\"")
                               .arg(LineFormulas::returnProfit(), LineFormulas::returnValue())
                         + kSaleFrom
                         + QStringLiteral(" AND COALESCE(i.Ret, 0) > 0 GROUP BY p.InvNo, p.Name ORDER BY p.InvNo");
        g.sale.money = {QStringLiteral("Gross Prof"), QStringLiteral("Net Profit"), QStringLiteral("Invoice Total")};
        g.saleReturn.money = {QStringLiteral("Return Profit"), QStringLiteral("Total Return")};
    } else {
        // Same invoice totals as for today, with the date in front because the rows now span
        // several days. The shorter aliases have to be repeated in the money lists below.
        g.sale.sql = QStringLiteral("SELECT p.Dat AS \"Date:\", p.Name AS Name, p.InvNo AS \"Inv No\", SUM(%1) AS \"Gross Prof\", "
                                    "SUM(COALESCE(i.Profit, 0)) AS Profit, SUM(COALESCE(i.Net, 0)) AS Total")
                         .arg(LineFormulas::grossProfit())
                   + kSaleFrom + QStringLiteral(" AND p.InvNo > 0 GROUP BY p.InvNo, p.Name, p.Dat ORDER BY p.InvNo");
        g.saleReturn.sql = QStringLiteral("SELECT p.Dat AS \"Date:\", p.Name AS Name, p.InvNo AS \"Inv No\", "
                                          "SUM(%1) AS \"Return Prof\", SUM(%2) AS Total")
                               .arg(LineFormulas::returnProfit(), LineFormulas::returnValue())
                         + kSaleFrom
                         + QStringLiteral(" AND COALESCE(i.Ret, 0) > 0 GROUP BY p.InvNo, p.Name, p.Dat ORDER BY p.InvNo");
        g.sale.money = {QStringLiteral("Gross Prof"), QStringLiteral("Profit"), QStringLiteral("Total")};
        g.saleReturn.money = {QStringLiteral("Return Prof"), QStringLiteral("Total")};
        g.sale.dates[QStringLiteral("Date:")] = g.saleReturn.dates[QStringLiteral("Date:")] = longDate;
    }
    // The same two values fit both statements, as each has just the two placeholders of kSaleFrom.
    g.sale.binds = g.saleReturn.binds = b;

    // The supplementary Name column appears only in the detail of a month or a date range;
    // otherwise %1 becomes empty and the column is left out.
    const bool named = r.detail && !today;
    const QString name = named ? QStringLiteral("Name AS Name, ") : QString();
    g.purchase.sql = QStringLiteral("SELECT CRD AS CRD, %1Dat AS Dated, Itemcode AS Itemcode, ItemName AS ItemName, "
                                    "TP AS TradeP, Stock AS Stock, Bonus AS Bonus, Total AS NTotal FROM QPurchDet "
                                    "WHERE Dat >= ? AND Dat < ? ORDER BY CRD, Sno")
                         .arg(name);
    // Used both as the alias in the SQL and in the money list, so the last column keeps its two
    // decimals under either name.
    const QString lastName = r.detail && r.period == Period::ThisMonth ? QStringLiteral("VTotal") : QStringLiteral("NTotal");
    // The period is tested on the date in PRetM, reached through CRD, so a return line without a
    // matching PRetM row isn't listed.
    g.purchaseReturn.sql = QStringLiteral("SELECT s.CRD AS CRD, %1m.Dat AS Dated, s.Itemcode AS Itemcode, "
                                          "s.ItemName AS ItemName, s.TP AS TradeP, s.Stock AS Stock, s.Bonus AS Bonus, "
                                          "s.Total AS %2 FROM StockReturn s JOIN PRetM m ON m.CRD = s.CRD "
                                          "WHERE m.Dat >= ? AND m.Dat < ? ORDER BY s.CRD, s.Sno")
                               .arg(named ? QStringLiteral("s.Name AS Name, ") : QString(), lastName);
    g.purchase.binds = g.purchaseReturn.binds = b;
    g.purchase.money = {QStringLiteral("TradeP"), QStringLiteral("NTotal")};
    g.purchaseReturn.money = {QStringLiteral("TradeP"), lastName};
    g.purchase.dates[dated] = g.purchaseReturn.dates[dated] = shortDate;
    return g;
}

// Only the month makes a difference between detail and summary; the other periods give the same
// titles for both.
std::optional<QPair<QString, QString>> titles(const Request &r)
{
    switch (r.period) {
    case Period::Today:
        return QPair<QString, QString>{QStringLiteral("Today Sale Report"), QStringLiteral("Today Purchase Report")};
    case Period::ThisMonth:
        if (r.detail)
            return std::nullopt;
        return QPair<QString, QString>{QStringLiteral("This Month Sale Report"), QStringLiteral("This Month Report")};
    case Period::DateWise:
        return QPair<QString, QString>{QStringLiteral("Date wise Sale Report"), QStringLiteral("Date wise Purchase Report")};
    }
    return std::nullopt;
}

// Lays out the report without data. The five detail boxes get their columns later in
// prepareReport(), by position, so their order must follow that SELECT.
ReportLayout rptDsale()
{
    using I = ReportItem;
    const int w = 8930;
    ReportLayout l(QStringLiteral("rptDsale"), QStringLiteral("Sales Report"), w);
    ReportBand &rh = l.band(BandKind::ReportHeader);
    // The heading returns the height it used; the labels below and the band's height are offsets
    // from it.
    const int y = CoreLayouts::addBusinessHeading(rh, w);
    rh.add(I::label("Label9", QStringLiteral("SALES REPORT"), 0, y, w, 360).centred().bold().size(14));
    rh.add(I::label("Label1", QStringLiteral("SALE SUMMARY"), 0, y + 420, 4400).bold());
    rh.add(I::label("Label2", QStringLiteral("Reporting Date :    %D"), w - 4400, y + 420, 4400).right());
    rh.height = y + 740;

    // Date, account, customer name, invoice number, total.
    const int x[] = {0, 1700, 2500, 6000, 7100};
    // Each width stops 50 short of the next column, as 0 + 1650 against 1700, and the last ends at
    // the report's edge: 7100 + 1830 = 8930. Change a position and its width together.
    const int cw[] = {1650, 750, 3450, 1050, 1830};
    const char *caps[] = {"Date", "Acc #", "Customer Name", "Inv #", "Net Total"};
    ReportBand &ph = l.band(BandKind::PageHeader);
    ph.add(I::box("Shape1", 0, 0, w, 300).colours(Qt::black, QColor(220, 220, 220)));
    // Captions use the same positions and widths as the detail boxes, and the last two, invoice
    // number and total, are right-aligned like the figures under them.
    for (int c = 0; c < 5; ++c) {
        ReportItem cap = I::label(QStringLiteral("Cap%1").arg(c + 1), QString::fromLatin1(caps[c]), x[c], 30, cw[c]).bold();
        if (c >= 3)
            cap.right();
        ph.add(cap);
    }
    ph.height = 340;

    ReportBand &d = l.band(BandKind::Detail);
    for (int c = 0; c < 5; ++c) {
        // The field is left empty here and filled by bindDetailByPosition().
        ReportItem box = I::textBox(QStringLiteral("Text%1").arg(c + 1), QString(), x[c], 0, cw[c]);
        if (c >= 3)
            box.right();
        if (c == 4)
            box.formatted(QStringLiteral("0.00"));
        d.add(box);
    }
    d.add(I::line("Line1", 0, 255, w, 255).thick(5));
    d.height = 270;

    ReportBand &rf = l.band(BandKind::ReportFooter);
    rf.add(I::label("Label3", QStringLiteral("T O T A L :"), 0, 90, 1500).bold());
    // Starts 600 further left and is 600 wider than the total column, so a long sum has room while
    // its right edge stays at 6500 + 2430 = 8930, under the figures. It adds up the field "Total",
    // which the SELECT in prepareReport() must keep as an alias.
    rf.add(I::sum("SumTotal", QStringLiteral("Total"), x[4] - 600, 90, cw[4] + 600).right().bold().formatted(QStringLiteral("0.00")));
    rf.height = 420;
    return l;
}

// Gives one row per sale invoice of the period, whether or not detail is set; negative invoice
// numbers are left out.
Prepared prepareReport(const Database &db, const Request &r)
{
    Prepared p{rptDsale(), {}};
    const bool today = r.period == Period::Today;
    ScreenQuery::Query q;
    // The invoice column's alias varies with the period without harm to the layout, which binds by
    // position. Total has no money entry because its box in the layout carries the "0.00" format.
    q.sql = QStringLiteral("SELECT p.Dat AS \"Date:\", p.AccNo AS AccNo, p.Name AS Name, p.InvNo AS \"%1\", "
                           "SUM(COALESCE(i.Net, 0)) AS Total")
                .arg(today ? QStringLiteral("InvNo") : QStringLiteral("Inv No"))
          + kSaleFrom + QStringLiteral(" AND p.InvNo > 0 GROUP BY p.InvNo, p.Dat, p.AccNo, p.Name ORDER BY p.InvNo");
    q.binds = range(r);
    q.dates[QStringLiteral("Date:")] = QStringLiteral("dd-MMMM-yyyy");
    QString period;
    switch (r.period) {
    case Period::Today:
        period = QStringLiteral("Today :") + ScreenQuery::english(r.today, QStringLiteral("dd-MMM-yyyy"));
        break;
    case Period::ThisMonth:
        period = QStringLiteral("This Month : ") + ScreenQuery::english(r.today, QStringLiteral("MMM-yyyy"));
        break;
    // This pattern has digits only, so it needs no English month names, unlike the two cases
    // above.
    case Period::DateWise:
        period = QStringLiteral("From : ") + r.from.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral("  To : ")
               + r.to.toString(QStringLiteral("dd/MM/yyyy"));
        break;
    }
    // Replaces the "SALE SUMMARY" text that rptDsale() gave this label.
    p.layout.setCaption(QStringLiteral("Label1"), period);
    ReportBinding::setRptHead(p.layout, db);
    const ReportTable rows = ScreenQuery::run(db, q);
    // Needs the result's column names, so it follows the query. Text1 to Text5 take date, account,
    // name, invoice number and total in that order.
    p.layout.bindDetailByPosition(rows.columns);
    p.data = ReportData::flat(rows);
    return p;
}

} // namespace cnorda::ShortDailySale
