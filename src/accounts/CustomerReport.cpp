/*
 * Turns a Selection into one SQL statement and its bound values. Both rows and prepare go through
 * selectionSql, so plain rows and the printed report follow the same filters and order. prepare
 * also picks the layout, fills its headings and binds the rows to it.
 */
#include "CustomerReport.h"
#include "AccountLayouts.h"

#include "core/Routines.h"
#include "reports/ReportBinding.h"

namespace cnorda {

namespace {
QString selectionSql(const CustomerReport::Selection &s, CustomerReport::Layout layout, QVariantList &binds)
{
    QString q = layout == CustomerReport::Layout::General
        ? QStringLiteral("SELECT AccNo, Name, Address, City, BALANCE AS Balance FROM Customer")
        : QStringLiteral("SELECT AccNo, Name, Address, BALANCE AS Balance FROM Customer");
    QStringList where;
    if (!s.allAreas) {
        where << QStringLiteral("Terr = ?");
        // The area code is bound and not written into the SQL. For "12      North" codeOfItem is
        // handed "12   ", without the name.
        binds << Routines::codeOfItem(s.areaItem.left(5));
    }
    if (s.balance == CustomerReport::Balance::Positive)
        where << QStringLiteral("BALANCE > 0");
    else if (s.balance == CustomerReport::Balance::NotPositive)
        where << QStringLiteral("BALANCE <= 0");
    if (!where.isEmpty())
        q += QStringLiteral(" WHERE ") + where.join(QStringLiteral(" AND "));
    // Equal names or equal addresses are put in order by AccNo.
    switch (s.order) {
    case CustomerReport::Order::Name: q += QStringLiteral(" ORDER BY Name, AccNo"); break;
    case CustomerReport::Order::Code: q += QStringLiteral(" ORDER BY AccNo"); break;
    case CustomerReport::Order::Address: q += QStringLiteral(" ORDER BY Address, AccNo"); break;
    }
    return q;
}
} // namespace

QStringList CustomerReport::areaItems(const Database &db)
{
    QStringList items =
        Routines::comboItems(db, QStringLiteral("SELECT SNO, Area FROM Terr ORDER BY Area"), {}, true, false);
    // CustomerReportDialog recognises this entry by its place at the end, so nothing may be added
    // after it.
    items << allAreasItem();
    return items;
}

QString CustomerReport::selectionText(const Selection &s)
{
    QString text = s.allAreas ? QStringLiteral("All Areas") : QStringLiteral("Area Allocation : ") + s.areaItem;
    if (s.balance == Balance::Positive)
        text += QStringLiteral(",      Balace >");
    else if (s.balance == Balance::NotPositive)
        text += QStringLiteral(",      Balace <=0");
    return text;
}

ReportTable CustomerReport::rows(const Database &db, const Selection &s, Layout layout)
{
    QVariantList binds;
    const QString q = selectionSql(s, layout, binds);
    return ReportBinding::query(db, q, binds);
}

CoreReports::Prepared CustomerReport::prepare(const Database &db, const Selection &s, Layout layout)
{
    ReportLayout l = layout == Layout::General ? AccountLayouts::custRep() : AccountLayouts::custAreaRep();
    ReportBinding::setRptHead(l, db);
    l.setCaption(QStringLiteral("Label9"), selectionText(s));
    QVariantList binds;
    const QString q = selectionSql(s, layout, binds);
    ReportData data = ReportBinding::bindRows(l, db, q, binds);
    // The layout is moved only here, after bindRows has worked on it; the result then owns both
    // layout and data.
    return CoreReports::Prepared{std::move(l), std::move(data)};
}

} // namespace cnorda
