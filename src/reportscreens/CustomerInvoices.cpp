/*
 * Turns one customer's invoices of a period into a plain text list and sends it to a printer port.
 * Data runs one way: invoices() reads the database and formats each row as text, text() lays those
 * rows out and adds the total, and print() sends the bytes and tells the user when there is
 * nothing to send or the port fails. No state is kept between calls, and database errors pass
 * through all three functions uncaught.
 */
#include "CustomerInvoices.h"
#include "ScreenQuery.h"

#include "core/Numbers.h"
#include "core/Routines.h"
#include "platform/Dialogs.h"
#include "platform/report/ReportFormat.h"
#include "printing/EscpSink.h"
#include "printing/PrintText.h"
#include "printing/TextPrinter.h"

namespace cnorda::CustomerInvoices {

namespace {

using PrintText::chr;

// Places s so that it ends at the given column: "125.00" for column 49 is six characters long and
// starts at tab 44.
void rightTo(TextPrinter &p, int column, const QString &s)
{
    p.tab(column + 1 - TextPrinter::len(s)).text(s);
}

} // namespace

// The LEFT JOIN keeps an invoice that has no lines; its missing net counts as 0, so it lists as
// 0.00.
QList<QStringList> invoices(const Database &db, const Request &r)
{
    QList<QStringList> out;
    // The binds follow the order of the placeholders: the customer's code, then the two bounds of
    // the date range.
    QVariantList binds{Routines::codeOfItem(r.customer)};
    binds << ScreenQuery::dayRange(r.from, r.to);
    // A return invoice (numbered below 0) stores its lines' amounts
    // positive: it lists, and counts, as taken back.
    for (const Row &row : db.rows(QStringLiteral("SELECT p.InvNo, p.Dat, "
                                                 "SUM(COALESCE(i.Net, 0) * (CASE WHEN p.InvNo < 0 THEN -1 ELSE 1 END)) "
                                                 "FROM InvPar p "
                                                 "LEFT JOIN Invoice i ON i.InvNo = p.InvNo "
                                                 "WHERE p.AccNo = ? AND p.Dat >= ? AND p.Dat < ? "
                                                 "GROUP BY p.InvNo, p.Dat ORDER BY p.InvNo"),
                                  binds))
        out.append({row.at(0).toString(),
                    ScreenQuery::english(ReportFormat::toDate(row.at(1)), QStringLiteral("dd-MM-yyyy")),
                    Numbers::fmt2(Numbers::toDouble(row.at(2)))});
    return out;
}

QByteArray text(const Database &db, const Request &r)
{
    const QList<QStringList> rows = invoices(db, r);
    // print() takes empty bytes to mean no invoice, so not even the heading may be written in that
    // case.
    if (rows.isEmpty())
        return {};
    const auto day = [](const QDate &d) { return ScreenQuery::english(d, QStringLiteral("dd-MMM-yyyy")); };
    const QString rule = PrintText::fill(66, QLatin1Char('-'));
    EscpSink sink;
    TextPrinter p(sink);
    p.text(chr(15)).end();
    p.text(PrintText::spc(20) + chr(15) + chr(14) + QStringLiteral("INVOICE RECORD") + chr(15) + chr(10)).end();
    p.text(QStringLiteral("CUSTOMER  : ") + r.customer).end();
    p.text(QStringLiteral("From Date  : ") + day(r.from) + QStringLiteral("   To Date  : ") + day(r.to)).end();
    p.text(QStringLiteral("Reporting Date  : ") + day(r.today) + chr(15)).end();
    p.text(rule).end();
    p.text(QStringLiteral("S.No")).tab(7).text(QStringLiteral("Date")).tab(27).text(QStringLiteral("Inv #"))
        .tab(44).text(QStringLiteral("Amount")).end();
    p.text(rule).end();
    double total = 0;
    for (int k = 0; k < rows.size(); ++k) {
        const QStringList &row = rows.at(k);
        p.number(k + 1).tab(7).text(row.at(1)).tab(27).number(row.at(0).toLongLong());
        rightTo(p, 49, row.at(2));
        p.end();
        // Adds the amount as printed, so the total agrees with the column: two amounts of 10.004
        // show as 10.00 each and total 20.00, not 20.01.
        total += row.at(2).toDouble();
    }
    p.text(rule).end();
    p.text(QStringLiteral("Totals :")).number(rows.size());
    rightTo(p, 49, Numbers::fmt2(total));
    p.end();
    p.text(rule).end();
    for (int k = 0; k < r.blankLines; ++k)
        p.text(chr(10)).end();
    return sink.bytes();
}

Result print(const Database &db, const Request &r, const QString &port)
{
    Result res;
    const QByteArray bytes = text(db, r);
    if (bytes.isEmpty()) {
        dialogs().message(QStringLiteral("No Invoice Recoreded for the customer"), QStringLiteral("Invoice"),
                          Dialogs::Icon::Information);
        // The outcome is still NoInvoice here, the default of Result.
        return res;
    }
    // The port's result stays in res on success and on failure, so the caller can read the reason
    // too.
    res.port = RawPrinter::print(port, bytes);
    if (!res.port.ok()) {
        res.outcome = Outcome::PortFailed;
        dialogs().message(res.port.reason, QStringLiteral("Print Error"), Dialogs::Icon::Critical);
        return res;
    }
    res.outcome = Outcome::Printed;
    return res;
}

} // namespace cnorda::CustomerInvoices
