#pragma once

#include "ReportLayout.h"

#include <QList>
#include <QString>

namespace cnorda {

// The column band of a list layout: each column's bold caption in a header
// band and its text box in the detail band, both at the column's x and
// width, both right-aligned for a figure. A layout with its own extras
// (a page number, rules, a fixed column) adds them around the columns.

struct ReportColumn {
    ReportColumn(const QString &captionText, int left, int w, bool rightAligned = false,
                 const QString &boxFormat = {}, const QString &boxField = {})
        : caption(captionText), x(left), width(w), right(rightAligned), format(boxFormat), field(boxField)
    {
    }

    QString caption;
    int x = 0, width = 0;
    bool right = false;
    QString format;   // the box's number or date format; empty: as it comes
    QString field;    // the box's field; empty: bound later by position
};

// How a layout places and names its column items.
struct ColumnBand {
    int captionTop = 0;                              // the captions' y in their band
    QString captionPrefix = QStringLiteral("Cap");   // captions "<prefix><n>" ...
    int firstCaption = 1;                            // ... counted from this number
    bool boxesByField = false;   // each box named after its field, else "Text<n>" from 1
    double pointSize = 0;        // the items' font size; 0: the default
};

// The captions of cols, in order, added to band.
void addColumnCaptions(ReportBand &band, const QList<ReportColumn> &cols, const ColumnBand &style);
// The text boxes of cols, in order, added to the detail band at its top.
void addColumnBoxes(ReportBand &detail, const QList<ReportColumn> &cols, const ColumnBand &style);
// Both: the caption over each column and its text box in the rows.
void addColumns(ReportBand &captions, ReportBand &detail, const QList<ReportColumn> &cols, const ColumnBand &style);

} // namespace cnorda
