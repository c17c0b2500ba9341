/*
 * Answers questions about a laid-out report and makes its one-colour copy. The text queries walk
 * the pages in drawing order and skip lines, boxes, fills and pictures; itemsNamed returns items
 * of any kind.
 */
#include "RenderedReport.h"

namespace cnorda {

namespace {
bool listed(const DrawnItem &d)
{
    return d.kind == DrawnItem::Kind::Text || d.kind == DrawnItem::Kind::Bars;
}
} // namespace

QStringList RenderedReport::dump() const
{
    QStringList out;
    // The drawn text is filled in last, so a "%1" inside it is not taken for a placeholder.
    for (const QList<DrawnItem> &page : pages)
        for (const DrawnItem &d : page)
            if (listed(d))
                out << QStringLiteral("%1 %2 %3 %4,%5 %6")
                           .arg(d.page)
                           .arg(bandName(d.band), d.name)
                           .arg(d.rect.x())
                           .arg(d.rect.y())
                           .arg(d.text);
    return out;
}

QStringList RenderedReport::texts(int page) const
{
    QStringList out;
    // A page number out of range gives an empty list, not a failure.
    if (page < 1 || page > pages.size())
        return out;
    for (const DrawnItem &d : pages.at(page - 1))
        if (listed(d))
            out << d.text;
    return out;
}

QString RenderedReport::textOf(const QString &itemName, int page) const
{
    // Page 0 searches all pages. An empty result can also mean that the item was found with empty
    // text.
    for (const QList<DrawnItem> &p : pages)
        for (const DrawnItem &d : p)
            if (listed(d) && (page == 0 || d.page == page)
                && d.name.compare(itemName, Qt::CaseInsensitive) == 0)
                return d.text;
    return QString();
}

QList<DrawnItem> RenderedReport::itemsNamed(const QString &itemName) const
{
    QList<DrawnItem> out;
    for (const QList<DrawnItem> &p : pages)
        for (const DrawnItem &d : p)
            if (d.name.compare(itemName, Qt::CaseInsensitive) == 0)
                out << d;
    return out;
}

RenderedReport RenderedReport::inBlack() const
{
    RenderedReport out = *this;
    // Zero saturation marks white, black and greys. Fills are skipped and background colours are
    // left alone; only the copy changes.
    for (QList<DrawnItem> &page : out.pages)
        for (DrawnItem &d : page)
            if (d.kind != DrawnItem::Kind::Fill && d.foreColor.hsvSaturation() > 0)
                d.foreColor = Qt::black;
    return out;
}

} // namespace cnorda
