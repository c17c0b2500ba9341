#include "ReportRenderer.h"
#include "ReportError.h"
#include "ReportFormat.h"
#include "platform/barcode/Code39Bars.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <algorithm>
#include <cmath>
#include <numeric>
#include <optional>
#include <vector>
#include <QImage>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPainterPath>
#include <QSet>

namespace cnorda {

namespace {

// Fonts are sized in twips so that measuring and drawing agree on every
// device: the painter's scale turns twips into device pixels.
QFont qfont(const ReportFont &f)
{
    QFont q(f.family);
    q.setPixelSize(qMax(1, qRound(f.pointSize * 20.0)));
    q.setBold(f.bold);
    q.setItalic(f.italic);
    q.setUnderline(f.underline);
    return q;
}

bool isText(ItemKind k)
{
    return k == ItemKind::Label || k == ItemKind::Field || k == ItemKind::Sum || k == ItemKind::Count;
}

double numberOf(const QVariant &v)
{
    if (!v.isValid() || v.isNull())
        return 0.0;
    bool ok = false;
    const double d = v.toString().trimmed().toDouble(&ok);
    return ok ? d : 0.0;
}

// Whether an item draws a figure (an amount, quantity, price, count,
// percentage or number): a sum, a count, a field given a number format
// or bound to a numeric column (its value is a number), a label the
// print filled with a figure (ReportLayout::setFigure). The one place
// that tells figures from texts, by the item and the value's type,
// never by the look of the text.
bool isFigure(const ReportItem &item, const QVariant &value)
{
    switch (item.kind) {
    case ItemKind::Sum:
    case ItemKind::Count:
        return true;
    case ItemKind::Label:
        return item.figure;
    case ItemKind::Field:
        if (item.figure)
            return true;
        if (!item.format.isEmpty())
            return !ReportFormat::isDateFormat(item.format);
        return ReportFormat::isNumber(value);
    default:
        return false;
    }
}

// A figure keeps this far (twips, about a millimetre) from a column rule or
// a neighbour's letters, so that two figures never read as one.
constexpr int kFigureGap = 60;

// Two items stand on one line when they share more than this (twips) down.
constexpr int kLineSlack = 20;

bool sameLine(const QRect &a, const QRect &b)
{
    return qMin(a.bottom(), b.bottom()) - qMax(a.top(), b.top()) > kLineSlack;
}

// Where a text w wide starts across the page, placed in a box by its
// alignment.
double alignedLeft(const QRect &box, double w, Align align)
{
    if (align == Align::Right)
        return box.x() + box.width() - w;
    if (align == Align::Center)
        return box.x() + (box.width() - w) / 2;
    return box.x();
}

// Where the letters of a text stand across the page. A figure's are
// taken as they would stand in its box at full size, or as the whole box
// where it has to be condensed (it never leaves its box).
QPair<double, double> inkAcross(const DrawnItem &d)
{
    double w = d.rect.width();
    if (d.figure)
        w = qMin(w, QFontMetricsF(qfont(d.font)).horizontalAdvance(d.text));
    else if (!d.wrap)
        w = ReportRenderer::textExtent(d).width();
    const double x = alignedLeft(d.rect, w, d.align);
    return {x, x + w};
}

// What stands in a figure's way across the page: a column rule, a frame's
// edge, another text's letters, a picture or bars, from a to b (a point
// where a == b).
struct Obstacle {
    double a, b;
};

// The obstacles one item puts on the lines its box covers. Each lies
// within the item's box across (a text's letters do: a text is cut, a
// figure condensed, to its box, and the font measures in whole 64ths, so
// the letters' ends add up exactly), so an item whose box is clear of a
// figure's, or only touches it, puts nothing in its way.
QList<Obstacle> obstaclesOf(const DrawnItem &o)
{
    QList<Obstacle> out;
    const QRect r = o.rect.normalized();
    const int right = r.x() + r.width();
    auto add = [&out](double a, double b) { out.append({a, b}); };
    switch (o.kind) {
    case DrawnItem::Kind::Line:
        if (o.rect.width() == 0)
            add(r.x(), r.x());
        break;
    case DrawnItem::Kind::Box:
        add(r.x(), r.x());
        add(right, right);
        break;
    case DrawnItem::Kind::Text:
        if (o.border) {
            add(r.x(), r.x());
            add(right, right);
        }
        if (!o.text.isEmpty()) {
            const auto [a, b] = inkAcross(o);
            if (b > a)
                add(a, b);
        }
        break;
    case DrawnItem::Kind::Picture:
    case DrawnItem::Kind::Bars:
        add(r.x(), right);
        break;
    default:
        break;
    }
    return out;
}

// Narrows each figure's room to the part of its box clear of column rules,
// frames and its neighbours on the line, giving up only the side away from
// where it is aligned: a right-aligned total keeps its right edge, a
// centred one its middle.
//
// A long report has thousands of items a page, so a figure looks only at
// the items that can share its line: those whose top lies at most the
// tallest item's height above the figure's and not below its bottom, found
// in the items ordered by their tops. An item is measured (its letters'
// extent is the costly part) the first time it stands in a figure's way
// across, and once only.
void roomForFigures(QList<DrawnItem> &page)
{
    QList<QRect> boxes;
    boxes.reserve(page.size());
    int tallest = 0;
    for (const DrawnItem &d : std::as_const(page)) {
        boxes.append(d.rect.normalized());
        tallest = qMax(tallest, boxes.last().height());
    }
    std::vector<qsizetype> byTop(size_t(page.size()));
    std::iota(byTop.begin(), byTop.end(), qsizetype(0));
    std::sort(byTop.begin(), byTop.end(),
              [&boxes](qsizetype a, qsizetype b) { return boxes.at(a).top() < boxes.at(b).top(); });
    std::vector<std::optional<QList<Obstacle>>> measured(size_t(page.size()));

    for (qsizetype k = 0; k < page.size(); ++k) {
        DrawnItem &f = page[k];
        f.room = QRect();
        if (f.kind != DrawnItem::Kind::Text || !f.figure || f.wrap)
            continue;
        const double lo = f.rect.left(), hi = f.rect.x() + f.rect.width();
        const double mid = (lo + hi) / 2;
        double left = lo, right = hi;
        const int highest = f.rect.top() - tallest;
        auto n = std::lower_bound(byTop.begin(), byTop.end(), highest,
                                  [&boxes](qsizetype i, int top) { return boxes.at(i).top() < top; });
        for (; n != byTop.end() && boxes.at(*n).top() <= f.rect.bottom(); ++n) {
            const QRect &r = boxes.at(*n);
            if (*n == k || r.x() + r.width() <= lo || r.x() >= hi || !sameLine(f.rect, r))
                continue;
            std::optional<QList<Obstacle>> &obstacles = measured[size_t(*n)];
            if (!obstacles)
                obstacles = obstaclesOf(page.at(*n));
            for (const Obstacle &o : std::as_const(*obstacles)) {
                if (o.b <= lo || o.a >= hi)
                    continue;
                if (f.align == Align::Right) {
                    if (o.b < hi)
                        left = qMax(left, o.b + kFigureGap);
                } else if (f.align == Align::Left) {
                    if (o.a > lo)
                        right = qMin(right, o.a - kFigureGap);
                } else if (o.b <= mid) {
                    left = qMax(left, o.b + kFigureGap);
                } else if (o.a >= mid) {
                    right = qMin(right, o.a - kFigureGap);
                }
            }
        }
        if (f.align == Align::Center) {
            const double half = qMin(mid - left, right - mid);
            left = mid - half;
            right = mid + half;
        }
        // A box whose neighbours leave it next to nothing is drawn in the
        // box as it is: the figure is still whole.
        if (right - left < f.rect.width() / 4.0)
            continue;
        if (left > lo || right < hi)
            f.room = QRect(int(std::ceil(left)), f.rect.y(), int(std::floor(right) - std::ceil(left)),
                           f.rect.height());
    }
}

// The rows a band's values come from.
struct Context {
    const ReportTable *table = nullptr;
    int row = -1;
    const ReportGroup *group = nullptr;
};

class Pager
{
public:
    Pager(const ReportLayout &layout, const ReportData &data, const QDate &today, QSizeF paper)
        : L(layout), D(data), m_today(today)
    {
        out.name = layout.name;
        out.title = layout.title;
        // A roll keeps its own width whatever paper the printer reports.
        m_paper = layout.page.roll || paper.isEmpty() ? layout.page.paper : paper;
        if (layout.page.roll)
            m_paper.setHeight(0);
        m_margins = layout.page.margins;
        for (const ReportGroup &g : D.groups)
            for (int r = 0; r < g.children.rows.size(); ++r)
                m_all.append({&g.children, r, &g});
        if (!D.grouped)
            for (int r = 0; r < D.rows.rows.size(); ++r)
                m_all.append({&D.rows, r, nullptr});
        // The page footer keeps room for its grown texts on every page.
        const ReportBand &pf = layout.band(BandKind::PageFooter);
        m_footer = pf.visible ? height(pf, firstRow()) : 0;
    }

