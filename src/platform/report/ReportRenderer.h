#pragma once

#include "RenderedReport.h"
#include "ReportData.h"
#include "ReportLayout.h"

#include <QDate>

class QPainter;
class QPagedPaintDevice;

namespace cnorda {

// Lays a layout's bands out over its rows onto pages, and draws the pages.
class ReportRenderer
{
public:
    // paper: the page to lay out on in twips (empty: the layout's own page).
    // today: the date "%D" and "%d" print.
    static RenderedReport render(const ReportLayout &layout, const ReportData &data,
                                 const QDate &today, QSizeF paper = QSizeF());

    // Draws one page (1-based) with the painter set up for twips.
    static void paintPage(const RenderedReport &report, int page, QPainter &painter);
    // Draws every page on a paged device whose page size is already set;
    // throws ReportError when the device cannot be painted on.
    static void paint(const RenderedReport &report, QPagedPaintDevice &device);
    // Sets the painter's scale from the device's resolution to twips.
    static void scaleToTwips(QPainter &painter, double dpi);

    // What a drawn text shows of its text: a line longer than its box is
    // cut after the last whole character that fits, so no letter is drawn
    // half or across the next column; a wrapping text shows whole (its box
    // grew to hold it). Other items show their text as it is.
    static QString shownText(const DrawnItem &item);
    // The width and height (twips) a drawn text's shown text takes at its font.
    static QSizeF textExtent(const DrawnItem &item);
};

} // namespace cnorda
