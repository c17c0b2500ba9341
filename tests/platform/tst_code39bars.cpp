// The Code 39 bars of a code: the symbol's modules and bars, its drawing into
// a field, and the characters it cannot carry.

#include "platform/barcode/Code39Bars.h"

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QtTest>

using namespace cnorda;

class TstCode39Bars : public QObject
{
    Q_OBJECT
private slots:
    void symbolShape();
    void refusedCharacter();
};

void TstCode39Bars::symbolShape()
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

void TstCode39Bars::refusedCharacter()
{
    const Code39Bars bars = Code39Bars::encode(QStringLiteral("A#1"));
    QVERIFY(!bars.ok());
    QVERIFY(bars.bars().isEmpty());
    QVERIFY2(bars.error().startsWith(QStringLiteral("Invalid character in data")), qPrintable(bars.error()));
    QCOMPARE(Code39Bars::firstRefused(QStringLiteral("A#1")), QChar('#'));
}

CNORDA_TEST_MAIN(TstCode39Bars)
#include "tst_code39bars.moc"
