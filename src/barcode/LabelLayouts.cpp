/*
 * Builds the label layouts from small tables of measurements. Each public builder describes its
 * sheet as a Shape plus one Column per label across, and build turns these into a detail band with
 * a name label, a bar field and a caption per column. The control names follow from the column's
 * position, and nameLabels later finds the name labels by their prefix, so the naming in build and
 * the search there must change together.
 */
#include "LabelLayouts.h"

namespace cnorda::LabelLayouts {

namespace {

using I = ReportItem;

const QString kNarrow = QStringLiteral("Arial Narrow");

// One field of a label: top, height, width and font size.
struct Part {
    int top, height, width;
    double size;
};

// One column of labels: its left edge and the lefts of its name label and
// caption where they stand apart (the second column of the large page).
struct Column {
    int left;
    Part name, bar, caption;
    // A negative left means that the part starts at the column's own left. 0 cannot serve as that
    // mark, since it is a real position, as in the first column of thermalTwo.
    int nameLeft = -1, captionLeft = -1;
};

struct Shape {
    const char *name;
    const char *title;
    int width;
    int bandHeight;
    bool thermal;
    bool nameBold, captionBold, captionGrows;
};

ReportLayout build(const Shape &s, const QList<Column> &columns)
{
    ReportLayout l(QString::fromLatin1(s.name), QString::fromLatin1(s.title), s.width);
    // The layouts fill their report width edge to edge; the page is the
    // printer's. A thermal layout previews one row of labels a page.
    if (s.thermal) {
        // The paper is exactly as high as the detail band, so one row of labels fills a page; a
        // change of bandHeight changes the page with it.
        l.page.paper = QSizeF(s.width, s.bandHeight);
        l.page.margins = QMarginsF(0, 0, 0, 0);
        l.page.orientation = ReportPage::Orientation::Printer;
        l.page.sizeName = QStringLiteral("label");
    } else {
        l.page.margins = QMarginsF(360, 567, 360, 567);
    }
    ReportBand &d = l.band(BandKind::Detail);
    d.height = s.bandHeight;
    // A lone column's name label is plain LbName; with several columns the number is added, as in
    // LbName1.
    const bool one = columns.size() == 1;
    for (int c = 0; c < columns.size(); ++c) {
        const Column &col = columns.at(c);
        const QString n = QString::number(c + 1);
        const int nameLeft = col.nameLeft >= 0 ? col.nameLeft : col.left;
        const int captionLeft = col.captionLeft >= 0 ? col.captionLeft : col.left;
        d.add(I::label(one ? QStringLiteral("LbName") : QStringLiteral("LbName") + n, QString(), nameLeft,
                       col.name.top, col.name.width, col.name.height)
                  .family(kNarrow)
                  .size(col.name.size)
                  .bold(s.nameBold));
        // Column c, counted from 0, gets Text(2c+1) for its bar and Text(2c+2) for its caption:
        // the second column, c = 1, holds Text3 and Text4.
        d.add(I::barcode(QStringLiteral("Text%1").arg(2 * c + 1), QString(), col.left, col.bar.top, col.bar.width,
                         col.bar.height)
                  .family(QStringLiteral("Wingdings"))
                  .size(col.bar.size));
        d.add(I::textBox(QStringLiteral("Text%1").arg(2 * c + 2), QString(), captionLeft, col.caption.top,
                         col.caption.width, col.caption.height)
                  .family(kNarrow)
                  .size(col.caption.size)
                  .bold(s.captionBold)
                  .growing(s.captionGrows));
    }
    return l;
}

} // namespace

ReportLayout thermalOne()
{
    return build({"rptBCThermal", "Barcode for thermal", 4575, 1665, true, true, true, false},
                 {{684, {144, 255, 3495, 9}, {432, 405, 3495, 18}, {864, 270, 3495, 9}}});
}

ReportLayout thermalTwo()
{
    QList<Column> cols;
    for (int left : {0, 2232})
        cols.append({left, {0, 255, 2130, 8.25}, {252, 480, 2130, 18}, {684, 225, 2130, 8.25}});
    // The caption may grow because a batch-and-date caption can run to three lines, while its
    // field is set just 225 high.
    return build({"rptTBC2", "Barcode", 4614, 1755, true, true, false, true}, cols);
}

ReportLayout thermalThree()
{
    // The third column ends exactly at the report's right edge, 3960 + 1755 = 5715. The middle bar
    // field, 1680 wide, is the narrowest and so sets the longest code this layout accepts.
    const int lefts[] = {108, 2016, 3960};
    const int widths[] = {1770, 1680, 1755};
    const int captionWidths[] = {1695, 1620, 1695};
    QList<Column> cols;
    for (int c = 0; c < 3; ++c)
        cols.append({lefts[c], {180, 255, widths[c], 8.25}, {468, 375, widths[c], 14.25},
                     {828, 195, captionWidths[c], 6.75}});
    return build({"rptTBC3", "Barcode", 5715, 1245, true, true, true, true}, cols);
}

ReportLayout pageLarge()
{
    const int lefts[] = {36, 3420, 6840};
    const int captionWidths[] = {3090, 3090, 3045};
    QList<Column> cols;
    for (int c = 0; c < 3; ++c) {
        Column col{lefts[c], {0, 255, 3090, 9}, {252, 462, 3375, 18}, {756, 270, captionWidths[c], 9.75}};
        // In the middle column the name and caption start 36 to the right of the bar, at 3456
        // against 3420.
        if (c == 1)
            col.nameLeft = col.captionLeft = 3456;
        cols.append(col);
    }
    return build({"rptBC", "Barcode", 10326, 1200, false, true, true, false}, cols);
}

ReportLayout pageSmall()
{
    // Lefts and bar widths belong together: the first bar ends at 0 + 2694, short of the second
    // column at 2730, so widening one means moving its neighbours.
    const int lefts[] = {0, 2730, 5460, 8223};
    const int barHeights[] = {354, 354, 366, 366};
    const int barWidths[] = {2694, 2694, 2691, 2742};
    QList<Column> cols;
    for (int c = 0; c < 4; ++c)
        cols.append({lefts[c], {0, 219, 1758, 6.75}, {216, barHeights[c], barWidths[c], 14.25},
                     {576, 234, 1758, 6.75}});
    return build({"rptBarcode", "Barcode", 11010, 1095, false, true, true, false}, cols);
}

QStringList nameLabels(const ReportLayout &layout)
{
    QStringList out;
    for (const ReportItem &i : layout.band(BandKind::Detail).items)
        if (i.kind == ItemKind::Label && i.name.startsWith(QLatin1String("LbName")))
            out << i.name;
    return out;
}

} // namespace cnorda::LabelLayouts
