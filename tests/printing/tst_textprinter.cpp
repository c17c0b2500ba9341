/*
 * Checks the text printing layer from column counting down to the bytes. Each row of statements()
 * runs a short script on a TextPrinter that writes into an EscpSink, then compares everything the
 * sink collected. The other tests cover lengths in columns, amounts as text and the encoding to
 * code page 437. One rule joins them: a text takes as many columns as it encodes to bytes, or tabs
 * would miss their place.
 */
#include "printing/Cp437.h"
#include "printing/DotStyles.h"
#include "printing/EscpSink.h"
#include "printing/PrintText.h"
#include "printing/TextPrinter.h"

#include <QtTest>
#include <functional>

using namespace cnorda;

using Script = std::function<void(TextPrinter &)>;
// A test column travels in a QVariant, so the function type must be declared as a metatype before
// addColumn<Script>() uses it.
Q_DECLARE_METATYPE(Script)

class TstTextPrinter : public QObject
{
    Q_OBJECT
private slots:
    void statements_data();
    void statements();
    void lengths();
    void wholeAndShortestFigures_data();
    void wholeAndShortestFigures();
    void codePage437_data();
    void codePage437();
};

void TstTextPrinter::statements_data()
{
    QTest::addColumn<Script>("script");
    QTest::addColumn<QByteArray>("bytes");
    // Columns count from 1, so 49 characters leave the printer at 50. Column 46 is already passed,
    // hence the line end and 45 spaces.
    QTest::newRow("Tab(46) at column 50 goes on at column 46 of the next line")
        << Script([](TextPrinter &p) { p.text(QString(49, u'x')).tab(46).text("N").end(); })
        << QByteArray(49, 'x') + "\r\n" + QByteArray(45, ' ') + "N\r\n";
    QTest::newRow("Tab to the column it is at writes nothing")
        << Script([](TextPrinter &p) { p.text("abcd").tab(5).text("e").end(); }) << QByteArray("abcde\r\n");
    // After "a" the printer is at column 2, so Tab(1) lies behind it and starts a new line.
    QTest::newRow("Tab below 1 acts as Tab(1)")
        << Script([](TextPrinter &p) { p.tab(0).text("a").tab(-4).text("b").end(); }) << QByteArray("a\r\nb\r\n");
    QTest::newRow("Zone from column 1 goes to 15")
        << Script([](TextPrinter &p) { p.zone().text("W").end(); }) << QByteArray(14, ' ') + "W\r\n";
    // Zones begin 14 columns apart, at 1, 15 and 29. From column 14 one space is enough; after the
    // "b" the printer is at 16 and needs 13.
    QTest::newRow("Zone from 14 to 15, from 15 to 29")
        << Script([](TextPrinter &p) { p.text(QString(13, u'a')).zone().text("b").zone().text("c").end(); })
        << QByteArray(13, 'a') + " b" + QByteArray(13, ' ') + "c\r\n";
    QTest::newRow("Fill and Space of 0 or less write nothing")
        << Script([](TextPrinter &p) { p.text("[").fill(0, u'-').fill(-2, u'=').space(0).space(-1).text("]").end(); })
        << QByteArray("[]\r\n");
    QTest::newRow("number items carry a sign place and a space")
        << Script([](TextPrinter &p) { p.number(5).number(-3).number(0).text("|").end(); })
        << QByteArray(" 5 -3  0 |\r\n");
    // len(100) is 3, so the tab goes to 16. The sign place takes that column and the digits take
    // 17 to 19.
    QTest::newRow("a number right-aligned by its length ends at the column")
        << Script([](TextPrinter &p) { p.tab(19 - TextPrinter::len(qint64(100))).number(100).text("|").end(); })
        << QByteArray(15, ' ') + " 100 |\r\n";
    // The two control codes move the count to 3, so Tab(5) writes two spaces. "A" and the line
    // feed bring it to 7, and Tab(8) writes one more.
    QTest::newRow("control codes and line feeds count one column each")
        << Script([](TextPrinter &p) { p.text(PrintText::chr(15) + PrintText::chr(14)).tab(5).text("A\n").tab(8).text("B").end(); })
        << QByteArray("\x0f\x0e  A\n B\r\n");
    QTest::newRow("a missing value writes nothing")
        << Script([](TextPrinter &p) { p.text(QString()).tab(3).text("").text("z").end(); }) << QByteArray("  z\r\n");
    // Each blank line is sent as LF CR LF, without the CR LF that end() writes.
    QTest::newRow("BlankLines 2")
        << Script([](TextPrinter &p) { DotStyles::blankLines(p, 2); })
        << QByteArray("\x0a\x0d\x0a\x0a\x0d\x0a");
    QTest::newRow("reverse feed: FeedLines times ESC j 30, no line end")
        << Script([](TextPrinter &p) { DotStyles::reverseFeed(p, 2); p.text(PrintText::chr(18)).end(); })
        << QByteArray("\x1bj\x1e\x1bj\x1e\x12\r\n");
    QTest::newRow("style 4's gross total in its shortest single form")
        << Script([](TextPrinter &p) { p.tab(4).figure(1250.5).figure(2250).end(); })
        << QByteArray("    1250.5  2250 \r\n");
}

