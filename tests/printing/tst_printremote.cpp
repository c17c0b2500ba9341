// The print server's print of a saved invoice: the seven layouts byte for
// byte, the rules that differ from the invoice window's layouts, and the
// failures that must reach the queue.

#include "SavedInvoiceFixture.h"

#include "platform/Clock.h"
#include "platform/widgets/Printers.h"
#include "printing/PageOutput.h"
#include "printing/PrintRemote.h"
#include "printing/RemoteStyles.h"
#include "support/TestDb.h"

#include <QRegularExpression>
#include <QtTest>

using namespace cnorda;
using namespace cnorda::test;

class TstPrintRemote : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void goldenBytes_data();
    void goldenBytes();
    void layoutFacts();
    void style5BreaksPagesOnlyForLaserGeneral_data();
    void style5BreaksPagesOnlyForLaserGeneral();
    void style6PageHeight();
    void failuresComeBack_data();
    void failuresComeBack();

private:
    QByteArray printed(int style);
    QList<QByteArray> printedLines(int style) { return printed(style).split('\n'); }

    std::unique_ptr<TestDb> m_t;
    QString m_port;
    KeptSettings m_kept;
};

void TstPrintRemote::init()
{
    m_kept.keep();
    m_t = std::make_unique<TestDb>();
    QVERIFY(m_t->ok());
    seedShop(m_t->db());
    saveInvoice(m_t->db(), 57, savedLines());
    saveInvoice(m_t->db(), 58, numberedLines(40));
    m_port = portToFile(m_t->home());
    Clock::setFixed(QDateTime(QDate(2024, 3, 9), QTime(14, 5, 9)));
}

void TstPrintRemote::cleanup()
{
    PageOutput::setPdfFileForTesting(QString());
    Printers::clearTesting();
    m_t.reset();
    m_kept.restore();
    Clock::reset();
    qunsetenv("CNORDA_PORT_LPT1");
}

// What invoice 57 sends to the port in a style (style 6: its text columns).
QByteArray TstPrintRemote::printed(int style)
{
    Settings::live().shared.dotStyle = style;
    if (style == 6) {
        const auto inv = RemoteInvoice::read(m_t->db(), 57);
        return inv ? PrintRemote::styleBytes(6, *inv) : QByteArray("no invoice");
    }
    QFile::remove(m_port);
    const PrintRemote::Result r = PrintRemote::print(m_t->db(), 57);
    return r.ok ? fileBytes(m_port) : r.reason.toUtf8();
}

void TstPrintRemote::goldenBytes_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<bool>("on");
    QTest::addColumn<QString>("golden");
    for (int style = 0; style <= 6; ++style) {
        // "full": heading, warranty 1, discount percent, bold, 2 blank
        // lines (and a reverse feed of 2 that the server never sends);
        // "plain": all off, 1 blank line.
        QTest::addRow("style %d full", style) << style << true << QString("server-style%1-full.prn").arg(style);
        QTest::addRow("style %d plain", style) << style << false << QString("server-style%1-plain.prn").arg(style);
    }
}

void TstPrintRemote::goldenBytes()
{
    QFETCH(int, style);
    QFETCH(bool, on);
    QFETCH(QString, golden);
    setPrintOptions(on, style);
    Info::set(m_t->db(), InfoCells::BoldPrint, on ? "1" : "0");
    const QByteArray bytes = printed(style);
    QVERIFY2(sameAsGolden(bytes, "printing", golden), qPrintable("differs from " + golden));
    // No reverse feed, and nothing staged.
    QVERIFY(!bytes.contains("\x1bj"));
    QCOMPARE(m_t->db().scalar("SELECT COUNT(*) FROM Printinv").toInt(), 0);
}

