#pragma once

#include "platform/report/ReportLayout.h"

namespace cnorda {

// The report layouts of the distribution reports, declared as data. Every
// one carries the business heading labels Lbcomp, Lbadd and LbTel.
namespace DistLayouts {

// A Legal page turned to landscape (the two wide reports).
ReportPage legalLandscape();

// The unit-wise stock and sale layouts over the grouped commands GrpG and
// GRPGP: page-header labels Label13 (company) and Label14 (period), a group
// per item group, group and report footers with sums.
ReportLayout grpRepX();    // landscape, with the closing columns (GrpG)
ReportLayout grpRep();     // without the closing columns (GrpG)
ReportLayout grpRepPk();   // packs/units (GRPGP)
ReportLayout groupSale();  // sale and closing only (GrpG)
ReportLayout groupSaleP(); // the same in packs/units (GRPGP)
ReportLayout grpInvent();  // with the bonus columns (GrpG)

// Area-wise item sale: items by area columns T0 to T40 on a Legal
// landscape page; Label3, Label4 in the page header, Label2 (area totals)
// and Label6 (grand value) in the report footer.
ReportLayout areaSale();
// Area-wise sale per area (command AreaWise): Label11 the company.
ReportLayout rptAreawise();
// Yearly sale by month: Label23 the header text.
ReportLayout rptYearSale();
// A supplier's sales: Label1 the supplier, Label2 the period.
ReportLayout rptSupSal();
// Sale and stock per item (command StockSale).
ReportLayout stockSale();

} // namespace DistLayouts
} // namespace cnorda
