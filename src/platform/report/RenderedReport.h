#pragma once

#include "ReportLayout.h"

#include <QList>
#include <QRect>
#include <QSizeF>
#include <QString>
#include <QStringList>

namespace cnorda {

// One thing the renderer drew, in twips from the paper's top-left corner.
struct DrawnItem {
    // Bars: a bar text ("*CODE*") drawn as Code 39 bars; its text is listed
    // with the texts.
    enum class Kind { Text, Line, Box, Fill, Picture, Bars };
    Kind kind = Kind::Text;
    int page = 1;
    BandKind band = BandKind::Detail;
    QString name;
    QRect rect;
    QString text;
    ReportFont font;
    Align align = Align::Left;
    bool wrap = false;
    // A figure (amount, quantity, price, count, number) is drawn whole,
    // condensed to its box where it is wider; any other text is cut.
    bool figure = false;
    // A figure's room: its box less any part across a column rule or a
    // neighbour on its line, on the side away from its alignment (null:
    // the whole box). The figure is condensed to this room.
    QRect room;
    bool border = false;
    QColor foreColor = Qt::black;
    QColor backColor;
    int lineWidth = 15;
    bool dotted = false;
    int cornerRadius = 0;
    QString picture;
};

// A report laid out on pages: what the preview shows, the printer and the
// PDF writer draw, and tests read.
struct RenderedReport {
    QString name;
    QString title;
    QSizeF pageSize;                  // twips (a roll page as long as its content)
    QList<QList<DrawnItem>> pages;

    int pageCount() const { return int(pages.size()); }
    // The texts (bar texts too) of every page in drawing order, one line each:
    // "<page> <band> <name> <x>,<y> <text>".
    QStringList dump() const;
    // The texts of one page (1-based), in drawing order.
    QStringList texts(int page) const;
    // The first drawn text of an item by name on any page; empty when none.
    QString textOf(const QString &itemName, int page = 0) const;
    QList<DrawnItem> itemsNamed(const QString &itemName) const;

    // The same report for a printer of one colour: coloured texts, lines
    // and frames in black, so that they print as dark as the rest (white,
    // black and greys stay as they are).
    RenderedReport inBlack() const;
};

} // namespace cnorda
