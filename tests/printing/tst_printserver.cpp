// The print server: two workstations serving one queue, a failing printer,
// the requester told once, the poll after the login.

#include "SavedInvoiceFixture.h"

#include "app/ReprintSetup.h"
#include "core/WriteTransaction.h"
#include "platform/Clock.h"
#include "platform/ScriptedDialogs.h"
#include "printing/PrintRemote.h"
#include "printing/PrintServer.h"
#include "shell/MainMenuScreen.h"
#include "support/TestDb.h"

#include <QtTest>

using namespace cnorda;
using namespace cnorda::test;
using Served = PrintServer::Served;

class TstPrintServer : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void twoServersNeverPrintOneRequest();
    void twoServersShareTheQueue();
    void failingRequestWaitsBehindTheOthers();
    void requesterIsToldOnceAfterTheThirdFailure();
    void styleWithoutLayoutFailsAndTheRequestStays();
    void whoServes_data();
    void whoServes();
    void stoppedServersClaimIsReleased();
    void busyConnectionSkipsTheTick();
    void pollStartsOnlyOnceTheUserIsIn_data();
    void pollStartsOnlyOnceTheUserIsIn();

private:
    // Acts as workstation name with its port printing to the file.
    void be(const QString &name, const QString &port);
    QString port(const QString &name) const { return m_t->home() + "/" + name + ".prn"; }
    QByteArray expected(qint64 invNo);
    int rows() { return m_t->db().scalar("SELECT COUNT(*) FROM RemPrint").toInt(); }

    std::unique_ptr<TestDb> m_t;
    KeptSettings m_kept;
};

void TstPrintServer::init()
{
    m_kept.keep();
    m_t = std::make_unique<TestDb>();
    QVERIFY(m_t->ok());
    seedShop(m_t->db());
    saveInvoice(m_t->db(), 57, savedLines());
    saveInvoice(m_t->db(), 60, numberedLines(2));
    setPrintOptions(false, 0);
    Clock::setFixed(QDateTime(QDate(2024, 3, 9), QTime(14, 0)));
}

void TstPrintServer::cleanup()
{
    m_t.reset();
    m_kept.restore();
    qunsetenv("CNORDA_WORKSTATION");
    qunsetenv("CNORDA_PORT_LPT1");
    Clock::reset();
}

void TstPrintServer::be(const QString &name, const QString &portFile)
{
    qputenv("CNORDA_WORKSTATION", name.toUtf8());
    qputenv("CNORDA_PORT_LPT1", portFile.toUtf8());
}

// The bytes of the invoice in this workstation's style.
QByteArray TstPrintServer::expected(qint64 invNo)
{
    const auto inv = RemoteInvoice::read(m_t->db(), invNo);
    return inv ? PrintRemote::styleBytes(Settings::live().shared.dotStyle, *inv) : QByteArray();
}

void TstPrintServer::twoServersNeverPrintOneRequest()
{
    std::unique_ptr<Database> b = m_t->openSecond();
    QVERIFY(b);
    Database &a = m_t->db();
    RemoteQueue::add(a, 57, "[ DESK ]");
    // Both servers find the same request waiting ...
    const auto seenByA = RemoteQueue::nextWaiting(a);
    const auto seenByB = RemoteQueue::nextWaiting(*b);
    QVERIFY(seenByA && seenByB);
    QCOMPARE(seenByA->sno, seenByB->sno);
    // ... and both claim it: one update changes the row.
    QVERIFY(RemoteQueue::claim(a, seenByA->sno, "[ A ]", Clock::now()));
    QVERIFY(!RemoteQueue::claim(*b, seenByB->sno, "[ B ]", Clock::now()));
    be("A", port("a"));
    QCOMPARE(PrintServer::printClaimed(a, *seenByA).served, Served::Printed);
    QCOMPARE(fileBytes(port("a")), expected(57));
    QVERIFY(!QFile::exists(port("b")));
    QCOMPARE(rows(), 0);
    // B's whole tick finds nothing left.
    be("B", port("b"));
    QCOMPARE(PrintServer::tick(*b).served, Served::Idle);
    QVERIFY(!QFile::exists(port("b")));
}

