#include "CoreReportCommands.h"
#include "CoreReports.h"

#include "PrinterQueue.h"
#include "platform/widgets/ReportViewer.h"
#include "ui/ScreenRegistry.h"
#include "ui/ScreenWindow.h"

#include <QCoreApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>

namespace cnorda::CoreReportCommands {

void registerAll(ScreenRegistry &registry)
{
    registry.addCommand(QStringLiteral("YearReport"), [](QWidget *, const QVariantMap &) {
        CoreReports::reportFailures([] { CoreReports::showYearReport(Database::shared()); });
    });
    registry.addCommand(QStringLiteral("CompRep"), [](QWidget *, const QVariantMap &) {
        CoreReports::companyWiseReport(Database::shared());
    });
    registry.addCommand(QStringLiteral("mnuChDef"), [](QWidget *mainWindow, const QVariantMap &) {
        changeDefaultPrinter(Database::shared(), mainWindow);
    });
}

void attachReportWindows(QMdiArea *workspace)
{
    QPointer<QMdiArea> area(workspace);
    ReportViewer::setHost([area](QWidget *window, bool fresh) {
        if (!area)
            return;
        // Maximised when the window the user is in is, as the workspace
        // shows a new window then.
        const QMdiSubWindow *active = area->activeSubWindow();
        const auto *own = qobject_cast<QMdiSubWindow *>(window->parentWidget());
        const bool maximised = (active && active->isMaximized()) || (own && own->isMaximized());
        if (fresh) {
            // Placed as the workspace places it; the workspace's watch on
            // its windows gives the keys back when it closes.
            QMdiSubWindow *sub = area->addSubWindow(window);
            sub->setAttribute(Qt::WA_DeleteOnClose);
            sub->resize(area->size() * 0.9);
            sub->show();
        }
        // A report asked for again while its window is open comes to the
        // front as it came the first time: active, with the keys.
        activateScreenWindow(window, maximised);
    });
}

QString changeDefaultPrinter(const Database &db, QWidget *mainWindow)
{
    const QString name = PrinterQueue(db).next();
    if (mainWindow)
        mainWindow->setWindowTitle(PrinterQueue::mainCaption(QCoreApplication::applicationVersion(), name));
    return name;
}

} // namespace cnorda::CoreReportCommands
