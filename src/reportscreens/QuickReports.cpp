/*
 * Prepares the menu's quick reports by pairing a layout with the rows of a fixed query. Most of
 * them go through bound(), which fills the heading and binds the rows; the customer list takes its
 * rows from a shared command instead. The daily sale has two outputs made from the same rows: a
 * page layout, or plain text sent to a printer port. Each layout depends on the column names or
 * order of its query, so the two must be changed together.
 */
#include "QuickReports.h"
#include "ScreenQuery.h"
#include "StockLayouts.h"

#include "core/Info.h"
#include "core/InfoCells.h"
#include "core/Numbers.h"
#include "core/Settings.h"
#include "masterdata/MasterCardPrints.h"
#include "masterdata/StockListPrint.h"
#include "masterdata/StockReportLayouts.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "printing/EscpSink.h"
#include "printing/PrintText.h"
#include "platform/report/ReportFormat.h"
#include "printing/TextPrinter.h"
#include "reports/ReportBinding.h"
#include "reports/ReportEnvironment.h"

#include <cmath>

namespace cnorda::QuickReports {

namespace {

using PrintText::chr;

// Takes the layout by value because heading and binding both work on this copy, which is moved
// into the result only after the rows have been bound against it.
Prepared bound(ReportLayout layout, const Database &db, const QString &sql, const QVariantList &binds = {})
{
    ReportBinding::setRptHead(layout, db);
    ReportData data = ReportBinding::bindRows(layout, db, sql, binds);
    return Prepared{std::move(layout), std::move(data)};
}

// Starts the text so that its last character falls on the given column. For "1250" and column 52
// the start is 52 + 1 - 4 = 49, and the digits fill columns 49 to 52.
void rightTo(TextPrinter &p, int column, const QString &s)
{
    p.tab(column + 1 - TextPrinter::len(s)).text(s);
}

} // namespace

// The left join keeps an invoice that has no lines, and COALESCE gives it 0 instead of null. The
// end of the day range is exclusive, as the less-than sign shows.
ReportTable dailySaleRows(const Database &db, const QDate &day)
{
    const QVariantList range = ScreenQuery::dayRange(day, day);
    ReportTable t = ReportBinding::query(
        db,
        QStringLiteral("SELECT p.InvNo AS InvNo, p.Dat AS Dat, p.Name AS Name, SUM(COALESCE(i.Net, 0)) AS Net, "
                       "SUM(COALESCE(i.Profit, 0)) AS Prof FROM InvPar p LEFT JOIN Invoice i ON i.InvNo = p.InvNo "
                       "WHERE p.InvNo > 0 AND p.Dat >= ? AND p.Dat < ? GROUP BY p.InvNo, p.Dat, p.Name "
                       "ORDER BY p.InvNo"),
        range);
    // Indexes 3 and 4 are Net and Prof in the SELECT above, so a column added before them would
    // shift the rounding onto the wrong values.
    for (QVariantList &row : t.rows) {
        row[3] = ReportFormat::figure(Numbers::toDouble(row.value(3)), 0);
        row[4] = ReportFormat::figure(Numbers::toDouble(row.value(4)), 0);
    }
    return t;
}

QByteArray dailySaleText(const ReportTable &rows, const QDate &day)
{
    const QString rule = PrintText::fill(66, QLatin1Char('-'));
    EscpSink sink;
    TextPrinter p(sink);
    p.text(chr(15)).end();
    p.text(PrintText::spc(20) + chr(14) + QStringLiteral("DAILY SALE") + chr(15) + chr(10)).end();
    p.text(QStringLiteral("Date : ") + ScreenQuery::english(day, QStringLiteral("dd-MMM-yyyy"))).end();
    p.text(rule).end();
    // NET fills columns 50 to 52 and PRF 60 to 62, so the row figures, set to end at 52 and 62,
    // line up with the last letter of each heading.
    p.text(QStringLiteral("INV #")).tab(10).text(QStringLiteral("CUSTOMER NAME")).tab(50).text(QStringLiteral("NET"))
        .tab(60).text(QStringLiteral("PRF")).end();
    p.text(rule).end();
    double net = 0, prof = 0;
    for (const QVariantList &row : rows.rows) {
        p.number(row.value(0).toLongLong()).tab(10).text(row.value(2).toString());
        rightTo(p, 52, row.value(3).toString());
        rightTo(p, 62, row.value(4).toString());
        p.end();
        // The totals add the figures already rounded in dailySaleRows, so they agree with what is
        // printed above: two sales of 10.4 print as 10 and 10 and add up to 20, not 21.
        net += Numbers::toDouble(row.value(3));
        prof += Numbers::toDouble(row.value(4));
    }
    p.text(rule).end();
    p.text(QStringLiteral("Totals :")).number(rows.rows.size()).tab(49).figure(net).tab(59).figure(prof).end();
    p.text(rule).end();
    for (int k = 0; k < 15; ++k)
        p.text(QStringLiteral(".")).end();
    return sink.bytes();
}

// Binds the detail boxes by position, so the column order of dailySaleRows decides which value
// lands in which box. Prof must stay last and Net just before it.
Prepared prepareDailySale(const Database &db, const QDate &day)
{
    Prepared p{StockLayouts::rptDailySale(), {}};
    const ReportTable rows = dailySaleRows(db, day);
    p.layout.bindDetailByPosition(rows.columns);
    p.data = ReportData::flat(rows);
    return p;
}

void dailySale(const Database &db)
{
    // The date is read once, so the query and the printed heading name the same day even if
    // midnight passes in between.
    const QDate today = Clock::today();
    const QString style = Info::text(db, InfoCells::LaserStyle).trimmed();
    if (!style.isEmpty() && Numbers::toDouble(style) != 0) {
        MasterCardPrints::show([&] { return prepareDailySale(db, today); });
        return;
    }
    // A failed print returns a result while a failed query throws; both end up in reason, so one
    // message after the try block serves either case.
    QString reason;
    try {
        const QByteArray bytes = dailySaleText(dailySaleRows(db, today), today);
        const RawPrintResult r = RawPrinter::print(RawPrinter::portName(liveOptions().port), bytes);
        if (!r.ok())
            reason = r.reason;
    } catch (const std::exception &e) {
        reason = QString::fromUtf8(e.what());
    }
    if (!reason.isEmpty())
        dialogs().message(reason, QStringLiteral("Print Error"), Dialogs::Icon::Critical);
}

// Missing quantities count as 0 and the limit itself is included. Stock 3 with bonus 2 against a
// minimum of 5 is listed, and so is an item with no stock and no minimum, since 0 <= 0.
Prepared prepareShortList(const Database &db)
{
    return bound(StockLayouts::sltStock(), db,
                 QStringLiteral("SELECT Itemcode, ItemName, Tradeprice, COALESCE(Stock, 0) + COALESCE(Bonus, 0) AS STK, "
                                "Perpr, MinQty FROM Stock "
                                "WHERE COALESCE(Stock, 0) + COALESCE(Bonus, 0) <= COALESCE(MinQty, 0) ORDER BY ItemName"));
}

bool thermal(const Options &options)
{
    return StockListPrint::pathFor(options) == StockListPrint::Path::Thermal;
}

// One flag picks both the layout and its SQL, because each layout is bound to the columns of its
// own query.
Prepared prepareStockAmount(const Database &db, bool thermal)
{
    return thermal ? bound(StockReportLayouts::stockRepTh(), db, StockListPrint::thermalSql())
                   : bound(StockReportLayouts::stockRep(), db, StockListPrint::pageSql());
}

Prepared prepareTotalStock(const Database &db, bool thermal)
{
    if (thermal)
        return bound(StockLayouts::totStkTherm(), db,
                     QStringLiteral("SELECT ItemName, Tradeprice, COALESCE(Stock, 0) + COALESCE(Bonus, 0) AS Qty, Perpr "
                                    "FROM Stock ORDER BY Itemcode"));
    // Qty includes the bonus but Amount is worked out from Stock alone. With Stock 10, Bonus 2 and
    // Perpr 5, the row shows a quantity of 12 and an amount of 50.
    return bound(StockLayouts::totStk(), db,
                 QStringLiteral("SELECT Itemcode, ItemName, Tradeprice, COALESCE(Stock, 0) + COALESCE(Bonus, 0) AS Qty, "
                                "Perpr, Stax, COALESCE(Perpr, 0) * COALESCE(Stock, 0) AS Amount "
                                "FROM Stock ORDER BY Itemcode"));
}

Prepared prepareClosing(const Database &db)
{
    return bound(StockLayouts::rptClose(), db,
                 QStringLiteral("SELECT Sno, DatStart, DatEnd, Days, Profit, Sale, Assets, Liab, Stock, Customer, "
                                "Company, Invoices FROM Closing WHERE Invoices > 0 ORDER BY Sno"));
}

Prepared prepareAreaCustomers(const Database &db)
{
    // The command is shared, so it may still be open from an earlier run. Closing it first makes
    // open() fetch the present customers, and it is left open afterwards for the next call to
    // close.
    ReportCommand &c = ReportEnvironment::shared().command(QStringLiteral("CustArea"));
    if (c.isOpen())
        c.close();
    c.open(db);
    Prepared p{StockLayouts::custTerr(), c.data()};
    ReportBinding::setRptHead(p.layout, db);
    return p;
}

} // namespace cnorda::QuickReports