void TstPrintServer::twoServersShareTheQueue()
{
    std::unique_ptr<Database> b = m_t->openSecond();
    QVERIFY(b);
    RemoteQueue::add(m_t->db(), 57, "[ DESK ]");
    RemoteQueue::add(m_t->db(), 60, "[ DESK ]");
    // Lowest number first, one request a tick.
    be("A", port("a"));
    QCOMPARE(PrintServer::tick(m_t->db()).served, Served::Printed);
    be("B", port("b"));
    const PrintServer::Tick second = PrintServer::tick(*b);
    QCOMPARE(second.served, Served::Printed);
    QCOMPARE(second.invNo, qint64(60));
    QCOMPARE(fileBytes(port("a")), expected(57));
    QCOMPARE(fileBytes(port("b")), expected(60));
    QCOMPARE(rows(), 0);
}

void TstPrintServer::failingRequestWaitsBehindTheOthers()
{
    RemoteQueue::add(m_t->db(), 57, "[ DESK ]");
    RemoteQueue::add(m_t->db(), 60, "[ DESK ]");
    be("SERVER", m_t->home() + "/off/lpt1.prn"); // the printer is off
    const PrintServer::Tick failed = PrintServer::tick(m_t->db());
    QCOMPARE(failed.served, Served::Failed);
    QCOMPARE(failed.invNo, qint64(57));
    QVERIFY(failed.reason.contains("does not exist"));
    // The failed request waits at the end with its try counted.
    const auto first = RemoteQueue::nextWaiting(m_t->db());
    QCOMPARE(first->invNo, qint64(60));
    QCOMPARE(first->sno, qint64(2));
    const auto waiting = RemoteQueue::find(m_t->db(), 3);
    QVERIFY(waiting);
    QCOMPARE(waiting->invNo, qint64(57));
    QCOMPARE(waiting->tries, 1);
    QCOMPARE(waiting->lastError, failed.reason);
    QCOMPARE(m_t->db().scalar("SELECT LC FROM RemPrint WHERE SNO = 3").toInt(), 1);
    QVERIFY(m_t->db().scalar("SELECT ClaimedBy FROM RemPrint WHERE SNO = 3").isNull());

    // The printer back on: the later request first, then the failed one,
    // each printed once.
    be("SERVER", port("server"));
    QCOMPARE(PrintServer::tick(m_t->db()).invNo, qint64(60));
    QCOMPARE(PrintServer::tick(m_t->db()).served, Served::Printed);
    QCOMPARE(PrintServer::tick(m_t->db()).served, Served::Idle);
    QCOMPARE(fileBytes(port("server")), expected(60) + expected(57));
    QCOMPARE(rows(), 0);
}

void TstPrintServer::requesterIsToldOnceAfterTheThirdFailure()
{
    RemoteQueue::add(m_t->db(), 57, "[ COUNTER ]");
    ScriptedDialogs dialogs;
    QString reason;
    for (int i = 1; i <= 3; ++i) {
        be("SERVER", m_t->home() + "/off/lpt1.prn");
        Settings::live().options.printRemote = false;
        reason = PrintServer::tick(m_t->db()).reason;
        // The requesting workstation's own ticks.
        be("COUNTER", port("counter"));
        Settings::live().options.printRemote = true;
        QCOMPARE(PrintServer::tick(m_t->db()).served, Served::NotServing);
        QCOMPARE(dialogs.shown().size(), i < 3 ? 0 : 1);
    }
    QCOMPARE(dialogs.last().text, "Invoice 57 is waiting for the remote printer: " + reason);
    QCOMPARE(dialogs.last().title, QString("Print To Remote"));
    PrintServer::tick(m_t->db());
    QCOMPARE(dialogs.shown().size(), 1);
    // The request still waits; its server never hears of it.
    QCOMPARE(rows(), 1);
    be("SERVER", m_t->home() + "/off/lpt1.prn");
    Settings::live().options.printRemote = false;
    PrintServer::tick(m_t->db());
    QCOMPARE(dialogs.shown().size(), 1);
}

