/*
 * Runs the ledger screen's queries and turns their rows into grids, figures and reports. A grid
 * method picks the statement for its tab, binds the item code or account number followed by the
 * period, and leaves the formatting to ledgerGrid. Customer and supplier texts go through
 * accountOf first, and period ends through ledgerPeriod. The two reports bypass ledgerGrid: one
 * binds its rows to a layout here, the other is built by LedgerPrints. Only the database reference
 * is kept between calls, so no order of calls is needed.
 */
#include "LedgerFigures.h"
#include "LedgerLayouts.h"
#include "LedgerPrints.h"

#include "core/Numbers.h"
#include "core/Routines.h"
#include "reports/ReportBinding.h"

#include <QLocale>

namespace cnorda {

namespace {

// How ledgerGrid rewrites a column: Day as 05-03-2024, LongDay as 05 - March - 2024, Money through
// Numbers::fmt2. Columns not listed keep the value fillGrid gave them.
enum class LedgerCell { Day, LongDay, Money };

// A day of an ISO date text (a time after it is ignored); invalid otherwise.
QDate ledgerDay(const QVariant &v)
{
    return QDate::fromString(v.toString().left(10), Qt::ISODate);
}

// The grid of a statement: FillGrid's numbered rows with the listed columns
// (counted in the statement, from 0) in their display form.
ReportTable ledgerGrid(const Database &db, const QString &sql, const QVariantList &binds,
                       const QList<QPair<int, LedgerCell>> &cells)
{
    const Routines::Grid g = Routines::fillGrid(db, sql, binds);
    ReportTable t;
    t.columns = g.headers;
    t.rows = g.rows;
    // A fixed locale keeps the month names of LongDay in English whatever the language of the
    // workstation.
    const QLocale english(QLocale::English);
    for (QVariantList &row : t.rows) {
        for (const auto &[column, cell] : cells) {
            // The row number sits in column 0, so statement column 3 is row[4]. The pairs are
            // positions in the SELECT list: adding or moving a column there means changing them
            // too.
            QVariant &v = row[column + 1];
            switch (cell) {
            case LedgerCell::Day:
            case LedgerCell::LongDay:
                // A text that is no ISO date, or an empty one, stays as it was instead of becoming
                // blank.
                if (const QDate d = ledgerDay(v); d.isValid())
                    v = english.toString(d, cell == LedgerCell::Day ? QStringLiteral("dd-MM-yyyy")
                                                                    : QStringLiteral("dd - MMMM - yyyy"));
                break;
            case LedgerCell::Money:
                v = Numbers::fmt2(Numbers::toDouble(v));
                break;
            }
        }
    }
    return t;
}

QString isoDay(const QDate &d)
{
    return d.toString(Qt::ISODate);
}

// Binds of a period on text dates that may carry a time: from the first day
// up to (not including) the day after the last.
QVariantList ledgerPeriod(const QDate &from, const QDate &to)
{
    // ISO texts sort in date order, so 1 to 31 March binds 2024-03-01 and 2024-04-01, and a row
    // stamped 2024-03-31 18:00 still counts. Comparing with "<= 2024-03-31" would lose it, as the
    // longer text sorts higher. Statements must therefore use >= for the first bind and < for the
    // second.
    return {isoDay(from), isoDay(to.addDays(1))};
}

} // namespace

// Keeps a reference, not a copy, so the database must outlive this object.
LedgerFigures::LedgerFigures(const Database &db)
    : m_db(db)
{
}

qint64 LedgerFigures::accountOf(const QString &text)
{
    // Stricter than InvoiceLedgerPrint::accountOf, which takes leading digits: "12a" is 12 there
    // and -1 here.
    return LedgerSearch::wholeNumber(text) ? text.trimmed().toLongLong() : -1;
}

QString LedgerFigures::plain(double value)
{
    return Numbers::plain(value);
}

ReportTable LedgerFigures::itemGrid(ItemTab tab, const QString &itemCode, const QDate &from, const QDate &to) const
{
    // The order matches the placeholders of each statement below: item code, first day, day after
    // the last.
    QVariantList binds{itemCode};
    binds << ledgerPeriod(from, to);
    switch (tab) {
    case ItemTab::Sale:
        // Date and customer name come from the invoice header, the quantities from its lines.
        // COALESCE keeps a null Bonus from making the whole Total null.
        return ledgerGrid(m_db,
                          QStringLiteral("SELECT p.Dat AS Dated, i.InvNo AS \"Inv No\", p.Name AS Name, i.Profit AS Profit, "
                                         "i.Qty AS Qty, i.Bonus AS Bonus, COALESCE(i.Qty, 0) + COALESCE(i.Bonus, 0) AS Total "
                                         "FROM Invoice i JOIN InvPar p ON p.InvNo = i.InvNo "
                                         "WHERE i.Itemcode = ? AND i.InvNo > 0 AND p.Dat >= ? AND p.Dat < ? "
                                         "ORDER BY p.Dat, i.InvNo, i.Nbr"),
                          binds, {{0, LedgerCell::Day}, {3, LedgerCell::Money}});
    case ItemTab::Purchase:
        // A line has no date of its own here; the period is tested on the card's header in PurchM,
        // joined by CRD.
        return ledgerGrid(m_db,
                          QStringLiteral("SELECT m.Dat AS Dated, m.CRD AS \"Card No\", c.Name AS Name, c.Stock AS Qty, "
                                         "c.Bonus AS Bonus, COALESCE(c.Stock, 0) + COALESCE(c.Bonus, 0) AS Total "
                                         "FROM PurchM m JOIN StCard c ON c.CRD = m.CRD "
                                         "WHERE c.Itemcode = ? AND m.Dat >= ? AND m.Dat < ? ORDER BY m.Dat, m.CRD, c.Sno"),
                          binds, {{0, LedgerCell::Day}});
    case ItemTab::Return:
        return ledgerGrid(m_db,
                          QStringLiteral("SELECT Dat AS Dated, AccNo AS \"Acc No\", Name, Qty, Bonus, "
                                         "COALESCE(Qty, 0) + COALESCE(Bonus, 0) AS Total, Amount "
                                         "FROM \"Return\" WHERE Itemcode = ? AND Dat >= ? AND Dat < ? ORDER BY Dat"),
                          binds, {{0, LedgerCell::Day}, {6, LedgerCell::Money}});
    // The net position is no grid: this tab gets an empty table, and its figures come from
    // netPosition.
    case ItemTab::NetPosition:
        break;
    }
    return {};
}

LedgerFigures::ItemTotals LedgerFigures::itemTotals(ItemTab tab, const QString &itemCode, const QDate &from,
                                                    const QDate &to) const
{
    QVariantList binds{itemCode};
    binds << ledgerPeriod(from, to);
    const QString where = QStringLiteral(" FROM QSaleInv WHERE InvNo > 0 AND Itemcode = ? AND Dat >= ? AND Dat < ?");
    ItemTotals t;
    // The tab decides only whether profit is filled. Both sums read the same QSaleInv rows, so the
    // total is the sale value on the other tabs as well.
    if (tab == ItemTab::Sale)
        t.profit = QStringLiteral("Profit Total :    ")
            + Routines::sumOfFmt(m_db, QStringLiteral("SELECT SUM(Profit)") + where, binds);
    t.total = QStringLiteral("Total :         ") + Routines::sumOfFmt(m_db, QStringLiteral("SELECT SUM(Net)") + where, binds);
    return t;
}

LedgerFigures::NetPosition LedgerFigures::netPosition(const QString &itemCode) const
{
    // Each statement passed here must have exactly one placeholder, the item code.
    const auto sum = [&](const char *sql) { return Routines::sumOf(m_db, QString::fromLatin1(sql), {itemCode}); };
    NetPosition n;
    n.opening = sum("SELECT COALESCE(OpStock, 0) + COALESCE(OpBonus, 0) FROM Stock WHERE Itemcode = ?");
    // The columns are summed apart, since SUM skips nulls and gives null for no rows: lines (10,
    // null) and (5, 2) make 15 + 2 = 17.
    n.purchase = sum("SELECT COALESCE(SUM(Stock), 0) + COALESCE(SUM(Bonus), 0) FROM QPurch WHERE Itemcode = ?");
    n.sale = sum("SELECT COALESCE(SUM(Qty), 0) + COALESCE(SUM(Bonus), 0) FROM QSaleInv WHERE Itemcode = ? AND InvNo > 0");
    // Taken from the returned quantities on the invoice lines, not from the "Return" table that
    // the return grid lists.
    n.returned = sum("SELECT COALESCE(SUM(Ret), 0) + COALESCE(SUM(BonRet), 0) FROM Invoice WHERE Itemcode = ?");
    // Nulls are replaced line by line before summing: (4, null) and (6, 1) make 4 + 7 = 11.
    n.purchaseReturn = sum("SELECT SUM(COALESCE(Stock, 0) + COALESCE(Bonus, 0)) FROM QPRet WHERE Itemcode = ?");
    n.net = sum("SELECT COALESCE(NQTy, 0) + COALESCE(NBon, 0) FROM QNetStock WHERE Itemcode = ?");
    return n;
}

ReportTable LedgerFigures::customerGrid(CustomerTab tab, const QString &account, const QDate &from,
                                        const QDate &to) const
{
    // The period is added inside the cases because the account ledger's statement has a
    // placeholder for the account only.
    QVariantList binds{accountOf(account)};
    switch (tab) {
    case CustomerTab::Sale:
        binds << ledgerPeriod(from, to);
        // Bonus units are charged at Per but earn nothing. With Disc 10, TradePrice 100, Qty 5,
        // Bonus 1, Per 60 and Stax 2, the discounted value is 0.9 * 500 = 450, Profit is 450 - 60
        // * 6 = 90 and Total is 450 + 2 * 5 = 460. Dividing by 100.0 avoids whole-number division
        // of Disc. Lines of one invoice with the same item name are added into one row.
        return ledgerGrid(
            m_db,
            QStringLiteral(
                "SELECT p.Dat AS Dated, p.InvNo AS \"Inv No\", i.ItemName AS ItemName, "
                "SUM((1 - COALESCE(i.Disc, 0) / 100.0) * (COALESCE(i.TradePrice, 0) * COALESCE(i.Qty, 0)) "
                "    - COALESCE(i.Per, 0) * (COALESCE(i.Qty, 0) + COALESCE(i.Bonus, 0))) AS Profit, "
                "SUM((1 - COALESCE(i.Disc, 0) / 100.0) * (COALESCE(i.TradePrice, 0) * COALESCE(i.Qty, 0)) "
                "    + COALESCE(i.Stax, 0) * COALESCE(i.Qty, 0)) AS Total "
                "FROM InvPar p JOIN Invoice i ON i.InvNo = p.InvNo "
                "WHERE p.AccNo = ? AND p.InvNo > 0 AND p.Dat >= ? AND p.Dat < ? "
                "GROUP BY p.InvNo, i.ItemName, p.Dat ORDER BY p.Dat, p.InvNo, i.ItemName"),
            binds, {{0, LedgerCell::Day}, {3, LedgerCell::Money}, {4, LedgerCell::Money}});
    case CustomerTab::Return:
        binds << ledgerPeriod(from, to);
        // Amount is column 5 here, not 6 as in the item's return grid, because ItemName stands in
        // place of Acc No and Name.
        return ledgerGrid(m_db,
                          QStringLiteral("SELECT Dat AS Dated, ItemName, Qty, Bonus, "
                                         "COALESCE(Qty, 0) + COALESCE(Bonus, 0) AS Total, Amount "
                                         "FROM \"Return\" WHERE AccNo = ? AND Dat >= ? AND Dat < ? ORDER BY Dat"),
                          binds, {{0, LedgerCell::Day}, {5, LedgerCell::Money}});
    case CustomerTab::AccountLedger:
        // Every row of the account, whatever the period.
        return ledgerGrid(m_db,
                          QStringLiteral("SELECT Dat AS \"Date:\", Detail, CurrAmt, Credit, Debit, Bal AS Balance "
                                         "FROM AccDet WHERE AccNo = ? ORDER BY NBR"),
                          binds, {{0, LedgerCell::LongDay}});
    }
    return {};
}

ReportTable LedgerFigures::supplierGrid(SupplierTab tab, const QString &account, const QDate &from,
                                        const QDate &to) const
{
    QVariantList binds{accountOf(account)};
    binds << ledgerPeriod(from, to);
    // Table names cannot be bound as values, so they are put into the text with arg; only the
    // literals below reach it. Both pairs of tables must offer the columns named in the statement.
    const auto cards = [&](const char *header, const char *lines) {
        return ledgerGrid(m_db,
                          QStringLiteral("SELECT m.Dat AS Dated, m.CRD AS \"Card No\", c.Itemcode AS Code, "
                                         "c.ItemName AS Name, c.Stock AS Stock, c.Bonus AS Bonus, c.Total AS Amount "
                                         "FROM %1 m JOIN %2 c ON c.CRD = m.CRD "
                                         "WHERE m.SID = ? AND m.Dat >= ? AND m.Dat < ? ORDER BY m.Dat, m.CRD, c.Sno")
                              .arg(QString::fromLatin1(header), QString::fromLatin1(lines)),
                          binds, {{0, LedgerCell::Day}, {6, LedgerCell::Money}});
    };
    switch (tab) {
    case SupplierTab::Purchase:
        return cards("PurchM", "StCard");
    case SupplierTab::Return:
        return cards("PRetM", "StockReturn");
    case SupplierTab::Ledger:
        // Only the period's rows, unlike the customer's ledger.
        return ledgerGrid(m_db,
                          QStringLiteral("SELECT Dat AS \"Date:\", Detail, CurrAmt, Credit, Debit, Bal AS Balance "
                                         "FROM PartyDet WHERE AccNo = ? AND Dat >= ? AND Dat < ? ORDER BY SNO"),
                          binds, {{0, LedgerCell::LongDay}});
    }
    return {};
}

CoreReports::Prepared LedgerFigures::itemSaleReport(const QString &itemCode, const QString &name, const QDate &from,
                                                    const QDate &to) const
{
    ReportLayout l = LedgerLayouts::rptSrchSummary();
    // The heading shows the last day as chosen, while the query is bound to the day after it.
    l.setCaption(QStringLiteral("Label1"), QStringLiteral("Item : ") + itemCode + QStringLiteral(" - ") + name
                                               + QStringLiteral("   ( From : ") + from.toString(QStringLiteral("dd-MM-yyyy"))
                                               + QStringLiteral("  To : ") + to.toString(QStringLiteral("dd-MM-yyyy")));
    ReportBinding::setRptHead(l, m_db);
    QVariantList binds{itemCode};
    binds << ledgerPeriod(from, to);
    // The left join keeps sales whose invoice matches no salesman, with Salesman null; an inner
    // join would drop them from the report.
    ReportData data = ReportBinding::bindRows(
        l, m_db,
        QStringLiteral("SELECT p.Dat AS Dated, i.InvNo AS \"Inv No\", p.AccNo AS AccNo, p.Name AS Name, i.Qty AS Qty, "
                       "i.Bonus AS Bonus, COALESCE(i.Qty, 0) + COALESCE(i.Bonus, 0) AS Total, s.Name AS Salesman "
                       "FROM Invoice i JOIN InvPar p ON p.InvNo = i.InvNo LEFT JOIN Saleman s ON s.SID = p.SID "
                       "WHERE i.Itemcode = ? AND i.InvNo > 0 AND p.Dat >= ? AND p.Dat < ? "
                       "ORDER BY p.Dat, i.InvNo, i.Nbr"),
        binds);
    // The layout is moved only now, since bindRows above still needs it.
    return CoreReports::Prepared{std::move(l), std::move(data)};
}

CoreReports::Prepared LedgerFigures::customerLedgerReport(const QString &account, const QString &name,
                                                          const Options &options) const
{
    // The number is worked out once, so heading and rows are for the same account. From here the
    // steps are those of InvoiceLedgerPrint::prepare, and a change in LedgerPrints reaches both
    // printouts.
    const qint64 acc = accountOf(account);
    return LedgerPrints::customerLedger(m_db, acc, LedgerPrints::customerHeading(m_db, acc, name),
                                        LedgerPrints::thermal(options));
}

} // namespace cnorda