// A new sink and printer for each row, so the column count starts at 1.
void TstTextPrinter::statements()
{
    QFETCH(Script, script);
    QFETCH(QByteArray, bytes);
    EscpSink sink;
    TextPrinter p(sink);
    script(p);
    QCOMPARE(sink.bytes(), bytes);
}

void TstTextPrinter::lengths()
{
    QCOMPARE(TextPrinter::len(qint64(12345)), 5);
    // len() counts the minus but neither the empty sign place nor the trailing space that number()
    // prints.
    QCOMPARE(TextPrinter::len(qint64(-3)), 2);
    QCOMPARE(TextPrinter::len(QString("12.50")), 5);
    QCOMPARE(TextPrinter::len(QString()), 0);
    // A character outside the basic plane is one column, as it prints one byte.
    QCOMPARE(TextPrinter::len(QString::fromUcs4(U"a\U0001F600b")), 3);
    // The minus takes the sign place, so no space leads; the trailing one stays.
    QCOMPARE(TextPrinter::figureItem(-12.25), QString("-12.25 "));
}

void TstTextPrinter::wholeAndShortestFigures_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("grossWhole");
    QTest::addColumn<QString>("fmt2");
    QTest::addColumn<QString>("shortest");
    // GrossWhole takes halves to the even unit; "0.00" halves away from zero.
    QTest::newRow("2250.5") << 2250.5 << "2250.00" << "2250.50" << "2250.5";
    QTest::newRow("2251.5") << 2251.5 << "2252.00" << "2251.50" << "2251.5";
    // GrossWhole writes no zero before the point, unlike the "0.00" form.
    QTest::newRow("0") << 0.0 << ".00" << "0.00" << "0";
    QTest::newRow("0.4") << 0.4 << ".00" << "0.40" << "0.4";
    // The double nearest to 2.675 lies slightly below it, so rounding the bare binary value would
    // give 2.67. The expected text is 2.68.
    QTest::newRow("2.675") << 2.675 << "3.00" << "2.68" << "2.675";
    QTest::newRow("-2.5") << -2.5 << "-2.00" << "-2.50" << "-2.5";
    QTest::newRow("1234567.89 to the cent") << 1234567.89 << "1234568.00" << "1234567.89" << "1234567.89";
    // Single precision cannot hold every whole number beyond this limit, so a detour through it
    // would lose the cents.
    QTest::newRow("above 16,777,216") << 18011787.89 << "18011788.00" << "18011787.89" << "18011787.89";
    QTest::newRow("the largest amount") << 999999999999.99 << "1000000000000.00" << "999999999999.99"
                                        << "999999999999.99";
    QTest::newRow("binary dust of a sum") << 0.1 + 0.2 << ".00" << "0.30" << "0.3";
    // The shortest form stops at 15 significant digits, which also removes the dust of 0.1 + 0.2
    // in the row above.
    QTest::newRow("a third") << 100.0 / 3 << "33.00" << "33.33" << "33.3333333333333";
    QTest::newRow("negative millions") << -16777217.01 << "-16777217.00" << "-16777217.01" << "-16777217.01";
}

void TstTextPrinter::wholeAndShortestFigures()
{
    QFETCH(double, value);
    QFETCH(QString, grossWhole);
    QFETCH(QString, fmt2);
    QFETCH(QString, shortest);
    QCOMPARE(PrintText::grossWhole(value), grossWhole);
    QCOMPARE(PrintText::fmt2(value), fmt2);
    QCOMPARE(PrintText::figure(value), shortest);
    QCOMPARE(TextPrinter::figureItem(value), (value < 0 ? "" : " ") + shortest + " ");
}

void TstTextPrinter::codePage437_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("bytes");
    // The literal is split because a hex escape takes in every hex digit that follows, and "E"
    // would become part of \x1b.
    QTest::newRow("ASCII and control codes") << QString("A\x1b" "E\x0f") << QByteArray("A\x1b" "E\x0f");
    QTest::newRow("accented letters") << QString::fromUtf8("Café Über ñ") << QByteArray("Caf\x82 \x9a" "ber \xa4");
    QTest::newRow("box and symbols") << QString::fromUtf8("½ ° £") << QByteArray("\xab \xf8 \x9c");
    QTest::newRow("outside the code page") << QString::fromUtf8("€5 ٹ") << QByteArray("?5 ?");
    QTest::newRow("outside the basic plane: one ?") << QString::fromUcs4(U"a\U0001F600b") << QByteArray("a?b");
}

void TstTextPrinter::codePage437()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, bytes);
    QCOMPARE(Cp437::encode(text), bytes);
    // Ties the column count to the bytes sent; if they differed, text after a tab would drift on
    // paper.
    QCOMPARE(Cp437::encode(text).size(), TextPrinter::len(text));
}

CNORDA_TEST_MAIN(TstTextPrinter)
#include "tst_textprinter.moc"
