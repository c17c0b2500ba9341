/*
 * Works out the figures of the customer and supplier statements and of the supplier balance
 * report, and returns them with filled layouts. A statement first computes its opening balance
 * from the rows before the From date, then reads the closing figure on its own from the database,
 * and hands both as heading texts to LedgerPrints, which makes the report. The closing figure is
 * therefore not derived here from the opening balance and the listed rows.
 */
#include "AccountStatements.h"
#include "LedgerPrints.h"
#include "masterdata/MasterCardLayouts.h"

#include "core/Numbers.h"
#include "reports/ReportBinding.h"

#include <QLocale>
#include <tuple>

namespace cnorda::AccountStatements {

namespace {

// Uses the English locale explicitly, so month names do not follow the system's language: 05 - Mar
// - 2024.
QString statementDay(const QDate &d)
{
    return QLocale(QLocale::English).toString(d, QStringLiteral("dd - MMM - yyyy"));
}

// The statement prints its dates as the customer statement does, the month
// in full ("dd - mmmm - yyyy"); the date column takes the customer layout's
// width from the detail column beside it.
void longDates(ReportLayout &l)
{
    constexpr int kDateWidth = 1750;
    // Heading and detail box are changed alike, so they stay in line. From PartyDetail's 1300 the
    // date grows by 450: the detail column moves from 1350 to 1800 and shrinks from 3500 to 3050,
    // so its right edge stays at 4850 and the later columns need no change.
    for (const auto &[band, date, detail] : {std::tuple{BandKind::PageHeader, "Cap1", "Cap2"},
                                             std::tuple{BandKind::Detail, "Text1", "Text2"}}) {
        ReportItem *d = l.item(band, QString::fromLatin1(date));
        ReportItem *next = l.item(band, QString::fromLatin1(detail));
        // A column that is already wide enough is left alone, so a second call moves nothing.
        if (!d || !next || d->width >= kDateWidth)
            continue;
        const int grow = kDateWidth - d->width;
        d->width += grow;
        next->x += grow;
        next->width -= grow;
    }
    if (ReportItem *d = l.item(BandKind::Detail, QStringLiteral("Text1")))
        d->format = QStringLiteral("dd - MMMM - yyyy");
}

} // namespace

std::optional<double> customerOpening(const Database &db, qint64 account, const QDate &from)
{
    // Sums commute, so the walk of the earlier rows is one aggregate.
    const Rows r = db.rows(QStringLiteral("SELECT COUNT(*), SUM((CASE WHEN COALESCE(CurrAmt, 0) > 0 THEN CurrAmt "
                                          "ELSE COALESCE(Credit, 0) END) - COALESCE(Debit, 0)) "
                                          "FROM AccDet WHERE AccNo = ? AND Dat < ?"),
                           {account, from.toString(Qt::ISODate)});
    // An aggregate without GROUP BY returns a row even when nothing matches, so the count is what
    // tells "no earlier rows" from earlier rows that add up to zero.
    if (r.isEmpty() || r[0][0].toLongLong() == 0)
        return std::nullopt;
    return Numbers::toDouble(r[0][1]);
}

std::optional<double> supplierOpening(const Database &db, qint64 account, const QDate &from)
{
    // Debit and credit swap roles compared with the customer ledger: here Debit is the charge when
    // CurrAmt is not positive, and Credit is the payment. Posting order matters because of the
    // rounding at each step.
    const Rows rows = db.rows(QStringLiteral("SELECT CurrAmt, Debit, Credit FROM PartyDet "
                                             "WHERE AccNo = ? AND Dat < ? ORDER BY SNO"),
                              {account, from.toString(Qt::ISODate)});
    if (rows.isEmpty())
        return std::nullopt;
    // Row by row, rounded at every step as the supplier walk does.
    double running = 0;
    for (const Row &r : rows) {
        const double curr = Numbers::toDouble(r[0]);
        const double charge = curr > 0 ? curr : Numbers::toDouble(r[1]);
        // Rounding each step differs from rounding the sum: two charges of 10.4 give 10, then 20,
        // whereas 20.8 would round to 21.
        running = Numbers::roundHalfAway(running + charge - Numbers::toDouble(r[2]));
    }
    return running;
}

QString openingLine(const std::optional<double> &opening)
{
    return opening ? QStringLiteral("OPENING BALANCE : ") + Numbers::fmt2(*opening)
                   : QStringLiteral("OPENING BALANCE :  0.00");
}

Statement customerStatement(const Database &db, qint64 account, const QString &name, const QDate &from,
                            const QDate &to)
{
    Statement s;
    s.opening = customerOpening(db, account, from);
    const QVariant balance = db.scalar(QStringLiteral("SELECT BALANCE FROM Customer WHERE AccNo = ?"), {account});
    // Without a stored balance the closing figure stays blank instead of showing 0.
    s.closing = balance.isValid() ? Numbers::fmt0(Numbers::toDouble(balance)) : QString();
    LedgerPrints::Heading h;
    h.nameLine = QStringLiteral("CUSTOMER NAME : ") + name.toUpper();
    h.secondLine = QStringLiteral("From Date : ") + statementDay(from) + QStringLiteral("      To : ") + statementDay(to);
    h.closing = s.closing;
    h.opening = openingLine(s.opening);
    // Only from is passed on; rows after the To date are not cut off.
    s.report = LedgerPrints::customerLedger(db, account, h, false, from);
    return s;
}

Statement supplierStatement(const Database &db, qint64 account, const QString &name, const QDate &from,
                            const QDate &today)
{
    Statement s;
    s.opening = supplierOpening(db, account, from);
    // The last row's balance is what the supplier is owed now, whether or
    // not that row is dated in the statement.
    const QVariant last = db.scalar(QStringLiteral("SELECT Bal FROM PartyDet WHERE AccNo = ? ORDER BY SNO DESC LIMIT 1"),
                                    {account});
    s.closing = Numbers::fmt2(Numbers::toDouble(last));
    LedgerPrints::Heading h;
    h.nameLine = QStringLiteral("Name : ") + name;
    h.secondLine = QStringLiteral("Date : ") + statementDay(today);
    // The heading gets the whole phrase, as the layout's footer has one label for it; s.closing
    // keeps the bare figure.
    h.closing = QStringLiteral("Closing Balance  :  ") + s.closing;
    h.opening = openingLine(s.opening);
    s.report = LedgerPrints::supplierLedger(db, account, h, from);
    // Has to come after the ledger is made, since it alters the finished layout.
    longDates(s.report.layout);
    return s;
}

Prepared supplierBalances(const Database &db, BalanceFilter filter)
{
    // Each condition starts with a space because it is joined directly to the table name. A null
    // AMT fails every comparison, so such suppliers appear only under All.
    QString where;
    switch (filter) {
    case BalanceFilter::All:
        break;
    case BalanceFilter::Positive:
        where = QStringLiteral(" WHERE AMT > 0");
        break;
    case BalanceFilter::Negative:
        where = QStringLiteral(" WHERE AMT < 0");
        break;
    case BalanceFilter::Zero:
        where = QStringLiteral(" WHERE AMT = 0");
        break;
    case BalanceFilter::NonNegative:
        where = QStringLiteral(" WHERE AMT >= 0");
        break;
    case BalanceFilter::NonPositive:
        where = QStringLiteral(" WHERE AMT <= 0");
        break;
    }
    ReportLayout l = MasterCardLayouts::rptPay();
    ReportBinding::setRptHead(l, db);
    ReportData data = ReportBinding::bindRows(
        l, db, QStringLiteral("SELECT AccNo, Name, Address, AMT AS Amt FROM Topay") + where + QStringLiteral(" ORDER BY Name"));
    // The layout may be moved only now, after the heading and the rows have been bound to it.
    return Prepared{std::move(l), std::move(data)};
}

} // namespace cnorda::AccountStatements
