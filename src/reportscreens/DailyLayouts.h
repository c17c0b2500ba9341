#pragma once

#include "platform/report/ReportLayout.h"

namespace cnorda {

// The daily report's page layout, declared as data.
namespace DailyLayouts {

// The month's invoices, bound to the command Monthly; the report footer's
// GrossProfit and GrossSale labels take the last search's figures.
ReportLayout monthly();

} // namespace DailyLayouts
} // namespace cnorda
