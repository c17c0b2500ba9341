/*
 * Turns one set of sale criteria into SQL over QSaleInv and carries the answers to the screen
 * grid, the printed layouts and the workbook. The criteria become a condition text with matching
 * values, and the list, the summary and the totals are all built on that one filter. The list's
 * columns are then taken by position: by the grid widths, the report's detail boxes and the
 * sheet's total column. Moving or adding a column there means changing those places with it.
 * Nothing is kept between calls.
 */
#include "SaleReport.h"
#include "SaleLayouts.h"

#include "core/Numbers.h"
#include "core/RangeChecks.h"
#include "core/Routines.h"
#include "platform/spreadsheet/Workbook.h"
#include "printing/PrintText.h"
#include "reports/ReportBinding.h"

namespace cnorda::SaleReport {

namespace {

// COALESCE counts a NULL quantity as 0; without it one NULL operand would make the whole sum NULL.
// The outer brackets keep each fragment whole when it is pasted into a larger expression.
const QString kSale = QStringLiteral("(COALESCE(Qty, 0) + COALESCE(Bonus, 0))");
const QString kRet = QStringLiteral("(COALESCE(Ret, 0) + COALESCE(BonRet, 0))");
const QString kNetUnits = QStringLiteral("(COALESCE(Qty, 0) + COALESCE(Bonus, 0) - COALESCE(Ret, 0) - COALESCE(BonRet, 0))");
const QString kInvSign = QStringLiteral("(CASE WHEN InvNo < 0 THEN -1 ELSE 1 END)");
// Bonus units play no part in this sign. Qty 10 with Ret 4 gives 1, Qty 2 with Ret 5 gives -1, and
// a line returned in full gives 0, which wipes out the amount multiplied by it.
const QString kSoldSign = QStringLiteral(
    "(CASE WHEN COALESCE(Qty, 0) - COALESCE(Ret, 0) > 0 THEN 1 WHEN COALESCE(Qty, 0) - COALESCE(Ret, 0) < 0 THEN -1 "
    "ELSE 0 END)");
// TradePrice 50, Qty 10, Ret 2 and Disc 5 give 50 * 8 * 5 / 100.0 = 20. The 100.0 keeps integer
// operands from being divided as whole numbers.
const QString kLineDisc = QStringLiteral(
    "(COALESCE(TradePrice, 0) * (COALESCE(Qty, 0) - COALESCE(Ret, 0)) * COALESCE(Disc, 0) / 100.0)");

QString upper(const QString &entry) { return entry.toUpper(); }

} // namespace

std::optional<QString> refusal(const Criteria &c)
{
    return RangeChecks::report(c.dateOn, c.from, c.to, c.invoiceOn, QStringLiteral("Inv No"),
                               QStringLiteral("invoice"), c.invFrom, c.invTo);
}

// Placeholders and values are matched by position, so each branch adds its condition and its
// values together. A criterion that is off adds nothing, whatever text it holds.
Filter filter(const Criteria &c)
{
    QStringList where;
    Filter f;
    // The upper bound is exclusive, so a Dat with a time of day can still fall on the last day.
    // dayRange has to supply two values, one for each placeholder.
    if (c.dateOn) {
        where << QStringLiteral("Dat >= ? AND Dat < ?");
        f.binds << ScreenQuery::dayRange(c.from, c.to);
    }
    if (c.invoiceOn) {
        where << QStringLiteral("InvNo >= ? AND InvNo <= ?");
        f.binds << Numbers::leadingNumber(c.invFrom) << Numbers::leadingNumber(c.invTo);
    }
    const auto code = [&](bool on, const char *column, const QString &entry) {
        if (!on)
            return;
        where << QString::fromLatin1(column) + QStringLiteral(" = ?");
        f.binds << Routines::codeOfItem(entry);
    };
    code(c.companyOn, "Cmp", c.company);
    code(c.areaOn, "AID", c.area);
    code(c.customerOn, "AccNo", c.customer);
    code(c.salesmanOn, "SID", c.salesman);
    // The code is bound as entered, without codeOfItem: it comes from a box of its own, not from a
    // list entry that also holds a name.
    if (c.itemOn) {
        where << QStringLiteral("Itemcode = ?");
        f.binds << c.item;
    }
    code(c.supplierOn, "Supp", c.supplier);
    // The always true condition lets list append its own AND, and the other queries write WHERE,
    // without asking whether anything was ticked.
    f.where = where.isEmpty() ? QStringLiteral("1 = 1") : where.join(QStringLiteral(" AND "));
    return f;
}

ScreenQuery::Query list(const Criteria &c)
{
    const Filter f = filter(c);
    ScreenQuery::Query q;
    q.binds = f.binds;
    const QString from = QStringLiteral(" FROM QSaleInv WHERE ") + f.where + QStringLiteral(" AND ") + kNetUnits
                       + QStringLiteral(" <> 0");
    const QString netAmt = QStringLiteral("COALESCE(Net, 0) * ") + kInvSign;
    if (c.detailed) {
        q.sql = QStringLiteral("SELECT Dat AS Dated, InvNo, Itemcode AS ItemCode, ItemName, %1 AS Sale, %2 AS Ret, "
                               "%3 AS NetSale, ")
                    .arg(kSale, kRet, kNetUnits)
              + (c.withProfit ? QStringLiteral("ROUND(COALESCE(Profit, 0), 2) * %1 AS Profit").arg(kSoldSign)
                              : QStringLiteral("Disc AS Disc"))
              + QStringLiteral(", %1 AS NetAmt").arg(netAmt) + from + QStringLiteral(" ORDER BY Dat, InvNo");
        // The keys here and in money are the column aliases of the SELECT, so a renamed alias has
        // to be renamed here too.
        q.dates[QStringLiteral("Dated")] = QStringLiteral("dd-MMM-yy");
        q.money = {QStringLiteral("NetAmt")};
        if (!c.withProfit)
            q.money << QStringLiteral("Disc");
    } else {
        // Disc is an amount summed over the lines here, while the detailed form shows the line's
        // own Disc percentage.
        q.sql = QStringLiteral("SELECT Itemcode AS ItemCode, ItemName, SUM(%1) AS Sale, SUM(%2) AS %3, SUM(%4) AS NetSale, ")
                    .arg(kSale, kRet, c.withProfit ? QStringLiteral("Ret1") : QStringLiteral("Ret"), kNetUnits)
              + (c.withProfit ? QStringLiteral("SUM(COALESCE(Profit, 0) * %1) AS Profit1").arg(kSoldSign)
                              : QStringLiteral("SUM(%1) AS Disc").arg(kLineDisc))
              + QStringLiteral(", SUM(%1) AS NetAmt").arg(netAmt) + from
              + QStringLiteral(" GROUP BY Itemcode, ItemName ORDER BY Itemcode, ItemName");
        q.money = {c.withProfit ? QStringLiteral("Profit1") : QStringLiteral("Disc"), QStringLiteral("NetAmt")};
    }
    return q;
}

// Unlike list, this keeps units that cancel out: a batch with 10 sold and 10 returned appears with
// Qty 0.
ScreenQuery::Query summary(const Criteria &c)
{
    const Filter f = filter(c);
    ScreenQuery::Query q;
    q.sql = QStringLiteral("SELECT Itemcode AS ItemCode, ItemName, SUM(%1) AS Qty, Batch FROM QSaleInv WHERE %2 "
                           "GROUP BY Itemcode, ItemName, Batch ORDER BY Itemcode, ItemName, Batch")
                .arg(kNetUnits, f.where);
    q.binds = f.binds;
    return q;
}

// One query works out two pairs of profit and discount figures, one for the screen and one for the
// printed report. They part on returned lines: with InvNo 7, Qty 5, Ret 5 and Profit 20,
// lineProfit gains 0 and reportProfit gains 20.
Totals totals(const Database &db, const Criteria &c)
{
    const Filter f = filter(c);
    const Rows r = db.rows(
        QStringLiteral("SELECT SUM(COALESCE(Net, 0) * %1), SUM(COALESCE(Profit, 0) * %2), SUM(%3), SUM(COALESCE(Qty, 0)), "
                       "SUM(COALESCE(Profit, 0) * %1), "
                       "SUM(COALESCE(TradePrice, 0) * COALESCE(Qty, 0) * COALESCE(Disc, 0) / 100.0 * %1) "
                       "FROM QSaleInv WHERE %4")
            .arg(kInvSign, kSoldSign, kLineDisc, f.where),
        f.binds);
    Totals t;
    if (r.isEmpty())
        return t;
    const Row &v = r.first();
    using Numbers::toDouble;
    // Filled by position: the SUMs above must stay in the order of the fields in Totals, or
    // figures swap without a compile error.
    return Totals{toDouble(v.at(0)), toDouble(v.at(1)), toDouble(v.at(2)), toDouble(v.at(3)), toDouble(v.at(4)),
                  toDouble(v.at(5))};
}

QString unitsText(double units)
{
    return QStringLiteral("Units : ") + PrintText::plain(units);
}

// Gives pairs of label name and caption, so one set of texts serves all three layouts. A criterion
// that is off is spelled out as All.
QList<QPair<QString, QString>> headerLabels(const Criteria &c, const QDate &today)
{
    const auto day = [](const QDate &d) { return ScreenQuery::english(d, QStringLiteral("dd-MMM-yyyy")); };
    QList<QPair<QString, QString>> l;
    l.append({QStringLiteral("Label10"), c.dateOn ? QStringLiteral("From Date : ") + day(c.from)
                                                        + QStringLiteral("   To Date : ") + day(c.to)
                                                  : QStringLiteral("Date:  All")});
    l.append({QStringLiteral("Label11"), c.invoiceOn ? QStringLiteral("From Inv No # ") + c.invFrom
                                                           + QStringLiteral("  To Inv No # ") + c.invTo
                                                     : QStringLiteral("Inv No #   All ")});
    l.append({QStringLiteral("Label12"), c.areaOn ? QStringLiteral("Area : ") + upper(c.area) : QStringLiteral("Area : All")});
    l.append({QStringLiteral("Label13"), (c.companyOn ? QStringLiteral("Company : ") + upper(c.company)
                                                      : QStringLiteral("Company : All"))
                                             + QStringLiteral(",   Supplier : ")
                                             + (c.supplierOn ? c.supplier : QStringLiteral("All"))});
    l.append({QStringLiteral("Label14"), c.customerOn ? QStringLiteral("Customer : ") + upper(c.customer)
                                                      : QStringLiteral("Customer : All")});
    l.append({QStringLiteral("Label15"), c.salesmanOn ? QStringLiteral("Salesman  : ") + upper(c.salesman)
                                                      : QStringLiteral("Salesman : All")});
    l.append({QStringLiteral("Label16"), c.itemOn ? QStringLiteral("Item Name : ") + c.item + QStringLiteral(": ") + c.itemName
                                                  : QStringLiteral("ItemName : All")});
    l.append({QStringLiteral("Label17"),
              QStringLiteral("Reporting Date : ") + ScreenQuery::english(today, QStringLiteral("MMMM dd, yyyy"))});
    return l;
}

Prepared prepareReport(const Database &db, const Criteria &c, const QString &unitsLabel, const QDate &today)
{
    Prepared p{c.detailed ? SaleLayouts::rptSale() : SaleLayouts::rptSale2(), {}};
    for (const auto &[name, text] : headerLabels(c, today))
        p.layout.setCaption(name, text);
    const Totals t = totals(db, c);
    p.layout.setFigure(QStringLiteral("Label18"), Numbers::fmt2(t.net));
    // The same label name has different uses in the two layouts: Label20 is the profit total in
    // rptSale but the units in rptSale2. Each name therefore has to be chosen by c.detailed.
    p.layout.setFigure(c.detailed ? QStringLiteral("Label20") : QStringLiteral("Label2"),
                        Numbers::fmt2(c.withProfit ? t.reportProfit : t.reportDisc));
    if (!c.withProfit)
        p.layout.setCaption(c.detailed ? QStringLiteral("Label21") : QStringLiteral("Label1"), QStringLiteral("Disc"));
    p.layout.setCaption(c.detailed ? QStringLiteral("Label22") : QStringLiteral("Label20"), unitsLabel);
    if (c.detailed)
        ReportBinding::setRptHead(p.layout, db);
    // Binding goes by position, so the differing aliases, such as Profit and Profit1, need no
    // handling here.
    const ReportTable rows = ScreenQuery::run(db, list(c));
    p.layout.bindDetailByPosition(rows.columns);
    p.data = ReportData::flat(rows);
    return p;
}

Prepared prepareSummary(const Database &db, const Criteria &c, const QDate &today)
{
    Prepared p{SaleLayouts::rptSaleSmry(), {}};
    for (const auto &[name, text] : headerLabels(c, today))
        p.layout.setCaption(name, text);
    ReportBinding::setRptHead(p.layout, db);
    const ReportTable rows = ScreenQuery::run(db, summary(c));
    p.layout.bindDetailByPosition(rows.columns);
    p.data = ReportData::flat(rows);
    return p;
}

// The sheet may still hold an earlier export, so cells that this run leaves unused are cleared
// rather than taken to be empty. Headings stand in row 5 and the data starts in row 6.
int fillWorkbook(Workbook &book, const Database &db, const Criteria &c, const QDate &today)
{
    book.setText(1, 1, QStringLiteral("Sale Report"));
    if (c.companyOn) {
        book.setText(2, 1, QStringLiteral("Company :"));
        book.setText(2, 2, c.company);
    } else {
        book.clear(2, 1);
        book.clear(2, 2);
    }
    book.setText(3, 1, QStringLiteral("Reporting Date:"));
    book.setDate(3, 2, today);
    const QStringList texts = {QStringLiteral("Dated"), QStringLiteral("ItemCode"), QStringLiteral("ItemName")};
    // Each row goes into the sheet as it is read: a long period's rows are
    // not held beside the sheet's cells.
    QList<bool> isText;
    int n = 0;
    ScreenQuery::each(
        db, list(c),
        [&](const QStringList &columns) {
            // The headings have to arrive before the first row, because isText decides how its
            // cells are written. A column not named in texts, such as InvNo, goes in as a number.
            for (int col = 0; col < columns.size(); ++col) {
                book.setText(5, col + 1, columns.at(col));
                isText.append(texts.contains(columns.at(col), Qt::CaseInsensitive));
            }
        },
        [&](QVariantList &row) {
            for (int col = 0; col < isText.size(); ++col) {
                const QVariant v = row.value(col);
                // Amounts and quantities go in as numbers, so the total adds them.
                if (isText.at(col))
                    book.setText(6 + n, col + 1, v.toString());
                else
                    book.setNumber(6 + n, col + 1, Numbers::toDouble(v));
            }
            ++n;
        });
    if (!c.detailed)
        for (int r = 5; r <= n + 5; ++r) {
            book.clear(r, 8);
            book.clear(r, 9);
        }
    // This comes before the total is written: the clearing starts at row n + 6 and the formula
    // goes to row n + 8. Stale figures left in between would be summed.
    book.clearLeftovers(n + 6, int(isText.size()), {9, 7}, 2);
    const QString column = c.detailed ? QStringLiteral("I") : QStringLiteral("G");
    // With 3 detailed rows the data fills rows 6 to 8 and I11 gets =SUM(I6:I10). The range ends
    // one row above the formula, so it does not include itself even with no rows, when I8 gets
    // =SUM(I6:I7).
    book.setFormula(QStringLiteral("%1%2").arg(column).arg(n + 8),
                    QStringLiteral("=SUM(") + column + QStringLiteral("6:") + column + QString::number(n + 7)
                        + QLatin1Char(')'));
    return n;
}

int exportWorkbook(const Database &db, const Criteria &c, const QDate &today, const WorkbookProgress &progress)
{
    return Workbook::fillFile(
        Workbook::excelFile(QStringLiteral("Sale.xls")),
        [&](Workbook &book) { return fillWorkbook(book, db, c, today); }, progress);
}

// The entries follow the column order of list after the leading row number column: nine more for
// the detailed form, seven for the grouped one. wideWidths has to keep the same order.
QList<int> listWidths(bool detailed)
{
    return detailed ? QList<int>{0, 800, 500, 700, 1500, 500, 400, 500, 700, 900}
                    : QList<int>{0, 700, 2000, 600, 600, 600, 800, 1000};
}

QList<int> wideWidths(bool detailed)
{
    return detailed ? QList<int>{0, 1500, 800, 1000, 3000, 1000, 800, 1000, 1000, 1200}
                    : QList<int>{0, 1200, 3000, 1000, 1000, 1000, 1200, 1500};
}

} // namespace cnorda::SaleReport
