/*
 * Puts the three purchase entry layouts and the command that reopens a saved card into the screen
 * registry, so that both are reached by key. The factories build a PurchaseEntry on the shared
 * database, while the command builds nothing itself and passes the card number on to
 * PurchaseEditRoute.
 */
#include "PurchaseScreens.h"
#include "PurchaseEditRoute.h"
#include "PurchaseEntry.h"

#include "core/Database.h"
#include "core/Session.h"
#include "ui/ScreenHost.h"
#include "ui/ScreenRegistry.h"

#include <QMetaObject>

namespace cnorda {

void registerPurchaseScreens()
{
    const struct { const char *key; PurchaseLayout layout; } screens[] = {
        {"Stock", PurchaseLayout::Detailed},
        {"shStock", PurchaseLayout::Short},
        {"StockEx", PurchaseLayout::BatchExpiry}};
    for (const auto &s : screens) {
        // The factory runs after this function has returned, so it captures its own copy of the
        // layout rather than a reference into the local array.
        const PurchaseLayout layout = s.layout;
        ScreenRegistry::instance().add(QString::fromLatin1(s.key), [layout](QWidget *parent, const QVariantMap &args) -> QWidget * {
            auto *screen = new PurchaseEntry(Database::shared(), layout, parent);
            // A card to reopen waits until the new screen is shown.
            if (!args.isEmpty())
                QMetaObject::invokeMethod(screen, [screen, args] { screen->applyArgs(args); }, Qt::QueuedConnection);
            return screen;
        });
    }
    ScreenRegistry::instance().addCommand(
        QString::fromLatin1(PurchaseEditRoute::kCommand), [](QWidget *mainWindow, const QVariantMap &args) {
            auto *host = dynamic_cast<ScreenHost *>(mainWindow);
            const QVariant card = args.value(QString::fromLatin1(PurchaseEntry::kArgCard));
            if (!host || !card.isValid())
                return;
            // A missing return argument reads as false, so the number is then taken as a purchase
            // card's.
            PurchaseEditRoute::open(*host, Database::shared(), card.toLongLong(),
                                    args.value(QString::fromLatin1(PurchaseEntry::kArgReturn)).toBool(),
                                    Session::oldData(), mainWindow);
        });
}

} // namespace cnorda
