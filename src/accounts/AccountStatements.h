#pragma once

#include "core/Database.h"
#include "reports/CoreReports.h"

#include <QDate>
#include <optional>

namespace cnorda {

// The customer statement, the supplier statement and the supplier balance
// report: the figures and the filled layouts, without a window.
//
// A statement lists the account's ledger rows dated on or after the From
// date in posting order, to the last posting. Its opening balance is what
// the rows dated before the From date come to by the running-balance rule
// (a row adds its charge and takes off its payment; a supplier's balance is
// rounded to whole units at every row, as the supplier walk rounds it), so
// the opening balance and the listed rows together give the closing
// balance, whichever rows were re-dated.
namespace AccountStatements {

using Prepared = CoreReports::Prepared;

struct Statement {
    Prepared report;
    // None when no row is dated before the From date.
    std::optional<double> opening;
    // The closing figure as the footer shows it.
    QString closing;
};

// The opening balance of a customer or supplier: none without a row dated
// before from.
std::optional<double> customerOpening(const Database &db, qint64 account, const QDate &from);
std::optional<double> supplierOpening(const Database &db, qint64 account, const QDate &from);
// "OPENING BALANCE : " and the balance as "0.00"; "OPENING BALANCE :  0.00"
// for none.
QString openingLine(const std::optional<double> &opening);

// The customer statement on AccDetail: "CUSTOMER NAME : " and the name in
// capitals, "From Date : <from>      To : <to>" (the To date is only shown),
// the opening line, and as closing balance the customer's stored balance
// in whole units.
Statement customerStatement(const Database &db, qint64 account, const QString &name, const QDate &from,
                            const QDate &to);
// The supplier statement on PartyDetail: "Name : " and the name,
// "Date : " and today, the opening line, and "Closing Balance  :  " with
// the balance of the supplier's last ledger row (what is owed now; 0.00
// without rows). A supplier without rows from the From date gets a
// statement without rows.
Statement supplierStatement(const Database &db, qint64 account, const QString &name, const QDate &from,
                            const QDate &today);

// The balance filters of the supplier balance report, in the order of its
// option buttons.
enum class BalanceFilter { All, Positive, Negative, Zero, NonNegative, NonPositive };
// Suppliers by name on rptPay (account, name, address, amount), filtered
// by the sign of the amount owed.
Prepared supplierBalances(const Database &db, BalanceFilter filter);

} // namespace AccountStatements
} // namespace cnorda
