#pragma once

#include "VoucherKind.h"

#include "core/Database.h"
#include "core/Options.h"
#include "reports/CoreReports.h"

#include <QDate>

namespace cnorda {

// The three reports of the voucher screens. Each gives the filled layout and
// its rows; the screen shows them (LedgerPrints::show reports failures).
namespace VoucherReports {

using Prepared = CoreReports::Prepared;

// "Entry Report": this workstation's working lines in line order on
// rptEntry (code, name, details, due, received, salesman, date, balance) or
// rptSuppEntry (code, name, details, due, paid, date).
Prepared entryReport(const Database &db, const VoucherKind &kind, const QString &tag);

// "Report" of the Reports tab: every ledger row dated from..to (both days
// included), of every source, by date and row number. The customer list
// joins the customer and the salesman where they exist (invoice rows carry
// no salesman) and keeps only the salesman of salesmanItem when it is not
// blank; Label1 reads "Salesman : " and the item, or "Salesman : All".
// Label2 is the period line.
Prepared periodReport(const Database &db, const VoucherKind &kind, const QDate &from, const QDate &to,
                      const QString &salesmanItem = QString());
// "From : 01-May-2024  To: 31-May-2024"
QString periodLine(const QDate &from, const QDate &to);

// "Customer Report" / "Supplier Report" on a line's account: the whole
// ledger, for customers on the page or thermal layout the options choose.
Prepared accountReport(const Database &db, const VoucherKind &kind, qint64 accNo, const QString &name,
                       const Options &options);

} // namespace VoucherReports
} // namespace cnorda
