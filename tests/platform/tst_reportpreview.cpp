// The report preview's zoom: after every Zoom In, Zoom Out, Page Width and
// Whole Page, in any order, the page is drawn at the size the button asks
// for and scrolls where it is larger than the window.

#include "platform/report/PreviewZoom.h"
#include "platform/report/ReportData.h"
#include "platform/report/ReportLayout.h"
#include "platform/widgets/ReportPageView.h"
#include "platform/widgets/ReportPreviewControls.h"
#include "platform/widgets/ReportPreviewWindow.h"

#include <QAction>
#include <QImage>
#include <QScrollBar>
#include <QtTest>

using namespace cnorda;

namespace {

// A page with a box and a caption over most of it: some of it is in view
// wherever the view is scrolled to the top left.
ReportLayout boxedPage()
{
    ReportLayout l(QStringLiteral("rptZoom"), QStringLiteral("Zoom"), 9000);
    ReportBand &header = l.band(BandKind::PageHeader);
    header.add(ReportItem::label(QStringLiteral("Label1"), QStringLiteral("STOCK STOCK STOCK"), 0, 0, 6000, 400));
    for (int y = 0; y < 6000; y += 500)
        header.add(ReportItem::box(QStringLiteral("Box%1").arg(y), 0, y, 9000, 400));
    return l;
}

// Pixels of the page in view: white ones and drawn (not white) ones.
struct InView
{
    int white = 0;
    int drawn = 0;
};

InView pageInView(ReportPageView *view)
{
    const QRect page(view->widget()->mapTo(view->viewport(), view->pageRect().topLeft()), view->pageRect().size());
    const QRect seen = page & view->viewport()->rect();
    InView v;
    if (seen.isEmpty())
        return v;
    const QImage shot = view->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const double ratio = shot.width() / double(view->viewport()->width());
    for (int y = seen.top(); y <= seen.bottom(); y += 2) {
        for (int x = seen.left(); x <= seen.right(); x += 2) {
            const QRgb c = shot.pixel(qMin(shot.width() - 1, int(x * ratio)), qMin(shot.height() - 1, int(y * ratio)));
            if (qRed(c) > 245 && qGreen(c) > 245 && qBlue(c) > 245)
                ++v.white;
            else
                ++v.drawn;
        }
    }
    return v;
}

} // namespace

class TstReportPreview : public QObject
{
    Q_OBJECT
private slots:
    void everyZoomKeepsThePageDrawnAndScrollable_data();
    void everyZoomKeepsThePageDrawnAndScrollable();
    void zoomStaysWithinItsBounds_data();
    void zoomStaysWithinItsBounds();
};

void TstReportPreview::everyZoomKeepsThePageDrawnAndScrollable_data()
{
    using namespace ReportPreviewControls;
    QTest::addColumn<QStringList>("steps"); // the tool bar's actions, by name
    QTest::newRow("Zoom In") << QStringList{zoomIn};
    QTest::newRow("Zoom In, Zoom Out") << QStringList{zoomIn, zoomOut};
    QTest::newRow("Zoom In twice, Page Width, Zoom Out")
        << QStringList{zoomIn, zoomIn, pageWidth, zoomOut};
    QTest::newRow("Page Width, Zoom In, Whole Page, Zoom In")
        << QStringList{pageWidth, zoomIn, wholePage, zoomIn};
    QTest::newRow("Zoom In four times, Zoom Out four times")
        << QStringList{zoomIn, zoomIn, zoomIn, zoomIn, zoomOut, zoomOut, zoomOut, zoomOut};
    QTest::newRow("Zoom Out three times, Page Width, Whole Page")
        << QStringList{zoomOut, zoomOut, zoomOut, pageWidth, wholePage};
}

void TstReportPreview::everyZoomKeepsThePageDrawnAndScrollable()
{
    QFETCH(QStringList, steps);
    ReportPreviewWindow window;
    window.fill(boxedPage(), ReportData(), QDate(2026, 3, 5));
    window.resize(900, 700);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto *view = window.findChild<ReportPageView *>(ReportPreviewControls::preview);
    QVERIFY(view);
    QCOMPARE(view->pageCount(), 1);

    // It opens showing the whole page.
    const QSize space = view->maximumViewportSize();
    QVERIFY(view->pageRect().width() <= space.width() && view->pageRect().height() <= space.height());
    for (const QString &step : steps) {
        auto *action = window.findChild<QAction *>(step);
        QVERIFY2(action, qPrintable(step));
        const double before = view->zoomFactor();
        action->trigger();
        QApplication::processEvents();
        const double now = view->zoomFactor();
        const QRect page = view->pageRect();
        if (step == QLatin1String(ReportPreviewControls::zoomIn))
            QCOMPARE(now, before * PreviewZoom::step);
        else if (step == QLatin1String(ReportPreviewControls::zoomOut))
            QCOMPARE(now, before / PreviewZoom::step);
        else if (step == QLatin1String(ReportPreviewControls::pageWidth))
            QVERIFY2(page.width() <= space.width() && page.width() > space.width() - 60, qPrintable(step));
        else
            QVERIFY2(page.width() <= space.width() && page.height() <= space.height()
                         && (page.height() > space.height() - 60 || page.width() > space.width() - 60),
                     qPrintable(step));

        // Scroll bars wherever the page (with its margin) is larger than
        // the view, and a page in view with what is drawn on it.
        const QSize canvas = view->widget()->size();
        QVERIFY2(canvas.width() >= page.right() && canvas.height() >= page.bottom(), qPrintable(step));
        if (canvas.width() > view->viewport()->width())
            QVERIFY2(view->horizontalScrollBar()->maximum() > 0, qPrintable(step));
        if (canvas.height() > view->viewport()->height())
            QVERIFY2(view->verticalScrollBar()->maximum() > 0, qPrintable(step));
        const InView seen = pageInView(view);
        QVERIFY2(seen.white > 0 && seen.drawn > 0,
                 qPrintable(QStringLiteral("%1: %2 white, %3 drawn").arg(step).arg(seen.white).arg(seen.drawn)));
    }
}

void TstReportPreview::zoomStaysWithinItsBounds_data()
{
    QTest::addColumn<bool>("in");    // zooming in, else out
    QTest::addColumn<double>("limit");
    QTest::newRow("in") << true << PreviewZoom::largest;
    QTest::newRow("out") << false << PreviewZoom::smallest;
}

void TstReportPreview::zoomStaysWithinItsBounds()
{
    QFETCH(bool, in);
    QFETCH(double, limit);
    const QSizeF page(794, 1123), space(800, 600);
    PreviewZoom z;
    for (int i = 0; i < 40; ++i)
        in ? z.zoomIn(page, space) : z.zoomOut(page, space);
    QCOMPARE(z.factor(page, space), limit);
    // Fitted again from there, and a page or a space of no size draws the
    // page as big as its paper.
    z.fitWidth();
    QCOMPARE(z.factor(page, space), space.width() / page.width());
    QCOMPARE(z.factor(QSizeF(), space), 1.0);
    QCOMPARE(z.factor(page, QSizeF(0, 600)), 1.0);
}

CNORDA_TEST_MAIN(TstReportPreview)
#include "tst_reportpreview.moc"
