#pragma once

#include "platform/report/ReportLayout.h"

namespace cnorda {

// Report layouts of the core screens, declared as data.
namespace CoreLayouts {

// The business heading every page report starts with: the centred labels
// Lbcomp (name), Lbadd (address) and LbTel (telephone) that SetRptHead
// fills. Returns the height it takes.
int addBusinessHeading(ReportBand &band, int width, int top = 0);

// The year's month-by-month sale and profit, bound to the command YearRep
// with its detail on YearRep.SubYear.
ReportLayout yearReport();
// One company's items with stock and value, bound to the command CompStock.
ReportLayout compStock();

} // namespace CoreLayouts
} // namespace cnorda
