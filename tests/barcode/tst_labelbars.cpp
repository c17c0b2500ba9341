// The label layouts' bars read back by a real decoder: each layout printed
// to a 300 dpi picture and read by zbarimg.

#include "LabelFixture.h"

#include "barcode/LabelPrint.h"
#include "platform/barcode/Code39Bars.h"
#include "platform/report/ReportRenderer.h"
#include "support/TestDb.h"

#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

using namespace cnorda;
using cnorda::test::TestDb;

namespace {

constexpr int kDpi = 300;

enum class Routine { One, Two, ThreeThermal, ThreePage, Four };

LabelPrint::Run runOf(const LabelPrint &print, Routine routine, const LabelPrint::Request &r)
{
    switch (routine) {
    case Routine::One: return print.oneAcross(r);
    case Routine::Two: return print.twoAcross(r);
    case Routine::ThreeThermal: return print.threeAcross(r, true);
    case Routine::ThreePage: return print.threeAcross(r, false);
    case Routine::Four: break;
    }
    return print.fourAcross(r);
}

// The first page of the report as a picture of the given resolution.
QImage picture(const RenderedReport &report)
{
    const QSize px(qCeil(report.pageSize.width() * kDpi / 1440.0), qCeil(report.pageSize.height() * kDpi / 1440.0));
    QImage img(px, QImage::Format_RGB32);
    img.setDotsPerMeterX(qRound(kDpi / 0.0254));
    img.setDotsPerMeterY(qRound(kDpi / 0.0254));
    img.fill(Qt::white);
    QPainter p(&img);
    ReportRenderer::scaleToTwips(p, kDpi);
    ReportRenderer::paintPage(report, 1, p);
    p.end();
    return img;
}

// What zbarimg reads in the file, one symbol a line.
QStringList decode(const QString &file)
{
    QProcess z;
    z.start(QStandardPaths::findExecutable(QStringLiteral("zbarimg")),
            {QStringLiteral("--quiet"), QStringLiteral("--raw"), file});
    z.waitForFinished(20000);
    QStringList out = QString::fromUtf8(z.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    return out;
}

} // namespace

Q_DECLARE_METATYPE(Routine)

class TstLabelBars : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void decodes_data();
    void decodes();
    void symbolShape();
    void refusedCharacter();

private:
    std::unique_ptr<TestDb> m_t;
    QTemporaryDir m_dir;
};

void TstLabelBars::initTestCase()
{
    // Without the decoder the bars cannot be checked: that is a failure,
    // not a skip.
    QVERIFY2(!QStandardPaths::findExecutable(QStringLiteral("zbarimg")).isEmpty(),
             "zbarimg (Debian zbar-tools) is needed to read the bars back");
    QVERIFY(m_dir.isValid());
}

void TstLabelBars::init()
{
    m_t = std::make_unique<TestDb>();
    QVERIFY2(m_t->ok(), qPrintable(m_t->error()));
}

void TstLabelBars::cleanup()
{
    m_t.reset();
}

void TstLabelBars::decodes_data()
{
    QTest::addColumn<Routine>("routine");
    QTest::addColumn<QString>("code");
    QTest::addColumn<int>("labels");     // labels on the first row
    QTest::addColumn<QString>("expected");

    const struct {
        const char *name;
        Routine routine;
        int across;
    } layouts[] = {{"rptBCThermal", Routine::One, 1},  {"rptTBC2", Routine::Two, 2},
                   {"rptTBC3", Routine::ThreeThermal, 3}, {"rptBC", Routine::ThreePage, 3},
                   {"rptBarcode", Routine::Four, 4}};
    for (const auto &l : layouts) {
        QTest::addRow("%s A1", l.name) << l.routine << "A1" << l.across << "A1";
        QTest::addRow("%s a1", l.name) << l.routine << "a1" << l.across << "A1";
        QTest::addRow("%s ITEM-7.5", l.name) << l.routine << "ITEM-7.5" << l.across << "ITEM-7.5";
    }
    // The longest code in the narrowest bar field: one pixel a module.
    QTest::addRow("rptBarcode 20 characters")
        << Routine::Four << "PARA500-TAB/20X+1.5%" << 4 << "PARA500-TAB/20X+1.5%";
}

