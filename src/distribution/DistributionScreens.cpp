/*
 * Hands the screen registry a factory for each of the two screens and then registers the report
 * commands; the factories fetch the shared database only when they run, and the one for "frmDist2"
 * ignores the opening arguments.
 */
#include "DistributionScreens.h"

#include "DistReports.h"
#include "DistScreen.h"
#include "ExportsScreen.h"
#include "RecoveryActions.h"
#include "SummaryReports.h"

#include "core/Database.h"
#include "ui/ScreenRegistry.h"

namespace cnorda {

void registerDistributionScreens()
{
    ScreenRegistry::instance().add(QStringLiteral("Dist"), [](QWidget *parent, const QVariantMap &args) -> QWidget * {
        return new DistScreen(Database::shared(), args, parent);
    });
    ScreenRegistry::instance().add(QStringLiteral("frmDist2"), [](QWidget *parent, const QVariantMap &) -> QWidget * {
        return new ExportsScreen(Database::shared(), parent);
    });
    DistReports::registerActions();
    RecoveryActions::registerActions();
    SummaryReports::registerActions();
}

} // namespace cnorda
