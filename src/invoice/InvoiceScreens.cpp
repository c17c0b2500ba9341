#include "InvoiceScreens.h"
#include "InvoiceEntryScreen.h"
#include "InvoiceViewScreen.h"
#include "PurchaseOrderListScreen.h"
#include "InvoicePostingScreen.h"
#include "InvoiceEditFlow.h"
#include "InvoiceHeader.h"

#include "core/Database.h"
#include "core/Session.h"
#include "platform/Dialogs.h"
#include "ui/Routes.h"
#include "ui/ScreenHost.h"
#include "ui/ScreenRegistry.h"
#include "ui/ScreenWindow.h"

#include <QLineEdit>
#include <QMdiSubWindow>

namespace cnorda {

void registerInvoiceScreens()
{
    ScreenRegistry::instance().add(QStringLiteral("frmInv1"), [](QWidget *parent, const QVariantMap &args) -> QWidget * {
        auto *w = new InvoiceEntryScreen(Database::shared(), parent);
        w->applyArgs(args);
        return w;
    });
    registerInvoiceViewScreen();
    ScreenRegistry::instance().add(QStringLiteral("frmList"), [](QWidget *parent) -> QWidget * {
        return new PurchaseOrderListScreen(Database::shared(), parent);
    });
    // No menu item opens the posting screen: it is known by name only.
    ScreenRegistry::instance().add(QStringLiteral("frmPostInv"), [](QWidget *parent) -> QWidget * {
        return new InvoicePostingScreen(Database::shared(), parent);
    });
}

InvoiceEntryScreen *openInvoiceForEditing(qint64 invNo, ScreenHost *host)
{
    // The entry window's own route decides first, as its menu item does:
    // a closed period's copy is refused.
    if (const Route *route = Routes::find(QString::fromLatin1(kEntryRoute))) {
        const RouteDecision d = Routes::decide(*route, Database::shared(), Session::oldData());
        if (d.kind == RouteDecision::Kind::Refuse) {
            dialogs().message(d.message, d.title, Dialogs::Icon::Warning);
            return nullptr;
        }
    }
    const QList<InvoiceEntryScreen *> open = InvoiceEntryScreen::openWindows();
    InvoiceEntryScreen *w = open.isEmpty() ? nullptr : open.first();
    if (!w) {
        if (!host)
            host = ScreenHost::all().value(0);
        w = new InvoiceEntryScreen(Database::shared());
        if (host) {
            host->showScreen(w, ShowMode::Max);
        } else {
            w->setAttribute(Qt::WA_DeleteOnClose);
            w->show();
        }
    }
    // The entry window comes to the front, active and maximised, as the
    // menu opens it: the view that asked stays open behind it.
    activateScreenWindow(w, true);
    w->header()->invNo->setFocus(Qt::OtherFocusReason);
    w->header()->invNo->setText(QString::number(invNo));
    w->editFlow().numberEnter();
    return w;
}

} // namespace cnorda
