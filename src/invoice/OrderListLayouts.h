#pragma once

#include "platform/report/ReportLayout.h"

namespace cnorda {

// The purchase order list's two print layouts, declared as data. Their
// detail text boxes are bound by position to the statement they are shown
// with; Label9 to Label12 take the header boxes and the date.
namespace OrderListLayouts {

// "REQUEST FORM" on the page: SNO, item name, quantity, net amount, cost;
// footer "Total:" with the sum of the net amounts.
ReportLayout rptList();
// "PURCHASE ORDER" on the thermal roll: item name, quantity, net, cost;
// footer "Total:" with the sum of the net amounts.
ReportLayout rptListTh();

} // namespace OrderListLayouts
} // namespace cnorda
