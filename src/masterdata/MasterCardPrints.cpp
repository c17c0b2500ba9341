/*
 * Pairs each card's layout with its statement and returns both ready to show. The four print
 * functions differ only in those two; bind() does the rest, and show() runs the preparation and
 * the viewer under one failure handler.
 */
#include "MasterCardPrints.h"
#include "MasterCardLayouts.h"

#include "platform/widgets/ReportViewer.h"
#include "reports/ReportBinding.h"

namespace cnorda::MasterCardPrints {

namespace {
// The rows are bound while the layout is still here; it is moved out only afterwards.
Prepared bind(ReportLayout layout, const Database &db, const QString &sql)
{
    ReportBinding::setRptHead(layout, db);
    ReportData data = ReportBinding::bindRows(layout, db, sql);
    return Prepared{std::move(layout), std::move(data)};
}
} // namespace

// Grouping by number as well as name keeps two companies of the same name apart.
Prepared companies(const Database &db)
{
    return bind(MasterCardLayouts::comR(), db,
                QStringLiteral("SELECT Company.Sno AS SNO, Company.Name AS Name, count(Stock.Cmp) AS Items "
                               "FROM Company, Stock WHERE Company.Sno = Stock.Cmp "
                               "GROUP BY Company.Name, Company.Sno ORDER BY Company.Name, Company.Sno"));
}

Prepared suppliers(const Database &db)
{
    return bind(MasterCardLayouts::rptPay(), db,
                QStringLiteral("SELECT AccNo, Name, Address, AMT AS Amt FROM Topay ORDER BY Name"));
}

Prepared areas(const Database &db)
{
    return bind(MasterCardLayouts::rptArea(), db, QStringLiteral("SELECT SNO, Area FROM Terr ORDER BY Area"));
}

// The fields stand in the order of rptCust's columns. A Filer that is null or zero prints as
// False.
Prepared customers(const Database &db)
{
    return bind(MasterCardLayouts::rptCust(), db,
                QStringLiteral("SELECT Customer.AccNo, Customer.Name, Customer.Address, Customer.CellNo, "
                               "Customer.LIC, Customer.Terr, Terr.Area, "
                               "CASE WHEN Customer.Filer <> 0 THEN 'True' ELSE 'False' END AS Filer "
                               "FROM Customer INNER JOIN Terr ON Terr.SNO = Customer.Terr "
                               "WHERE Customer.AccNo > 3 ORDER BY Customer.AccNo"));
}

// Preparation runs inside the handler, so a failing query is reported like a failing print.
bool show(const std::function<Prepared()> &prepare)
{
    return CoreReports::reportFailures([&] {
        const Prepared p = prepare();
        ReportViewer::show(p.layout, p.data);
    });
}

} // namespace cnorda::MasterCardPrints
