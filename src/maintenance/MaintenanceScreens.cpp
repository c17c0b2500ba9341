/*
 * Ties four screen names to small factories in the screen registry. Registering builds no screen:
 * Database::shared() is called only when a factory runs, and each run makes a new widget under the
 * parent it is given, so registering needs no open database.
 */
#include "MaintenanceScreens.h"

#include "ClosingScreen.h"
#include "DataChngScreen.h"
#include "DataImportScreen.h"
#include "TableViewScreen.h"
#include "core/Database.h"
#include "ui/ScreenRegistry.h"

namespace cnorda {

void registerMaintenanceScreens()
{
    ScreenRegistry &registry = ScreenRegistry::instance();
    registry.add(QStringLiteral("DataChng"), [](QWidget *parent) -> QWidget * {
        return new DataChngScreen(Database::shared(), parent);
    });
    registry.add(QStringLiteral("frmTable"), [](QWidget *parent) -> QWidget * {
        return new TableViewScreen(Database::shared(), parent);
    });
    registry.add(QStringLiteral("frmDataImport"), [](QWidget *parent) -> QWidget * {
        return new DataImportScreen(Database::shared(), parent);
    });
    registry.add(QStringLiteral("Clos"), [](QWidget *parent) -> QWidget * {
        return new ClosingScreen(Database::shared(), parent);
    });
}

} // namespace cnorda
