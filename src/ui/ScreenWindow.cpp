#include "ScreenWindow.h"

#include <QMdiArea>
#include <QMdiSubWindow>

namespace cnorda {

void closeScreenWindow(QWidget *screen)
{
    if (auto *sub = qobject_cast<QMdiSubWindow *>(screen->parentWidget()))
        sub->close();
    else
        screen->close();
}

bool isActiveScreen(const QWidget *screen)
{
    if (!screen)
        return false;
    if (auto *sub = qobject_cast<QMdiSubWindow *>(screen->parentWidget())) {
        QMdiArea *area = sub->mdiArea();
        return area && area->currentSubWindow() == sub;
    }
    return screen->isActiveWindow();
}

} // namespace cnorda
