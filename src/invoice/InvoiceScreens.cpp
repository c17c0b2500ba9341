#include "InvoiceScreens.h"
#include "FrmInv1.h"

#include "core/Database.h"
#include "ui/ScreenRegistry.h"

namespace cnorda {

void registerInvoiceScreens()
{
    ScreenRegistry::instance().add(QStringLiteral("frmInv1"), [](QWidget *parent, const QVariantMap &) -> QWidget * {
        return new FrmInv1(Database::shared(), parent);
    });
}

} // namespace cnorda
