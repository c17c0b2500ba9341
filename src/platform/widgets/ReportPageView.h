#pragma once

#include "platform/report/PreviewZoom.h"
#include "platform/report/RenderedReport.h"

#include <QScrollArea>

namespace cnorda {

// One page of a rendered report on screen, drawn at the preview's zoom in
// a scrolling area: a page larger than the area scrolls, a smaller one sits
// in its middle.
class ReportPageView : public QScrollArea
{
    Q_OBJECT
public:
    explicit ReportPageView(QWidget *parent = nullptr);

    // The report shown from its first page on (the view keeps a copy).
    void setReport(const RenderedReport &report);
    const RenderedReport &report() const { return m_report; }
    void setCurrentPage(int page);
    int currentPage() const { return m_page; }
    int pageCount() const { return m_report.pageCount(); }

    void zoomIn();
    void zoomOut();
    void fitToWidth();
    void fitWholePage();
    // The factor the page is drawn at now (1: as big as its paper).
    double zoomFactor() const;
    // The page's place on the widget the area scrolls (pixels).
    QRect pageRect() const;

signals:
    void pageChanged(int page);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    class Canvas;
    // The page's size at factor 1, and the space a fitted page has.
    QSizeF pageAtOne() const;
    QSizeF space() const;
    void relayout();

    RenderedReport m_report;
    PreviewZoom m_zoom;
    int m_page = 1;
    Canvas *m_canvas = nullptr;
};

} // namespace cnorda
