/*
 * Adds two factories to the screen registry; both build a BarcodeLabelScreen on the shared
 * database and differ just in the variant they pass. The screen keeps a reference to that
 * database, which must therefore outlive it.
 */
#include "BarcodeScreens.h"

#include "BarcodeLabelScreen.h"
#include "core/Database.h"
#include "ui/ScreenRegistry.h"

namespace cnorda {

void registerBarcodeScreens()
{
    ScreenRegistry &r = ScreenRegistry::instance();
    r.add(QStringLiteral("frmBC"), [](QWidget *parent, const QVariantMap &) -> QWidget * {
        return new BarcodeLabelScreen(Database::shared(), BarcodeLabelScreen::Variant::Standard, parent);
    });
    r.add(QStringLiteral("frmBCDN"), [](QWidget *parent, const QVariantMap &) -> QWidget * {
        return new BarcodeLabelScreen(Database::shared(), BarcodeLabelScreen::Variant::BatchAndDate, parent);
    });
}

} // namespace cnorda
