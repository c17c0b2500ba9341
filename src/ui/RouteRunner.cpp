/*
 * Acts on what Routes::decide says about a route: it closes screens if asked to, then shows a
 * warning, asks at the gate or opens the target.
 */
#include "RouteRunner.h"
#include "GateDialog.h"
#include "Routes.h"
#include "ScreenHost.h"

#include "platform/Dialogs.h"

namespace cnorda::RouteRunner {

void run(ScreenHost &host, const Database &db, const Route &route, bool oldData, QWidget *dialogParent)
{
    const RouteDecision d = Routes::decide(route, db, oldData);
    // Closing has to come before opening, since the list can name the target itself: route TrdMK
    // closes STR and then opens it.
    if (d.closeFirst)
        host.closeScreens(closeFormsList());
    switch (d.kind) {
    case RouteDecision::Kind::Refuse:
        dialogs().message(d.message, d.title, Dialogs::Icon::Warning);
        break;
    case RouteDecision::Kind::Gate:
        GateDialog::ask(host, d.gateKey, d.gateCaption, dialogParent);
        break;
    case RouteDecision::Kind::Open:
        host.openTarget(d.target);
        break;
    }
}

bool run(ScreenHost &host, const Database &db, const QString &routeId, bool oldData, QWidget *dialogParent)
{
    const Route *r = Routes::find(routeId);
    if (!r)
        return false;
    run(host, db, *r, oldData, dialogParent);
    return true;
}

} // namespace cnorda::RouteRunner
