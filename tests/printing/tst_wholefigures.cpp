// Saved invoices of ordinary and of the widest size through every invoice
// page and thermal layout: every number on the paper shows every digit,
// inside its own box, and the prices and the total read as the books hold
// them. The half page and the first thermal receipt are also written to
// PDF and read back as text.

#include "PageFixture.h"

#include "support/DrawnInk.h"

#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

using namespace cnorda;
using namespace cnorda::test;

using Prepare = PageLayouts::Prepared (*)(const Database &, const PrintLayouts::Call &);
Q_DECLARE_METATYPE(Prepare)

namespace {

// Prices 1,234.56 and 12,345.67 and a third line that brings the invoice
// to 830,011.13.
QList<SavedLine> ordinaryLines()
{
    return {{1, "A1", "Soap Bar", 1, 0, 1234.56, 0, 0, 0, 1234.56},
            {2, "B2", "Ball Pen", 1, 0, 12345.67, 0, 0, 0, 12345.67},
            {3, "C3", "Vitamin C Tabs", 1, 0, 816430.90, 0, 0, 0, 816430.90}};
}

// Forty-letter names, prices of 99,999.99, discounts of 99.99% and line
// amounts of twelve digits.
QList<SavedLine> widestLines()
{
    const QString name = QStringLiteral("MULTIVITAMIN SUSPENSION ZINC IRON 120 ML");
    QList<SavedLine> lines;
    for (int n = 1; n <= 3; ++n)
        lines.append({n, QStringLiteral("X%1").arg(n), name, 99999, 9999, 99999.99, 99.99, 9999.99, 9999.99,
                      123456789012.35});
    return lines;
}

// A text that reads as a number: digits with separators and a point, a
// sign, a percent sign.
bool readsAsNumber(const QString &text)
{
    QString t = text.trimmed();
    t.remove(QLatin1Char(','));
    if (t.endsWith(QLatin1Char('%')))
        t.chop(1);
    bool ok = false;
    t.toDouble(&ok);
    return ok && !t.isEmpty();
}

QString where(const DrawnItem &d)
{
    return whereDrawn(d) + QStringLiteral(" of \"%1\"").arg(d.text);
}

bool unseen(const DrawnItem &d)
{
    return d.foreColor == QColor(Qt::white) && !d.backColor.isValid();
}

// What reaches the paper: the shown texts of every page.
QStringList shownTexts(const RenderedReport &r)
{
    QStringList out;
    for (const QList<DrawnItem> &page : r.pages)
        for (const DrawnItem &d : page)
            if (d.kind == DrawnItem::Kind::Text)
                out << ReportRenderer::shownText(d).trimmed();
    return out;
}

bool showsOneOf(const QStringList &shown, const QStringList &forms)
{
    for (const QString &f : forms)
        if (shown.contains(f))
            return true;
    return false;
}

} // namespace

class TstWholeFigures : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void everyInvoiceLayoutPrintsEveryFigureWhole_data();
    void everyInvoiceLayoutPrintsEveryFigureWhole();
    void narrowestStretchStillShowsTheWholeFigure_data();
    void narrowestStretchStillShowsTheWholeFigure();
    void pdfReadsBackTheBooksFigures_data();
    void pdfReadsBackTheBooksFigures();

private:
    std::unique_ptr<TestDb> m_t;
    Options m_kept;
};

void TstWholeFigures::init()
{
    QVERIFY(openLayoutShop(m_t, m_kept));
}

void TstWholeFigures::cleanup()
{
    closeLayoutShop(m_t, m_kept);
}

void TstWholeFigures::everyInvoiceLayoutPrintsEveryFigureWhole_data()
{
    QTest::addColumn<Prepare>("prepare");
    QTest::addColumn<QString>("report");
    QTest::addColumn<bool>("widest");
    const QList<std::tuple<const char *, Prepare, QString>> layouts = {
        {"general", &PageLayouts::prepareGeneral, QString()},
        {"company groups", &PageLayouts::prepareCompGroups, QString()},
        {"batch", &PageLayouts::prepareBatch, QString()},
        {"monogram", &PageLayouts::prepareMonogram, QString()},
        {"memo", &PageLayouts::prepareMemo, QString()},
        {"personal", &PageLayouts::preparePage, QStringLiteral("rptPersonal2")},
        {"half page", &PageLayouts::preparePage, QStringLiteral("rptInvHalfP")},
        {"short", &PageLayouts::prepareShort, QString()},
        {"thermal 1", &PageLayouts::prepareThermal, QStringLiteral("Thermal1")},
        {"thermal 2", &PageLayouts::prepareThermal, QStringLiteral("rptInvTherm2")},
        {"thermal 3", &PageLayouts::prepareThermal, QStringLiteral("rptInvThermShort")},
    };
    for (const auto &[name, prepare, report] : layouts) {
        QTest::addRow("%s, ordinary", name) << prepare << report << false;
        QTest::addRow("%s, widest", name) << prepare << report << true;
    }
}

