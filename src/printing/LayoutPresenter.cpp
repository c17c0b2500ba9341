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
        ReportOutput::checkFits(layout, t->paper);
        t->printed.append(ReportRenderer::render(layout, data, Clock::today(), t->paper));
        return;
    }
    ReportOutput::printDirect(layout, data, QString(), Clock::today());
}

} // namespace

void present(const ReportLayout &layout, const ReportData &data, const Request &request)
{
    QWidget *w = ReportViewer::show(layout, data);
    if (request.leftEdge && w) {
        QWidget *frame = w->parentWidget() ? w->parentWidget() : w;
        frame->move(0, frame->y());
    }
    if (!Settings::live().options.printDirectly)
        return;
    for (int copy = 0; copy < qMax(1, request.copies); ++copy)
        printOnce(layout, data);
    ReportViewer::hide(layout.name);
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
