#pragma once

// Where a drawn text's letters stand on the paper, for the tests that check
// that no two texts run into each other and none crosses a column rule.

#include "platform/report/ReportRenderer.h"

#include <QRectF>
#include <QString>

namespace cnorda::test {

// The letters of a drawn text: its shown text's extent, placed in its box
// by its alignment (a wrapping text takes its box's width).
inline QRectF inkOf(const DrawnItem &d)
{
    const QSizeF size = ReportRenderer::textExtent(d);
    const double w = d.wrap ? d.rect.width() : size.width();
    double x = d.rect.x();
    if (d.align == Align::Right)
        x = d.rect.x() + d.rect.width() - w;
    else if (d.align == Align::Center)
        x = d.rect.x() + (d.rect.width() - w) / 2;
    return QRectF(x, d.rect.y(), w, size.height());
}

// "<band> <name> (x,y wxh) "<shown text>"" for a fault's message.
inline QString whereDrawn(const DrawnItem &d)
{
    return QStringLiteral("%1 %2 (%3,%4 %5x%6) \"%7\"")
        .arg(bandName(d.band), d.name)
        .arg(d.rect.x())
        .arg(d.rect.y())
        .arg(d.rect.width())
        .arg(d.rect.height())
        .arg(ReportRenderer::shownText(d));
}

} // namespace cnorda::test
