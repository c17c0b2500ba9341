#pragma once

#include "platform/report/ReportLayout.h"

namespace cnorda {

// The layouts of the sale summary, the recovery slips and the debtor list,
// declared as data. Each carries the business heading labels.
namespace RecoveryLayouts {

// The sale summary: Label1 (period) and Label14 (reporting date) in the
// report header; the column totals Label15 to Label21 and the summary
// block Label33 to Label40 in the report footer.
ReportLayout rptSalSum();
// The page recovery slip over the grouped command RecoverySlip (areas,
// their rows): Label2 (invoice range), Label3 (reporting date).
ReportLayout rptRecovery();
// The page debtor list: Label2 (areas), Label9 (total of the balances).
ReportLayout rptDeb1();
// The customer recovery slip over the command PRS: Label11 (area),
// Label15 (invoice range), Label16 (date).
ReportLayout prs();

} // namespace RecoveryLayouts
} // namespace cnorda
