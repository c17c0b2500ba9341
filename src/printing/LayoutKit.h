#pragma once

#include "platform/report/ReportLayout.h"

namespace cnorda::LayoutKit {

// Small builders the invoice page layouts share. Positions are twips from
// the top-left corner of the band, as everywhere in a layout.

inline constexpr int kRow = 255;     // height of a line of text
inline constexpr int kValue = 1500;  // width of a right-aligned amount

// A caption or label standing at x.
inline ReportItem text(const QString &name, const QString &caption, int x, int y, int w, int h = kRow)
{
    return ReportItem::label(name, caption, x, y, w, h);
}

// A right-aligned label whose right edge is at `right`.
inline ReportItem endingAt(const QString &name, int right, int y, int w = kValue, const QString &caption = QString())
{
    return ReportItem::label(name, caption, right - w, y, w, kRow).right();
}

// A right-aligned detail box whose right edge is at `right`.
inline ReportItem boxEndingAt(const QString &name, int right, int y, int w)
{
    return ReportItem::textBox(name, QString(), right - w, y, w, kRow).right();
}

// A horizontal rule; thick rules are the old layouts' bars.
inline ReportItem hrule(const QString &name, int x1, int x2, int y, int thickness = 15)
{
    return ReportItem::line(name, x1, y, x2, y).thick(thickness);
}

inline ReportItem vrule(const QString &name, int x, int y1, int y2, int thickness = 15)
{
    return ReportItem::line(name, x, y1, x, y2).thick(thickness);
}

inline constexpr int kBar = 30;

} // namespace cnorda::LayoutKit
