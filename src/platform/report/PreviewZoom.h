#pragma once

#include <QSizeF>

namespace cnorda {

// How big a preview draws a page: a factor of the page's own size (1: as
// big as the paper at the screen's resolution), or fitted to the width or
// to the whole of the space the preview has. Zooming in or out goes on from
// the size shown, whatever it was fitted to, so any order of the preview's
// buttons leaves a page drawn at a size between the smallest and the
// largest factor.
class PreviewZoom
{
public:
    enum class Fit { None, Width, WholePage };

    static constexpr double step = 1.25;
    static constexpr double smallest = 0.1;
    static constexpr double largest = 8.0;

    // The factor the page is drawn at: page is its size at factor 1 and
    // space what the preview has to show it in (both in pixels).
    double factor(const QSizeF &page, const QSizeF &space) const;

    void zoomIn(const QSizeF &page, const QSizeF &space);
    void zoomOut(const QSizeF &page, const QSizeF &space);
    void fitWidth() { m_fit = Fit::Width; }
    void fitWholePage() { m_fit = Fit::WholePage; }
    Fit fit() const { return m_fit; }

private:
    Fit m_fit = Fit::WholePage;
    double m_factor = 1.0;
};

} // namespace cnorda
