#pragma once

#include "platform/report/ReportLayout.h"

namespace cnorda {

// The sale report's layouts, declared as data. The purchase report shows
// its list in rptSale and rptSale2 with captions of its own; each showing
// starts from these declarations, so no caption lingers into the next one.
namespace SaleLayouts {

// Detailed list: nine detail boxes; header labels Label9 (title) and
// Label10 to Label17; captions Label1-Label8, Label21; footer Label18 (net
// total), Label20 (profit total), Label22 (units).
ReportLayout rptSale();
// Grouped list: seven detail boxes; captions Label3-Label8, Label1; footer
// Label18 (net total), Label2 (profit total), Label20 (units).
ReportLayout rptSale2();
// Item summary: code, item name, quantity and batch.
ReportLayout rptSaleSmry();

} // namespace SaleLayouts
} // namespace cnorda
