#pragma once

#include "platform/report/ReportLayout.h"

namespace cnorda {

// Report layouts of the accounts, declared as data: the voucher lists, the
// customer and supplier ledgers and the customer report. Detail text boxes
// are bound by position to the statement a print passes; the heading
// labels Lbcomp, Lbadd and LbTel take the business heading.
namespace AccountLayouts {

// "Entryr Details": code, name, details, due, received, salesman, date,
// balance; Label1 the salesman line, Label2 the period line; footer sums of
// the columns Due and Rec.
ReportLayout rptEntry();
// "Supplier Entryr Details": code, name, details, due, paid, date; footer
// sums of the columns Due and Paid.
ReportLayout rptSuppEntry();

// The customer ledger on the page: Label11 the name line, Label15 the
// second line, Label6 the opening line (designed "Opening Bal =  0.00");
// seven detail boxes Text1 to Text7: date, detail, invoice total, credit,
// balance, debit, reference; footer "Closing Balance " with Label12 and the
// sums of the columns Credit and Debit.
ReportLayout accDetail();
// The same ledger on a thermal roll: the same labels; five detail boxes in
// the order Text1 (date), Text2 (detail), Text4 (credit), Text6 (debit),
// Text5 (balance), each under its heading.
ReportLayout accDetTh();
// The supplier ledger on the page: Label10 the title, Label11, Label15,
// Label6 as above; seven boxes: date, detail, card total, credit, balance,
// debit, entry; footer Label7 (designed "Closing Balance = 0.00").
ReportLayout partyDetail();

// "Customer Details": account, name, address, city, balance; Label9 of the
// page heading the selection; footer "Total :" with the sum of Balance.
ReportLayout custRep();
// "Area wise Customer Recovery": account, name, address, balance in ruled
// cells, then four empty ruled cells to fill in by hand; footer "Total:".
ReportLayout custAreaRep();

} // namespace AccountLayouts
} // namespace cnorda
