#include "InvoiceScreens.h"
#include "FrmInv1.h"

#include "core/Database.h"
#include "ui/ScreenRegistry.h"

namespace cnorda {

void registerInvoiceScreens()
{
    ScreenRegistry::instance().add(QStringLiteral("frmInv1"), [](QWidget *parent, const QVariantMap &args) -> QWidget * {
        auto *w = new FrmInv1(Database::shared(), parent);
        w->applyArgs(args);
        return w;
    });
}

} // namespace cnorda
