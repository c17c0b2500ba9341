// Every page and roll layout drawn over long sample values: no two texts
// drawn over each other, every caption and figure whole inside its box, a
// long name cut at a whole letter inside its own box, no text across a
// column rule, and two texts of one line never run into each other. Drawn
// once more with the widest figures of a wholesale book in every box that
// takes a number: each figure shows every digit, condensed inside its box.

#include "platform/report/ReportFormat.h"
#include "platform/report/ReportRenderer.h"
#include "support/DrawnInk.h"
#include "support/LayoutCatalogue.h"

#include <QSet>
#include <QtTest>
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

} // namespace

class TstLayoutTexts : public QObject
{
    Q_OBJECT
private slots:
    void cutsAtWholeLetters_data();
    void cutsAtWholeLetters();
    void everyLayoutKeepsItsTextsApartAndInside_data();
    void everyLayoutKeepsItsTextsApartAndInside();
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

CNORDA_TEST_MAIN(TstLayoutTexts)
#include "tst_layouttexts.moc"
