/*
 * Keeps the report windows in one table, keyed by the lower-case layout name, so names differing
 * only in case share a window. show() reuses the window that find() returns or makes one, fills
 * it, and only then lets the host place it or brings it forward itself. The functions share
 * globals and work on widgets, so they belong on the GUI thread.
 */
#include "ReportViewer.h"
#include "ReportPreviewWindow.h"

#include "platform/Clock.h"

#include <QHash>
#include <QPointer>

namespace cnorda {

namespace {
ReportViewer::Host g_host;
// A QPointer turns null when its window is deleted, so a leftover entry does not dangle.
QHash<QString, QPointer<ReportPreviewWindow>> g_windows;

ReportPreviewWindow *find(const QString &name)
{
    // A window the user closed is hidden until it is deleted: it is gone.
    const auto it = g_windows.constFind(name.toLower());
    if (it == g_windows.cend() || it->isNull() || (*it)->isHidden())
        return nullptr;
    return it->data();
}

// Brings a window of its own forward.
void bringForward(QWidget *w)
{
    QWidget *frame = w->parentWidget() ? w->parentWidget() : w;
    frame->show();
    frame->raise();
    w->show();
    w->activateWindow();
}
} // namespace

void ReportViewer::setHost(Host host)
{
    g_host = std::move(host);
}

QWidget *ReportViewer::show(const ReportLayout &layout, const ReportData &data)
{
    ReportPreviewWindow *w = find(layout.name);
    const bool fresh = !w;
    if (fresh) {
        w = new ReportPreviewWindow();
        w->setAttribute(Qt::WA_DeleteOnClose);
        // Replaces a leftover entry of a closed window.
        g_windows.insert(layout.name.toLower(), w);
    }
    w->fill(layout, data, Clock::today());
    if (g_host)
        g_host(w, fresh);
    else
        bringForward(w);
    return w;
}

bool ReportViewer::isShown(const QString &layoutName)
{
    return find(layoutName) != nullptr;
}

QWidget *ReportViewer::window(const QString &layoutName)
{
    return find(layoutName);
}

RenderedReport ReportViewer::shown(const QString &layoutName)
{
    const ReportPreviewWindow *w = find(layoutName);
    return w ? w->rendered() : RenderedReport();
}

void ReportViewer::hide(const QString &layoutName)
{
    if (ReportPreviewWindow *w = find(layoutName)) {
        QWidget *frame = w->parentWidget() ? w->parentWidget() : w;
        frame->close();
    }
    g_windows.remove(layoutName.toLower());
}

void ReportViewer::closeAll()
{
    // A copy of the names, since hide() removes entries from the table during the loop.
    const QStringList names = g_windows.keys();
    for (const QString &n : names)
        hide(n);
}

} // namespace cnorda
