#include "ReportOutput.h"
#include "Printers.h"
#include "platform/FileReplace.h"
#include "platform/barcode/BarFit.h"
#include "platform/report/ReportError.h"
#include "platform/report/ReportRenderer.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>

namespace cnorda::ReportOutput {

namespace {
QPageSize pageSizeOf(const QSizeF &twips)
{
    return QPageSize(twips / 20.0, QPageSize::Point, QString(), QPageSize::ExactMatch);
}

QPageLayout::Orientation qtOrientation(ReportPage::Orientation o)
{
    return o == ReportPage::Orientation::Landscape ? QPageLayout::Landscape : QPageLayout::Portrait;
}

// A printer that prints grey shades only would print coloured text pale.
bool printsOneColour(const QPrinter &printer)
{
    if (printer.outputFormat() != QPrinter::NativeFormat)
        return false;
    if (printer.colorMode() == QPrinter::GrayScale)
        return true;
    const QPrinterInfo info = QPrinterInfo::printerInfo(printer.printerName());
    return !info.isNull() && !info.supportedColorModes().contains(QPrinter::Color);
}
bool hasBars(const RenderedReport &r)
{
    for (const QList<DrawnItem> &page : r.pages)
        for (const DrawnItem &d : page)
            if (d.kind == DrawnItem::Kind::Bars)
                return true;
    return false;
}
} // namespace

void checkFits(const ReportLayout &layout, const QSizeF &paperTwips)
{
    const double needed = layout.width + layout.page.margins.left() + layout.page.margins.right();
    if (needed > paperTwips.width() + 0.5)
        throw ReportError::pageFit(layout.page.neededText());
}

QSizeF paperOf(const QPrinter &printer)
{
    return printer.pageLayout().fullRectPoints().size() * 20.0;
}

QSizeF paperFor(const ReportLayout &layout, const QSizeF &printerPaper)
{
    if (layout.page.own)
        return layout.page.paper;
    return layout.page.roll ? printerPaper : layout.page.turned(printerPaper);
}

QPageLayout pageLayoutOf(const QSizeF &paperTwips)
{
    // The size is named upright and turned by the orientation, so a printer
    // or a viewer sees a landscape A4 page, not an unknown wide paper.
    const QSizeF upright(qMin(paperTwips.width(), paperTwips.height()),
                         qMax(paperTwips.width(), paperTwips.height()));
    return QPageLayout(QPageSize(upright / 20.0, QPageSize::Point, QString(), QPageSize::ExactMatch),
                       paperTwips.width() > paperTwips.height() ? QPageLayout::Landscape : QPageLayout::Portrait,
                       QMarginsF());
}

RenderedReport print(const ReportLayout &layout, const ReportData &data, QPrinter &printer,
                     const QDate &today)
{
    if (layout.page.own) {
        printer.setPageOrientation(QPageLayout::Portrait);
        printer.setPageSize(pageSizeOf(layout.page.paper));
    } else if (!layout.page.roll && layout.page.orientation != ReportPage::Orientation::Printer) {
        // The page the printer is set to, turned the way the layout needs.
        printer.setPageOrientation(qtOrientation(layout.page.orientation));
    }
    checkFits(layout, paperOf(printer));
    printer.setFullPage(true);
    RenderedReport r = ReportRenderer::render(layout, data, today, paperOf(printer));
    if (printsOneColour(printer))
        r = r.inBlack();
    if (layout.page.roll) {
        printer.setPageOrientation(QPageLayout::Portrait);
        printer.setPageSize(pageSizeOf(r.pageSize));
    }
    if (!layout.title.isEmpty())
        printer.setDocName(layout.title);
    // Bars are drawn a whole number of printer dots a module: on the
    // printer's own dot grid, and refused before anything prints when a
    // code is too long to scan at it.
    if (hasBars(r)) {
        const int dpi = printer.outputFormat() == QPrinter::NativeFormat ? Printers::resolution(printer.printerName())
                                                                          : printer.resolution();
        const QString refused = BarFit::check(r, dpi);
        if (!refused.isEmpty())
            throw ReportError(refused);
        printer.setResolution(dpi);
    }
    ReportRenderer::paint(r, printer);
    return r;
}

RenderedReport printDirect(const ReportLayout &layout, const ReportData &data,
                           const QString &printerName, const QDate &today, int copies)
{
    if (!Printers::pdfFolder().isEmpty()) {
        QPrinter file(QPrinter::HighResolution);
        file.setOutputFormat(QPrinter::PdfFormat);
        const QString path = Printers::nextPdfFile(layout.name);
        if (!QFileInfo(QFileInfo(path).absolutePath()).isDir())
            throw ReportError(QStringLiteral("The print folder %1 could not be made.").arg(QFileInfo(path).absolutePath()));
        file.setOutputFileName(path);
        file.setPageSize(QPageSize(QPageSize::A4));
        return print(layout, data, file, today);
    }
    const QString name = printerName.isEmpty() ? Printers::current() : printerName;
    if (name.isEmpty())
        throw ReportError(QStringLiteral("No printer is installed."));
    const QPrinterInfo info = QPrinterInfo::printerInfo(name);
    if (info.isNull())
        throw ReportError(QStringLiteral("The printer %1 is not installed.").arg(name));
    QPrinter printer(info, QPrinter::HighResolution);
    // The page the queue prints on by default, not the page of this
    // computer's locale: the fit check must see the paper really used.
    if (!layout.page.own && info.defaultPageSize().isValid())
        printer.setPageSize(info.defaultPageSize());
    printer.setCopyCount(qMax(1, copies));
    return print(layout, data, printer, today);
}

RenderedReport writePdf(const ReportLayout &layout, const ReportData &data, const QString &path,
                        const QDate &today)
{
    RenderedReport r = ReportRenderer::render(layout, data, today);
    // Made whole first, then put in the place of a file the user chose
    // (which may be an earlier copy he keeps) only once it reads back: a
    // full disk or a kill leaves that one as it was.
    QBuffer made;
    made.open(QIODevice::WriteOnly);
    {
        QPdfWriter pdf(&made);
        pdf.setResolution(1200);
        pdf.setTitle(layout.title);
        pdf.setPageLayout(pageLayoutOf(r.pageSize));
        ReportRenderer::paint(r, pdf);
    }
    QString why;
    if (!FileReplace::write(path, made.data(), &why))
        throw ReportError(QStringLiteral("Cannot write %1: %2").arg(QDir::toNativeSeparators(path), why));
    return r;
}

} // namespace cnorda::ReportOutput
