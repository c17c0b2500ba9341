// Every page and roll layout drawn over long sample values: no two texts
// drawn over each other, every caption and figure whole inside its box, a
// long name cut at a whole letter inside its own box, no text across a
// column rule, and two texts of one line never run into each other. Drawn
// once more with the widest figures of a wholesale book in every box that
// takes a number: each figure shows every digit, condensed inside its box.
// The room each figure is given beside its rules and neighbours is the
// room that weighing it against every other item of its page gives.

#include "platform/report/ReportFormat.h"
#include "platform/report/ReportRenderer.h"
#include "support/DrawnInk.h"
#include "support/LayoutCatalogue.h"

#include <QFont>
#include <QFontMetricsF>
#include <QSet>
#include <QtTest>
#include <cmath>
#include <functional>

using namespace cnorda;

namespace {

const QList<test::NamedLayout> &layouts()
{
    return test::everyNamedLayout();
}

// Long values: names and addresses as long as a real item master holds,
// figures of a large wholesale invoice.
const QString kLongText =
    QStringLiteral("MULTIVITAMIN SUSPENSION WITH ZINC AND IRON FOR CHILDREN 120ML BOTTLE IN CARTON OF TWELVE");
constexpr double kFigure = 1234.56;
// Twelve digits before the point: "123,456,789,012.35" with separators.
constexpr double kWideFigure = 123456789012.35;
constexpr int kRows = 3;
// A figure and the text that follows it on its line stand at least this
// far apart (twips), so that a reader pairs the figure with its own name.
constexpr int kLineGap = 100;
// Two boxes that share less than a point (twips) across or down share no
// letter.
constexpr int kSlack = 20;

bool numericFormat(const QString &format)
{
    return !format.isEmpty() && !ReportFormat::isDateFormat(format);
}

// Every text box reads a column (a box bound by position reads the column
// of its own name); the group bands' columns are the parents'. Numeric:
// summed or given a number format; unformatted: given no format at all
// (names, codes, and the numbers of boxes bound by position).
struct Columns {
    QStringList detail, parent;
    QSet<QString> numeric, dates, unformatted;
    bool wide = false; // the widest figures, in every box that takes a number
};

Columns bindEveryBox(ReportLayout &layout)
{
    Columns c;
    const BandKind kinds[] = {BandKind::ReportHeader, BandKind::PageHeader, BandKind::GroupHeader, BandKind::Detail,
                              BandKind::GroupFooter,  BandKind::PageFooter, BandKind::ReportFooter};
    for (BandKind kind : kinds) {
        for (ReportItem &i : layout.band(kind).items) {
            if (i.kind == ItemKind::Label && i.caption.isEmpty())
                i.caption = kLongText; // filled by the print: a business name, a customer, an address
            if (i.kind != ItemKind::Field && i.kind != ItemKind::Barcode && i.kind != ItemKind::Sum)
                continue;
            if (i.field.isEmpty())
                i.field = i.name;
            const bool group = kind == BandKind::GroupHeader || kind == BandKind::GroupFooter;
            QStringList &into = group && i.kind != ItemKind::Sum ? c.parent : c.detail;
            if (!into.contains(i.field, Qt::CaseInsensitive))
                into << i.field;
            if (i.kind == ItemKind::Sum || numericFormat(i.format))
                c.numeric.insert(i.field.toLower());
            else if (ReportFormat::isDateFormat(i.format))
                c.dates.insert(i.field.toLower());
            else
                c.unformatted.insert(i.field.toLower());
        }
    }
    return c;
}

QVariant sample(const Columns &c, const QString &column)
{
    const QString key = column.toLower();
    if (c.numeric.contains(key))
        return c.wide ? kWideFigure : kFigure;
    if (c.dates.contains(key))
        return QStringLiteral("2026-12-31");
    if (c.wide && c.unformatted.contains(key))
        return kWideFigure;
    return kLongText;
}

ReportData sampleData(const ReportLayout &layout, const Columns &c)
{
    ReportTable rows;
    rows.columns = c.detail;
    for (int r = 0; r < kRows; ++r) {
        QVariantList row;
        for (const QString &col : c.detail)
            row << sample(c, col);
        rows.rows << row;
    }
    const bool grouped = !layout.band(BandKind::GroupHeader).items.isEmpty()
                         || !layout.band(BandKind::GroupFooter).items.isEmpty();
    if (!grouped)
        return ReportData::flat(rows);
    ReportData d;
    d.grouped = true;
    d.parentColumns = c.parent;
    for (int g = 0; g < 2; ++g) {
        ReportGroup group;
        for (const QString &col : c.parent)
            group.parent << sample(c, col);
        group.children = rows;
        d.groups << group;
    }
    return d;
}

bool sameLine(const QRectF &a, const QRectF &b)
{
    return a.top() < b.bottom() && b.top() < a.bottom();
}

// The room of the figure page[k], read plainly: the figure weighed against
// every other item of its page, each rule, frame edge, picture, bar and
// other text's letters on its line taking away the side away from the
// figure's alignment (a centred figure keeping its middle), the figure
// keeping a gap of 60 twips from each; a null room where nothing is taken
// or what is left is under a quarter of the box. The renderer looks only
// at the items that can stand on the figure's line; this looks at all.
QRect roomByEveryPair(const QList<DrawnItem> &page, qsizetype k)
{
    constexpr int gap = 60;
    const DrawnItem &f = page.at(k);
    if (f.kind != DrawnItem::Kind::Text || !f.figure || f.wrap)
        return QRect();
    const double lo = f.rect.left(), hi = f.rect.x() + f.rect.width(), mid = (lo + hi) / 2;
    double left = lo, right = hi;
    const auto take = [&](double a, double b) {
        if (b <= lo || a >= hi)
            return;
        if (f.align == Align::Right) {
            if (b < hi)
                left = qMax(left, b + gap);
        } else if (f.align == Align::Left) {
            if (a > lo)
                right = qMin(right, a - gap);
        } else if (b <= mid) {
            left = qMax(left, b + gap);
        } else if (a >= mid) {
            right = qMin(right, a - gap);
        }
    };
    for (qsizetype n = 0; n < page.size(); ++n) {
        const DrawnItem &o = page.at(n);
        const QRect r = o.rect.normalized();
        if (n == k || qMin(f.rect.bottom(), r.bottom()) - qMax(f.rect.top(), r.top()) <= 20)
            continue;
        const int edge = r.x() + r.width();
        if (o.kind == DrawnItem::Kind::Line && o.rect.width() == 0)
            take(r.x(), r.x());
        if (o.kind == DrawnItem::Kind::Box || (o.kind == DrawnItem::Kind::Text && o.border)) {
            take(r.x(), r.x());
            take(edge, edge);
        }
        if (o.kind == DrawnItem::Kind::Picture || o.kind == DrawnItem::Kind::Bars)
            take(r.x(), edge);
        if (o.kind == DrawnItem::Kind::Text && !o.text.isEmpty()) {
            // The letters as they stand at full size, a figure's condensed
            // to its whole box.
            double w = o.rect.width();
            if (o.figure) {
                QFont font(o.font.family);
                font.setPixelSize(qMax(1, qRound(o.font.pointSize * 20.0)));
                font.setBold(o.font.bold);
                font.setItalic(o.font.italic);
                font.setUnderline(o.font.underline);
                w = qMin(w, QFontMetricsF(font).horizontalAdvance(o.text));
            } else if (!o.wrap) {
                w = ReportRenderer::textExtent(o).width();
            }
            double x = o.rect.x();
            if (o.align == Align::Right)
                x += o.rect.width() - w;
            else if (o.align == Align::Center)
                x += (o.rect.width() - w) / 2;
            if (w > 0)
                take(x, x + w);
        }
    }
    if (f.align == Align::Center) {
        const double half = qMin(mid - left, right - mid);
        left = mid - half;
        right = mid + half;
    }
    if (right - left < f.rect.width() / 4.0 || (left <= lo && right >= hi))
        return QRect();
    return QRect(int(std::ceil(left)), f.rect.y(), int(std::floor(right) - std::ceil(left)), f.rect.height());
}

// The figures whose room differs from the every-pair reading, and how
// many figures were narrowed.
struct Rooms {
    QStringList faults;
    QStringList narrowed;
};

Rooms roomsOf(const RenderedReport &r)
{
    Rooms out;
    for (const QList<DrawnItem> &page : r.pages) {
        for (qsizetype k = 0; k < page.size(); ++k) {
            const DrawnItem &d = page.at(k);
            const QRect expected = roomByEveryPair(page, k);
            if (d.room != expected)
                out.faults << QStringLiteral("room (%1,%2 %3x%4) instead of (%5,%6 %7x%8): ")
                                  .arg(d.room.x())
                                  .arg(d.room.y())
                                  .arg(d.room.width())
                                  .arg(d.room.height())
                                  .arg(expected.x())
                                  .arg(expected.y())
                                  .arg(expected.width())
                                  .arg(expected.height())
                                  + test::whereDrawn(d);
            if (!d.room.isNull())
                out.narrowed << d.name;
        }
    }
    return out;
}

// One line of figures among column rules, frames and overlapping boxes:
// right-aligned, left-aligned and centred figures narrowed from the side
// away from their alignment; a rule that starts well above the line (the
// tallest item) still narrows the figure it crosses.
ReportLayout crowdedLine()
{
    ReportLayout l(QStringLiteral("Crowded"), QString(), 14000);
    ReportBand &b = l.band(BandKind::ReportHeader);
    b.height = 2000;
    const QString figure = QStringLiteral("123,456.78");
    b.add(ReportItem::line("TallRule", 3000, 0, 3000, 1800));
    b.add(ReportItem::label("RightFigure", figure, 2000, 900, 1600).right().holdsFigure());
    b.add(ReportItem::label("LeftFigure", figure, 4000, 900, 2000).holdsFigure());
    b.add(ReportItem::label("Overlapping", "NAME OVER THE FIGURE", 5200, 850, 2400));
    b.add(ReportItem::line("CentreRuleLeft", 8300, 700, 8300, 1300));
    b.add(ReportItem::label("CentredFigure", figure, 8000, 900, 2400).centred().holdsFigure());
    b.add(ReportItem::label("CentreNeighbour", "TEXT", 10100, 900, 1000));
    b.add(ReportItem::box("Frame", 11300, 600, 1600, 900));
    b.add(ReportItem::label("FramedFigure", figure, 11000, 900, 1500).right().holdsFigure());
    b.add(ReportItem::label("Touching", figure, 12500, 900, 1400).right().holdsFigure().framed());
    b.add(ReportItem::label("LineBelow", figure, 2000, 1400, 1600).right().holdsFigure());
    return l;
}

} // namespace