void TstPrintServer::styleWithoutLayoutFailsAndTheRequestStays()
{
    RemoteQueue::add(m_t->db(), 57, "[ DESK ]");
    Settings::live().shared.dotStyle = 7;
    be("SERVER", port("server"));
    const PrintServer::Tick t = PrintServer::tick(m_t->db());
    QCOMPARE(t.served, Served::Failed);
    QCOMPARE(t.reason, PrintRemote::noStyleText(7));
    QCOMPARE(rows(), 1);
    QCOMPARE(RemoteQueue::nextWaiting(m_t->db())->tries, 1);
    QVERIFY(!QFile::exists(port("server")));
}

void TstPrintServer::whoServes_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("remote");
    QTest::addColumn<bool>("serves");
    QTest::newRow("dot matrix") << int(Options::PrinterKind::DotMatrix) << false << true;
    QTest::newRow("laser, printing here") << int(Options::PrinterKind::Laser) << false << true;
    QTest::newRow("thermal, printing here") << int(Options::PrinterKind::Thermal) << false << true;
    QTest::newRow("print to remote") << int(Options::PrinterKind::DotMatrix) << true << false;
}

void TstPrintServer::whoServes()
{
    QFETCH(int, kind);
    QFETCH(bool, remote);
    QFETCH(bool, serves);
    Settings::live().options.printerKind = Options::PrinterKind(kind);
    Settings::live().options.printRemote = remote;
    Settings::live().shared.dotStyle = 2;
    RemoteQueue::add(m_t->db(), 57, "[ DESK ]");
    be("SERVER", port("server"));
    QCOMPARE(PrintServer::tick(m_t->db()).served, serves ? Served::Printed : Served::NotServing);
    QCOMPARE(rows(), serves ? 0 : 1);
    // In its dot-matrix style, whatever its printer kind.
    QCOMPARE(fileBytes(port("server")), serves ? expected(57) : QByteArray());
}

void TstPrintServer::stoppedServersClaimIsReleased()
{
    m_t->db().exec("INSERT INTO RemPrint (SNO, LC, NBR, USR, ClaimedBy, ClaimedAt) VALUES "
                   "(1, 2, 57, '[ DESK ]', '[ GONE ]', ?), (2, 2, 60, '[ DESK ]', '[ BUSY ]', ?)",
                   {RemoteQueue::stamp(Clock::now().addSecs(-301)), RemoteQueue::stamp(Clock::now().addSecs(-60))});
    be("SERVER", port("server"));
    QCOMPARE(PrintServer::tick(m_t->db()).invNo, qint64(57));
    // A claim of a minute ago is another server at work.
    QCOMPARE(PrintServer::tick(m_t->db()).served, Served::Idle);
    QCOMPARE(fileBytes(port("server")), expected(57));
    QCOMPARE(m_t->db().scalar("SELECT ClaimedBy FROM RemPrint").toString(), QString("[ BUSY ]"));
}

void TstPrintServer::busyConnectionSkipsTheTick()
{
    RemoteQueue::add(m_t->db(), 57, "[ DESK ]");
    be("SERVER", port("server"));
    {
        WriteTransaction tx(m_t->db());
        QCOMPARE(PrintServer::tick(m_t->db()).served, Served::Busy);
    }
    QVERIFY(!QFile::exists(port("server")));
    QCOMPARE(RemoteQueue::nextWaiting(m_t->db())->tries, 0);
    QCOMPARE(PrintServer::tick(m_t->db()).served, Served::Printed);
}

void TstPrintServer::pollStartsOnlyOnceTheUserIsIn_data()
{
    QTest::addColumn<bool>("login");
    QTest::newRow("login asked") << true;
    QTest::newRow("no login") << false;
}

void TstPrintServer::pollStartsOnlyOnceTheUserIsIn()
{
    QFETCH(bool, login);
    Info::set(m_t->db(), 4, login ? "1" : "0"); // login in use
    ScriptedDialogs dialogs;
    MainWindow w(m_t->db());
    PrintPoll *poll = attachPrintPoll(w, m_t->db());
    QVERIFY(!poll->isActive());
    w.load();
    QCOMPARE(poll->isActive(), !login);
    if (login) {
        QVERIFY(w.mainMenu()->login());
        QVERIFY(poll->isActive());
    }
    QCOMPARE(poll->interval(), 4000);
}

QTEST_MAIN(TstPrintServer)
#include "tst_printserver.moc"