    RenderedReport run()
    {
        startPage(true);
        place(BandKind::ReportHeader, firstRow());
        place(BandKind::PageHeader, firstRow());
        m_fresh = true;
        if (D.grouped) {
            for (const ReportGroup &g : D.groups) {
                Context gc{&g.children, g.children.rows.isEmpty() ? -1 : 0, &g};
                place(BandKind::GroupHeader, gc);
                for (int r = 0; r < g.children.rows.size(); ++r)
                    place(BandKind::Detail, Context{&g.children, r, &g});
                place(BandKind::GroupFooter, gc);
            }
        } else {
            for (int r = 0; r < D.rows.rows.size(); ++r)
                place(BandKind::Detail, Context{&D.rows, r, nullptr});
        }
        place(BandKind::ReportFooter, m_last);
        endPage();
        if (L.page.roll)
            out.pageSize = QSizeF(m_paper.width(), m_y + m_footer + m_margins.bottom());
        else
            out.pageSize = m_paper;
        const QString count = QString::number(out.pages.size());
        for (const auto &[page, index] : m_pendingCount)
            out.pages[page][index].text.replace(QStringLiteral("%P"), count);
        // Letters are measured with the fonts of a GUI application; without
        // one nothing is drawn and every box stands as laid out.
        if (qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
            for (QList<DrawnItem> &page : out.pages)
                roomForFigures(page);
        return out;
    }

private:
    Context firstRow() const
    {
        return m_all.isEmpty() ? Context{} : m_all.first();
    }

    int limit() const
    {
        return int(m_paper.height() - m_margins.bottom()) - m_footer;
    }

    void startPage(bool first)
    {
        out.pages.append(QList<DrawnItem>());
        m_page = int(out.pages.size());
        m_y = int(m_margins.top());
        if (!first)
            place(BandKind::PageHeader, m_next);
        m_fresh = true;
    }

    void endPage()
    {
        const ReportBand &pf = L.band(BandKind::PageFooter);
        if (!pf.visible)
            return;
        const int y = L.page.roll ? m_y : limit();
        emitBand(pf, m_last, y, m_footer);
    }

    void place(BandKind kind, const Context &ctx)
    {
        const ReportBand &band = L.band(kind);
        if (!band.visible)
            return;
        const int h = height(band, ctx);
        const bool pageBand = kind == BandKind::PageHeader;
        // A band that takes no room never starts a page: after a detail
        // band that grew past the page (a label whose caption took a second
        // line), an empty report footer would otherwise feed a blank page.
        if (!L.page.roll && !pageBand && !m_fresh && h > 0 && m_y + h > limit()) {
            m_next = ctx;
            endPage();
            startPage(false);
        }
        emitBand(band, ctx, m_y, h);
        m_y += h;
        if (!pageBand)
            m_fresh = false;
        if (kind == BandKind::Detail)
            m_last = ctx;
    }

    // How far each item of a band moves down: a text that grows pushes
    // every item of the rows below it (an item that starts below the middle
    // of its box) down by its growth and by what pushed it, so that no two
    // texts overlap.
    struct Growth
    {
        QList<int> shift, grown;
        int extra = 0;  // what the band grows by
    };

    Growth growth(const ReportBand &band, const Context &ctx)
    {
        const qsizetype n = band.items.size();
        Growth g;
        g.shift = QList<int>(n, 0);
        g.grown = QList<int>(n, 0);
        for (qsizetype k = 0; k < n; ++k) {
            const ReportItem &i = band.items.at(k);
            if (i.visible && i.canGrow && isText(i.kind))
                g.grown[k] = qMax(0, measure(i, textFor(i, band.kind, ctx)) - i.height);
        }
        // Top to bottom, so that a pushed text pushes on in its turn.
        QList<qsizetype> order(n);
        std::iota(order.begin(), order.end(), 0);
        std::stable_sort(order.begin(), order.end(),
                         [&band](qsizetype a, qsizetype b) { return band.items.at(a).y < band.items.at(b).y; });
        for (qsizetype a = 0; a < n; ++a) {
            const qsizetype j = order.at(a);
            const ReportItem &item = band.items.at(j);
            for (qsizetype b = 0; b < a; ++b) {
                const qsizetype i = order.at(b);
                const ReportItem &above = band.items.at(i);
                if (g.grown.at(i) > 0 && item.y >= above.y + above.height / 2)
                    g.shift[j] = qMax(g.shift.at(j), g.shift.at(i) + g.grown.at(i));
            }
        }
        for (qsizetype k = 0; k < n; ++k)
            g.extra = qMax(g.extra, g.shift.at(k) + g.grown.at(k));
        return g;
    }

    int height(const ReportBand &band, const Context &ctx)
    {
        return band.height + growth(band, ctx).extra;
    }

    static int measure(const ReportItem &i, const QString &text)
    {
        const QFontMetricsF fm(qfont(i.font));
        const QRectF r = fm.boundingRect(QRectF(0, 0, qMax(1, i.width), 1e7),
                                         int(Qt::AlignLeft | Qt::TextWordWrap), text);
        return int(std::ceil(r.height()));
    }

    QVariant valueOf(const QString &field, BandKind kind, const Context &ctx) const
    {
        if ((kind == BandKind::GroupHeader || kind == BandKind::GroupFooter) && ctx.group) {
            const int c = D.parentColumn(field);
            if (c >= 0)
                return ctx.group->parent.value(c);
        }
        if (ctx.table)
            return ctx.table->value(ctx.row, field);
        return QVariant();
    }

    QList<Context> scope(BandKind kind, const Context &ctx) const
    {
        if ((kind == BandKind::GroupHeader || kind == BandKind::GroupFooter || kind == BandKind::Detail)
            && ctx.group) {
            QList<Context> rows;
            for (int r = 0; r < ctx.group->children.rows.size(); ++r)
                rows.append({&ctx.group->children, r, ctx.group});
            return rows;
        }
        return m_all;
    }

    QString textFor(const ReportItem &i, BandKind kind, const Context &ctx) const
    {
        switch (i.kind) {
        case ItemKind::Label: {
            QString t = i.caption;
            t.replace(QStringLiteral("%D"), ReportFormat::longDate(m_today));
            t.replace(QStringLiteral("%d"), ReportFormat::shortDate(m_today));
            t.replace(QStringLiteral("%p"), QString::number(m_page));
            return t;
        }
        case ItemKind::Field:
        case ItemKind::Barcode:
            return ReportFormat::apply(valueOf(i.field, kind, ctx), i.format);
        case ItemKind::Sum: {
            double total = 0.0;
            for (const Context &c : scope(kind, ctx))
                total += numberOf(c.table->value(c.row, i.field));
            return ReportFormat::apply(QVariant(total), i.format);
        }
        case ItemKind::Count: {
            int n = 0;
            for (const Context &c : scope(kind, ctx))
                if (i.field.isEmpty() || !c.table->value(c.row, i.field).isNull())
                    ++n;
            return ReportFormat::apply(QVariant(n), i.format);
        }
        default:
            return QString();
        }
    }

    void emitBand(const ReportBand &band, const Context &ctx, int y, int h)
    {
        QList<DrawnItem> &page = out.pages.last();
        const int left = int(m_margins.left());
        if (band.fill.isValid()) {
            DrawnItem f;
            f.kind = DrawnItem::Kind::Fill;
            f.page = m_page;
            f.band = band.kind;
            f.rect = QRect(left, y, L.width, h);
            f.backColor = band.fill;
            page.append(f);
        }
        const Growth grown = growth(band, ctx);
        for (qsizetype k = 0; k < band.items.size(); ++k) {
            const ReportItem &i = band.items.at(k);
            if (!i.visible)
                continue;
            DrawnItem d;
            d.page = m_page;
            d.band = band.kind;
            d.name = i.name;
            d.rect = QRect(left + i.x, y + i.y + grown.shift.at(k), i.width, i.height);
            d.foreColor = i.foreColor;
            d.backColor = i.backColor;
            d.lineWidth = i.lineWidth;
            d.dotted = i.dotted;
            d.font = i.font;
            d.align = i.align;
            d.border = i.border;
            switch (i.kind) {
            case ItemKind::Line:
                d.kind = DrawnItem::Kind::Line;
                break;
            case ItemKind::Box:
                d.kind = DrawnItem::Kind::Box;
                d.cornerRadius = i.cornerRadius;
                break;
            case ItemKind::Picture:
                d.kind = DrawnItem::Kind::Picture;
                d.picture = i.picture;
                break;
            case ItemKind::Barcode:
                d.kind = DrawnItem::Kind::Bars;
                d.text = textFor(i, band.kind, ctx);
                break;
            default:
                d.kind = DrawnItem::Kind::Text;
                d.text = textFor(i, band.kind, ctx);
                d.figure = isFigure(i, i.kind == ItemKind::Field ? valueOf(i.field, band.kind, ctx) : QVariant());
                d.wrap = i.canGrow;
                if (i.canGrow)
                    d.rect.setHeight(qMax(i.height, measure(i, d.text)));
                if (i.kind == ItemKind::Label && i.caption.contains(QStringLiteral("%P")))
                    m_pendingCount.append({int(out.pages.size()) - 1, int(page.size())});
                break;
            }
            page.append(d);
        }
    }

    const ReportLayout &L;
    const ReportData &D;
    QDate m_today;
    QSizeF m_paper;
    QMarginsF m_margins;
    int m_footer = 0;
    int m_y = 0;
    int m_page = 0;
    bool m_fresh = true;
    QList<Context> m_all;
    Context m_last;
    Context m_next;
    QList<QPair<int, int>> m_pendingCount;
    RenderedReport out;
};

} // namespace

RenderedReport ReportRenderer::render(const ReportLayout &layout, const ReportData &data,
                                      const QDate &today, QSizeF paper)
{
    Pager p(layout, data, today, paper);
    return p.run();
}

void ReportRenderer::scaleToTwips(QPainter &painter, double dpi)
{
    const double s = dpi / 1440.0;
    painter.scale(s, s);
}

QString ReportRenderer::shownText(const DrawnItem &d)
{
    if (d.kind != DrawnItem::Kind::Text || d.wrap || d.figure)
        return d.text;
    const QFontMetricsF fm(qfont(d.font));
    const double room = d.rect.width();
    if (fm.horizontalAdvance(d.text) <= room)
        return d.text;
    // The longest start that fits (the advance grows with the length).
    qsizetype lo = 0, hi = d.text.size();
    while (lo < hi) {
        const qsizetype mid = (lo + hi + 1) / 2;
        if (fm.horizontalAdvance(d.text.left(mid)) <= room)
            lo = mid;
        else
            hi = mid - 1;
    }
    if (lo > 0 && d.text.at(lo - 1).isHighSurrogate())
        --lo;
    return d.text.left(lo);
}

QSizeF ReportRenderer::condensing(const DrawnItem &d)
{
    if (d.kind != DrawnItem::Kind::Text || !d.figure || d.wrap)
        return QSizeF(1.0, 1.0);
    const double natural = QFontMetricsF(qfont(d.font)).horizontalAdvance(d.text);
    const double room = qMax(0, (d.room.isNull() ? d.rect : d.room).width());
    if (natural <= room)
        return QSizeF(1.0, 1.0);
    const double across = room / natural;
    return QSizeF(across, across >= kNarrowest ? 1.0 : across / kNarrowest);
}

QSizeF ReportRenderer::textExtent(const DrawnItem &d)
{
    const QFontMetricsF fm(qfont(d.font));
    const QString shown = shownText(d);
    if (!d.wrap) {
        const QSizeF k = condensing(d);
        return QSizeF(fm.horizontalAdvance(shown) * k.width(), fm.height() * k.height());
    }
    const QRectF r = fm.boundingRect(QRectF(0, 0, qMax(1, d.rect.width()), 1e7),
                                     int(Qt::AlignLeft | Qt::TextWordWrap), shown);
    return r.size();
}

void ReportRenderer::paintPage(const RenderedReport &report, int page, QPainter &p)
{
    if (page < 1 || page > report.pages.size())
        return;
    for (const DrawnItem &d : report.pages.at(page - 1)) {
        QPen pen(d.foreColor, d.lineWidth);
        pen.setStyle(d.dotted ? Qt::DotLine : Qt::SolidLine);
        switch (d.kind) {
        case DrawnItem::Kind::Fill:
            p.fillRect(d.rect, d.backColor);
            break;
        case DrawnItem::Kind::Line:
            p.setPen(pen);
            p.drawLine(d.rect.topLeft(), QPoint(d.rect.x() + d.rect.width(), d.rect.y() + d.rect.height()));
            break;
        case DrawnItem::Kind::Box:
            p.setPen(pen);
            p.setBrush(d.backColor.isValid() ? QBrush(d.backColor) : QBrush(Qt::NoBrush));
            if (d.cornerRadius > 0)
                p.drawRoundedRect(d.rect, d.cornerRadius, d.cornerRadius);
            else
                p.drawRect(d.rect);
            p.setBrush(Qt::NoBrush);
            break;
        case DrawnItem::Kind::Picture: {
            const QImage img(d.picture);
            if (img.isNull())
                break;
            const QSize fit = img.size().scaled(d.rect.size(), Qt::KeepAspectRatio);
            const QRect target(d.rect.x() + (d.rect.width() - fit.width()) / 2,
                               d.rect.y() + (d.rect.height() - fit.height()) / 2, fit.width(), fit.height());
            p.drawImage(target, img);
            break;
        }
        case DrawnItem::Kind::Bars:
            if (d.backColor.isValid())
                p.fillRect(d.rect, d.backColor);
            Code39Bars::encode(Code39Bars::codeOfBarText(d.text)).paint(p, d.rect);
            break;
        case DrawnItem::Kind::Text: {
            if (d.backColor.isValid())
                p.fillRect(d.rect, d.backColor);
            if (d.border) {
                p.setPen(QPen(Qt::black, d.lineWidth));
                p.drawRect(d.rect);
            }
            const QFont font = qfont(d.font);
            p.setFont(font);
            p.setPen(d.foreColor);
            const QSizeF k = condensing(d);
            if (k.width() < 1.0) {
                // Drawn narrower (and smaller when even the narrowest
                // stretch is too wide) at its alignment inside its box, on
                // the line's baseline.
                const QFontMetricsF fm(font);
                const double natural = fm.horizontalAdvance(d.text);
                const double w = natural * k.width();
                const QRect room = d.room.isNull() ? d.rect : d.room;
                const double x = alignedLeft(room, w, d.align);
                p.save();
                p.translate(x, d.rect.y() + fm.ascent() * (1.0 - k.height()));
                p.scale(k.width(), k.height());
                p.drawText(QRectF(0, 0, natural, fm.height()),
                           int(Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine | Qt::TextDontClip), d.text);
                p.restore();
                break;
            }
            int flags = Qt::AlignTop;
            flags |= d.align == Align::Right ? Qt::AlignRight
                   : d.align == Align::Center ? Qt::AlignHCenter
                                              : Qt::AlignLeft;
            flags |= d.wrap ? Qt::TextWordWrap : Qt::TextSingleLine;
            p.drawText(d.rect, flags, shownText(d));
            break;
        }
        }
    }
}

void ReportRenderer::paint(const RenderedReport &report, QPagedPaintDevice &device)
{
    QPainter p;
    if (!p.begin(&device))
        throw ReportError(QStringLiteral("The printer could not be opened for printing."));
    scaleToTwips(p, device.logicalDpiX());
    for (int page = 1; page <= report.pageCount(); ++page) {
        if (page > 1 && !device.newPage()) {
            p.end();
            throw ReportError(QStringLiteral("The printer refused a new page."));
        }
        paintPage(report, page, p);
    }
    if (!p.end())
        throw ReportError(QStringLiteral("The printer did not accept the report."));
}

} // namespace cnorda