void TstWholeFigures::everyInvoiceLayoutPrintsEveryFigureWhole()
{
    QFETCH(Prepare, prepare);
    QFETCH(QString, report);
    QFETCH(bool, widest);
    saveInvoice(m_t->db(), 57, widest ? widestLines() : ordinaryLines());
    PrintLayouts::Call c = layoutCall(57, report);
    // The balance block too: previous balance, received, net balance.
    c.showBalance = true;
    c.prevBalance = widest ? 987654321098.76 : 30864.18;
    c.received = widest ? 123456789012.34 : 586419.33;
    c.docTotal = widest ? 370370367037.00 : 830011.00;
    const RenderedReport r = rendered(prepare(m_t->db(), c));

    QStringList faults;
    for (const QList<DrawnItem> &page : r.pages) {
        QList<DrawnItem> texts;
        for (const DrawnItem &d : page)
            if (d.kind == DrawnItem::Kind::Text && !ReportRenderer::shownText(d).trimmed().isEmpty())
                texts << d;
        for (const DrawnItem &d : std::as_const(texts)) {
            if (!readsAsNumber(d.text))
                continue;
            const QString shown = ReportRenderer::shownText(d);
            if (shown != d.text)
                faults << QStringLiteral("cut: ") + where(d);
            const QRectF ink = inkOf(d);
            if (ink.width() > d.rect.width() + 1)
                faults << QStringLiteral("wider than its box: ") + where(d);
            // Two figures never run together, and no rule splits a digit
            // (the white serial numbers do not print).
            for (const DrawnItem &o : std::as_const(texts)) {
                const QRectF both = ink.intersected(inkOf(o));
                if (&o != &d && !unseen(d) && !unseen(o) && both.width() > 20 && both.height() > 20)
                    faults << QStringLiteral("over another text: ") + where(d) + " / " + where(o);
            }
            for (const DrawnItem &rule : page)
                if (rule.kind == DrawnItem::Kind::Line && rule.rect.width() == 0
                    && rule.rect.x() > ink.left() + 1 && rule.rect.x() < ink.right() - 1
                    && qMin(rule.rect.top(), rule.rect.bottom()) < ink.bottom()
                    && qMax(rule.rect.top(), rule.rect.bottom()) > ink.top())
                    faults << QStringLiteral("across the rule at %1: ").arg(rule.rect.x()) + where(d);
        }
    }
    faults.removeDuplicates();
    const QStringList shown = shownTexts(r);
    if (!widest) {
        // Every price as the books hold it.
        if (!showsOneOf(shown, {"1234.56", "1,234.56"}))
            faults << QStringLiteral("no price 1234.56");
        if (!showsOneOf(shown, {"12345.67", "12,345.67"}))
            faults << QStringLiteral("no price 12345.67");
    } else if (!showsOneOf(shown, {"99999.99", "99,999.99"})) {
        faults << QStringLiteral("no price 99999.99");
    }
    for (const QString &f : std::as_const(faults))
        qInfo().noquote() << f;
    QVERIFY2(faults.isEmpty(), qPrintable(QString::number(faults.size()) + " faults, listed above; shown: "
                                          + shown.join(" ; ")));
}

void TstWholeFigures::narrowestStretchStillShowsTheWholeFigure_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("align");
    QTest::addColumn<double>("stretch"); // expected across, 1 when it fits
    QTest::addColumn<bool>("smaller");   // drawn in a smaller size too
    QTest::newRow("fits as it is") << "1,234.56" << 3000 << int(Align::Right) << 1.0 << false;
    QTest::newRow("condensed") << "830,011.13" << 700 << int(Align::Right) << 0.0 << false;
    QTest::newRow("below the narrowest") << "98,765,433,350.00" << 400 << int(Align::Left) << 0.0 << true;
    QTest::newRow("centred, below the narrowest") << "98,765,433,350.00" << 300 << int(Align::Center) << 0.0
                                                  << true;
}

