#pragma once

#include "platform/report/ReportLayout.h"

namespace cnorda {

// Report layouts of the cash book, the bank ledger, the expenses and the
// balance sheet, declared as data. Detail text boxes are bound by position
// to the rows a print passes; headings carry the business labels that
// SetRptHead fills.
namespace CashLayouts {

// "Cash Transactions": heading label Label6, date, details, amount in and
// out; footer "TOTAL :" with Label5 (in) and Label7 (out), "Net
// Transaction:" with Label10.
ReportLayout cashtran();
// "Bank Statement": Label11 (bank) and Label15 (dates) under the title; six
// columns number, date, status, detail, amount, balance.
ReportLayout bStatement();
// "Expense Report": Label1 (dates) and Label2 (head); six columns number,
// date, head, name, details, amount; footer sum of the amounts "#,##0".
ReportLayout rptExp();
// "Balance Sheet": type, code, details, amount; footer "Total :" with the sum
// of the amounts and the net label Label4.
ReportLayout rptBalSheet();

} // namespace CashLayouts
} // namespace cnorda