class TstLayoutTexts : public QObject
{
    Q_OBJECT
private slots:
    void cutsAtWholeLetters_data();
    void cutsAtWholeLetters();
    void everyLayoutKeepsItsTextsApartAndInside_data();
    void everyLayoutKeepsItsTextsApartAndInside();
    void figureRoomsAsEveryItemOfThePageLeavesThem_data();
    void figureRoomsAsEveryItemOfThePageLeavesThem();
    void crowdedFiguresNarrowedFromTheirFreeSide();
};

void TstLayoutTexts::cutsAtWholeLetters_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("width");
    QTest::addColumn<bool>("wrap");
    QTest::addColumn<bool>("whole");
    QTest::newRow("fits") << "ABC" << 3000 << false << true;
    QTest::newRow("too long") << kLongText << 2000 << false << false;
    QTest::newRow("no room") << "WWW" << 10 << false << false;
    QTest::newRow("wraps whole") << kLongText << 2000 << true << true;
}

void TstLayoutTexts::cutsAtWholeLetters()
{
    QFETCH(QString, text);
    QFETCH(int, width);
    QFETCH(bool, wrap);
    QFETCH(bool, whole);
    DrawnItem d;
    d.text = text;
    d.rect = QRect(0, 0, width, 255);
    d.wrap = wrap;
    const QString shown = ReportRenderer::shownText(d);
    QCOMPARE(shown == text, whole);
    QVERIFY(text.startsWith(shown));
    if (!wrap) {
        QVERIFY(ReportRenderer::textExtent(d).width() <= width);
        // One letter more would not fit.
        if (!whole) {
            DrawnItem more = d;
            more.text = text.left(shown.size() + 1);
            QVERIFY(ReportRenderer::shownText(more).size() == shown.size());
        }
    }
}