// A figure wider than its box is drawn whole, narrower: down to the
// narrowest stretch the size stays, below it the size shrinks too, and
// in both it ends inside its box on its own side.
void TstWholeFigures::narrowestStretchStillShowsTheWholeFigure()
{
    QFETCH(QString, text);
    QFETCH(int, width);
    QFETCH(int, align);
    QFETCH(double, stretch);
    QFETCH(bool, smaller);
    DrawnItem d;
    d.text = text;
    d.figure = true;
    d.rect = QRect(1000, 0, width, 255);
    d.align = Align(align);
    QCOMPARE(ReportRenderer::shownText(d), text);
    const QSizeF k = ReportRenderer::condensing(d);
    if (stretch == 1.0) {
        QCOMPARE(k, QSizeF(1.0, 1.0));
    } else {
        QVERIFY(k.width() < 1.0);
        QCOMPARE(k.height() < 1.0, smaller);
        QCOMPARE(k.width() < ReportRenderer::kNarrowest, smaller);
        if (!smaller)
            QCOMPARE(k.height(), 1.0);
    }
    QVERIFY(ReportRenderer::textExtent(d).width() <= width + 0.5);

    // The same text as a name is cut at a whole letter instead.
    DrawnItem name = d;
    name.figure = false;
    QCOMPARE(ReportRenderer::condensing(name), QSizeF(1.0, 1.0));
    QCOMPARE(ReportRenderer::shownText(name) == text, stretch == 1.0);

    // Painted: the ink stays inside the box, on its aligned side.
    RenderedReport r;
    r.pageSize = QSizeF(6000, 600);
    r.pages = {{d}};
    QImage img(600, 60, QImage::Format_ARGB32);
    img.fill(Qt::white);
    {
        QPainter p(&img);
        ReportRenderer::scaleToTwips(p, 144);
        ReportRenderer::paintPage(r, 1, p);
    }
    int first = -1, last = -1;
    for (int x = 0; x < img.width(); ++x)
        for (int y = 0; y < img.height(); ++y)
            if (qGray(img.pixel(x, y)) < 128) {
                if (first < 0)
                    first = x;
                last = x;
                break;
            }
    QVERIFY(first >= 0);
    // Pixels of a tenth of an inch each: the box is 100 to 100 + width/10.
    QVERIFY2(first >= 100 - 1 && last <= 100 + width / 10 + 1,
             qPrintable(QStringLiteral("ink from %1 to %2").arg(first).arg(last)));
}

void TstWholeFigures::pdfReadsBackTheBooksFigures_data()
{
    QTest::addColumn<Prepare>("prepare");
    QTest::addColumn<QString>("report");
    QTest::addColumn<QStringList>("figures");
    QTest::newRow("half page") << Prepare(&PageLayouts::preparePage) << QString("rptInvHalfP")
                               << QStringList{"1,234.56", "12,345.67", "816,430.90", "830011.13"};
    QTest::newRow("thermal 1") << Prepare(&PageLayouts::prepareThermal) << QString("Thermal1")
                               << QStringList{"1234.56", "12345.67", "816430.90", "830,011"};
}

void TstWholeFigures::pdfReadsBackTheBooksFigures()
{
    QFETCH(Prepare, prepare);
    QFETCH(QString, report);
    QFETCH(QStringList, figures);
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (pdftotext.isEmpty())
        QSKIP("pdftotext (poppler-utils) is not installed: the PDF read-back is not checked");
    saveInvoice(m_t->db(), 57, ordinaryLines());
    const PageLayouts::Prepared p = prepare(m_t->db(), layoutCall(57, report));
    const RenderedReport r = rendered(p);

    QTemporaryDir dir;
    const QString pdf = dir.filePath("invoice.pdf");
    {
        QPdfWriter writer(pdf);
        writer.setResolution(1200);
        writer.setPageSize(QPageSize(r.pageSize / 20.0, QPageSize::Point));
        writer.setPageMargins(QMarginsF());
        ReportRenderer::paint(r, writer);
    }
    QProcess run;
    run.start(pdftotext, {pdf, QStringLiteral("-")});
    QVERIFY(run.waitForFinished(60000));
    QCOMPARE(run.exitCode(), 0);
    const QString text = QString::fromUtf8(run.readAllStandardOutput());
    // A figure stands whole: no digit, separator or point right before it,
    // no digit right after it.
    auto standing = [&text](const QString &figure, const QString &after) {
        const QRegularExpression re(QStringLiteral("(?<![\\d,.])") + QRegularExpression::escape(figure)
                                    + QStringLiteral("(?!") + after + QStringLiteral(")"));
        return re.match(text).hasMatch();
    };
    for (const QString &f : figures)
        QVERIFY2(standing(f, QStringLiteral("\\d")), qPrintable(f + " not read back from:\n" + text));
    // No shorter number that a cut would leave.
    for (const char *cut : {"1234.5", "1,234.5", "12345.", "12,345.", "12345.6", "12,345.6", "830,01", "830,0",
                            "83001"})
        QVERIFY2(!standing(QString::fromLatin1(cut), QStringLiteral("[\\d,]")),
                 qPrintable(QString::fromLatin1(cut) + " read back from:\n" + text));
}

CNORDA_TEST_MAIN(TstWholeFigures)
#include "tst_wholefigures.moc"
