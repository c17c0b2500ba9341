/*
 * Ties registry keys to factories that build a new screen, and one key to a command that shows a
 * report straight away. Registration opens nothing: the shared connection is fetched when a
 * factory or the command runs. The factories hand on the parent and ignore the argument map, while
 * the command reads its input from that map and ignores the parent.
 */
#include "ReportScreens.h"
#include "DailyReportScreen.h"
#include "PurchaseReportScreen.h"
#include "SaleReportScreen.h"
#include "ShortDailySaleScreen.h"

#include "PurchaseReport.h"

#include "core/Database.h"
#include "platform/widgets/ReportViewer.h"
#include "reports/CoreReports.h"
#include "ui/ScreenRegistry.h"

namespace cnorda {

void registerReportScreens()
{
    ScreenRegistry &r = ScreenRegistry::instance();
    r.add(QStringLiteral("DLREP"), [](QWidget *parent, const QVariantMap &) -> QWidget * {
        return new DailyReportScreen(Database::shared(), parent);
    });
    r.add(QStringLiteral("frmSale"), [](QWidget *parent, const QVariantMap &) -> QWidget * {
        return new SaleReportScreen(Database::shared(), parent);
    });
    r.add(QStringLiteral("DSale"), [](QWidget *parent, const QVariantMap &) -> QWidget * {
        return new ShortDailySaleScreen(Database::shared(), parent);
    });
    r.add(QStringLiteral("frmPRC"), [](QWidget *parent, const QVariantMap &) -> QWidget * {
        return new PurchaseReportScreen(Database::shared(), parent);
    });
    // "Supplier Remaining Stock" for other screens (the distribution
    // launcher's supplier stock position): the supplier's list entry.
    r.addCommand(QStringLiteral("rptSupSt"), [](QWidget *, const QVariantMap &args) {
        // When the caller leaves the key out, the missing value converts to an empty entry.
        const QString entry = args.value(QStringLiteral("supplierEntry")).toString();
        // Preparing and showing run under one failure handler, so an exception while preparing
        // skips the viewer.
        CoreReports::reportFailures([&] {
            const auto p = PurchaseReport::prepareSupplierStock(Database::shared(), entry);
            ReportViewer::show(p.layout, p.data);
        });
    });
}

} // namespace cnorda
