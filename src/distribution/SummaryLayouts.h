#pragma once

#include "platform/report/ReportLayout.h"

namespace cnorda {

// The page layouts of the invoice summaries, the claim reports and the
// sale listings, declared as data. Each carries the business heading
// labels Lbcomp, Lbadd and LbTel; the labels a report fills are named in
// its comment.
namespace SummaryLayouts {

// Over the command Posting: Label11, Label15, Label16.
ReportLayout posting();
// Item sale summary over Posting (net quantity, remarks box): Label11,
// Label15, Label16.
ReportLayout rptSSum();
// Grouped over InvDetails: Label11; group and grand totals.
ReportLayout rptInvDet();
// Over ClmComp: Label11, Label15, Label16.
ReportLayout claimRep();
// By position: Label12, Label13; footer Label9 and Label16.
ReportLayout rptBon();
// By position: Label12, Label13; footer Label10.
ReportLayout rptTPS();
// Over ComCust: Label11, Label15, Label16.
ReportLayout rptComcust();
// By position: Label9.
ReportLayout rptDateSale();
// By position: Label1, Label2, Label3.
ReportLayout rptCustSaleSumm();
// By position: Label2; footer count and sum.
ReportLayout rptSalesmanInv();
// Grouped over TodyCust: Label7; footer count and sum.
ReportLayout todayCust();

} // namespace SummaryLayouts
} // namespace cnorda
