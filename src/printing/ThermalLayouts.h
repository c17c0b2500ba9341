#pragma once

#include "platform/report/ReportLayout.h"

#include <QColor>

namespace cnorda {

// The thermal receipts, declared as data on a roll page of their own width
// (about 70 mm) that is as long as its content. Each call gives a fresh
// copy at its design texts; the detail boxes bind to the rows by position,
// and the report's own sums read the columns named by the print.
namespace ThermalLayouts {

// rptInvTherm1: a saved invoice, the name first, the discount as a number.
ReportLayout rptInvTherm1();
// rptInvTherm2: a saved invoice, the quantity first, with the invoice time
// and the discount as a percentage text.
ReportLayout rptInvTherm2();
// rptInvThermShort: rptInvTherm2 without the discount column.
ReportLayout rptInvThermShort();
// rptInvThermUS: the invoice not saved yet; rptInvTherm1 without the
// balance and the note.
ReportLayout rptInvThermUS();
// rptPurchTherm1: a purchase card or purchase return.
ReportLayout rptPurchTherm1();

// Widths of the rolls.
inline constexpr int kRoll1 = 3990;
inline constexpr int kRoll2 = 3996;

// The balance lines: previous balance red, amount received green, net
// balance brown.
inline const QColor kPrevious = QColor(Qt::red);
inline const QColor kReceived = QColor(0, 128, 0);
inline const QColor kNet = QColor(165, 42, 42);

} // namespace ThermalLayouts
} // namespace cnorda
