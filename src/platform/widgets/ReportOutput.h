#pragma once

#include "platform/report/RenderedReport.h"
#include "platform/report/ReportData.h"
#include "platform/report/ReportLayout.h"

#include <QDate>
#include <QSizeF>

#include <QPageLayout>
#include <QPageSize>

class QPrinter;

namespace cnorda {

// Printing and PDF output of a layout. Every function throws ReportError:
// the page-fit failure when the layout is wider than the page of the
// printer, any other failure with its own text.
namespace ReportOutput {

// The page-fit check: the layout's width and margins must fit the paper's
// width (twips, in the paper's orientation).
void checkFits(const ReportLayout &layout, const QSizeF &paperTwips);
// The paper a printer is set to, in twips.
QSizeF paperOf(const QPrinter &printer);
// The paper the layout prints on: its own sheet (the half sheet) or else
// the printer's, turned to the orientation the layout asks for (a roll
// keeps the printer's paper as it is).
QSizeF paperFor(const ReportLayout &layout, const QSizeF &printerPaper);
// The page of a rendered report for a viewer or a PDF file: its size named
// upright, turned when the paper is wider than high.
QPageLayout pageLayoutOf(const QSizeF &paperTwips);

// Lays the report out on the paper it prints on (paperFor) and prints it
// (a roll layout gets a page as long as its content).
RenderedReport print(const ReportLayout &layout, const ReportData &data, QPrinter &printer,
                     const QDate &today);
// Prints to a named printer (empty: the current printer) without a dialog,
// on the printer's own default page unless the layout has its own.
RenderedReport printDirect(const ReportLayout &layout, const ReportData &data,
                           const QString &printerName, const QDate &today, int copies = 1);
// Writes the report as a PDF file on the layout's own page.
RenderedReport writePdf(const ReportLayout &layout, const ReportData &data, const QString &path,
                        const QDate &today);

} // namespace ReportOutput
} // namespace cnorda
