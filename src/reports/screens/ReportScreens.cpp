#include "ReportScreens.h"
#include "DailyReportScreen.h"
#include "PurchaseReportScreen.h"
#include "SaleReportScreen.h"
#include "ShortDailySaleScreen.h"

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
}

} // namespace cnorda
