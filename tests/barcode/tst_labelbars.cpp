// The label layouts' bars read back by a real decoder: each layout printed
// to a 300 dpi picture and read by zbarimg.

#include "LabelFixture.h"

#include "barcode/LabelPrint.h"
#include "platform/barcode/BarFit.h"
#include "platform/report/ReportError.h"
#include "platform/widgets/ReportOutput.h"
#include "platform/report/ReportRenderer.h"
#include "support/TestDb.h"

#include <QImage>
#include <QFileInfo>
#include <QPainter>
#include <QPrinter>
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
QImage picture(const RenderedReport &report, int dpi = kDpi)
{
    const QSize px(qCeil(report.pageSize.width() * dpi / 1440.0), qCeil(report.pageSize.height() * dpi / 1440.0));
    QImage img(px, QImage::Format_RGB32);
    img.setDotsPerMeterX(qRound(dpi / 0.0254));
    img.setDotsPerMeterY(qRound(dpi / 0.0254));
    img.fill(Qt::white);
    QPainter p(&img);
    ReportRenderer::scaleToTwips(p, dpi);
    ReportRenderer::paintPage(report, 1, p);
    p.end();
    return img;
}

// A code of n characters of Code 39's own set.
QString codeOf(int n)
{
    static const QString chars = QStringLiteral("PARA500-TAB/20X+1.5%ZQ9W8E7R6T4Y3U2I");
    QString out;
    for (int i = 0; i < n; ++i)
        out += chars.at(i % chars.size());
    return out;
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
    void refusedCharacter();
    void fitsThePrinter_data();
    void fitsThePrinter();
    void printerRefusesBeforePrinting();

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

void TstLabelBars::refusedCharacter()
{
    // A code with a character the bars cannot carry: the print run refuses
    // it before it writes a row, and the last print's rows stay.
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

void TstLabelBars::fitsThePrinter_data()
{
    QTest::addColumn<Routine>("routine");
    QTest::addColumn<int>("dpi");
    QTest::addColumn<int>("longest"); // characters in the narrowest bar field
    QTest::addColumn<int>("labels");
    // Narrowest bar fields: 3495, 2130, 1680, 3375 and 2691 twips; a code of
    // n characters takes 13 n + 45 modules with its quiet zones.
    const struct {
        const char *name;
        Routine routine;
        int across, at203, at300;
    } layouts[] = {{"rptBCThermal", Routine::One, 1, 34, 52},  {"rptTBC2", Routine::Two, 2, 19, 30},
                   {"rptTBC3", Routine::ThreeThermal, 3, 14, 23}, {"rptBC", Routine::ThreePage, 3, 33, 50},
                   {"rptBarcode", Routine::Four, 4, 25, 39}};
    for (const auto &l : layouts) {
        QTest::addRow("%s 203 dpi", l.name) << l.routine << 203 << l.at203 << l.across;
        QTest::addRow("%s 300 dpi", l.name) << l.routine << 300 << l.at300 << l.across;
    }
}

void TstLabelBars::fitsThePrinter()
{
    // The longest code that fits prints and scans at the printer's own
    // resolution; one character more is refused before a row is written.
    QFETCH(Routine, routine);
    QFETCH(int, dpi);
    QFETCH(int, longest);
    QFETCH(int, labels);
    Database &db = m_t->db();
    const QString fits = codeOf(longest), over = codeOf(longest + 1);
    labelfixture::addItem(db, fits, QStringLiteral("Fits"));
    labelfixture::addItem(db, over, QStringLiteral("Over"));
    const LabelPrint print(db);

    LabelPrint::Request r = labelfixture::request({fits}, {QString::number(labels)});
    r.dpi = dpi;
    const LabelPrint::Run run = runOf(print, routine, r);
    const RenderedReport report = ReportRenderer::render(run.layout, run.data, QDate(2024, 3, 1));
    QCOMPARE(BarFit::check(report, dpi), QString());
    const QImage page = picture(report, dpi);
    QStringList read;
    int fields = 0;
    for (const DrawnItem &d : report.pages.value(0)) {
        if (d.kind != DrawnItem::Kind::Bars || d.text.isEmpty())
            continue;
        const QRect px(qFloor(d.rect.x() * dpi / 1440.0), qFloor(d.rect.y() * dpi / 1440.0),
                       qCeil(d.rect.width() * dpi / 1440.0), qCeil(d.rect.height() * dpi / 1440.0));
        const QString file = m_dir.filePath(QStringLiteral("fit-%1-%2.png").arg(QTest::currentDataTag()).arg(++fields))
                                 .replace(' ', '_');
        QVERIFY(page.copy(px).save(file));
        read << decode(file);
    }
    QCOMPARE(fields, labels);
    QCOMPARE(read, QStringList(QList<QString>(labels, fits)));
    const QStringList rows = labelfixture::rowsOf(db, labels);

    const QString refusal = QStringLiteral("Item %1: its bar code cannot scan on these labels at %2 dpi. "
                                           "The longest code that fits is %3 characters.")
                                .arg(over)
                                .arg(dpi)
                                .arg(longest);
    r = labelfixture::request({fits, over}, {"1", "1"});
    r.dpi = dpi;
    try {
        runOf(print, routine, r);
        QFAIL("a code too long for the printer printed");
    } catch (const LabelPrint::Refusal &e) {
        QCOMPARE(e.text(), refusal);
    }
    QCOMPARE(labelfixture::rowsOf(db, labels), rows);
    // Laid out without the check, the printing refuses it the same way.
    r.dpi = 0;
    const LabelPrint::Run unchecked = runOf(print, routine, r);
    QCOMPARE(BarFit::check(ReportRenderer::render(unchecked.layout, unchecked.data, QDate(2024, 3, 1)), dpi), refusal);
}

void TstLabelBars::printerRefusesBeforePrinting()
{
    // The print path itself (the preview window's "Print..." goes through
    // it with whatever printer the user picks): nothing is written.
    Database &db = m_t->db();
    const QString code = codeOf(15);
    labelfixture::addItem(db, code, QStringLiteral("Over"));
    const LabelPrint::Run run = LabelPrint(db).threeAcross(labelfixture::request({code}, {"3"}), true);
    const QString file = m_dir.filePath(QStringLiteral("refused.pdf"));
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(file);
    printer.setResolution(203);
    try {
        ReportOutput::print(run.layout, run.data, printer, QDate(2024, 3, 1));
        QFAIL("printed");
    } catch (const ReportError &e) {
        QCOMPARE(QString::fromUtf8(e.what()),
                 QStringLiteral("Item %1: its bar code cannot scan on these labels at 203 dpi. "
                                "The longest code that fits is 14 characters.")
                     .arg(code));
    }
    QVERIFY(!QFileInfo::exists(file));
    // At 300 dpi the same labels print.
    printer.setResolution(300);
    const RenderedReport printed = ReportOutput::print(run.layout, run.data, printer, QDate(2024, 3, 1));
    QCOMPARE(printed.pageCount(), 1);
    QVERIFY(QFileInfo(file).size() > 0);
}

CNORDA_TEST_MAIN(TstLabelBars)
#include "tst_labelbars.moc"
