#pragma once

#include <QString>

namespace cnorda {

// The figures every list of sold items sums, as SQL over the invoice lines
// (alias i). A return invoice (numbered below 0) stores its lines with
// Qty 0, the returned units in Ret and its amount positive in Net: in a
// sum of sales it counts taken back. The returned units, on a sale line
// (returned in the invoice view) or on a return invoice, are never counted
// as sold: every value that follows a quantity follows the net one.
namespace SaleFigures {

// -1 on a return invoice's line, 1 on a sale's.
QString invoiceSign();
// The line's net amount, negative on a return invoice.
QString signedNet();
// Qty - Ret: negative on a return invoice.
QString netQty();
// Bonus - BonRet.
QString netBonus();
// The discount given on the net quantity: trade price x net quantity x
// Disc / 100 (a return invoice's takes its discount back).
QString discValue();
// The value before discount: signed net + the discount value.
QString gross();
// The posting's sums QS, BS, QR, BR, NS, BNS and Gross, as result columns.
QString postingSums();

} // namespace SaleFigures
} // namespace cnorda
