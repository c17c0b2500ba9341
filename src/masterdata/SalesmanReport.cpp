/*
 * Turns the ticked filters into one query over a salesman's invoice lines, copies the lines into a
 * work table and reads them back grouped by item. run() does this and also makes the heading
 * texts, prepare() puts the result into the layout, and show() displays it with failures reported.
 * The work table is shared, so clearing, filling and reading it must stay in one transaction.
 */
#include "SalesmanReport.h"
#include "MasterCardLayouts.h"

#include "core/Numbers.h"
#include "core/Routines.h"
#include "core/WriteTransaction.h"
#include "platform/report/ReportFormat.h"
#include "platform/widgets/ReportViewer.h"
#include "reports/ReportBinding.h"

#include <QLocale>

namespace cnorda {

namespace {
// The number a box or the first characters of a combo hold (0 when none).
double numberIn(const QString &text)
{
    return Numbers::toDouble(QVariant(text.trimmed()));
}

qint64 codeIn(const QString &comboText)
{
    // Only the first five characters can hold the code: "12   North" gives "12".
    return Routines::codeOfItem(comboText.left(5).trimmed());
}

QString shown(const QDate &d)
{
    // Month names are English whatever the system's language.
    return QLocale(QLocale::English).toString(d, QStringLiteral("dd-MMM-yyyy"));
}
} // namespace

SalesmanReport::Result SalesmanReport::run(const Database &db, const Filters &f)
{
    // The fields are read by index below, so their order matters. COALESCE keeps one null from
    // turning a whole difference into null.
    QString sql = QStringLiteral(
        "SELECT Invoice.Itemcode, Invoice.ItemName, "
        "COALESCE(Invoice.Qty, 0) - COALESCE(Invoice.Ret, 0), "
        "COALESCE(Invoice.Bonus, 0) - COALESCE(Invoice.BonRet, 0), "
        // Return invoices store their net amount positive: it is taken back.
        "CASE WHEN InvPar.InvNo < 0 THEN -COALESCE(Invoice.Net, 0) ELSE COALESCE(Invoice.Net, 0) END "
        "FROM InvPar INNER JOIN Invoice ON Invoice.InvNo = InvPar.InvNo "
        "INNER JOIN Stock ON Stock.Itemcode = Invoice.Itemcode "
        "WHERE InvPar.SID = ?");
    // Each filter appends its condition and its values together, which keeps the placeholders and
    // the bound values in step.
    QVariantList binds{numberIn(f.salesman)};
    if (f.byDate) {
        // Dates are stored as ISO text, with or without a time.
        sql += QStringLiteral(" AND InvPar.Dat >= ? AND InvPar.Dat < ?");
        // The upper bound is the day after the last day, exclusive. For a range ending on the 31st
        // it is the 1st, so an entry on the 31st with a time still sorts below it.
        binds << f.from.toString(Qt::ISODate) << f.to.addDays(1).toString(Qt::ISODate);
    }
    if (f.byInvoice) {
        sql += QStringLiteral(" AND InvPar.InvNo >= ? AND InvPar.InvNo <= ?");
        binds << numberIn(f.fromInvoice) << numberIn(f.toInvoice);
    }
    if (f.byCompany) {
        sql += QStringLiteral(" AND Stock.Cmp = ?");
        binds << codeIn(f.company);
    }
    if (f.byArea) {
        sql += QStringLiteral(" AND InvPar.Terr = ?");
        binds << codeIn(f.area);
    }
    if (f.byGroup) {
        // Both end groups are included.
        sql += QStringLiteral(" AND Stock.Grop >= ? AND Stock.Grop <= ?");
        binds << f.fromGroup << f.toGroup;
    }
    sql += QStringLiteral(" ORDER BY InvPar.InvNo, Invoice.Nbr");

    Result r;
    WriteTransaction tx(db);
    const Rows lines = db.rows(sql, binds);
    // Lines left by an earlier run would otherwise be counted in.
    db.exec(QStringLiteral("DELETE FROM PrintInv3"));
    Statement add(db, QStringLiteral("INSERT INTO PrintInv3 (Itemcode, ItemName, Stock, Bonus, TP, Net) "
                                     "VALUES (?, ?, ?, ?, ?, ?)"));
    for (const Row &l : lines) {
        // The work table's Stock and TP columns carry units here: 10 sold, 2 returned and 1 bonus
        // give 8, 1 and 9. Net is rounded line by line, -0.125 to -0.13, so rows and total add up
        // the same rounded amounts.
        const double qs = l.value(2).toDouble(), bs = l.value(3).toDouble();
        add.run({l.value(0), l.value(1), qs, bs, qs + bs, Numbers::roundHalfAway(l.value(4).toDouble(), 2)});
    }
    // An item sold under two names comes out as two rows.
    r.rows = ReportBinding::query(db, QStringLiteral("SELECT Itemcode, ItemName AS Itemname, sum(Stock) AS QS, "
                                                     "sum(Bonus) AS Bs, sum(TP) AS Total, sum(Net) AS Net "
                                                     "FROM PrintInv3 GROUP BY Itemcode, ItemName "
                                                     "ORDER BY Itemcode, ItemName"));
    r.total = Routines::sumOfFmt(db, QStringLiteral("SELECT Net FROM PrintInv3"));
    tx.commit();

    // Net becomes text only now, after the sums have been taken.
    const int net = r.rows.column(QStringLiteral("Net"));
    for (QVariantList &row : r.rows.rows)
        row[net] = ReportFormat::figure(row.at(net).toDouble(), 2);

    // Always six entries in the order of the labels; a filter that is off leaves an empty text in
    // its place.
    r.headings = {
        QStringLiteral("Saleman: ") + f.salesman.trimmed() + QStringLiteral("  ") + f.salesmanName,
        f.byDate ? QStringLiteral("From :") + shown(f.from) + QStringLiteral("  To : ") + shown(f.to) : QString(),
        f.byInvoice ? QStringLiteral("From Inv No :") + f.fromInvoice + QStringLiteral("    To Inv No : ")
                          + f.toInvoice
                    : QString(),
        f.byArea ? QStringLiteral("Area Name : ") + f.area : QString(),
        f.byCompany ? QStringLiteral("Company Name : ") + f.company : QString(),
        f.byGroup ? QStringLiteral("From Group :") + f.fromGroup + QStringLiteral("   To Group : ") + f.toGroup
                  : QString(),
    };
    return r;
}

CoreReports::Prepared SalesmanReport::prepare(const Database &db, const Filters &f)
{
    const Result r = run(db, f);
    ReportLayout l = MasterCardLayouts::rptSaleman();
    ReportBinding::setRptHead(l, db);
    const char *labels[] = {"LblSaleman", "LblDates", "LblInvoices", "LblArea", "LblCompany", "LblGroups"};
    // Pairs label and heading by index, so this list and the headings must keep the same order.
    for (int i = 0; i < 6; ++i)
        l.setCaption(QString::fromLatin1(labels[i]), r.headings.at(i));
    l.setFigure(QStringLiteral("LblTotal"), r.total);
    // The six result columns go to the six detail boxes from left to right.
    l.bindDetailByPosition(r.rows.columns);
    return CoreReports::Prepared{std::move(l), ReportData::flat(r.rows)};
}

bool SalesmanReport::show(const Database &db, const Filters &f)
{
    // run() is called inside the handler, so its database errors are reported too.
    return CoreReports::reportFailures([&] {
        const CoreReports::Prepared p = prepare(db, f);
        ReportViewer::show(p.layout, p.data);
    });
}

} // namespace cnorda
