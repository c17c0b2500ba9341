#include "PrintFixture.h"

#include "platform/Clock.h"
#include "support/ScriptedDialogs.h"
#include "platform/Workstation.h"
#include "printing/DotStyles.h"
#include "printing/InvoicePrint.h"
#include "support/TestDb.h"

#include <QtTest>

using namespace cnorda;
using namespace cnorda::test;

class TstDotStyles : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void goldenBytes_data();
    void goldenBytes();
    void layoutFacts();
    void style5BoldSetting();

private:
    // The bytes a style prints for the invoice: 0 to 5 through the port,
    // 6 as its text columns.
    QByteArray printed(TestDb &t, int style, const InvoiceToPrint &inv);

    KeptSettings m_kept;
};

void TstDotStyles::init()
{
    m_kept.keep();
    Clock::setFixed(QDateTime(QDate(2024, 3, 9), QTime(14, 5, 9)));
}

void TstDotStyles::cleanup()
{
    m_kept.restore();
    Clock::reset();
    qunsetenv("CNORDA_PORT_LPT1");
}

QByteArray TstDotStyles::printed(TestDb &t, int style, const InvoiceToPrint &inv)
{
    if (style == 6) {
        const bool warranty = Settings::live().options.warranty != Options::Warranty::None;
        const auto rows = PrintStaging::stage(t.db(), Workstation::tag(), inv.lines, DotStyles::nameCut(6, warranty));
        return InvoicePrint::styleBytes(6, DotInvoice::read(t.db(), inv, rows));
    }
    const QString port = portToFile(t.home());
    QFile::remove(port);
    ScriptedDialogs dialogs;
    const InvoicePrint::Result r = InvoicePrint::printLocal(t.db(), inv);
    if (r.outcome != InvoicePrint::Outcome::Printed || !dialogs.shown().isEmpty())
        return QByteArray("not printed");
    return fileBytes(port);
}

void TstDotStyles::goldenBytes_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<bool>("on");
    QTest::addColumn<int>("lines");
    QTest::addColumn<QString>("golden");
    for (int style = 0; style <= 6; ++style) {
        // "full": heading, warranty 1, balance, discount percent, bold,
        // reverse feed 2, blank lines 2; "plain": all off, blank lines 1.
        QTest::addRow("style %d full", style) << style << true << 3 << QString("style%1-full.prn").arg(style);
        QTest::addRow("style %d plain", style) << style << false << 3 << QString("style%1-plain.prn").arg(style);
    }
    QTest::newRow("style 4, 20 lines: one page") << 4 << false << 20 << QString("style4-20lines.prn");
    QTest::newRow("style 4, 21 lines: two pages") << 4 << false << 21 << QString("style4-21lines.prn");
}

void TstDotStyles::goldenBytes()
{
    QFETCH(int, style);
    QFETCH(bool, on);
    QFETCH(int, lines);
    QFETCH(QString, golden);
    TestDb t;
    QVERIFY(t.ok());
    seedShop(t.db());
    setPrintOptions(on, style);
    Info::set(t.db(), InfoCells::BoldPrint, on ? "1" : "0");
    const InvoiceToPrint inv = lines == 3 ? threeLines() : manyLines(lines);
    QVERIFY2(sameAsGolden(printed(t, style, inv), "printing", golden), qPrintable("differs from " + golden));
}

