/*
 * Registers, under their names, the functions that build the two card screens on the shared
 * database.
 */
#include "AdditionCardScreen.h"
#include "SalesmanScreen.h"

#include "core/Database.h"
#include "ui/ScreenRegistry.h"

namespace cnorda {

// The master data cards and the salesman card.
void registerCardScreens()
{
    ScreenRegistry &r = ScreenRegistry::instance();
    r.add(QStringLiteral("FrmAdd"), [](QWidget *parent, const QVariantMap &args) -> QWidget * {
        // Without a tab argument the empty value reads as 0, which opens the first tab, Company.
        return new AdditionCardScreen(Database::shared(), args.value(QStringLiteral("tab")).toInt(), parent);
    });
    r.add(QStringLiteral("FrmSaleman"), [](QWidget *parent, const QVariantMap &) -> QWidget * {
        return new SalesmanScreen(Database::shared(), parent);
    });
}

} // namespace cnorda
