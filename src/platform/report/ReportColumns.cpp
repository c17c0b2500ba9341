/*
 * Turns one column list into matching caption and text box items, so a heading and its rows share
 * x, width and alignment. Items are appended in list order, which matters because
 * ReportLayout::bindDetailByPosition later pairs detail boxes with query columns by that order.
 */
#include "ReportColumns.h"

namespace cnorda {

void addColumnCaptions(ReportBand &band, const QList<ReportColumn> &cols, const ColumnBand &style)
{
    int n = style.firstCaption;
    for (const ReportColumn &c : cols) {
        // With prefix "Cap" and firstCaption 3, two columns become "Cap3" and "Cap4".
        ReportItem cap = ReportItem::label(style.captionPrefix + QString::number(n++), c.caption, c.x,
                                           style.captionTop, c.width)
                             .bold();
        if (style.pointSize > 0)
            cap.size(style.pointSize);
        if (c.right)
            cap.right();
        band.add(cap);
    }
}

void addColumnBoxes(ReportBand &detail, const QList<ReportColumn> &cols, const ColumnBand &style)
{
    int n = 1;
    for (const ReportColumn &c : cols) {
        const QString name = style.boxesByField ? c.field : QStringLiteral("Text") + QString::number(n);
        ++n;
        ReportItem box = ReportItem::textBox(name, c.field, c.x, 0, c.width);
        // A pointSize of 0 leaves the item at ReportFont's 8.25.
        if (style.pointSize > 0)
            box.size(style.pointSize);
        if (c.right)
            box.right();
        if (!c.format.isEmpty())
            box.formatted(c.format);
        detail.add(box);
    }
}

void addColumns(ReportBand &captions, ReportBand &detail, const QList<ReportColumn> &cols, const ColumnBand &style)
{
    addColumnCaptions(captions, cols, style);
    addColumnBoxes(detail, cols, style);
}

} // namespace cnorda
