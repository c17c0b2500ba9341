#pragma once

#include "platform/report/ReportLayout.h"

namespace cnorda {

// The layouts of the main window's quick reports and of the stock screens
// (expiry, stock summary, company-wise stock), declared as data. Detail text
// boxes are bound by position unless a layout says otherwise.
namespace StockLayouts {

ReportLayout rptDailySale();   // today's invoices: number, date, name, net, profit
ReportLayout sltStock();       // short-listed items
ReportLayout totStk();         // every item, page
ReportLayout totStkTherm();    // every item, thermal roll
ReportLayout rptClose();       // closed periods
ReportLayout custTerr();       // customers by city, bound to CustArea
ReportLayout rptExpiry();      // batches expiring
ReportLayout stkSmry();        // three items a line
ReportLayout rptCompStock3C(); // company-wise stock, bound to CompGr

} // namespace StockLayouts
} // namespace cnorda
