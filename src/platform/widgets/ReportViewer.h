#pragma once

#include "platform/report/RenderedReport.h"
#include "platform/report/ReportData.h"
#include "platform/report/ReportLayout.h"

#include <functional>

class QWidget;

namespace cnorda {

// The report windows of the program: one preview window per layout name.
// Showing a layout whose window is open refills that window, so a report
// asked for again shows the new rows in the same place.
class ReportViewer
{
public:
    // Places a new report window (fresh: the main window puts it in its
    // workspace) and brings a window shown again to the front, with the
    // keys; without a host the window opens on its own.
    using Host = std::function<void(QWidget *window, bool fresh)>;
    static void setHost(Host host);

    // Shows (not modal) or refills the layout's window; returns the window.
    static QWidget *show(const ReportLayout &layout, const ReportData &data);
    static bool isShown(const QString &layoutName);
    static QWidget *window(const QString &layoutName);
    // What the open window of the layout shows (empty when none is open).
    static RenderedReport shown(const QString &layoutName);
    static void hide(const QString &layoutName);
    static void closeAll();
};

} // namespace cnorda
