/*
 * Opens the purchase entry screen with a stored card or return to be loaded into it. The number
 * and the return flag travel as arguments of a copy of the route's target, and Routes::decide
 * settles whether a message, the gate or the screen itself comes next.
 */
#include "PurchaseEditRoute.h"
#include "PurchaseEntry.h"

#include "platform/Dialogs.h"
#include "ui/GateDialog.h"
#include "ui/Routes.h"
#include "ui/ScreenHost.h"

namespace cnorda::PurchaseEditRoute {

void open(ScreenHost &host, const Database &db, qint64 number, bool isReturn, bool oldData, QWidget *dialogParent)
{
    const Route *route = Routes::find(QString::fromLatin1(kRoute));
    if (!route)
        return;
    ScreenTarget target = route->target;
    target.args.insert(QString::fromLatin1(PurchaseEntry::kArgCard), number);
    target.args.insert(QString::fromLatin1(PurchaseEntry::kArgReturn), isReturn);
    const RouteDecision d = Routes::decide(*route, db, oldData);
    // Done before the decision's kind is looked at, so the listed screens are closed even if a
    // refusal or an abandoned gate follows.
    if (d.closeFirst)
        host.closeScreens(closeFormsList());
    switch (d.kind) {
    case RouteDecision::Kind::Refuse:
        dialogs().message(d.message, d.title, Dialogs::Icon::Warning);
        return;
    case RouteDecision::Kind::Gate:
        // The gate opens the screen itself; the card follows once it is up.
        if (!GateDialog::ask(host, d.gateKey, d.gateCaption, dialogParent))
            return;
        host.openTarget(target);
        return;
    case RouteDecision::Kind::Open:
        host.openTarget(target);
        return;
    }
}

} // namespace cnorda::PurchaseEditRoute
