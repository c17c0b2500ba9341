#pragma once

#include "core/Database.h"
#include "reports/CoreReports.h"

#include <QStringList>

namespace cnorda {

// The customer list with balances ("Customer Report"): one area or all, in
// one of three orders, filtered by the sign of the balance, as a general
// list (CustRep) or a recovery sheet with empty columns (CustAreaRep).
class CustomerReport
{
public:
    enum class Order { Name, Code, Address };
    enum class Balance { All, Positive, NotPositive };
    enum class Layout { General, RecoverySheet };

    struct Selection {
        QString areaItem;     // the area list's chosen entry
        bool allAreas = true; // the last entry, "-1     All Areas", is chosen
        Order order = Order::Name;
        Balance balance = Balance::All;
    };

    // The area list: every area as code, six spaces and name, by name; then
    // "-1     All Areas" last.
    static QStringList areaItems(const Database &db);
    static QString allAreasItem() { return QStringLiteral("-1     All Areas"); }

    // The selection line of the page heading: "All Areas" or "Area
    // Allocation : " and the entry, then ",      Balace >" or
    // ",      Balace <=0" for the balance filters.
    static QString selectionText(const Selection &s);

    // The customers the selection takes, in its order, with the fields of the
    // layout: AccNo, Name, Address, City, Balance for the general list;
    // AccNo, Name, Address, Balance for the recovery sheet. A customer
    // without a balance is listed under "All" only.
    static ReportTable rows(const Database &db, const Selection &s, Layout layout);

    // The layout with the business heading and the selection line, bound to
    // the rows.
    static CoreReports::Prepared prepare(const Database &db, const Selection &s, Layout layout);
};

} // namespace cnorda
