/*
 * Turns the chosen criteria into one SELECT over Expiry and Stock and uses it twice: the screen's
 * grid runs list directly, and prepare runs it for the printed layout, so both follow the same
 * conditions. Each condition is added together with its value, which keeps the question marks and
 * the binds in the same order.
 */
#include "ExpiryReport.h"
#include "StockLayouts.h"

#include "core/Routines.h"
#include "reports/ReportBinding.h"

namespace cnorda::ExpiryReport {

ScreenQuery::Query list(const Criteria &c)
{
    ScreenQuery::Query q;
    QStringList where;
    if (c.dateOn) {
        // A stored date may carry a time: on or before the day is before the next one.
        where << QStringLiteral("e.Exp_Date < ?");
        // For 30 June 2026 the bound value is 2026-07-01, so a batch stored as 30 June 18:00 is
        // still listed.
        q.binds << c.upTo.addDays(1).toString(Qt::ISODate);
    }
    if (c.batchOn) {
        where << QStringLiteral("e.Batch = ?");
        q.binds << c.batch;
    }
    if (c.companyOn) {
        where << QStringLiteral("s.Cmp = ?");
        q.binds << Routines::codeOfItem(c.company);
    }
    if (c.supplierOn) {
        where << QStringLiteral("s.Supp = ?");
        q.binds << Routines::codeOfItem(c.supplier);
    }
    if (c.itemOn) {
        where << QStringLiteral("e.Itemcode = ?");
        q.binds << c.item;
    }
    q.sql = QStringLiteral("SELECT s.Itemcode AS ItemCode, s.ItemName AS ItemName, e.Batch AS Batch, e.Qty AS Qty, "
                           "e.Exp_Date AS Exp, e.BSno AS BSno FROM Expiry e INNER JOIN Stock s ON s.Itemcode = e.Itemcode");
    if (!where.isEmpty())
        q.sql += QStringLiteral(" WHERE ") + where.join(QStringLiteral(" AND "));
    q.dates.insert(QStringLiteral("Exp"), QStringLiteral("MMM-yyyy"));
    return q;
}

QList<int> widths()
{
    // Seven widths for the six columns of the query, because the grid puts S.NO first.
    return {500, 800, 2000, 1000, 500, 1200, 600};
}

CoreReports::Prepared prepare(const Database &db, const Criteria &c)
{
    CoreReports::Prepared p{StockLayouts::rptExpiry(), {}};
    const ReportTable rows = ScreenQuery::run(db, list(c));
    p.layout.setCaption(QStringLiteral("LbCompany"),
                        c.companyOn ? QStringLiteral("Company :") + c.company : QStringLiteral("Company :  All"));
    p.layout.setCaption(QStringLiteral("LbSupplier"),
                        c.supplierOn ? QStringLiteral("Supplier :") + c.supplier : QStringLiteral(" "));
    ReportBinding::setRptHead(p.layout, db);
    // Columns go to the detail fields by their place, so the SELECT order in list has to match the
    // layout.
    p.layout.bindDetailByPosition(rows.columns);
    p.data = ReportData::flat(rows);
    return p;
}

} // namespace cnorda::ExpiryReport
