/*
 * Shows one page of a rendered report in a scroll area. The Canvas child paints the page, and
 * relayout() gives it a fixed size from pageRect(), which is the paper size times the zoom factor
 * plus a margin offset. A new report, a zoom step and a resize under a fit mode each end in
 * relayout(); a page change only repaints, as the size comes from the report and not from the
 * page.
 */
#include "ReportPageView.h"

#include "platform/report/ReportRenderer.h"

#include <QPainter>
#include <QPaintEvent>
#include <QScrollBar>

namespace cnorda {

namespace {
// Grey around the page, as on a desk.
constexpr int margin = 12;
} // namespace

class ReportPageView::Canvas : public QWidget
{
public:
    explicit Canvas(ReportPageView *view) : QWidget(view), m_view(view) {}

protected:
    void paintEvent(QPaintEvent *event) override
    {
        QPainter p(this);
        p.setClipRect(event->rect());
        const QRect page = m_view->pageRect();
        p.fillRect(page.translated(3, 3), QColor(0x60, 0x60, 0x60)); // its shadow
        p.fillRect(page, Qt::white);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::TextAntialiasing);
        // Moved before it is scaled: the corner is in pixels, and after a scale of 2 the margin of
        // 12 would land at 24.
        p.translate(page.topLeft());
        const double f = m_view->zoomFactor();
        p.scale(f, f);
        ReportRenderer::scaleToTwips(p, logicalDpiX());
        ReportRenderer::paintPage(m_view->m_report, m_view->m_page, p);
    }

private:
    ReportPageView *m_view;
};

ReportPageView::ReportPageView(QWidget *parent) : QScrollArea(parent), m_canvas(new Canvas(this))
{
    setBackgroundRole(QPalette::Dark);
    setAlignment(Qt::AlignCenter);
    setWidgetResizable(false);
    setFocusPolicy(Qt::StrongFocus);
    setWidget(m_canvas);
    relayout();
}

void ReportPageView::setReport(const RenderedReport &report)
{
    m_report = report;
    m_page = 1;
    relayout();
    // Emitted even when the page was 1 already, as the page count may have changed;
    // setCurrentPage() would return early.
    emit pageChanged(m_page);
}

void ReportPageView::setCurrentPage(int page)
{
    // With a page count of 0 the upper limit is raised to 1, which keeps the range valid. Page 9
    // of 4 becomes 4.
    const int p = qBound(1, page, qMax(1, pageCount()));
    if (p == m_page)
        return;
    m_page = p;
    m_canvas->update();
    verticalScrollBar()->setValue(0);
    emit pageChanged(m_page);
}

void ReportPageView::zoomIn()
{
    m_zoom.zoomIn(pageAtOne(), space());
    relayout();
}

void ReportPageView::zoomOut()
{
    m_zoom.zoomOut(pageAtOne(), space());
    relayout();
}

void ReportPageView::fitToWidth()
{
    m_zoom.fitWidth();
    relayout();
}

void ReportPageView::fitWholePage()
{
    m_zoom.fitWholePage();
    relayout();
}

double ReportPageView::zoomFactor() const
{
    return m_zoom.factor(pageAtOne(), space());
}

QRect ReportPageView::pageRect() const
{
    const QSizeF s = pageAtOne() * zoomFactor();
    return QRect(margin, margin, qMax(1, qRound(s.width())), qMax(1, qRound(s.height())));
}

QSizeF ReportPageView::pageAtOne() const
{
    // The paper at the screen's resolution; an empty report shows an A4 sheet.
    const QSizeF twips = m_report.pageSize.isEmpty() ? QSizeF(11906, 16838) : m_report.pageSize;
    // 1440 twips make an inch: at 96 dpi an A4 sheet is about 794 by 1123 pixels.
    return QSizeF(twips.width() * logicalDpiX() / 1440.0, twips.height() * logicalDpiY() / 1440.0);
}

QSizeF ReportPageView::space() const
{
    // Fitted with the margins and the scroll bar a page fitted to the width
    // still needs to scroll down.
    const QSize area = maximumViewportSize();
    // maximumViewportSize() leaves the scroll bars out of account, so a fit does not change when a
    // bar appears.
    return QSizeF(area.width() - 2 * margin - verticalScrollBar()->sizeHint().width(), area.height() - 2 * margin);
}

void ReportPageView::relayout()
{
    const QRect page = pageRect();
    m_canvas->setFixedSize(page.width() + 2 * margin, page.height() + 2 * margin);
    m_canvas->update();
}

void ReportPageView::resizeEvent(QResizeEvent *event)
{
    QScrollArea::resizeEvent(event);
    // Only a fitted zoom depends on the size of the area.
    if (m_zoom.fit() != PreviewZoom::Fit::None)
        relayout();
}

} // namespace cnorda
