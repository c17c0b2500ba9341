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
};

} // namespace cnorda
