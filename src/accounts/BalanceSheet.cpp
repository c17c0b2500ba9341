/*
 * Draws up the balance sheet from the current balances of banks, stock, customers and suppliers.
 * Each side is one UNION query whose rows side() turns into a table; fill() adds totals and the
 * net, while print() queries both sides again and joins them into one table for the report. A
 * customer or supplier lands on either side according to the sign of the balance.
 */
#include "BalanceSheet.h"
#include "CashLayouts.h"

#include "core/Numbers.h"
#include "platform/widgets/ReportViewer.h"
#include "reports/ReportBinding.h"

namespace cnorda {

namespace {
// Parts of a side; whole-number parts are rounded halves away from zero.
enum SheetPart { BankPart = 1, StockPart = 2, CustomerPart = 3, SupplierPart = 4 };
} // namespace

BalanceSheet::BalanceSheet(const Database &db)
    : m_db(db)
{
}

// Banks without entries drop out through the join. HAVING suppresses the stock line when the table
// is empty, where the sum alone would give a null row. Customers up to account 3 are left out, and
// balances from -1 to 1 appear on neither side.
QString BalanceSheet::assetsSql()
{
    // A bank's last row is its highest entry number.
    return QStringLiteral(
        "SELECT 1 AS Part, k.Sno AS Code, 'Bank Balance  (' || COALESCE(k.Name, '') || ') ' AS Details, "
        "       b.Bal AS NTotal "
        "FROM Bank k JOIN BStat b ON b.BSNo = k.Sno "
        " AND b.Nbr = (SELECT MAX(x.Nbr) FROM BStat x WHERE x.BSNo = k.Sno) "
        "UNION ALL "
        "SELECT 2, 0, 'Stock In Hand', SUM(COALESCE(Perpr, 0) * COALESCE(Stock, 0)) FROM Stock HAVING COUNT(*) > 0 "
        "UNION ALL "
        "SELECT 3, AccNo, 'Amount Receivable from : ' || COALESCE(Name, ''), BALANCE FROM Customer "
        "WHERE AccNo > 3 AND BALANCE > 1 "
        "UNION ALL "
        "SELECT 4, AccNo, 'Amount Receivable from  :   ' || COALESCE(Name, ''), ABS(AMT) FROM Topay WHERE AMT < -1 "
        "ORDER BY 1, 2");
}

QString BalanceSheet::liabilitiesSql()
{
    return QStringLiteral(
        "SELECT 3 AS Part, AccNo AS Code, 'Amount Payable to : ' || COALESCE(Name, '') AS Details, "
        "       ABS(BALANCE) AS NTotal FROM Customer WHERE AccNo > 3 AND BALANCE < -1 "
        "UNION ALL "
        "SELECT 4, AccNo, 'Amount Payable to : ' || COALESCE(Name, ''), AMT FROM Topay WHERE AMT > 1 "
        "ORDER BY 1, 2");
}

ReportTable BalanceSheet::side(const QString &sql) const
{
    ReportTable t;
    t.columns = QStringList{QStringLiteral("Code"), QStringLiteral("Details"), QStringLiteral("NTotal")};
    for (const Row &r : m_db.rows(sql)) {
        const int part = r.value(0).toInt();
        double amount = Numbers::toDouble(r.value(3));
        // Applies to customers on both sides, as they carry part 3 in both queries; bank and
        // supplier amounts keep their fractions.
        if (part == StockPart || part == CustomerPart)
            amount = Numbers::roundHalfAway(amount);
        t.rows.append(QVariantList{r.value(1), r.value(2), amount});
    }
    return t;
}

double BalanceSheet::total(const ReportTable &rows)
{
    double sum = 0;
    const int col = rows.column(QStringLiteral("NTotal"));
    // Rounded after each addition, so the result can differ from a plain sum rounded once and
    // depends on the row order that the queries fix.
    for (const QVariantList &r : rows.rows)
        sum = Numbers::roundHalfEven(sum + Numbers::toDouble(r.value(col)));
    return sum;
}

QString BalanceSheet::figure(double value)
{
    // Adding 0.0 turns a negative zero into a plain one, so the text never reads "-0". Up to 15
    // significant digits are shown, without trailing zeros: 1250.5 stays "1250.5".
    return QString::number(value + 0.0, 'g', 15);
}

BalanceSheet::Sheet BalanceSheet::fill() const
{
    Sheet s;
    s.assets.rows = side(assetsSql());
    s.assets.total = total(s.assets.rows);
    s.liabilities.rows = side(liabilitiesSql());
    s.liabilities.total = total(s.liabilities.rows);
    s.net = s.assets.total - s.liabilities.total;
    return s;
}

CoreReports::Prepared BalanceSheet::print(double netShown) const
{
    ReportTable t;
    t.columns = QStringList{QStringLiteral("BType"), QStringLiteral("Code"), QStringLiteral("Details"),
                            QStringLiteral("NTotal")};
    for (const QVariantList &r : side(assetsSql()).rows)
        t.rows.append(QVariantList{QStringLiteral("Assets")} + r);
    for (QVariantList r : side(liabilitiesSql()).rows) {
        // Index 2 is NTotal as long as the group name is not yet in front. The sign is turned so
        // that the rows of both groups add up to assets minus liabilities.
        r[2] = -r.at(2).toDouble();
        t.rows.append(QVariantList{QStringLiteral("Liability")} + r);
    }
    ReportLayout l = CashLayouts::rptBalSheet();
    ReportBinding::setRptHead(l, m_db);
    // Prints the net the caller passes in, not one computed from the rows just read.
    l.setFigure(QStringLiteral("Label4"), QStringLiteral("Net : ") + figure(netShown));
    // Binding goes by position, so the order of t.columns must match the layout's detail boxes.
    l.bindDetailByPosition(t.columns);
    return CoreReports::Prepared{std::move(l), ReportData::flat(t)};
}

bool BalanceSheet::showPrint(double netShown) const
{
    // Both the queries and the viewer run inside the wrapper, so a failure in either goes through
    // it.
    return CoreReports::reportFailures([&] {
        const CoreReports::Prepared p = print(netShown);
        ReportViewer::show(p.layout, p.data);
    });
}

} // namespace cnorda
