/*
 * Works on a private snapshot of the cash movements: open() copies QCashTran into the temporary
 * table TempCash, and the lists, totals and reports read that table alone. open() therefore has to
 * run before the other queries on the same connection. periodCondition() turns a period into one
 * SQL condition with two binds, which list() and report() share, so both cover the same days.
 * correct() writes to the cash book and to the snapshot, which keeps later lists in step without a
 * new copy.
 */
#include "CashBook.h"
#include "CashLayouts.h"

#include "core/Numbers.h"
#include "core/Recompute.h"
#include "core/Routines.h"
#include "platform/Clock.h"
#include "platform/widgets/ReportViewer.h"
#include "reports/ReportBinding.h"

#include <QLocale>

namespace cnorda {

namespace {
// The English locale is fixed so that month names do not change with the workstation's language.
QString cashDay(const QDate &d)
{
    return QLocale(QLocale::English).toString(d, QStringLiteral("dd-MMM-yyyy"));
}

QString cashIso(const QDate &d)
{
    return d.toString(Qt::ISODate);
}
} // namespace

CashBook::CashBook(const Database &db)
    : m_db(db)
{
}

CashBook::Balances CashBook::open()
{
    // The temporary table hides the shared one of the same name for this
    // connection only.
    m_db.exec(QStringLiteral("CREATE TEMP TABLE IF NOT EXISTS TempCash ("
                             "LOC INTEGER, Typ TEXT COLLATE NOCASE, Code INTEGER, DAT TEXT, RefNo INTEGER, "
                             "Details0 TEXT COLLATE NOCASE, AmtIn REAL, AmtOut REAL, "
                             // Rows of one date keep the order they came in.
                             "Seq INTEGER PRIMARY KEY)"));
    // The table lasts as long as the connection, so a second opening finds the rows of the first;
    // without this they would be counted twice.
    m_db.exec(QStringLiteral("DELETE FROM TempCash"));
    m_db.exec(QStringLiteral("INSERT INTO TempCash (LOC, Typ, Code, DAT, RefNo, Details0, AmtIn, AmtOut) "
                             "SELECT LOC, Typ, Code, DAT, RefNo, Details0, AmtIn, AmtOut FROM QCashTran"));
    const QString today = cashIso(Clock::today());
    // With 500 in and 200 out before today and 100 in today, opening is 300 and closing 400. A row
    // of today that carries a time sorts after the bare date, so it stays out of the opening. The
    // outer COALESCE turns the NULL that SUM gives for an empty table into 0.
    const Rows r = m_db.rows(QStringLiteral(
        "SELECT COALESCE(SUM(CASE WHEN DAT < ? THEN COALESCE(AmtIn, 0) - COALESCE(AmtOut, 0) ELSE 0 END), 0), "
        "       COALESCE(SUM(COALESCE(AmtIn, 0) - COALESCE(AmtOut, 0)), 0) FROM TempCash"),
        {today});
    m_balances.opening = Numbers::toDouble(r.value(0).value(0));
    m_balances.closing = Numbers::toDouble(r.value(0).value(1));
    return m_balances;
}

QString CashBook::periodCondition(Period period, const QDate &from, const QDate &to, QVariantList &binds)
{
    // Dates are ISO text, with or without a time: a half-open range holds
    // every moment of the days.
    const QDate today = Clock::today();
    QDate first = today, last = today;
    if (period == Period::ThisMonth) {
        first = QDate(today.year(), today.month(), 1);
        // One month ahead and one day back finds the last day whatever the month's length: 1
        // February 2024 leads to 1 March, then 29 February.
        last = first.addMonths(1).addDays(-1);
    } else if (period == Period::Range) {
        first = from;
        last = to;
    }
    // The second bind is the day after the last one: 3 to 5 May 2024 binds 2024-05-03 and
    // 2024-05-06, so 2024-05-05 18:30 still matches. A range that ends before it starts matches
    // nothing.
    binds << cashIso(first) << cashIso(last.addDays(1));
    return QStringLiteral("DAT >= ? AND DAT < ?");
}

ReportTable CashBook::list(Period period, const QDate &from, const QDate &to) const
{
    QVariantList binds;
    const QString where = periodCondition(period, from, to, binds);
    ReportTable t = ReportBinding::query(
        m_db,
        QStringLiteral("SELECT DAT AS Date, Details0 AS Details, AmtIn AS Income, AmtOut AS OutGoing "
                       "FROM TempCash WHERE ") + where + QStringLiteral(" ORDER BY DAT, Seq"),
        binds);
    // The query has already sorted by the ISO text; the display form would not sort by date. The
    // first ten characters are the day without a time.
    for (QVariantList &row : t.rows)
        row[0] = cashDay(QDate::fromString(row.at(0).toString().left(10), Qt::ISODate));
    return t;
}

bool CashBook::correct(double amount)
{
    if (amount == 0)
        return false;
    const QDate today = Clock::today();
    // The sign picks the column, so neither one holds a negative: 250 becomes 250 in and 0 out,
    // -250 becomes 0 in and 250 out.
    const double in = amount > 0 ? amount : 0.0;
    const double out = amount < 0 ? -amount : 0.0;
    Recompute::postCash(m_db, 0, 0,
                        amount > 0 ? QStringLiteral("Adjsutment of Balance") : QStringLiteral("Correction of Op Bal"),
                        in, out, today, 0, 0);
    // The snapshot does not follow the cash book, so the posting is added here as well to show in
    // lists and reports before the next open().
    m_db.exec(QStringLiteral("INSERT INTO TempCash (LOC, Typ, Code, DAT, RefNo, Details0, AmtIn, AmtOut) "
                             "VALUES (0, 'Cash Adjustment', 0, ?, 0, 'Adjsutment of Balance', ?, ?)"),
              {cashIso(today), in, out});
    return true;
}

QString CashBook::heading(Period period, const QDate &today, const QDate &from, const QDate &to)
{
    const QLocale en(QLocale::English);
    switch (period) {
    case Period::Today:
        return QStringLiteral("Transaction In Today ( ") + cashDay(today) + QStringLiteral(" )");
    case Period::ThisMonth:
        return QStringLiteral("Transaction In This month (") + en.monthName(today.month()) + QLatin1Char(' ')
             + QString::number(today.year()) + QStringLiteral(" )");
    case Period::Range:
        break;
    }
    return QStringLiteral("Transaction In From Date : ") + cashDay(from) + QStringLiteral("   To Date : ")
         + cashDay(to);
}

CoreReports::Prepared CashBook::report(Report which, Period period, const QDate &from, const QDate &to) const
{
    QVariantList binds;
    QString where = periodCondition(period, from, to, binds);
    // These conditions add no placeholders, so the two period binds fit all three queries that use
    // the text.
    switch (which) {
    case Report::Income: where += QStringLiteral(" AND AmtIn > 0"); break;
    case Report::Payments: where += QStringLiteral(" AND AmtOut > 0"); break;
    case Report::Expenses: where += QStringLiteral(" AND LOC = 6"); break;
    case Report::All: break;
    }
    // The side a report leaves out is set to 0 instead of summed, so payments of 300 give a net of
    // -300.00.
    const double in = which == Report::Payments
                          ? 0.0
                          : Routines::sumOf(m_db, QStringLiteral("SELECT AmtIn FROM TempCash WHERE ") + where, binds);
    const double out = which == Report::Income
                           ? 0.0
                           : Routines::sumOf(m_db, QStringLiteral("SELECT AmtOut FROM TempCash WHERE ") + where, binds);

    ReportLayout l = CashLayouts::cashtran();
    // The names have to match the labels that CashLayouts::cashtran() creates.
    l.setCaption(QStringLiteral("Label6"), heading(period, Clock::today(), from, to));
    l.setFigure(QStringLiteral("Label5"), Numbers::fmt2(in));
    l.setFigure(QStringLiteral("Label7"), Numbers::fmt2(out));
    l.setFigure(QStringLiteral("Label10"), Numbers::fmt2(in - out));
    ReportBinding::setRptHead(l, m_db);
    ReportData data = ReportBinding::bindRows(
        l, m_db,
        QStringLiteral("SELECT DAT, Details0, AmtIn, AmtOut AS Amtout FROM TempCash WHERE ") + where
            + QStringLiteral(" ORDER BY DAT, Seq"),
        binds);
    return CoreReports::Prepared{std::move(l), std::move(data)};
}

bool CashBook::showReport(Report which, Period period, const QDate &from, const QDate &to) const
{
    return CoreReports::reportFailures([&] {
        // Preparing happens inside the lambda too, so a failing query is handled like a failing
        // viewer.
        const CoreReports::Prepared p = report(which, period, from, to);
        ReportViewer::show(p.layout, p.data);
    });
}

} // namespace cnorda
