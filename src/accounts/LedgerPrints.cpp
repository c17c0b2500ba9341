/*
 * Prepares customer and supplier ledger prints by joining a report layout, its heading lines and
 * the account's rows. A heading is built first, from the account's stored record or by the caller;
 * the ledger function writes it into the layout and passes the layout on to bind(), which queries
 * the rows. The resulting pair of layout and data reaches the viewer through show(), which also
 * covers failures during preparation.
 */
#include "LedgerPrints.h"
#include "AccountLayouts.h"

#include "core/Numbers.h"
#include "platform/widgets/ReportViewer.h"
#include "reports/ReportBinding.h"

namespace cnorda::LedgerPrints {

namespace {
// A null amount gives an empty text instead of "0.00", so an unknown balance does not print as a
// zero one.
QString money(const QVariant &v)
{
    if (!v.isValid() || v.isNull())
        return QString();
    return Numbers::fmt2(Numbers::toDouble(v));
}

// Columns, table and order are spliced into the SQL text, so they must be constant names from the
// code; values go in as binds. The binds must keep the order of the question marks: the account
// first, then the date when a valid one is given.
Prepared bind(ReportLayout layout, const Database &db, const QString &columns, const QString &table,
              const QString &order, qint64 accNo, const QDate &from)
{
    QString sql = QStringLiteral("SELECT %1 FROM %2 WHERE AccNo = ?").arg(columns, table);
    QVariantList binds{accNo};
    if (from.isValid()) {
        sql += QStringLiteral(" AND Dat >= ?");
        binds << from.toString(Qt::ISODate);
    }
    sql += QStringLiteral(" ORDER BY ") + order;
    ReportBinding::setRptHead(layout, db);
    ReportData data = ReportBinding::bindRows(layout, db, sql, binds);
    return Prepared{std::move(layout), std::move(data)};
}
} // namespace

bool thermal(const Options &o)
{
    return o.printerKind == Options::PrinterKind::Thermal && o.thermalStyle >= 1 && o.thermalStyle <= 3;
}

Heading customerHeading(const Database &db, qint64 accNo, const QString &name)
{
    Heading h;
    h.nameLine = QStringLiteral("Name: ") + name;
    const Rows r = db.rows(QStringLiteral("SELECT Address, City, BALANCE FROM Customer WHERE AccNo = ?"), {accNo});
    QString address;
    // Both parts must be present: a city without an address leaves the whole line blank after the
    // colon.
    if (!r.isEmpty() && !r[0][0].isNull() && !r[0][1].isNull())
        address = r[0][0].toString() + QLatin1Char(' ') + r[0][1].toString();
    h.secondLine = QStringLiteral("Address : ") + address;
    h.closing = r.isEmpty() ? QString() : money(r[0][2]);
    return h;
}

Heading supplierHeading(const Database &db, qint64 accNo)
{
    Heading h;
    const Rows r = db.rows(QStringLiteral("SELECT Name, Address, AMT FROM Topay WHERE AccNo = ?"), {accNo});
    // An unknown account gets three null values, so the heading still prints its wording with the
    // name, address and balance left blank.
    const QVariantList row = r.isEmpty() ? QVariantList{QVariant(), QVariant(), QVariant()} : r[0];
    h.nameLine = QStringLiteral("Supplier :%1 : %2").arg(accNo).arg(row[0].toString());
    h.secondLine = QStringLiteral("Address : ") + row[1].toString();
    h.closing = QStringLiteral("Net Balance : ") + money(row[2]);
    return h;
}

Prepared customerLedger(const Database &db, qint64 accNo, const Heading &heading, bool useThermal, const QDate &from)
{
    ReportLayout l = useThermal ? AccountLayouts::accDetTh() : AccountLayouts::accDetail();
    l.setCaption(QStringLiteral("Label11"), heading.nameLine);
    l.setCaption(QStringLiteral("Label15"), heading.secondLine);
    l.setFigure(QStringLiteral("Label12"), heading.closing);
    if (!heading.opening.isEmpty())
        l.setFigure(QStringLiteral("Label6"), heading.opening);
    // The column list has to supply the fields of the layout chosen above. The thermal one gets
    // five columns, without the invoice total and the row number, so the two choices must change
    // together.
    const QString columns = useThermal
        ? QStringLiteral("Dat, Detail, Credit, Debit, Bal AS Balance")
        : QStringLiteral("Dat, Detail, CurrAmt, Credit, Bal AS Balance, Debit, NBR");
    return bind(std::move(l), db, columns, QStringLiteral("AccDet"), QStringLiteral("NBR"), accNo, from);
}

Prepared supplierLedger(const Database &db, qint64 accNo, const Heading &heading, const QDate &from)
{
    ReportLayout l = AccountLayouts::partyDetail();
    l.setCaption(QStringLiteral("Label11"), heading.nameLine);
    l.setCaption(QStringLiteral("Label15"), heading.secondLine);
    l.setFigure(QStringLiteral("Label7"), heading.closing);
    if (!heading.opening.isEmpty())
        l.setFigure(QStringLiteral("Label6"), heading.opening);
    // SNO sets the order but is not selected; the printed number comes from Entry.
    return bind(std::move(l), db, QStringLiteral("Dat, Detail, CurrAmt, Credit, Bal AS Balance, Debit, Entry"),
                QStringLiteral("PartyDet"), QStringLiteral("SNO"), accNo, from);
}

bool show(const std::function<Prepared()> &prepare)
{
    // Preparation runs inside the guard, so a failing query is reported the same way as a failing
    // viewer.
    return CoreReports::reportFailures([&] {
        const Prepared p = prepare();
        ReportViewer::show(p.layout, p.data);
    });
}

} // namespace cnorda::LedgerPrints
