#pragma once

#include "ScreenQuery.h"

#include "platform/report/ReportData.h"
#include "platform/report/ReportLayout.h"

namespace cnorda {

// The short daily sale screen's figures and grids for today, the current
// month or a date range: sale, sale return, purchase and purchase return.
namespace ShortDailySale {

enum class Period { Today, ThisMonth, DateWise };

struct Request {
    Period period = Period::Today;
    QDate today, from, to;
    bool detail = false; // "Detail Report": grids per line
};

// The first and last day the request covers (From after To covers none).
QPair<QDate, QDate> daysOf(const Request &r);

struct Figures {
    double grossSale = 0, grossProfit = 0, retSale = 0, retProfit = 0;
    double purchase = 0, purchaseReturn = 0;
    double netSale() const { return grossSale - retSale; }
    double netProfit() const { return grossProfit - retProfit; }
    double netPurchase() const { return purchase - purchaseReturn; }
    // The net purchase as the screen writes it: plain, shortest form.
    QString netPurchaseText() const;
};
// Sale figures from the stored amounts: sale invoices as gross, return
// invoices as returns; purchase figures from the lines' dates. Throws.
Figures figures(const Database &db, const Request &r);

struct Grids {
    ScreenQuery::Query sale, saleReturn, purchase, purchaseReturn;
};
Grids grids(const Request &r);
// The two box titles; nothing for the month's detail (they stay).
std::optional<QPair<QString, QString>> titles(const Request &r);

// "Report": the period's sale invoices in rptDsale.
struct Prepared {
    ReportLayout layout;
    ReportData data;
};
Prepared prepareReport(const Database &db, const Request &r);
ReportLayout rptDsale();

} // namespace ShortDailySale
} // namespace cnorda