void TstPrintRemote::layoutFacts()
{
    setPrintOptions(false, 0);
    auto lineWith = [](const QList<QByteArray> &lines, const QByteArray &part) {
        for (const QByteArray &l : lines)
            if (l.contains(part))
                return l;
        return QByteArray();
    };
    const QByteArray upper30 = kName45.left(30).toUpper().toLatin1();

    // Style 0: the 45-character name cut to 30; no discount prints "0%"
    // ending at column 102; the quantity as a number item ending at 19.
    QList<QByteArray> l = printedLines(0);
    QVERIFY(lineWith(l, upper30).contains(upper30 + "    X9"));
    QVERIFY(!lineWith(l, upper30).contains(kName45.left(32).toUpper().toLatin1()));
    const QByteArray soap = lineWith(l, "SOAP BAR");
    QCOMPARE(soap.mid(99, 3), QByteArray(" 0%"));
    QCOMPARE(soap.mid(16, 4), QByteArray(" 10 "));
    // The pen has bonus 0: the number 0 at column 26.
    QCOMPARE(lineWith(l, "BALL PEN").mid(25, 3), QByteArray(" 0 "));

    // Style 1: the name as saved, cut to 30; the net total as a number item
    // at column 62.
    l = printedLines(1);
    QVERIFY(!lineWith(l, kName45.left(30).toLatin1()).isEmpty());
    QVERIFY(lineWith(l, kName45.left(32).toLatin1()).isEmpty());
    const QByteArray totals = lineWith(l, "Totals :");
    QCOMPARE(totals.mid(61), QByteArray(" 1152 \r"));

    // Style 2: the name whole, so its dashes are gone and the price goes on
    // at its column of the next line.
    l = printedLines(2);
    const int at = int(l.indexOf(lineWith(l, kName45.toUpper().toLatin1())));
    QVERIFY(at > 0);
    QVERIFY(l.at(at).startsWith("3-------------VITAMIN"));
    QCOMPARE(l.at(at + 1).left(52), QByteArray(48, ' ') + " 150");

    // Styles 3, 4 and 5 show "----" as the salesman beside the name and the
    // salesman's name, as stored, on a line of its own.
    for (int style : {3, 4, 5}) {
        l = printedLines(style);
        QVERIFY2(lineWith(l, "CUSTOMER NAME : AHMAD TRADERS").endsWith("Sal.Man  : ----\r"), qPrintable(QString::number(style)));
        QVERIFY(!lineWith(l, "Salesman : Imran Khan").isEmpty());
    }
    // Styles 4 and 5 cut the name to 20, style 6 to 25 (19 with a warranty).
    QVERIFY(lineWith(printedLines(4), "VITAMIN").contains("| VITAMIN C EFFERVESCE  X9    |"));
    QVERIFY(lineWith(printedLines(5), "VITAMIN").contains("| VITAMIN C EFFERVESCE X9    |"));
    QVERIFY(lineWith(printedLines(6), "VITAMIN").contains("| VITAMIN C EFFERVESCENT TA |"));
    Settings::live().options.warranty = Options::Warranty::Warranty1;
    QVERIFY(lineWith(printedLines(6), "VITAMIN").contains("| VITAMIN C EFFERVESCX9 "));

    // The saved line keeps its 45 characters.
    QCOMPARE(m_t->db().scalar("SELECT ItemName FROM Invoice WHERE InvNo = 57 AND Nbr = 3").toString(), kName45);
}

void TstPrintRemote::style5BreaksPagesOnlyForLaserGeneral_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("laserStyle");
    QTest::addColumn<bool>("breaks");
    QTest::newRow("laser, general") << int(Options::PrinterKind::Laser) << Settings::laserCodeOfChoice(0) << true;
    QTest::newRow("laser, short") << int(Options::PrinterKind::Laser) << Settings::laserCodeOfChoice(7) << false;
    QTest::newRow("dot matrix") << int(Options::PrinterKind::DotMatrix) << Settings::laserCodeOfChoice(0) << false;
}

