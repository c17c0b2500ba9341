#pragma once

#include "ScreenQuery.h"

#include "platform/report/ReportData.h"
#include "platform/report/ReportLayout.h"

namespace cnorda {

// The purchase report over the purchase card lines with their headers
// (QPurchDet), shown in the sale report's layouts with captions of its own,
// and the stock left of one supplier's items (rptSupSt).
namespace PurchaseReport {

struct Criteria {
    bool dateOn = false;
    QDate from, to;
    bool cardOn = false;
    QString cardFrom, cardTo;
    bool companyOn = false;
    QString company;
    bool supplierOn = false;
    QString supplier;
    bool itemOn = false;
    QString item, itemName;
    bool detailed = true;
};

// Why the ticked ranges can list nothing asked for (From after To, a card
// number beyond 32 bits); none when they are in order.
std::optional<QString> refusal(const Criteria &c);

ScreenQuery::Query list(const Criteria &c);

struct Totals {
    double net = 0;  // sum of Total
    double disc = 0; // sum of TP x Stock x Disc / 100
};
Totals totals(const Database &db, const Criteria &c);

struct Prepared {
    ReportLayout layout;
    ReportData data;
};
// "Report": rptSale or rptSale2 with the purchase title, headings and labels.
Prepared prepareReport(const Database &db, const Criteria &c, const QDate &today);

// "Supplier Remaining Stock" of the supplier entry.
Prepared prepareSupplierStock(const Database &db, const QString &supplierEntry);
ReportLayout rptSupSt();

} // namespace PurchaseReport
} // namespace cnorda
