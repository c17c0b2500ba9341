/*
 * Grabs a window as a pixmap and paints it on one page of the current printer, throwing
 * ReportError before anything is drawn when no printer can be used.
 */
#include "FormPrint.h"

#include "platform/report/ReportError.h"
#include "platform/widgets/Printers.h"

#include <QPainter>
#include <QPixmap>
#include <QPrinter>
#include <QPrinterInfo>
#include <QWidget>

namespace cnorda::FormPrint {

void print(QWidget *window)
{
    const QString name = Printers::current();
    if (name.isEmpty())
        throw ReportError(QStringLiteral("No printer is installed."));
    const QPrinterInfo info = QPrinterInfo::printerInfo(name);
    if (info.isNull())
        throw ReportError(QStringLiteral("The printer %1 is not installed.").arg(name));
    const QPixmap image = window->grab();
    QPrinter printer(info, QPrinter::HighResolution);
    QPainter painter;
    if (!painter.begin(&printer))
        throw ReportError(QStringLiteral("The printer %1 cannot print.").arg(name));
    const QRect page = painter.viewport();
    QSize size = image.size();
    size.scale(page.size(), Qt::KeepAspectRatio);
    // The viewport takes the scaled size while the window keeps image pixels, so drawing at 0, 0
    // fills it: 800 by 600 on a 4000 by 6000 page covers 4000 by 3000.
    painter.setViewport(page.x(), page.y(), size.width(), size.height());
    painter.setWindow(image.rect());
    painter.drawPixmap(0, 0, image);
    painter.end();
}

} // namespace cnorda::FormPrint
