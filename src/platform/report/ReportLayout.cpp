/*
 * Builds report items, page setups and the bands of a layout, and lets a print adjust them before
 * drawing. Builders return plain values that are copied into bands, while the lookups return
 * pointers into those bands so that captions, visibility and field bindings change in place. Such
 * a pointer holds only until its band's item list is changed, as adding an item may move the
 * storage. Setters throw ReportError for an unknown name, whereas lookups return nullptr.
 */
#include "ReportLayout.h"
#include "ReportError.h"

namespace cnorda {

QString bandName(BandKind kind)
{
    switch (kind) {
    case BandKind::ReportHeader: return QStringLiteral("ReportHeader");
    case BandKind::PageHeader: return QStringLiteral("PageHeader");
    case BandKind::GroupHeader: return QStringLiteral("GroupHeader");
    case BandKind::Detail: return QStringLiteral("Detail");
    case BandKind::GroupFooter: return QStringLiteral("GroupFooter");
    case BandKind::PageFooter: return QStringLiteral("PageFooter");
    case BandKind::ReportFooter: return QStringLiteral("ReportFooter");
    }
    // Reached only by a value outside the enumerators, which gets an empty name.
    return QString();
}

namespace {
ReportItem make(ItemKind kind, const QString &name, int x, int y, int w, int h)
{
    ReportItem i;
    i.kind = kind;
    i.name = name;
    i.x = x;
    i.y = y;
    i.width = w;
    i.height = h;
    return i;
}
} // namespace

ReportItem ReportItem::label(const QString &name, const QString &caption, int x, int y, int w, int h)
{
    ReportItem i = make(ItemKind::Label, name, x, y, w, h);
    i.caption = caption;
    return i;
}

ReportItem ReportItem::textBox(const QString &name, const QString &field, int x, int y, int w, int h)
{
    ReportItem i = make(ItemKind::Field, name, x, y, w, h);
    i.field = field;
    return i;
}

ReportItem ReportItem::barcode(const QString &name, const QString &field, int x, int y, int w, int h)
{
    ReportItem i = make(ItemKind::Barcode, name, x, y, w, h);
    i.field = field;
    return i;
}

ReportItem ReportItem::sum(const QString &name, const QString &field, int x, int y, int w, int h)
{
    ReportItem i = make(ItemKind::Sum, name, x, y, w, h);
    i.field = field;
    return i;
}

ReportItem ReportItem::count(const QString &name, int x, int y, int w, int h)
{
    return make(ItemKind::Count, name, x, y, w, h);
}

ReportItem ReportItem::line(const QString &name, int x1, int y1, int x2, int y2)
{
    // Stores the end point as an offset from the start: (100, 50) to (400, 50) becomes width 300,
    // height 0. An end left of or above the start gives a negative extent, so width and height are
    // not sizes here.
    return make(ItemKind::Line, name, x1, y1, x2 - x1, y2 - y1);
}

ReportItem ReportItem::box(const QString &name, int x, int y, int w, int h)
{
    return make(ItemKind::Box, name, x, y, w, h);
}

ReportItem ReportItem::image(const QString &name, const QString &file, int x, int y, int w, int h)
{
    ReportItem i = make(ItemKind::Picture, name, x, y, w, h);
    i.picture = file;
    return i;
}

ReportPage ReportPage::a4()
{
    return ReportPage();
}

ReportPage ReportPage::a4Landscape()
{
    ReportPage p;
    // Must be set before turned() is called, which reads it; the default 11906 x 16838 then
    // becomes 16838 x 11906.
    p.orientation = Orientation::Landscape;
    p.paper = p.turned(p.paper);
    return p;
}

ReportPage ReportPage::legalLandscape()
{
    ReportPage p;
    // Already written with the longer side across, 20160 x 12240 twips, so it needs no turning.
    p.paper = QSizeF(14 * 1440, 8.5 * 1440);
    p.margins = QMarginsF(360, 360, 360, 360);
    p.orientation = Orientation::Landscape;
    p.sizeName = QStringLiteral("Legal");
    return p;
}

QSizeF ReportPage::turned(const QSizeF &anyPaper) const
{
    // The printer's own setting rules here, so the paper keeps whichever way round it came.
    if (orientation == Orientation::Printer)
        return anyPaper;
    // Sorting the sides first makes the result independent of how the paper was given: 12240 x
    // 20160 and 20160 x 12240 both give 20160 across for landscape. Turning twice changes nothing.
    const double longer = qMax(anyPaper.width(), anyPaper.height());
    const double shorter = qMin(anyPaper.width(), anyPaper.height());
    return orientation == Orientation::Landscape ? QSizeF(longer, shorter) : QSizeF(shorter, longer);
}

QString ReportPage::neededText() const
{
    if (orientation == Orientation::Printer)
        return sizeName + QStringLiteral(" size");
    return sizeName + (orientation == Orientation::Landscape ? QStringLiteral(" size landscape")
                                                             : QStringLiteral(" size portrait"));
}

ReportPage ReportPage::halfSheet()
{
    ReportPage p;
    p.paper = QSizeF(5.5 * 1440, 8 * 1440);
    p.margins = QMarginsF(360, 360, 360, 360);
    p.own = true;
    return p;
}

ReportPage ReportPage::rollOf(double widthTwips)
{
    ReportPage p;
    // The height of 0 is a placeholder, since a roll grows with its content.
    p.paper = QSizeF(widthTwips, 0);
    p.margins = QMarginsF(60, 120, 60, 240);
    p.roll = true;
    return p;
}

ReportLayout::ReportLayout(const QString &layoutName, const QString &layoutTitle, int layoutWidth)
    : name(layoutName), title(layoutTitle), width(layoutWidth)
{
}

ReportBand &ReportLayout::band(BandKind kind)
{
    // The enumerator is the array index, so m_bands needs one element for each BandKind and a new
    // kind means enlarging it.
    ReportBand &b = m_bands[int(kind)];
    // Every element starts with the default kind Detail, so the right kind is stamped on each
    // access.
    b.kind = kind;
    return b;
}

const ReportBand &ReportLayout::band(BandKind kind) const
{
    return const_cast<ReportLayout *>(this)->band(kind);
}

ReportItem *ReportLayout::item(const QString &itemName)
{
    // Bands are searched in enumerator order and items in stored order, so a name used in two
    // bands finds the earlier one; the overload taking a BandKind reaches the later one.
    for (ReportBand &b : m_bands)
        for (ReportItem &i : b.items)
            if (i.name.compare(itemName, Qt::CaseInsensitive) == 0)
                return &i;
    return nullptr;
}

const ReportItem *ReportLayout::item(const QString &itemName) const
{
    return const_cast<ReportLayout *>(this)->item(itemName);
}

ReportItem *ReportLayout::item(BandKind kind, const QString &itemName)
{
    for (ReportItem &i : band(kind).items)
        if (i.name.compare(itemName, Qt::CaseInsensitive) == 0)
            return &i;
    return nullptr;
}

ReportItem *ReportLayout::itemAt(BandKind kind, int index)
{
    QList<ReportItem> &items = band(kind).items;
    return index >= 0 && index < items.size() ? &items[index] : nullptr;
}

void ReportLayout::setCaption(const QString &itemName, const QString &caption)
{
    ReportItem *i = item(itemName);
    if (!i)
        throw ReportError(QStringLiteral("The report %1 has no control %2").arg(name, itemName));
    i->caption = caption;
}

void ReportLayout::setFigure(const QString &itemName, const QString &figure)
{
    // Goes first because it throws for an unknown name, which makes the second lookup below
    // certain to find the item.
    setCaption(itemName, figure);
    item(itemName)->figure = true;
}

void ReportLayout::setVisible(const QString &itemName, bool visible)
{
    ReportItem *i = item(itemName);
    if (!i)
        throw ReportError(QStringLiteral("The report %1 has no control %2").arg(name, itemName));
    i->visible = visible;
}

QList<ReportItem *> ReportLayout::textBoxes(BandKind kind)
{
    QList<ReportItem *> out;
    // Labels, sums, counts and drawn shapes are skipped, so they take up no position when columns
    // are bound.
    for (ReportItem &i : band(kind).items)
        if (i.kind == ItemKind::Field || i.kind == ItemKind::Barcode)
            out.append(&i);
    return out;
}

void ReportLayout::bindDetailByPosition(const QStringList &columns)
{
    const QList<ReportItem *> boxes = textBoxes(BandKind::Detail);
    // Checked before any box is touched, so a throw leaves the existing bindings as they were.
    // Fewer boxes than columns is accepted: 3 boxes over 5 columns take the first 3 and the rest
    // go unused.
    if (boxes.size() > columns.size())
        throw ReportError(QStringLiteral("The report %1 has %2 text boxes in its detail section "
                                         "but the query gives only %3 columns")
                              .arg(name)
                              .arg(boxes.size())
                              .arg(columns.size()));
    // Replaces any field a box already had, including one given when the layout was declared.
    for (int k = 0; k < boxes.size(); ++k)
        boxes[k]->field = columns.at(k);
}

} // namespace cnorda
