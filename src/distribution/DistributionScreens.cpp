#include "DistributionScreens.h"

#include "DistReports.h"
#include "DistScreen.h"
#include "SummaryReports.h"

#include "core/Database.h"
#include "ui/ScreenRegistry.h"

namespace cnorda {

void registerDistributionScreens()
{
    ScreenRegistry::instance().add(QStringLiteral("Dist"), [](QWidget *parent, const QVariantMap &args) -> QWidget * {
        return new DistScreen(Database::shared(), args, parent);
    });
    DistReports::registerActions();
    SummaryReports::registerActions();
}

} // namespace cnorda
