#include "PurchaseScreens.h"
#include "PurchaseEntry.h"

#include "core/Database.h"
#include "ui/ScreenRegistry.h"

namespace cnorda {

void registerPurchaseScreens()
{
    const struct { const char *key; PurchaseLayout layout; } screens[] = {
        {"Stock", PurchaseLayout::Detailed},
        {"shStock", PurchaseLayout::Short},
        {"StockEx", PurchaseLayout::BatchExpiry}};
    for (const auto &s : screens) {
        const PurchaseLayout layout = s.layout;
        ScreenRegistry::instance().add(QString::fromLatin1(s.key), [layout](QWidget *parent, const QVariantMap &) -> QWidget * {
            return new PurchaseEntry(Database::shared(), layout, parent);
        });
    }
}

} // namespace cnorda