void TstLayoutTexts::everyLayoutKeepsItsTextsApartAndInside_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<bool>("spaced"); // a figure of a line stands apart from the name after it
    const QStringList unspaced = {};
    QTest::addColumn<bool>("apart"); // no two texts over each other, none across a column rule
    QTest::addColumn<bool>("wide");  // the widest figures in every box that takes a number
    for (int k = 0; k < layouts().size(); ++k) {
        const QString name = QString::fromLatin1(layouts().at(k).name);
        QTest::newRow(layouts().at(k).name) << k << !unspaced.contains(name) << true << false;
        QTest::addRow("%s, widest figures", layouts().at(k).name) << k << !unspaced.contains(name) << true << true;
    }
}

void TstLayoutTexts::everyLayoutKeepsItsTextsApartAndInside()
{
    QFETCH(int, index);
    QFETCH(bool, spaced);
    QFETCH(bool, apart);
    QFETCH(bool, wide);
    ReportLayout design = layouts().at(index).make();
    ReportLayout layout = design;
    Columns columns = bindEveryBox(layout);
    columns.wide = wide;
    const RenderedReport r = ReportRenderer::render(layout, sampleData(layout, columns), QDate(2026, 12, 31));
    QVERIFY(r.pageCount() >= 1);

    QStringList faults;
    for (const QList<DrawnItem> &page : r.pages) {
        QList<DrawnItem> texts;
        QList<QLine> rules;
        for (const DrawnItem &d : page) {
            if (d.kind == DrawnItem::Kind::Line && d.rect.width() == 0)
                rules << QLine(d.rect.x(), d.rect.y(), d.rect.x(), d.rect.y() + d.rect.height());
            // A white text on no dark ground does not show.
            bool unseen = d.foreColor == QColor(Qt::white) && !d.backColor.isValid();
            for (const DrawnItem &ground : page) {
                if (unseen && (ground.kind == DrawnItem::Kind::Box || ground.kind == DrawnItem::Kind::Fill)
                    && ground.backColor.isValid() && ground.backColor != QColor(Qt::white)
                    && ground.rect.contains(d.rect.center()))
                    unseen = false;
            }
            if (d.kind != DrawnItem::Kind::Text || ReportRenderer::shownText(d).isEmpty() || unseen)
                continue;
            texts << d;
            const ReportItem *item = design.item(d.band, d.name);
            QVERIFY2(item, qPrintable(d.name));
            // A figure shows every digit: a field its formatted value, a
            // sum or a count its whole text.
            const ReportItem *bound = layout.item(d.band, d.name);
            const bool number = bound->kind == ItemKind::Sum || bound->kind == ItemKind::Count
                                || (bound->kind == ItemKind::Field
                                    && (numericFormat(bound->format)
                                        || (wide && !columns.dates.contains(bound->field.toLower()))));
            if (number && !d.figure)
                faults << QStringLiteral("not drawn as a figure: ") + test::whereDrawn(d);
            if (number && ReportRenderer::shownText(d) != d.text)
                faults << QStringLiteral("figure cut: ") + test::whereDrawn(d) + " of \"" + d.text + "\"";
            if (wide && d.band == BandKind::Detail && bound->kind == ItemKind::Field && number) {
                const QString full = ReportFormat::apply(kWideFigure, bound->format);
                if (ReportRenderer::shownText(d) != full)
                    faults << QStringLiteral("figure not in full: ") + test::whereDrawn(d) + " for \"" + full + "\"";
            }
            // A caption of the design prints whole; a value may be cut, at
            // a whole letter.
            const bool whole = item->kind == ItemKind::Label && !item->caption.isEmpty();
            if (whole && ReportRenderer::shownText(d) != d.text)
                faults << QStringLiteral("cut: ") + test::whereDrawn(d) + " of \"" + d.text + "\"";
            const QSizeF extent = ReportRenderer::textExtent(d);
            if (extent.width() > d.rect.width() + 1 || (!d.wrap && extent.height() > d.rect.height() + 40))
                faults << QStringLiteral("outside its box: ") + test::whereDrawn(d);
        }
        for (qsizetype a = 0; a < texts.size(); ++a) {
            const DrawnItem &x = texts.at(a);
            const QRectF inkX = test::inkOf(x);
            for (qsizetype b = a + 1; b < texts.size(); ++b) {
                const DrawnItem &y = texts.at(b);
                const QRectF both = inkX.intersected(test::inkOf(y));
                if (apart && both.width() > kSlack && both.height() > kSlack) {
                    faults << QStringLiteral("over each other: ") + test::whereDrawn(x) + " / " + test::whereDrawn(y);
                    continue;
                }
                const QRectF inkY = test::inkOf(y);
                if (!sameLine(inkX, inkY))
                    continue;
                const DrawnItem &first = inkX.left() < inkY.left() ? x : y;
                const DrawnItem &next = inkX.left() < inkY.left() ? y : x;
                const double gap = test::inkOf(next).left() - test::inkOf(first).right();
                // Framed cells have their rule between them.
                const bool lineOfRows = first.band == BandKind::Detail && next.band == BandKind::Detail
                                        && !first.border && !next.border
                                        && design.item(first.band, first.name)->kind != ItemKind::Label
                                        && design.item(next.band, next.name)->kind != ItemKind::Label;
                if (spaced && lineOfRows && first.align == Align::Right && next.align == Align::Left
                    && gap < kLineGap)
                    faults << QStringLiteral("run together: ") + test::whereDrawn(first) + " / " + test::whereDrawn(next);
            }
            for (const QLine &rule : rules) {
                if (apart && rule.x1() > inkX.left() + 1 && rule.x1() < inkX.right() - 1 && rule.y1() < inkX.bottom()
                    && rule.y2() > inkX.top())
                    faults << QStringLiteral("across the rule at %1: ").arg(rule.x1()) + test::whereDrawn(x);
            }
        }
    }
    faults.removeDuplicates();
    for (const QString &f : std::as_const(faults))
        qInfo().noquote() << f;
    QVERIFY2(faults.isEmpty(), qPrintable(QString::number(faults.size()) + " faults, listed above"));
}

