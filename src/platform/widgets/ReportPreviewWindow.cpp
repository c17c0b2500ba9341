/*
 * Wraps a ReportPageView in a window with a tool bar for printing, PDF output, paging and zoom.
 * fill() must come first: it keeps copies of the layout, the data and the date, and hands the
 * rendered pages to the view. The view's pageChanged signal keeps the page label up to date.
 * Printing and PDF output start again from the kept copies, not from the pages on screen, so they
 * show the same rows and date even if the caller's data has changed since.
 */
#include "ReportPreviewWindow.h"
#include "ReportPreviewControls.h"
#include "Printers.h"
#include "ReportOutput.h"
#include "ReportPageView.h"
#include "platform/report/ReportError.h"
#include "platform/report/ReportRenderer.h"

#include <QFileDialog>
#include <QAction>
#include <QLabel>
#include <QMdiSubWindow>
#include <QPrintDialog>
#include <QPrinter>
#include <QToolBar>
#include <QVBoxLayout>

namespace cnorda {

ReportPreviewWindow::ReportPreviewWindow(QWidget *parent) : QWidget(parent)
{
    m_preview = new ReportPageView(this);
    m_preview->setObjectName(QLatin1String(ReportPreviewControls::preview));

    auto *bar = new QToolBar(this);
    bar->setObjectName(QStringLiteral("reportToolBar"));
    QAction *print = bar->addAction(tr("Print..."), this, &ReportPreviewWindow::printWithDialog);
    print->setObjectName(QStringLiteral("actPrint"));
    print->setShortcut(QKeySequence::Print);
    QAction *pdf = bar->addAction(tr("Save as PDF..."), this, &ReportPreviewWindow::saveAsPdf);
    pdf->setObjectName(QStringLiteral("actPdf"));
    bar->addSeparator();
    // The buttons do no range check of their own: "<" on page 1 asks for page 0, and
    // setCurrentPage() brings it back to 1. The lambdas below copy go, since it ends with the
    // constructor.
    auto go = [this](int page) { m_preview->setCurrentPage(page); };
    bar->addAction(tr("|<"), this, [go] { go(1); });
    bar->addAction(tr("<"), this, [this, go] { go(m_preview->currentPage() - 1); });
    m_pageLabel = new QLabel(this);
    bar->addWidget(m_pageLabel);
    bar->addAction(tr(">"), this, [this, go] { go(m_preview->currentPage() + 1); });
    bar->addAction(tr(">|"), this, [this, go] { go(m_preview->pageCount()); });
    bar->addSeparator();
    struct Zoom
    {
        QString text;
        const char *name;
        void (ReportPageView::*act)();
    };
    const Zoom zooms[] = {
        {tr("Zoom In"), ReportPreviewControls::zoomIn, &ReportPageView::zoomIn},
        {tr("Zoom Out"), ReportPreviewControls::zoomOut, &ReportPageView::zoomOut},
        {tr("Page Width"), ReportPreviewControls::pageWidth, &ReportPageView::fitToWidth},
        {tr("Whole Page"), ReportPreviewControls::wholePage, &ReportPageView::fitWholePage},
    };
    // The view itself is the receiver, so a zoom button calls it directly without passing through
    // this window.
    for (const Zoom &z : zooms)
        bar->addAction(z.text, m_preview, z.act)->setObjectName(QLatin1String(z.name));
    bar->addSeparator();
    // Close, and Esc anywhere in the report, close the whole window: the
    // frame the main window put it in, not only the report inside it.
    QAction *closing = bar->addAction(tr("Close"), this, &ReportPreviewWindow::closeWindow);
    closing->setObjectName(QLatin1String(ReportPreviewControls::close));
    auto *escape = new QAction(this);
    escape->setShortcut(Qt::Key_Escape);
    escape->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    connect(escape, &QAction::triggered, this, &ReportPreviewWindow::closeWindow);
    // The shortcut works only once the action belongs to this widget; its context then needs the
    // focus in this window or one of its children.
    addAction(escape);

    auto *box = new QVBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    box->setSpacing(0);
    box->addWidget(bar);
    box->addWidget(m_preview, 1);

    connect(m_preview, &ReportPageView::pageChanged, this, &ReportPreviewWindow::updatePageLabel);
    resize(900, 700);
}

ReportPreviewWindow::~ReportPreviewWindow() = default;

// Refers to the view's own copy: the next fill() changes what it shows, and it ends with the
// window.
const RenderedReport &ReportPreviewWindow::rendered() const
{
    return m_preview->report();
}

void ReportPreviewWindow::fill(const ReportLayout &layout, const ReportData &reportData, const QDate &today)
{
    // Kept before rendering, as both output paths read these members later.
    m_layout = layout;
    m_data = reportData;
    m_today = today;
    setObjectName(layout.name);
    setWindowTitle(layout.title.isEmpty() ? layout.name : layout.title);
    m_preview->setReport(ReportRenderer::render(m_layout, m_data, m_today));
    updatePageLabel();
}

void ReportPreviewWindow::closeWindow()
{
    // The cast gives null for no parent as well as for a parent of another kind; the window then
    // closes itself.
    if (auto *frame = qobject_cast<QMdiSubWindow *>(parentWidget()))
        frame->close();
    else
        close();
}

void ReportPreviewWindow::updatePageLabel()
{
    m_pageLabel->setText(tr(" Page %1 of %2 ").arg(m_preview->currentPage()).arg(m_preview->pageCount()));
}

void ReportPreviewWindow::printWithDialog()
{
    // A trial run or a test prints to its PDF folder, as every other page
    // print does: no print dialog, no print service.
    if (!Printers::pdfFolder().isEmpty()) {
        try {
            // Caught here because this runs as a slot, and Qt does not support exceptions that
            // leave a slot through its event loop.
            ReportOutput::printDirect(m_layout, m_data, QString(), m_today);
        } catch (const std::exception &e) {
            ReportFailure::report(e);
        }
        return;
    }
    // Declared before the dialog, which works on this printer and writes the user's choices into
    // it.
    QPrinter printer(QPrinter::HighResolution);
    QPrintDialog dialog(&printer, this);
    dialog.setWindowTitle(tr("Print %1").arg(windowTitle()));
    if (dialog.exec() != QDialog::Accepted)
        return;
    try {
        // Laid out anew for the paper of the chosen printer, so the page breaks can differ from
        // those in the preview.
        ReportOutput::print(m_layout, m_data, printer, m_today);
    } catch (const std::exception &e) {
        ReportFailure::report(e);
    }
}

void ReportPreviewWindow::saveAsPdf()
{
    const QString path = QFileDialog::getSaveFileName(this, tr("Save as PDF"), m_layout.name + QStringLiteral(".pdf"),
                                                      tr("PDF files (*.pdf)"));
    // No path means the user cancelled, which is not a failure.
    if (path.isEmpty())
        return;
    try {
        ReportOutput::writePdf(m_layout, m_data, path, m_today);
    } catch (const std::exception &e) {
        ReportFailure::report(e);
    }
}

} // namespace cnorda
