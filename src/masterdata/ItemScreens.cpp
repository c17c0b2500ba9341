/*
 * Registers the StockChng screen with a factory that builds it on the shared database and ignores
 * its argument map.
 */
#include "StockChngScreen.h"

#include "core/Database.h"
#include "ui/ScreenRegistry.h"

namespace cnorda {

// The item master editor.
void registerItemScreens()
{
    ScreenRegistry::instance().add(QStringLiteral("StockChng"), [](QWidget *parent, const QVariantMap &) -> QWidget * {
        return new StockChngScreen(Database::shared(), parent);
    });
}

} // namespace cnorda
