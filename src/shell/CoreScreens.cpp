#include "CoreScreens.h"

#include "core/Database.h"
#include "core/ScreenColours.h"
#include "ui/ScreenRegistry.h"

namespace cnorda {

void registerCoreScreens()
{
    ScreenRegistry &registry = ScreenRegistry::instance();
    for (const ScreenColours::Item &item : ScreenColours::items()) {
        const QString key = item.key;
        registry.addCommand(key, [key](QWidget *, const QVariantMap &) {
            ScreenColours::live().choose(Database::shared(), key);
        });
    }
}

} // namespace cnorda
