#include "CoreReportCommands.h"
#include "CoreReports.h"

#include "PrinterQueue.h"
#include "platform/widgets/ReportViewer.h"
#include "ui/ScreenRegistry.h"
#include "ui/ScreenWindow.h"

#include <QApplication>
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

namespace {

// After a report window has closed: the windows that were maximised before
// it opened are maximised again (a maximised report window un-maximises
// those under it), and the one last active before has the keys again
// where they were (keys: the box that had them when the report opened).
void giveBack(QMdiArea *area, const QList<QPointer<QMdiSubWindow>> &maximised, QWidget *keys)
{
    for (const QPointer<QMdiSubWindow> &sub : maximised)
        if (sub && sub->isVisible() && !sub->isMaximized())
            sub->showMaximized();
    const QList<QMdiSubWindow *> order = area->subWindowList(QMdiArea::ActivationHistoryOrder);
    for (auto it = order.crbegin(); it != order.crend(); ++it) {
        if ((*it)->isVisible() && (*it)->widget()) {
            activateScreenWindow((*it)->widget(), (*it)->isMaximized(), keys);
            return;
        }
    }
}

} // namespace

void attachReportWindows(QMdiArea *workspace)
{
    QPointer<QMdiArea> area(workspace);
    ReportViewer::setHost([area](QWidget *window) {
        if (!area)
            return;
        const QPointer<QWidget> keys = QApplication::focusWidget();
        QList<QPointer<QMdiSubWindow>> maximised;
        for (QMdiSubWindow *s : area->subWindowList())
            if (s->isVisible() && s->isMaximized())
                maximised << s;
        QMdiSubWindow *sub = area->addSubWindow(window);
        sub->setAttribute(Qt::WA_DeleteOnClose);
        sub->resize(area->size() * 0.9);
        sub->show();
        // Once the workspace has let the closed window go (the workspace
        // drops every connection of a window it lets go to itself, so it
        // cannot be the receiver).
        QObject::connect(sub, &QObject::destroyed, QCoreApplication::instance(), [area, maximised, keys] {
            if (!area)
                return;
            QMetaObject::invokeMethod(
                area.data(),
                [area, maximised, keys] {
                    if (area)
                        giveBack(area, maximised, keys);
                },
                Qt::QueuedConnection);
        });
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
