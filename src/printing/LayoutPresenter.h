#pragma once

#include "platform/report/RenderedReport.h"
#include "platform/report/ReportData.h"
#include "platform/report/ReportLayout.h"

#include <QList>
#include <QSizeF>

namespace cnorda {

// The last step of every invoice page layout: the report goes to its own
// window ("Invoice"); with "Print Invoice Directly without showing on
// screen" ticked it is printed at once on the current printer instead, all
// pages and without the print dialog, and no window opens: the window and
// the box that had the keyboard keep it.
namespace LayoutPresenter {

struct Request
{
    int copies = 1;        // each copy is a print of its own
    bool leftEdge = false; // the window stands at the left edge of the screen
};

// Throws ReportError: the page-fit failure when the layout is wider than
// the printer's paper, any other printer failure with its own text. The
// report that could not be printed is shown in its window then.
void present(const ReportLayout &layout, const ReportData &data, const Request &request = {});

// Tests: direct prints go to a stand-in printer with this paper (twips)
// and are kept, one rendered report per copy.
void setTestPrinter(const QSizeF &paperTwips);
QList<RenderedReport> testPrints();
void clearTesting();

} // namespace LayoutPresenter
} // namespace cnorda
