#include "LayoutPresenter.h"

#include "core/Settings.h"
#include "platform/Clock.h"
#include "platform/report/ReportRenderer.h"
#include "platform/widgets/ReportOutput.h"
#include "platform/widgets/ReportViewer.h"

#include <QWidget>
#include <optional>

namespace cnorda::LayoutPresenter {

namespace {

struct TestPrinter {
    QSizeF paper;
    QList<RenderedReport> printed;
};

std::optional<TestPrinter> &testPrinter()
{
    static std::optional<TestPrinter> p;
    return p;
}

void printOnce(const ReportLayout &layout, const ReportData &data)
{
    if (auto &t = testPrinter()) {
        const QSizeF paper = ReportOutput::paperFor(layout, t->paper);
        ReportOutput::checkFits(layout, paper);
        t->printed.append(ReportRenderer::render(layout, data, Clock::today(), paper));
        return;
    }
    ReportOutput::printDirect(layout, data, QString(), Clock::today());
}

// The report in its own window ("Invoice").
void show(const ReportLayout &layout, const ReportData &data, const Request &request)
{
    QWidget *w = ReportViewer::show(layout, data);
    if (request.leftEdge && w) {
        QWidget *frame = w->parentWidget() ? w->parentWidget() : w;
        frame->move(0, frame->y());
    }
}

} // namespace

void present(const ReportLayout &layout, const ReportData &data, const Request &request)
{
    if (!Settings::live().options.printDirectly) {
        show(layout, data, request);
        return;
    }
    // Printed without its window. A window shown and closed again around
    // the print leaves the workspace without an active child window; on a
    // desktop the window manager hands the main window back only after the
    // print (the question before it had the keys), and the keys then go to
    // the first screen of the workspace, the main menu, whose keys open
    // screens and end the program.
    try {
        for (int copy = 0; copy < qMax(1, request.copies); ++copy)
            printOnce(layout, data);
    } catch (...) {
        // What could not be printed stays on screen to be printed by hand.
        show(layout, data, request);
        throw;
    }
}

void setTestPrinter(const QSizeF &paperTwips)
{
    testPrinter() = TestPrinter{paperTwips, {}};
}

QList<RenderedReport> testPrints()
{
    return testPrinter() ? testPrinter()->printed : QList<RenderedReport>();
}

void clearTesting()
{
    testPrinter().reset();
}

} // namespace cnorda::LayoutPresenter
