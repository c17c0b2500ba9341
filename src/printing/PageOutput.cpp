/*
 * Prints one document on a page of its own size, to a PDF file or the current printer. print
 * chooses and sets up the device; draw then runs the caller's function twice, first to measure and
 * then to draw. The function must therefore write the same text both times and have no effect that
 * may not be repeated.
 */
#include "PageOutput.h"

#include "platform/widgets/Printers.h"

#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>

namespace cnorda::PageOutput {

namespace {

QString &pdfFile()
{
    static QString path;
    return path;
}

// A twip is a twentieth of a point: 12240 by 15840 twips give 612 by 792 points. ExactMatch keeps
// Qt from taking a standard size that is merely close.
QPageSize pageSizeOf(const QSizeF &twips)
{
    return QPageSize(QSizeF(twips.width() / 20.0, twips.height() / 20.0), QPageSize::Point, QString(),
                     QPageSize::ExactMatch);
}

Result draw(QPagedPaintDevice &device, const QSizeF &twips, const std::function<void(TextSink &)> &fn)
{
    Result r;
    r.pageTwips = twips;
    QPainter painter;
    if (!painter.begin(&device)) {
        r.reason = QStringLiteral("The printer could not start the document.");
        return r;
    }
    // Every column on the paper: a document whose widest line passes the
    // page's width (less a tenth of an inch at the right edge, where
    // printers and readers clip) is narrowed as a whole to fit it.
    double across = 1;
    {
        PagePainterSink measure(device, painter);
        measure.measureOnly();
        fn(measure);
        // At 1440 dots per inch a width of 12240 leaves room for 12096; a widest line of 12600
        // then gives 12096 / 12600 = 0.96.
        const double room = device.width() - device.logicalDpiX() / 10.0;
        if (measure.widest() > room)
            across = room / measure.widest();
    }
    // A new sink, so that page, height, font and boldness start afresh after the measuring pass.
    PagePainterSink sink(device, painter);
    sink.setAcross(across);
    fn(sink);
    r.runs = sink.runs();
    if (!painter.end()) {
        r.reason = QStringLiteral("The printer could not end the document.");
        return r;
    }
    r.ok = true;
    return r;
}

} // namespace

void setPdfFileForTesting(const QString &path)
{
    pdfFile() = path;
}

Result print(const QSizeF &pageTwips, const std::function<void(TextSink &)> &fn)
{
    // A file set through setPdfFileForTesting wins over the PDF folder; with neither, the name
    // stays empty and the printer is used.
    const QString file = pdfFile().isEmpty() && !Printers::pdfFolder().isEmpty()
                             ? Printers::nextPdfFile(QStringLiteral("page"))
                             : pdfFile();
    if (!file.isEmpty()) {
        QPdfWriter pdf(file);
        // At this resolution one device pixel is one twip.
        pdf.setResolution(1440);
        pdf.setPageSize(pageSizeOf(pageTwips));
        pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
        return draw(pdf, pageTwips, fn);
    }
    const QString name = Printers::current();
    if (name.isEmpty())
        return Result{false, QStringLiteral("No printer is installed."), {}, pageTwips};
    QPrinter printer(QPrinter::HighResolution);
    printer.setPrinterName(name);
    if (!printer.isValid())
        return Result{false, QStringLiteral("The printer %1 is not available.").arg(name), {}, pageTwips};
    printer.setFullPage(true);
    printer.setPageSize(pageSizeOf(pageTwips));
    printer.setPageMargins(QMarginsF(0, 0, 0, 0));
    return draw(printer, pageTwips, fn);
}

} // namespace cnorda::PageOutput
