#include "ScreenWindow.h"

#include <QMdiSubWindow>

namespace cnorda {

void closeScreenWindow(QWidget *screen)
{
    if (auto *sub = qobject_cast<QMdiSubWindow *>(screen->parentWidget()))
        sub->close();
    else
        screen->close();
}

} // namespace cnorda