void TstPrintRemote::style5BreaksPagesOnlyForLaserGeneral()
{
    QFETCH(int, kind);
    QFETCH(int, laserStyle);
    QFETCH(bool, breaks);
    setPrintOptions(false, 5);
    Settings::live().options.printerKind = Options::PrinterKind(kind);
    Settings::live().options.laserStyle = laserStyle;
    Settings::live().shared.dotStyle = 5;
    QFile::remove(m_port);
    const PrintRemote::Result r = PrintRemote::print(m_t->db(), 58);
    QVERIFY2(r.ok, qPrintable(r.reason));
    const QList<QByteArray> l = fileBytes(m_port).split('\n');
    int line39 = -1;
    for (int i = 0; i < l.size(); ++i)
        if (l.at(i).contains("| ITEM 39 "))
            line39 = i;
    QVERIFY(line39 > 0);
    if (!breaks) {
        QVERIFY(l.at(line39 + 1).contains("| ITEM 40 "));
        QVERIFY(!fileBytes(m_port).contains("Continued..."));
        return;
    }
    QVERIFY(sameAsGolden(fileBytes(m_port), "printing", "server-style5-40lines-laser.prn"));
    QCOMPARE(l.at(line39 + 1), QByteArray(80, '-') + "\r");
    QCOMPARE(l.at(line39 + 2), QByteArray(59, ' ') + "Continued...\r");
    for (int i = 3; i <= 7; ++i)
        QCOMPARE(l.at(line39 + i), QByteArray("\r"));
    QCOMPARE(l.at(line39 + 8), "Invoice No: 58" + QByteArray(43, ' ') + "Page No : 2\r");
    QVERIFY(l.at(line39 + 10).startsWith("QTY  BON    ITEM NAME"));
    QVERIFY(l.at(line39 + 12).contains("| ITEM 40 "));
    QCOMPARE(fileBytes(m_port).count("Continued..."), 1);
}

void TstPrintRemote::style6PageHeight()
{
    // 10 lines, 2 blank lines, heading, no warranty: 200 x 37 + 5 x 200.
    saveInvoice(m_t->db(), 60, numberedLines(10));
    setPrintOptions(false, 6);
    Settings::live().options.printSalePointName = true;
    Settings::live().shared.blankLines = 2;
    Settings::live().shared.printLineHeight = 0;
    const QString pdf = m_t->home() + "/server.pdf";
    PageOutput::setPdfFileForTesting(pdf);
    const PrintRemote::Result r = PrintRemote::print(m_t->db(), 60);
    QVERIFY2(r.ok, qPrintable(r.reason));
    const QRegularExpression box(QStringLiteral("/MediaBox \\[0 0 ([0-9.]+) ([0-9.]+)\\]"));
    const QRegularExpressionMatch m = box.match(QString::fromLatin1(fileBytes(pdf)));
    QVERIFY(m.hasMatch());
    QCOMPARE(m.captured(1).toDouble(), 600.0);
    QCOMPARE(m.captured(2).toDouble(), 8400 / 20.0);
    QCOMPARE(Settings::live().shared.printLineHeight, 200);
}

void TstPrintRemote::failuresComeBack_data()
{
    QTest::addColumn<qint64>("invNo");
    QTest::addColumn<int>("style");
    QTest::addColumn<bool>("portMapped");
    QTest::addColumn<QString>("reason");
    QTest::newRow("no saved lines") << qint64(99) << 0 << true << PrintRemote::noLinesText(99);
    QTest::newRow("style 7") << qint64(57) << 7 << true << PrintRemote::noStyleText(7);
    QTest::newRow("port not mapped") << qint64(57) << 0 << false
                                     << QString("The port LPT1 is not mapped to a printer on this workstation.");
    QTest::newRow("style 6, no page printer") << qint64(57) << 6 << true << QString("No printer is installed.");
}

void TstPrintRemote::failuresComeBack()
{
    QFETCH(qint64, invNo);
    QFETCH(int, style);
    QFETCH(bool, portMapped);
    QFETCH(QString, reason);
    setPrintOptions(false, style);
    if (!portMapped)
        qunsetenv("CNORDA_PORT_LPT1");
    Printers::setInstalledForTesting({}); // no page printer at all
    const PrintRemote::Result r = PrintRemote::print(m_t->db(), invNo);
    QVERIFY(!r.ok);
    QCOMPARE(r.reason, reason);
    QVERIFY(!QFile::exists(m_port));
}

CNORDA_TEST_MAIN(TstPrintRemote)
#include "tst_printremote.moc"
