// The text kit of the distribution reports: the column model, the port the
// LptPort setting selects, a port that cannot be written, and the due
// amounts list byte for byte.

#include "DistFixture.h"

#include "distribution/DistText.h"
#include "distribution/PartyReports.h"
#include "support/ScriptedDialogs.h"
#include "support/TestDb.h"

#include <QtTest>

using namespace cnorda;
using namespace cnorda::test;

class TstDistText : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void columns_data();
    void columns();
    void portOfTheSetting_data();
    void portOfTheSetting();
    void unwritablePort();
    void dueAmounts();
    void dueAmountsWithoutBalances();

private:
    std::unique_ptr<TestDb> m_t;
};

void TstDistText::init()
{
    m_t = std::make_unique<TestDb>();
    QVERIFY2(m_t->ok(), qPrintable(m_t->error()));
    distributionShop(m_t->db());
}

void TstDistText::cleanup()
{
    qunsetenv("CNORDA_PORT_LPT1");
    qunsetenv("CNORDA_PORT_LPT3");
    m_t.reset();
}

void TstDistText::columns_data()
{
    QTest::addColumn<QByteArray>("got");
    QTest::addColumn<QByteArray>("want");
    auto bytes = [](const std::function<void(DistText &)> &f) {
        DistText t;
        f(t);
        return t.bytes();
    };
    QTest::newRow("bare at 8") << bytes([](DistText &t) { t.at(1, "ab").bareAt(8, 7).end(); })
                               << QByteArray("ab      7 \r\n");
    QTest::newRow("bare negative") << bytes([](DistText &t) { t.bareAt(3, -12).end(); }) << QByteArray("  -12 \r\n");
    QTest::newRow("digits ending at 6") << bytes([](DistText &t) { t.bareEnding(6, 123).text("|").end(); })
                                        << QByteArray("   123 |\r\n");
    QTest::newRow("amount right at 8, minus inside")
        << bytes([](DistText &t) { t.right(8, DistText::amount(-2.5)).end(); }) << QByteArray("   -2.50\r\n");
    QTest::newRow("past the column: next line")
        << bytes([](DistText &t) { t.at(1, "abcdef").at(3, "x").end(); }) << QByteArray("abcdef\r\n  x\r\n");
    QTest::newRow("whole, halves away from zero")
        << bytes([](DistText &t) { t.text(DistText::whole(2.5) + " " + DistText::whole(-2.5)).end(); })
        << QByteArray("3 -3\r\n");
    QTest::newRow("feed lines and reverse feeds")
        << bytes([](DistText &t) { t.reverseFeeds(2).feedLines(2); }) << QByteArray("\x1bj\x1e\x1bj\x1e\n\r\n\n\r\n");
}

void TstDistText::columns()
{
    QFETCH(QByteArray, got);
    QFETCH(QByteArray, want);
    QCOMPARE(got, want);
}

void TstDistText::portOfTheSetting_data()
{
    QTest::addColumn<int>("lptPort");
    QTest::addColumn<QString>("written");
    QTest::newRow("1: LPT1") << 1 << "lpt1.prn";
    QTest::newRow("3: LPT3") << 3 << "lpt3.prn";
    QTest::newRow("2: LPT3 too") << 2 << "lpt3.prn";
}

void TstDistText::portOfTheSetting()
{
    QFETCH(int, lptPort);
    QFETCH(QString, written);
    qputenv("CNORDA_PORT_LPT1", (m_t->home() + "/lpt1.prn").toLocal8Bit());
    qputenv("CNORDA_PORT_LPT3", (m_t->home() + "/lpt3.prn").toLocal8Bit());
    ScriptedDialogs dialogs;
    QVERIFY(DistText::send("job\r\n", lptPort));
    QVERIFY(dialogs.shown().isEmpty());
    QFile f(m_t->home() + "/" + written);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), QByteArray("job\r\n"));
    QCOMPARE(QFile::exists(m_t->home() + (written == "lpt1.prn" ? "/lpt3.prn" : "/lpt1.prn")), false);
}

void TstDistText::unwritablePort()
{
    const QString target = m_t->home() + "/no such folder/lpt1.prn";
    qputenv("CNORDA_PORT_LPT1", target.toLocal8Bit());
    ScriptedDialogs dialogs;
    QVERIFY(!DistText::send("job\r\n", 1));
    QCOMPARE(dialogs.shown().size(), 1);
    QCOMPARE(dialogs.last().title, QString("Print Error"));
    QCOMPARE(int(dialogs.last().icon), int(Dialogs::Icon::Critical));
    QCOMPARE(dialogs.last().text, QString("The folder of %1 does not exist.").arg(target));
}

// A supplier owed money (-250) is listed with its minus and lowers the total.
void TstDistText::dueAmounts()
{
    const QByteArray bytes = PartyReports::dueAmountsText(m_t->db(), 2);
    QVERIFY(sameAsGolden(bytes, "distribution", "due-amounts.prn"));
    QList<QByteArray> lines = bytes.split('\n');
    QByteArray first;
    for (const QByteArray &l : lines) {
        if (l.startsWith(" 1 "))
            first = l;
    }
    QCOMPARE(first.mid(7, 3), QByteArray(" 7 ")); // account 7 bare at column 8
    QVERIFY(bytes.contains("Total Amount :"));
    QVERIFY(bytes.contains("1250.50"));
}

void TstDistText::dueAmountsWithoutBalances()
{
    m_t->db().exec("UPDATE Topay SET AMT = 0");
    QVERIFY(PartyReports::dueAmountsText(m_t->db(), 2).isEmpty());
}

CNORDA_TEST_MAIN(TstDistText)
#include "tst_disttext.moc"
