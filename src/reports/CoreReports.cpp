#include "CoreReports.h"
#include "CoreLayouts.h"

#include "ReportBinding.h"
#include "ReportEnvironment.h"
#include "core/Routines.h"
#include "platform/Dialogs.h"
#include "platform/report/ReportError.h"
#include "platform/widgets/ReportViewer.h"

#include <cmath>

namespace cnorda::CoreReports {

Prepared prepareYearReport(const Database &db)
{
    ReportCommand &c = ReportEnvironment::shared().command(QStringLiteral("YearRep"));
    if (c.isOpen())
        c.close();
    c.open(db);
    Prepared p{CoreLayouts::yearReport(), {}};
    ReportBinding::setRptHead(p.layout, db);
    p.data = c.data();
    return p;
}

QWidget *showYearReport(const Database &db)
{
    const Prepared p = prepareYearReport(db);
    return ReportViewer::show(p.layout, p.data);
}

Prepared prepareCompStock(const Database &db, int companyCode)
{
    ReportCommand &c = ReportEnvironment::shared().command(QStringLiteral("CompStock"));
    if (c.isOpen())
        c.close();
    c.open(db, {companyCode});
    const QString name = Routines::getVal(db, QStringLiteral("Company"), QStringLiteral("Name"),
                                          QStringLiteral("Sno = ?"), {companyCode})
                             .toString();
    Prepared p{CoreLayouts::compStock(), c.data()};
    ReportBinding::setRptHead(p.layout, db);
    p.layout.setCaption(QStringLiteral("Label12"),
                        QStringLiteral("Code : %1     Comp Name : %2").arg(companyCode).arg(name));
    return p;
}

QWidget *showCompStock(const Database &db, int companyCode)
{
    const Prepared p = prepareCompStock(db, companyCode);
    return ReportViewer::show(p.layout, p.data);
}

QWidget *companyWiseReport(const Database &db)
{
    const auto answer = dialogs().input(QStringLiteral("Enter company code, please"),
                                        QStringLiteral("Company Report"), QStringLiteral("1"));
    if (!answer)
        return nullptr;
    bool ok = false;
    const double v = answer->trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(v))
        return nullptr;
    const double code = std::nearbyint(v);
    if (code == 0 || code < -32768 || code > 32767)
        return nullptr;
    try {
        return showCompStock(db, int(code));
    } catch (const std::exception &) {
        // This item reports nothing: a failure just shows no report.
        return nullptr;
    }
}

bool reportFailures(const std::function<void()> &step)
{
    try {
        step();
        return true;
    } catch (const std::exception &e) {
        ReportFailure::report(e);
        return false;
    }
}

} // namespace cnorda::CoreReports
