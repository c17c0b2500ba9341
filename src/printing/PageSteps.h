#pragma once

#include "PageDocument.h"
#include "PrintLayouts.h"

#include "platform/report/ReportLayout.h"

#include <QDate>
#include <optional>

namespace cnorda {

class Database;

// The steps the invoice page layouts share: business heading, title,
// warranty texts, the standard header block and the balance block, over
// labels of the stored names.
namespace PageSteps {

// Business heading when "Print Sale point Name as Heading on Invoice
// Print" is ticked; otherwise the heading stays empty and, where the
// layout says so, the title rises to the given top.
void heading(ReportLayout &l, const Database &db, std::optional<int> raisedTitleTop);

// PURCHASE CARD, PURCHASE RETURN, RETURN INVOICE, or the design title.
void title(ReportLayout &l, const PrintLayouts::Call &call);

// The warranty's long text and closing line for the option ticked; none
// when no warranty is chosen. The memo takes only "Warranty 1" and three
// rows of it.
struct Warranty {
    QString text;
    QString closing;
};
std::optional<Warranty> warranty(const Database &db);
std::optional<Warranty> memoWarranty(const Database &db);

// The standard header block of the general, short and card layouts.
void header(ReportLayout &l, const PageDocument &d, const PrintLayouts::Call &call);

// Previous balance, recovery and net balance; with grandRow also the
// "Grand Total :" row of the short and card layouts. Hidden unless the
// call shows the balance.
void balance(ReportLayout &l, const PrintLayouts::Call &call, bool grandRow);

// Money totals of the page invoices as the ledger holds them: a sale's in
// whole units followed by ".00", a sale return's (toCent) to the cent.
QString whole(double value, bool toCent = false);
// Whether the call prints a return invoice (the customer's ledger holds it
// to the cent), not a sale or a purchase card or return.
bool saleReturn(const PrintLayouts::Call &call);
// "dd- MMM - yyyy" with English month names.
QString dateText(const QDate &d);
// A customer's name with the CNIC suffix (empty CNIC: nothing between).
QString withCnic(const QString &text, const QString &cnic);

} // namespace PageSteps
} // namespace cnorda
