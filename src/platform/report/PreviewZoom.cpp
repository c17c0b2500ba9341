/*
 * Works out the scale of a preview page, fitted or set by zooming. Zooming starts from the factor
 * on screen and then drops the fit, so a page fitted at 0.5 zooms in to 0.625.
 */
#include "PreviewZoom.h"

#include <QtGlobal>
#include <cmath>

namespace cnorda {

namespace {
// Guards against NaN, infinity and non-positive factors, which qBound alone would not turn into
// the natural size.
double bounded(double f)
{
    if (!std::isfinite(f) || f <= 0)
        return 1.0;
    return qBound(PreviewZoom::smallest, f, PreviewZoom::largest);
}
} // namespace

double PreviewZoom::factor(const QSizeF &page, const QSizeF &space) const
{
    if (m_fit == Fit::None)
        return bounded(m_factor);
    // Nothing to fit, or nothing to fit it in: the paper's own size.
    if (page.width() <= 0 || page.height() <= 0 || space.width() <= 0 || space.height() <= 0)
        return 1.0;
    const double across = space.width() / page.width();
    if (m_fit == Fit::Width)
        return bounded(across);
    return bounded(qMin(across, space.height() / page.height()));
}

void PreviewZoom::zoomIn(const QSizeF &page, const QSizeF &space)
{
    // Computed before the fit is cleared, because factor reads m_fit.
    m_factor = bounded(factor(page, space) * step);
    m_fit = Fit::None;
}

void PreviewZoom::zoomOut(const QSizeF &page, const QSizeF &space)
{
    m_factor = bounded(factor(page, space) / step);
    m_fit = Fit::None;
}

} // namespace cnorda