// A few rules of the layouts, checked on the printed lines themselves.
void TstDotStyles::layoutFacts()
{
    TestDb t;
    QVERIFY(t.ok());
    seedShop(t.db());
    auto linesOf = [&](int style, bool on, const InvoiceToPrint &inv) {
        setPrintOptions(on, style);
        return printed(t, style, inv).split('\n');
    };
    auto lineStarting = [](const QList<QByteArray> &lines, const QByteArray &start) {
        for (const QByteArray &l : lines)
            if (l.startsWith(start))
                return l;
        return QByteArray();
    };

    // Style 0: a line without discount prints "%" alone, at column 102;
    // the gross total 1205 is whole, the discount 72.50 and the tax 21.90
    // are rounded to 73.00 and 22.00.
    QList<QByteArray> l = linesOf(0, false, threeLines());
    const QByteArray soap = lineStarting(l, " 1 ");
    QCOMPARE(soap.indexOf('%'), 101);
    QCOMPARE(soap.mid(99, 3), QByteArray("  %"));
    QVERIFY(soap.contains("SOAP BAR"));
    const QByteArray total = lineStarting(l, "Invoice Total : 3");
    QVERIFY(total.contains(" 1205.00"));
    QCOMPARE(total.mid(96, 5), QByteArray("73.00"));
    QCOMPARE(total.mid(110, 5), QByteArray("22.00"));
    // The 35-character name is printed and staged cut to 30.
    QVERIFY(lineStarting(l, " 3 ").contains(kLongName.left(30).toUpper().toLatin1() + "    X9"));

    // Style 2: quantity 10 with bonus 2 leads with dashes up to column 15,
    // quantity 100 without bonus fills 14 columns; the totals as summed.
    l = linesOf(2, false, threeLines());
    QVERIFY(lineStarting(l, "10-----2-----").startsWith("10-----2----- SOAP BAR"));
    QVERIFY(lineStarting(l, "100---").startsWith("100-----------BALL PEN BLUE"));
    QVERIFY(lineStarting(l, "INVOICE TOTAL Items : 3").contains("21.90     72.50    1152.00"));

    // Style 3: discount 5 shows 5.00% ending at column 84 and its amount
    // (22.50) ending at column 94.
    l = linesOf(3, false, threeLines());
    const QByteArray vitamin = lineStarting(l, "        |     3 ");
    QCOMPARE(vitamin.mid(79, 5), QByteArray("5.00%"));
    QCOMPARE(vitamin.mid(89, 5), QByteArray("22.50"));

    // Style 1 with the balance box ticked prints the balance even when
    // nothing was owed, and the total goes on at column 13 of the next line.
    InvoiceToPrint counter = threeLines();
    counter.prevBalance = 0;
    counter.received = 0;
    l = linesOf(1, false, counter);
    QVERIFY(lineStarting(l, "Prev Balance").isEmpty());
    Settings::live().options.printPreviousBalance = true;
    l = printed(t, 1, counter).split('\n');
    QVERIFY(lineStarting(l, "Prev Balance  : ").endsWith("0.00\r"));
    const int at = int(l.indexOf(lineStarting(l, "\x0eInvoice Total : ")));
    QVERIFY(at > 0);
    QCOMPARE(l.at(at + 1), QByteArray(12, ' ') + "1152.00\x0f\r");
    // ... while style 0 shows none for it.
    l = linesOf(0, true, counter);
    QVERIFY(lineStarting(l, QByteArray(75, ' ') + "\x0ePrev Balance").isEmpty());

    // Style 4, 21 lines: page 2 of 2 heading after line 20, then the 21st
    // line and 20 empty statements before the totals.
    l = linesOf(4, false, manyLines(21));
    QVERIFY(!lineStarting(l, "Item 20").isEmpty());
    int pageTwo = -1;
    for (int i = 0; i < l.size() && pageTwo < 0; ++i)
        if (l.at(i).endsWith("Page : 2 / 2\r"))
            pageTwo = i;
    QVERIFY(pageTwo > 0);
    QVERIFY(l.at(pageTwo).startsWith(QByteArray(9, ' ') + "Main Road "));
    QCOMPARE(l.at(pageTwo + 1), QByteArray(51, ' ') + "Inv # :57\r");
    QVERIFY(l.at(pageTwo + 4 + 1).startsWith("Item 21"));
    for (int i = pageTwo + 6; i < pageTwo + 6 + 21; ++i)
        QCOMPARE(l.at(i), QByteArray("\r"));
    QCOMPARE(l.at(pageTwo + 6 + 21), QByteArray("\x12\r"));
}

void TstDotStyles::style5BoldSetting()
{
    TestDb t;
    QVERIFY(t.ok());
    seedShop(t.db());
    setPrintOptions(false, 5);
    for (const bool bold : {true, false}) {
        Info::set(t.db(), InfoCells::BoldPrint, bold ? "1" : "0");
        const QByteArray bytes = printed(t, 5, threeLines());
        const QByteArray after = bytes.mid(bytes.indexOf("INVOICE\n\r\n") + 10, 5);
        QCOMPARE(after, bold ? QByteArray("\x1b" "E\r\nA") : QByteArray("\x1b" "A\n\r\n"));
    }
}

CNORDA_TEST_MAIN(TstDotStyles)
#include "tst_dotstyles.moc"
