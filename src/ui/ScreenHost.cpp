/*
 * Shows a screen as its own window whatever the mode, and finds hosts by casting a screen's
 * parents or the top-level windows.
 */
#include "ScreenHost.h"

#include <QApplication>
#include <QWidget>

namespace cnorda {

QWidget *ScreenHost::showScreen(QWidget *screen, ShowMode)
{
    screen->setAttribute(Qt::WA_DeleteOnClose);
    screen->show();
    return screen;
}

ScreenHost *ScreenHost::of(const QWidget *screen)
{
    // The search starts at the parent, so a host passed in never finds itself.
    for (QWidget *p = screen ? screen->parentWidget() : nullptr; p; p = p->parentWidget()) {
        if (auto *host = dynamic_cast<ScreenHost *>(p))
            return host;
    }
    return nullptr;
}

QList<ScreenHost *> ScreenHost::all()
{
    QList<ScreenHost *> hosts;
    for (QWidget *top : QApplication::topLevelWidgets()) {
        if (auto *host = dynamic_cast<ScreenHost *>(top))
            hosts.append(host);
    }
    return hosts;
}

} // namespace cnorda
