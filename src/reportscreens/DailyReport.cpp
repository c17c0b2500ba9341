/*
 * Turns a search of the daily report into its figures, its status line and the two statements
 * behind the sale and return grids. scopeOf() maps the mode to a condition with its bound values,
 * and the same scope feeds both the figures and the grids. run() reads the matching lines, adds
 * each one up through addLine(), looks up the status text and then builds the grid statements. It
 * does not execute those; they are returned for the caller to run. The text helpers at the end
 * convert between the entry and month boxes and dates or numbers, always with English month names.
 */
#include "DailyReport.h"

#include "LineFormulas.h"

#include "core/Numbers.h"
#include "core/Routines.h"
#include "platform/report/ReportFormat.h"

#include <QLocale>

namespace cnorda::DailyReport {

namespace {

// These formulas are SQL text, pasted into the statements below; they rely on the aliases that
// kFrom sets, i for the line and p for the header.
const QString kGrossProfit = LineFormulas::grossProfit();
const QString kRetProfit = LineFormulas::returnProfit();
const QString kRetValue = LineFormulas::returnValue();
// A missing return quantity counts as 0, so such a line stays out of the return grid.
const QString kReturned = QStringLiteral("COALESCE(i.Ret, 0) > 0");
// Ends in WHERE, so a condition must follow at once. The inner join drops lines whose invoice has
// no header.
const QString kFrom = QStringLiteral(" FROM Invoice i JOIN InvPar p ON p.InvNo = i.InvNo WHERE ");

// Where each mode finds its invoices, with the bound values.
struct Scope {
    // Must hold as many placeholders as binds has values, since statements are assembled from
    // both.
    QString where;
    QVariantList binds;
};

Scope scopeOf(const Search &s)
{
    switch (s.mode) {
    case Mode::ItemSale:
        // The item code is bound as text, while the account and invoice numbers below are bound as
        // integers.
        return {QStringLiteral("i.Itemcode = ?"), {QString::number(entryNumber(s.entry))}};
    case Mode::CustomerWise:
        return {QStringLiteral("p.AccNo = ?"), {entryNumber(s.entry)}};
    case Mode::DateWise:
    case Mode::TodaysTotal: {
        const QDate d = dayOf(s.entry);
        // An entry that names no day binds the same value to both bounds. No date can be at or
        // above a value and also below it, so the search finds nothing and still has its two
        // binds.
        return {QStringLiteral("p.Dat >= ? AND p.Dat < ?"),
                d.isValid() ? ScreenQuery::dayRange(d, d) : QVariantList{QString(), QString()}};
    }
    case Mode::MonthWise: {
        const QDate m = monthOf(s.month);
        // The last day is found by going a month on and a day back: 1 February 2024 gives 1 March,
        // then 29 February. This copes with any month length and with December.
        return {QStringLiteral("p.Dat >= ? AND p.Dat < ?"),
                m.isValid() ? ScreenQuery::dayRange(m, m.addMonths(1).addDays(-1)) : QVariantList{QString(), QString()}};
    }
    case Mode::InvoiceView:
        return {QStringLiteral("i.InvNo = ?"), {entryNumber(s.entry)}};
    }
    return {};
}

// The per-invoice statements of modes 2 to 5: the leading columns name the
// invoice, the figures follow.
ScreenQuery::Query perInvoice(const Scope &sc, const QString &lead, const QString &group, const QString &figures,
                              const QString &condition, const QStringList &money)
{
    // Every plain column in lead must also be in group, or the grouped row would show a value from
    // an arbitrary line. The captions in money must match the aliases in lead and figures.
    ScreenQuery::Query q;
    q.sql = QStringLiteral("SELECT ") + lead + QStringLiteral(", ") + figures + kFrom + sc.where
          + QStringLiteral(" AND ") + condition + QStringLiteral(" GROUP BY ") + group
          + QStringLiteral(" ORDER BY p.InvNo");
    q.binds = sc.binds;
    q.money = money;
    return q;
}

void statements(const Search &s, const Scope &sc, Result &r)
{
    // The placeholders are the gross profit formula and the captions of the net profit and total
    // columns, which differ from mode to mode. All are filled in one arg() call, so text put in
    // for one is not searched again for the next.
    const QString saleFigures = QStringLiteral("SUM(%1) AS \"Gross Prof\", SUM(COALESCE(i.Profit, 0)) AS \"%2\", "
                                               "SUM(COALESCE(i.Net, 0)) AS \"%3\"");
    // Takes formula and caption in pairs: the returned profit, then the returned value.
    const QString retFigures = QStringLiteral("SUM(%1) AS \"%2\", SUM(%3) AS \"%4\"");
    // The unary plus keeps the test off the invoice-number index: through
    // the join it would otherwise walk every sale invoice of the file
    // instead of the day's by the date index.
    const QString sold = QStringLiteral("+i.InvNo > 0");
    switch (s.mode) {
    case Mode::ItemSale: {
        const QString head = QStringLiteral("SELECT p.InvNo AS invno, p.Name AS Name, p.srl AS Dated, "
                                            "i.TradePrice AS \"Trade Price\", ");
        const QString tail = QStringLiteral(" AND %1 ORDER BY p.Dat, p.InvNo, i.Nbr");
        // The sale grid shows what the customer kept: 10 sold with 3 returned lists as 7. Total is
        // the stored net of the line.
        r.sale.sql = head
                   + QStringLiteral("COALESCE(i.Qty, 0) - COALESCE(i.Ret, 0) AS Quantity, i.Disc AS Discount, "
                                    "i.Bonus AS Bonus, i.Net AS Total")
                   + kFrom + sc.where + tail.arg(sold);
        // The arg() call binds to the literal alone, before the pieces are joined, so it fills
        // only the Total formula; tail gets its own condition separately.
        r.returns.sql = head
                      + QStringLiteral("i.Ret AS Quantity, i.Disc AS Discount, i.BonRet AS BonRet, %1 AS Total")
                            .arg(kRetValue)
                      + kFrom + sc.where + tail.arg(kReturned);
        // Both statements use the scope's condition exactly once, so they can share its binds.
        r.sale.binds = r.returns.binds = sc.binds;
        r.sale.money = r.returns.money = {QStringLiteral("Trade Price"), QStringLiteral("Discount"),
                                          QStringLiteral("Total")};
        break;
    }
    case Mode::CustomerWise: {
        // Every invoice here belongs to one customer, so the row is named by date and number and
        // the name is left to the status line.
        const QString lead = QStringLiteral("p.Dat AS Dated, p.InvNo AS \"Invoice No\"");
        const QString group = QStringLiteral("p.InvNo, p.Dat");
        r.sale = perInvoice(sc, lead, group,
                            saleFigures.arg(kGrossProfit, QStringLiteral("Net Profit"), QStringLiteral("Invoice Total")),
                            sold, {QStringLiteral("Gross Prof"), QStringLiteral("Net Profit"), QStringLiteral("Invoice Total")});
        r.returns = perInvoice(sc, lead, group,
                               retFigures.arg(kRetProfit, QStringLiteral("Return Profit"), kRetValue,
                                              QStringLiteral("Invoice Total")),
                               kReturned, {QStringLiteral("Return Profit"), QStringLiteral("Invoice Total")});
        // Keyed by the column's alias; a changed caption has to be changed here as well.
        r.sale.dates[QStringLiteral("Dated")] = r.returns.dates[QStringLiteral("Dated")] =
            QStringLiteral("dd - MM - yyyy");
        break;
    }
    case Mode::DateWise:
    case Mode::TodaysTotal: {
        // The day is already fixed by the search, so the customer's name takes the place of the
        // date.
        const QString lead = QStringLiteral("p.Name AS Name, p.InvNo AS \"Invoice No\"");
        const QString group = QStringLiteral("p.InvNo, p.Name");
        r.sale = perInvoice(sc, lead, group,
                            saleFigures.arg(kGrossProfit, QStringLiteral("Net Profit"), QStringLiteral("Invoice Total")),
                            sold, {QStringLiteral("Gross Prof"), QStringLiteral("Net Profit"), QStringLiteral("Invoice Total")});
        r.returns = perInvoice(sc, lead, group,
                               retFigures.arg(kRetProfit, QStringLiteral("Return Profit"), kRetValue,
                                              QStringLiteral("Invoice Total")),
                               kReturned, {QStringLiteral("Return Profit"), QStringLiteral("Invoice Total")});
        break;
    }
    case Mode::MonthWise: {
        // The aliases "Date:", "Name" and "Inv No", with "Profit" and "Total" below, are the same
        // names that the detail boxes of DailyLayouts::monthly() use.
        const QString lead = QStringLiteral("p.Dat AS \"Date:\", p.Name AS Name, p.InvNo AS \"Inv No\"");
        const QString group = QStringLiteral("p.InvNo, p.Dat, p.Name");
        r.sale = perInvoice(sc, lead, group, saleFigures.arg(kGrossProfit, QStringLiteral("Profit"), QStringLiteral("Total")),
                            sold, {QStringLiteral("Gross Prof"), QStringLiteral("Profit"), QStringLiteral("Total")});
        r.returns = perInvoice(sc, lead, group,
                               retFigures.arg(kRetProfit, QStringLiteral("Return Prof"), kRetValue, QStringLiteral("Total")),
                               kReturned, {QStringLiteral("Return Prof"), QStringLiteral("Total")});
        r.sale.dates[QStringLiteral("Date:")] = r.returns.dates[QStringLiteral("Date:")] = QStringLiteral("dd-MMMM-yyyy");
        break;
    }
    case Mode::InvoiceView: {
        // The invoice's lines, header or not.
        const QString head = QStringLiteral("SELECT i.Itemcode AS \"Item Code\", i.ItemName AS Name, "
                                            "i.TradePrice AS \"Trade Price\", ");
        // Unlike the other modes, the sale grid has no test for a positive invoice number, so a
        // return invoice can be viewed too.
        r.sale.sql = head
                   + QStringLiteral("COALESCE(i.Qty, 0) - COALESCE(i.Ret, 0) AS Quantity, i.Disc AS Discount, "
                                    "i.Bonus AS Bonus, i.Net AS Total FROM Invoice i WHERE i.InvNo = ? ORDER BY i.Nbr");
        r.returns.sql = head
                      + QStringLiteral("i.Ret AS Quantity, i.Disc AS Discount, i.BonRet AS BonRet, %1 AS Total "
                                       "FROM Invoice i WHERE i.InvNo = ? AND %2 ORDER BY i.Nbr")
                            .arg(kRetValue, kReturned);
        r.sale.binds = r.returns.binds = sc.binds;
        r.sale.money = r.returns.money = {QStringLiteral("Total")};
        break;
    }
    }
}

QString figure(const char *caption, double value)
{
    return QString::fromLatin1(caption) + QStringLiteral("        ") + Numbers::fmt2(value);
}

} // namespace

QString Figures::grossProfitText() const { return figure("Gross Profit :", grossProfit); }
QString Figures::retProfitText() const { return figure("Ret Profit :", retProfit); }
QString Figures::netProfitText() const { return figure("Net Profit :", netProfit()); }
QString Figures::grossSaleText() const { return figure("Gross Sale :", grossSale); }
QString Figures::retSaleText() const { return figure("Ret Sale :", retSale); }
QString Figures::netSaleText() const { return figure("Net Sale :", netSale()); }

// Worked line: 10 sold, 2 returned, 1 bonus, trade price 50, discount 10, stax 1, per 40. The
// price is 45, so gross sale gains 46 x 10 = 460 and gross profit 5 x 10 - 40 = 10, while returned
// sale gains 46 x 2 = 92 and returned profit 5 x 2 = 10.
void addLine(Figures &f, const Line &l)
{
    const double price = (1 - l.disc / 100.0) * l.tradePrice;
    if (l.qty >= l.ret) {
        // With nothing returned both additions come to 0, so ordinary sale lines may pass through
        // here. Returned bonus pieces lower the returned profit by their per value.
        f.retProfit += (price - l.per) * l.ret - l.per * l.bonRet;
        f.retSale += (price + l.stax) * l.ret;
    } else if (l.qty == 0) {
        // Reached when ret is above a qty of 0, as on a return invoice. Net and profit are stored
        // positive there, so they are added to the returned figures as they stand.
        f.retProfit += l.profit;
        f.retSale += l.net;
    }
    // Return invoices are numbered below 0 and must not raise the gross figures; they count only
    // as returns above.
    if (l.invNo > 0) {
        f.grossSale += (price + l.stax) * l.qty;
        f.grossProfit += (price - l.per) * l.qty - l.per * l.bonus;
    }
}

// The column order is a contract with run(), which reads by position: the first 11 fill Line in
// the order of its members and the twelfth, ItemName, serves the status line. Sale and return
// lines both come back, since addLine() tells them apart.
ScreenQuery::Query lines(const Search &s)
{
    const Scope sc = scopeOf(s);
    ScreenQuery::Query q;
    q.sql = QStringLiteral("SELECT i.InvNo, i.Qty, i.Bonus, i.Ret, i.BonRet, i.TradePrice, i.Disc, i.Stax, i.Per, "
                           "i.Net, i.Profit, i.ItemName")
          + kFrom + sc.where + QStringLiteral(" ORDER BY p.Dat, p.InvNo, i.Nbr");
    q.binds = sc.binds;
    return q;
}

Result run(const Database &db, const Search &s)
{
    Result r;
    const ScreenQuery::Query l = lines(s);
    const Rows rows = db.rows(l.sql, l.binds);
    for (const Row &row : rows) {
        using Numbers::toDouble;
        addLine(r.figures, Line{row.at(0).toLongLong(), toDouble(row.at(1)), toDouble(row.at(2)), toDouble(row.at(3)),
                                toDouble(row.at(4)), toDouble(row.at(5)), toDouble(row.at(6)), toDouble(row.at(7)),
                                toDouble(row.at(8)), toDouble(row.at(9)), toDouble(row.at(10))});
    }
    // Needed again here because the status look-ups below reuse its binds and statements() its
    // condition.
    const Scope sc = scopeOf(s);
    switch (s.mode) {
    case Mode::ItemSale:
        // With no line found there is no item name to show, so status stays unset and the old
        // status line remains.
        if (!rows.isEmpty())
            r.status = QStringLiteral("Item code : ") + s.entry + QStringLiteral("    Item Name : ")
                     + rows.first().at(11).toString();
        break;
    case Mode::CustomerWise: {
        // Needs exactly the one bind of this mode's scope. Name and address come from the
        // customer's lowest invoice number, and those may differ between invoices.
        const Rows h = db.rows(QStringLiteral("SELECT Name, Address, City FROM InvPar WHERE AccNo = ? ORDER BY InvNo"),
                               sc.binds);
        r.status = QStringLiteral("Ac/No : ") + s.entry + QStringLiteral("   Customer Name : ")
                 + (h.isEmpty() ? QStringLiteral("( NOT Found )")
                                : h.first().at(0).toString() + QStringLiteral("  (") + h.first().at(1).toString()
                                      + QLatin1Char(' ') + h.first().at(2).toString() + QLatin1Char(')'));
        break;
    }
    case Mode::DateWise:
    case Mode::TodaysTotal: {
        const Rows h = db.rows(QStringLiteral("SELECT Dat FROM InvPar WHERE Dat >= ? AND Dat < ? ORDER BY Dat, InvNo"),
                               sc.binds);
        // The found date is written out afresh with dayText(), so the status has one form however
        // the entry was typed. Without an invoice the raw entry is shown instead.
        r.status = h.isEmpty() ? QStringLiteral("Date : ") + s.entry + QStringLiteral(" : (Records NOT Found )")
                               : QStringLiteral("Date : ") + dayText(ReportFormat::toDate(h.first().at(0)));
        break;
    }
    // These two modes leave status unset, which tells the caller to keep the present line.
    case Mode::MonthWise:
    case Mode::InvoiceView:
        break;
    }
    statements(s, sc, r);
    return r;
}

// The locale is fixed to English so that month names parse the same on any system; dayText()
// writes the same pattern.
QDate dayOf(const QString &entry)
{
    return QLocale(QLocale::English, QLocale::UnitedStates).toDate(entry.trimmed(), QStringLiteral("dd - MMMM - yyyy"));
}

QString dayText(const QDate &d)
{
    return ScreenQuery::english(d, QStringLiteral("dd - MMMM - yyyy"));
}

QDate monthOf(const QString &text)
{
    const QStringList parts = text.split(QLatin1Char(','));
    // Exactly one comma is required. "March ,  2024" splits into "March " and "  2024", which trim
    // to the name and the year; a text without a comma gives an invalid date.
    if (parts.size() != 2)
        return {};
    const QString name = parts.at(0).trimmed();
    bool ok = false;
    const int year = parts.at(1).trimmed().toInt(&ok);
    if (!ok)
        return {};
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    for (int m = 1; m <= 12; ++m)
        if (name.compare(english.monthName(m), Qt::CaseInsensitive) == 0)
            return QDate(year, m, 1);
    return {};
}

// monthOf() must be able to read this text back, so the comma and the English month name have to
// stay in step with it.
QString monthText(int year, int month)
{
    return QLocale(QLocale::English, QLocale::UnitedStates).monthName(month) + QStringLiteral(" ,  ")
         + QString::number(year);
}

// The item, customer and invoice searches all read their key this way, so text after the number
// does not affect the search.
qint64 entryNumber(const QString &entry)
{
    return qint64(Numbers::leadingNumber(entry));
}

QStringList monthEntries(const Database &db)
{
    QStringList out;
    for (const Row &r : db.rows(QStringLiteral("SELECT DISTINCT Yr, Mont FROM YearRep WHERE Mont IS NOT NULL "
                                               "ORDER BY Yr, Mont"))) {
        const int m = Numbers::toInt(r.at(1));
        // A month number outside 1 to 12 has no name that monthOf() could read back, so its row is
        // left out of the box.
        if (m >= 1 && m <= 12)
            out << monthText(Numbers::toInt(r.at(0)), m);
    }
    return out;
}

qint64 highestInvoice(const Database &db)
{
    // MAX over an empty table is null, which the conversion turns into 0.
    return Numbers::toDouble(db.scalar(QStringLiteral("SELECT MAX(InvNo) FROM InvPar")));
}

} // namespace cnorda::DailyReport