void TstLayoutTexts::figureRoomsAsEveryItemOfThePageLeavesThem_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<bool>("wide");
    for (int k = 0; k < layouts().size(); ++k) {
        QTest::newRow(layouts().at(k).name) << k << false;
        QTest::addRow("%s, widest figures", layouts().at(k).name) << k << true;
    }
}

void TstLayoutTexts::figureRoomsAsEveryItemOfThePageLeavesThem()
{
    QFETCH(int, index);
    QFETCH(bool, wide);
    ReportLayout layout = layouts().at(index).make();
    Columns columns = bindEveryBox(layout);
    columns.wide = wide;
    const Rooms rooms = roomsOf(ReportRenderer::render(layout, sampleData(layout, columns), QDate(2026, 12, 31)));
    for (const QString &f : rooms.faults)
        qInfo().noquote() << f;
    QVERIFY2(rooms.faults.isEmpty(), qPrintable(QString::number(rooms.faults.size()) + " faults, listed above"));
}

void TstLayoutTexts::crowdedFiguresNarrowedFromTheirFreeSide()
{
    const Rooms rooms = roomsOf(ReportRenderer::render(crowdedLine(), ReportData(), QDate(2026, 12, 31)));
    for (const QString &f : rooms.faults)
        qInfo().noquote() << f;
    QVERIFY2(rooms.faults.isEmpty(), qPrintable(QString::number(rooms.faults.size()) + " faults, listed above"));
    QStringList narrowed = rooms.narrowed;
    narrowed.sort();
    QCOMPARE(narrowed, QStringList({"CentredFigure", "FramedFigure", "LeftFigure", "LineBelow", "RightFigure",
                                    "Touching"}));
}

CNORDA_TEST_MAIN(TstLayoutTexts)
#include "tst_layouttexts.moc"
