#include "SmsScreens.h"

#include "FrmAPICon.h"
#include "core/Database.h"
#include "ui/ScreenRegistry.h"

namespace cnorda {

void registerSmsScreens()
{
    ScreenRegistry::instance().add(QStringLiteral("frmAPICon"), [](QWidget *parent, const QVariantMap &) -> QWidget * {
        return new FrmAPICon(Database::shared(), parent);
    });
}

} // namespace cnorda
