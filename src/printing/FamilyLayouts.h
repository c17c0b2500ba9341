#pragma once

#include "platform/report/ReportLayout.h"

namespace cnorda {

// The general, full-page short and card page layouts, declared as data:
// A4 portrait in twips, window title "Invoice". Each call gives a fresh
// copy with every label at its design text. Their detail boxes have no
// column yet: the print binds them to its rows by position.
namespace FamilyLayouts {

// rptInv2: sale and return invoices, cards and purchase returns.
ReportLayout rptInv2();
// rptInvShort: sale and return invoices on a full page with few columns.
ReportLayout rptInvShort();
// rptInv: purchase cards and purchase returns.
ReportLayout rptInv();

// The title's top when the business heading is not printed.
inline constexpr int kRaisedTitleTop = 806;

} // namespace FamilyLayouts
} // namespace cnorda
