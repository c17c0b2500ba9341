#pragma once

#include "platform/report/ReportLayout.h"

namespace cnorda {

// The stock amount report's two layouts, declared as data. Their detail
// text boxes are bound by position to the statement they are shown with.
namespace StockReportLayouts {

// "Stock Details" on the page: code, name, trade price, cost price, stock,
// bonus, sales tax, cost total, sale total; footer with the item count and
// the sums of the cost totals, the sale totals and the stock.
ReportLayout stockRep();
// The thermal roll: name, units, cost amount, sale amount; footer with the
// item count and the sums of both amounts.
ReportLayout stockRepTh();

} // namespace StockReportLayouts
} // namespace cnorda
