/*
 * Turns a voucher kind and its keys into a report: a query is chosen by kind.customer, run through
 * bind, and returned with its layout as one Prepared value. The entry and period reports share
 * rptEntry and rptSuppEntry, so a change to either layout touches both. The account report skips
 * bind and takes its layout and rows from LedgerPrints.
 */
#include "VoucherReports.h"
#include "AccountLayouts.h"
#include "LedgerPrints.h"

#include "core/Routines.h"
#include "reports/ReportBinding.h"

#include <QLocale>

namespace cnorda::VoucherReports {

namespace {
// The locale is fixed to English so that the month name does not follow the language of the
// machine.
QString shown(const QDate &d)
{
    return QLocale(QLocale::English).toString(d, QStringLiteral("dd-MMM-yyyy"));
}

// The layout is a copy of our own, so the heading goes into this report only. It is moved into the
// result last, after bindRows has read it.
Prepared bind(ReportLayout layout, const Database &db, const QString &sql, const QVariantList &binds)
{
    ReportBinding::setRptHead(layout, db);
    ReportData data = ReportBinding::bindRows(layout, db, sql, binds);
    return Prepared{std::move(layout), std::move(data)};
}
} // namespace

QString periodLine(const QDate &from, const QDate &to)
{
    return QStringLiteral("From : ") + shown(from) + QStringLiteral("  To: ") + shown(to);
}

Prepared entryReport(const Database &db, const VoucherKind &kind, const QString &tag)
{
    if (kind.customer)
        return bind(AccountLayouts::rptEntry(), db,
                    QStringLiteral("SELECT AccNo, CName, Details, Due, Rec, SName, Dat, Balance FROM TempAcc "
                                   "WHERE CompN = ? ORDER BY SNO"),
                    {tag});
    return bind(AccountLayouts::rptSuppEntry(), db,
                QStringLiteral("SELECT AccNo, CName, Details, Due, Paid, Dat FROM TempSupp WHERE CompN = ? ORDER BY SNO"),
                {tag});
}

// For 1 May to 31 May 2024 the binds are 2024-05-01 and 2024-06-01, so a row stored with a time on
// 31 May still sorts below the upper bound as text.
Prepared periodReport(const Database &db, const VoucherKind &kind, const QDate &from, const QDate &to,
                      const QString &salesmanItem)
{
    // Dates are ISO text, some with a time: the day after "to" closes the range.
    QVariantList binds{from.toString(Qt::ISODate), to.addDays(1).toString(Qt::ISODate)};
    // The two ledgers are mirrored: a supplier's due is the Debit and the payment the Credit,
    // while for a customer the due is the Credit and the receipt the Debit.
    if (!kind.customer) {
        Prepared p = bind(AccountLayouts::rptSuppEntry(), db,
                          QStringLiteral("SELECT p.AccNo, t.Name, p.Detail, p.Debit AS Due, p.Credit AS Paid, p.Dat "
                                         "FROM PartyDet p JOIN Topay t ON t.AccNo = p.AccNo "
                                         "WHERE p.Dat >= ? AND p.Dat < ? ORDER BY p.Dat, p.NBR"),
                          binds);
        p.layout.setCaption(QStringLiteral("Label2"), periodLine(from, to));
        return p;
    }
    QString sql = QStringLiteral("SELECT a.AccNo, c.Name, a.Detail, a.Credit AS Due, a.Debit AS Rec, s.Name AS SName, "
                                 "a.Dat, a.Bal AS Balance FROM AccDet a "
                                 "LEFT JOIN Customer c ON c.AccNo = a.AccNo LEFT JOIN Saleman s ON s.SID = a.SID "
                                 "WHERE a.Dat >= ? AND a.Dat < ?");
    QString salesmanLine = QStringLiteral("Salesman : All");
    // The salesman's code is appended after the two dates because binds are matched to the
    // question marks by position.
    if (!salesmanItem.trimmed().isEmpty()) {
        sql += QStringLiteral(" AND a.SID = ?");
        binds << Routines::codeOfItem(salesmanItem);
        salesmanLine = QStringLiteral("Salesman : ") + salesmanItem;
    }
    // The order clause has to wait until here, since the salesman condition still belongs to the
    // WHERE part.
    sql += QStringLiteral(" ORDER BY a.Dat, a.NBR");
    Prepared p = bind(AccountLayouts::rptEntry(), db, sql, binds);
    p.layout.setCaption(QStringLiteral("Label1"), salesmanLine);
    p.layout.setCaption(QStringLiteral("Label2"), periodLine(from, to));
    return p;
}

// The name and the options matter for customers only; the supplier branch builds its heading from
// the account number alone.
Prepared accountReport(const Database &db, const VoucherKind &kind, qint64 accNo, const QString &name,
                       const Options &options)
{
    if (kind.customer)
        return LedgerPrints::customerLedger(db, accNo, LedgerPrints::customerHeading(db, accNo, name),
                                            LedgerPrints::thermal(options));
    return LedgerPrints::supplierLedger(db, accNo, LedgerPrints::supplierHeading(db, accNo));
}

} // namespace cnorda::VoucherReports
