/*
 * Fills the registry in two ways: colour keys become commands that act at once and open nothing,
 * the other two become factories that build a widget.
 */
#include "CoreScreens.h"
#include "BusinessPointInfo.h"
#include "DataSetScreen.h"

#include "core/Database.h"
#include "core/ScreenColours.h"
#include "ui/ScreenRegistry.h"

namespace cnorda {

void registerCoreScreens()
{
    ScreenRegistry &registry = ScreenRegistry::instance();
    for (const ScreenColours::Item &item : ScreenColours::items()) {
        const QString key = item.key;
        // The key is captured by value because the command runs long after this loop has ended.
        registry.addCommand(key, [key](QWidget *, const QVariantMap &) {
            ScreenColours::live().choose(Database::shared(), key);
        });
    }
    registry.add(QStringLiteral("STR"), [](QWidget *parent) -> QWidget * {
        return new BusinessPointInfo(Database::shared(), parent);
    });
    registry.add(QStringLiteral("DataSet"), [](QWidget *parent) -> QWidget * {
        return new DataSetScreen(Database::shared(), parent);
    });
}

} // namespace cnorda
