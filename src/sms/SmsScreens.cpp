/*
 * Links the screen name "frmAPICon" to a factory that creates a new settings screen on the shared
 * database.
 */
#include "SmsScreens.h"

#include "SmsSettingsScreen.h"
#include "core/Database.h"
#include "ui/ScreenRegistry.h"

namespace cnorda {

void registerSmsScreens()
{
    ScreenRegistry::instance().add(QStringLiteral("frmAPICon"), [](QWidget *parent, const QVariantMap &) -> QWidget * {
        return new SmsSettingsScreen(Database::shared(), parent);
    });
}

} // namespace cnorda
