#pragma once

#include "core/Database.h"
#include "core/Options.h"
#include "reports/CoreReports.h"

#include <QDate>
#include <functional>

namespace cnorda {

// The customer-ledger and supplier-ledger prints. The voucher screens, the
// ledger screen, the statements and the invoice and purchase screens' "R"
// buttons all print a ledger through here: the caller chooses the heading
// lines, the rows come from the account's ledger in posting order.
namespace LedgerPrints {

using Prepared = CoreReports::Prepared;

// The header and footer lines a caller sets.
struct Heading {
    QString nameLine;   // Label11
    QString secondLine; // Label15
    QString closing;    // customer: Label12 beside "Closing Balance "; supplier: Label7
    QString opening;    // Label6; empty keeps the designed "Opening Bal =  0.00"
};

// The thermal customer ledger is chosen when the options name the thermal
// printer with one of its three styles; the page ledger otherwise.
bool thermal(const Options &options);

// "Name: " and the name as the caller shows it; "Address : " with the
// customer's address, a space and the city (nothing after the colon when
// either is missing); the stored balance as "0.00" (empty for no customer).
Heading customerHeading(const Database &db, qint64 accNo, const QString &name);
// "Supplier :" with the code, " : " and the name; "Address : " and the
// address; "Net Balance : " and the stored balance as "0.00".
Heading supplierHeading(const Database &db, qint64 accNo);

// The customer's ledger rows in row-number order (from the date on when one
// is given) with the business heading: on AccDetail date, detail, invoice
// total, credit, balance, debit, row number; on AccDetTh date, detail,
// credit, debit, balance.
Prepared customerLedger(const Database &db, qint64 accNo, const Heading &heading, bool thermal,
                        const QDate &from = QDate());
// The supplier's ledger rows in row-number order on PartyDetail: date,
// detail, card total, credit, balance, debit, voucher number.
Prepared supplierLedger(const Database &db, qint64 accNo, const Heading &heading, const QDate &from = QDate());

// Prepares and shows; a failure is reported as every print reports it
// ("Printer Page !!" or "Print Error"). True when the report was shown.
bool show(const std::function<Prepared()> &prepare);

} // namespace LedgerPrints
} // namespace cnorda
