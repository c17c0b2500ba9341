#include "BarcodeScreens.h"

#include "FrmBC.h"
#include "core/Database.h"
#include "ui/ScreenRegistry.h"

namespace cnorda {

void registerBarcodeScreens()
{
    ScreenRegistry &r = ScreenRegistry::instance();
    r.add(QStringLiteral("frmBC"), [](QWidget *parent, const QVariantMap &) -> QWidget * {
        return new FrmBC(Database::shared(), FrmBC::Variant::Standard, parent);
    });
    r.add(QStringLiteral("frmBCDN"), [](QWidget *parent, const QVariantMap &) -> QWidget * {
        return new FrmBC(Database::shared(), FrmBC::Variant::BatchAndDate, parent);
    });
}

} // namespace cnorda
