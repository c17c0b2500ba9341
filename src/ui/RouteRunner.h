#pragma once

class QWidget;
class QString;

namespace cnorda {

class Database;
class ScreenHost;
struct Route;

// Carries out a route: the old-data refusal, the screens closed first, the
// administrator gate when the section is locked, or the screen itself.
namespace RouteRunner {

void run(ScreenHost &host, const Database &db, const Route &route, bool oldData, QWidget *dialogParent = nullptr);
// By the route's id; false when there is no such route.
bool run(ScreenHost &host, const Database &db, const QString &routeId, bool oldData,
         QWidget *dialogParent = nullptr);

} // namespace RouteRunner
} // namespace cnorda
