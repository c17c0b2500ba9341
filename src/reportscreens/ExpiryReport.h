#pragma once

#include "ScreenQuery.h"

#include "reports/CoreReports.h"

#include <QDate>

namespace cnorda {

// The batches of Expiry that expire up to a day, narrowed by batch, company,
// supplier and item: the list statement and the layout rptExpiry.
namespace ExpiryReport {

struct Criteria {
    bool dateOn = true;
    QDate upTo;
    bool batchOn = false;
    QString batch;
    bool companyOn = false;
    QString company;   // list entry "number      name"
    bool supplierOn = false;
    QString supplier;  // list entry "number      name"
    bool itemOn = false;
    QString item;
};

// ItemCode, ItemName, Batch, Qty, Exp ("MMM-yyyy"), BSno; every value bound.
ScreenQuery::Query list(const Criteria &c);
// The grid's column widths in twips (S.NO first).
QList<int> widths();
CoreReports::Prepared prepare(const Database &db, const Criteria &c);

} // namespace ExpiryReport
} // namespace cnorda