void TstLabelBars::decodes()
{
    QFETCH(Routine, routine);
    QFETCH(QString, code);
    QFETCH(int, labels);
    QFETCH(QString, expected);
    Database &db = m_t->db();
    labelfixture::addItem(db, code, QStringLiteral("Panadol"));

    const LabelPrint print(db);
    const LabelPrint::Run run =
        runOf(print, routine, labelfixture::request({code}, {QString::number(labels)}));
    const RenderedReport report = ReportRenderer::render(run.layout, run.data, QDate(2024, 3, 1));
    const QImage page = picture(report);

    // Each bar field of the first row on its own, as a scanner sees one
    // label.
    QStringList read;
    int fields = 0;
    for (const DrawnItem &d : report.pages.value(0)) {
        if (d.kind != DrawnItem::Kind::Bars || d.text.isEmpty())
            continue;
        const QRect px(qFloor(d.rect.x() * kDpi / 1440.0), qFloor(d.rect.y() * kDpi / 1440.0),
                       qCeil(d.rect.width() * kDpi / 1440.0), qCeil(d.rect.height() * kDpi / 1440.0));
        const QString file = m_dir.filePath(QStringLiteral("%1-%2.png").arg(QTest::currentDataTag()).arg(++fields))
                                 .replace(' ', '_');
        QVERIFY(page.copy(px).save(file));
        read << decode(file);
    }
    QCOMPARE(fields, labels);
    QCOMPARE(read, QStringList(QList<QString>(labels, expected)));
}

void TstLabelBars::symbolShape()
{
    // Start, stop and no check character: "A1" is four characters of 13
    // modules less the last gap; lower case encodes as capitals.
    const Code39Bars bars = Code39Bars::encode(QStringLiteral("a1"));
    QVERIFY(bars.ok());
    QCOMPARE(bars.text(), QStringLiteral("*A1*"));
    QCOMPARE(bars.modules(), 4 * 13 - 1);
    QCOMPARE(bars.bars().size(), 4 * 5);

    // Drawn into a field: whole pixels a module, ten modules of white on
    // each side inside the field.
    QImage img(400, 40, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    bars.paint(p, QRectF(0, 0, 400, 40));
    p.end();
    const int module = 400 / (51 + 20);
    const int left = (400 - module * 71) / 2 + module * 10;
    QCOMPARE(QColor(img.pixel(left - 1, 20)), QColor(Qt::white));
    QCOMPARE(QColor(img.pixel(left, 20)), QColor(Qt::black));
    QCOMPARE(QColor(img.pixel(left + 51 * module - 1, 20)), QColor(Qt::black));
    QCOMPARE(QColor(img.pixel(left + 51 * module, 20)), QColor(Qt::white));

    QCOMPARE(Code39Bars::codeOfBarText(QStringLiteral("*A1*")), QStringLiteral("A1"));
}

void TstLabelBars::refusedCharacter()
{
    const Code39Bars bars = Code39Bars::encode(QStringLiteral("A#1"));
    QVERIFY(!bars.ok());
    QVERIFY(bars.bars().isEmpty());
    QVERIFY2(bars.error().startsWith(QStringLiteral("Invalid character in data")), qPrintable(bars.error()));
    QCOMPARE(Code39Bars::firstRefused(QStringLiteral("A#1")), QChar('#'));

    // The print run refuses it before it writes a row: the last print's
    // rows stay.
    Database &db = m_t->db();
    labelfixture::addItem(db, QStringLiteral("B2"), QStringLiteral("Soap"));
    labelfixture::addItem(db, QStringLiteral("A#1"), QStringLiteral("Hash"));
    const LabelPrint print(db);
    print.twoAcross(labelfixture::request({"B2"}, {"3"}));
    QCOMPARE(labelfixture::rowsOf(db, 2), QStringList({"1:*B2*|*B2*", "2:*B2*"}));
    for (Routine r : {Routine::One, Routine::Two, Routine::Four}) {
        try {
            runOf(print, r, labelfixture::request({"B2", "A#1"}, {"1", "1"}));
            QFAIL("refused code printed");
        } catch (const LabelPrint::Refusal &e) {
            QCOMPARE(e.text(), QStringLiteral("Item code A#1 has a character a bar code cannot carry: #"));
        }
        QCOMPARE(labelfixture::rowsOf(db, 2), QStringList({"1:*B2*|*B2*", "2:*B2*"}));
    }
}

QTEST_MAIN(TstLabelBars)
#include "tst_labelbars.moc"
