#include "LayoutPresenter.h"

#include "core/Settings.h"
#include "platform/Clock.h"
#include "platform/report/ReportRenderer.h"
#include "platform/widgets/ReportOutput.h"
#include "platform/widgets/ReportViewer.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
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

// The window and the box the keyboard was in when the print began. A
// report window printed directly closes again, and the window the system
// would bring forward then (the main menu, whose keys open screens and end
// the program) must not take the keys meant for the invoice.
class KeptFocus
{
public:
    KeptFocus() : m_focus(QApplication::focusWidget()), m_window(QApplication::activeWindow())
    {
        for (QWidget *w = m_focus; w; w = w->parentWidget()) {
            if (auto *sub = qobject_cast<QMdiSubWindow *>(w)) {
                m_sub = sub;
                break;
            }
        }
    }

    void restore() const
    {
        if (m_sub && m_sub->mdiArea())
            m_sub->mdiArea()->setActiveSubWindow(m_sub);
        if (m_window)
            m_window->activateWindow();
        if (m_focus)
            m_focus->setFocus(Qt::OtherFocusReason);
    }

private:
    QPointer<QWidget> m_focus;
    QPointer<QWidget> m_window;
    QPointer<QMdiSubWindow> m_sub;
};

} // namespace

void present(const ReportLayout &layout, const ReportData &data, const Request &request)
{
    const KeptFocus kept;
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
    kept.restore();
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
