// The print server: two workstations serving one queue, a failing printer,
// the requester told once, the poll after the login.

#include "SavedInvoiceFixture.h"

#include "app/ReprintSetup.h"
#include "core/WriteTransaction.h"
#include "platform/Clock.h"
#include "support/ScriptedDialogs.h"
#include "printing/PrintPoll.h"
#include "printing/PrintRemote.h"
#include "printing/PrintServer.h"
#include "shell/MainMenuScreen.h"
#include "support/TestDb.h"

#include <QtTest>
#include <sys/stat.h>

using namespace cnorda;
using namespace cnorda::test;
using Served = PrintServer::Served;

// Plays several workstations in one process. be() switches the workstation name and port, while
// the requests lie in one temporary database, opened a second time where two servers meet on one
// row. The tests drive PrintServer::tick(), or its steps claim, prepare, send and finish, and then
// compare the port files and the rows left in RemPrint. PrintPoll is used only for what happens
// around a tick: the write off the screens' thread and the start after the login.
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
    void silentServersClaimIsReleased();
    void claimNeverLandsOnALaterRequestOfItsNumber();
    void printedRequestWhoseClaimWentIsSaid();
    void requesterIsToldOnceWhenNoServerTakesIt();
    void portWriteLeavesTheScreenThreadFree();
    void busyConnectionSkipsTheTick();
    void pollStartsOnlyOnceTheUserIsIn_data();
    void pollStartsOnlyOnceTheUserIsIn();

private:
    // Acts as workstation name with its port printing to the file.
    void be(const QString &name, const QString &port);
    // One file for each workstation name, so the file that exists tells which workstation printed.
    // It lies in the test database's home folder.
    QString port(const QString &name) const { return m_t->home() + "/" + name + ".prn"; }
    QByteArray expected(qint64 invNo);
    // Counts waiting requests (LC 1) and claimed ones (LC 2) alike, so 0 means that the queue is
    // really empty and not merely taken.
    int rows() { return m_t->db().scalar("SELECT COUNT(*) FROM RemPrint").toInt(); }

    std::unique_ptr<TestDb> m_t;
    KeptSettings m_kept;
};

// QtTest runs this before every test function and every data row, so no queue, beat or port file
// carries over from one to the next.
void TstPrintServer::init()
{
    // Kept before setPrintOptions() and the tests change the live settings, which belong to the
    // whole process; cleanup() puts them back.
    m_kept.keep();
    m_t = std::make_unique<TestDb>();
    QVERIFY(m_t->ok());
    seedShop(m_t->db());
    saveInvoice(m_t->db(), 57, savedLines());
    saveInvoice(m_t->db(), 60, numberedLines(2));
    setPrintOptions(false, 0);
    // The clock stands still at 14:00, so expected(), which lays the invoice out again after the
    // print, cannot differ by the time of day. Tests that need time to pass set the clock on
    // themselves.
    Clock::setFixed(QDateTime(QDate(2024, 3, 9), QTime(14, 0)));
}

void TstPrintServer::cleanup()
{
    m_t.reset();
    m_kept.restore();
    // be() sets these for the whole process, so they would otherwise reach the next test.
    qunsetenv("CNORDA_WORKSTATION");
    qunsetenv("CNORDA_PORT_LPT1");
    // silentServersClaimIsReleased() shortens this to 300 ms. The constant is in seconds and is
    // widened to 64 bits before the multiplication.
    PrintServer::setStaleAfterMs(qint64(RemoteQueue::kStaleSeconds) * 1000);
    Clock::reset();
}

// Changes only the name and the port. printRemote and the print style stay common to all
// workstations played here, so a test that needs them different must switch them along with the
// name. The queue knows the workstation by its name in brackets: SERVER claims as "[ SERVER ]".
void TstPrintServer::be(const QString &name, const QString &portFile)
{
    qputenv("CNORDA_WORKSTATION", name.toUtf8());
    qputenv("CNORDA_PORT_LPT1", portFile.toUtf8());
}

// The bytes of the invoice in this workstation's style.
QByteArray TstPrintServer::expected(qint64 invNo)
{
    // Reads the saved invoice straight from the database, past the queue and the port. An invoice
    // that cannot be read gives empty bytes.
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
    // Read before either server claims, so both hold the same picture of the row; this is the
    // moment at which two servers could collide.
    const auto seenByB = RemoteQueue::nextWaiting(*b);
    QVERIFY(seenByA && seenByB);
    QCOMPARE(seenByA->sno, seenByB->sno);
    // ... and both claim it: one update changes the row.
    const auto mine = RemoteQueue::claim(a, *seenByA, "[ A ]", Clock::now());
    QVERIFY(mine);
    // B's copy still says that the request is waiting, but the row has changed since, so the claim
    // comes back empty and B has nothing to print.
    QVERIFY(!RemoteQueue::claim(*b, *seenByB, "[ B ]", Clock::now()));
    be("A", port("a"));
    // The steps of a tick taken singly: prepare() reads the invoice through the connection, send()
    // gets only the finished job and no connection, and finish() records the outcome and removes
    // the request.
    const PrintServer::Claimed claimed{*mine, PrintRemote::prepare(a, mine->invNo)};
    QCOMPARE(PrintServer::finish(a, claimed, PrintRemote::send(claimed.job)).served, Served::Printed);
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
    // Takes request 1 (invoice 57) and leaves request 2 (invoice 60) for B, although A could have
    // printed both.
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
    // The folder "off" is never made, so the port file cannot be opened and the job fails before a
    // byte is written.
    be("SERVER", m_t->home() + "/off/lpt1.prn"); // the printer is off
    const PrintServer::Tick failed = PrintServer::tick(m_t->db());
    QCOMPARE(failed.served, Served::Failed);
    QCOMPARE(failed.invNo, qint64(57));
    QVERIFY(failed.reason.contains("does not exist"));
    // The failed request waits at the end with its try counted.
    const auto first = RemoteQueue::nextWaiting(m_t->db());
    QCOMPARE(first->invNo, qint64(60));
    QCOMPARE(first->sno, qint64(2));
    // Invoice 57 was request 1. Behind request 2 it gets the next free number, 3, so a
    // lowest-number-first queue reaches it last.
    const auto waiting = RemoteQueue::find(m_t->db(), 3);
    QVERIFY(waiting);
    QCOMPARE(waiting->invNo, qint64(57));
    QCOMPARE(waiting->tries, 1);
    QCOMPARE(waiting->lastError, failed.reason);
    // LC 1 and an empty ClaimedBy mean that the claim was given up with the failure; otherwise no
    // later tick could take the request again.
    QCOMPARE(m_t->db().scalar("SELECT LC FROM RemPrint WHERE SNO = 3").toInt(), 1);
    QVERIFY(m_t->db().scalar("SELECT ClaimedBy FROM RemPrint WHERE SNO = 3").isNull());

    // The printer back on: the later request first, then the failed one,
    // each printed once.
    be("SERVER", port("server"));
    QCOMPARE(PrintServer::tick(m_t->db()).invNo, qint64(60));
    QCOMPARE(PrintServer::tick(m_t->db()).served, Served::Printed);
    QCOMPARE(PrintServer::tick(m_t->db()).served, Served::Idle);
    // The port file grows from job to job, so its content proves the order and also that neither
    // invoice was printed twice.
    QCOMPARE(fileBytes(port("server")), expected(60) + expected(57));
    QCOMPARE(rows(), 0);
}

void TstPrintServer::requesterIsToldOnceAfterTheThirdFailure()
{
    RemoteQueue::add(m_t->db(), 57, "[ COUNTER ]");
    ScriptedDialogs dialogs;
    QString reason;
    // Each round is one failed try on the server followed by one tick of the requester. The tries
    // stand at 1, 2 and 3 when the requester looks, and only the third brings the notice.
    for (int i = 1; i <= 3; ++i) {
        be("SERVER", m_t->home() + "/off/lpt1.prn");
        Settings::live().options.printRemote = false;
        reason = PrintServer::tick(m_t->db()).reason;
        // The requesting workstation's own ticks.
        be("COUNTER", port("counter"));
        Settings::live().options.printRemote = true;
        // A workstation that prints to remote serves nothing, yet its tick still looks after its
        // own requests. It knows them by the name they were added with, here "[ COUNTER ]".
        QCOMPARE(PrintServer::tick(m_t->db()).served, Served::NotServing);
        QCOMPARE(dialogs.shown().size(), i < 3 ? 0 : 1);
    }
    // The notice carries the reason the server stored with the failed request, so the user reads
    // the printer's own trouble on another workstation.
    QCOMPARE(dialogs.last().text, "Invoice 57 is waiting for the remote printer: " + reason);
    QCOMPARE(dialogs.last().title, QString("Print To Remote"));
    // A further tick with the request still failing must not repeat the notice.
    PrintServer::tick(m_t->db());
    QCOMPARE(dialogs.shown().size(), 1);
    // The request still waits; its server never hears of it.
    QCOMPARE(rows(), 1);
    be("SERVER", m_t->home() + "/off/lpt1.prn");
    Settings::live().options.printRemote = false;
    // A fourth failure, this time seen from the server: the count is past three, but the notice
    // belongs to the requester.
    PrintServer::tick(m_t->db());
    QCOMPARE(dialogs.shown().size(), 1);
}

void TstPrintServer::styleWithoutLayoutFailsAndTheRequestStays()
{
    RemoteQueue::add(m_t->db(), 57, "[ DESK ]");
    // The layouts run from 0 to 6, so 7 has none. The job fails before the port is opened, which
    // is why no file may exist at the end.
    Settings::live().shared.dotStyle = 7;
    be("SERVER", port("server"));
    const PrintServer::Tick t = PrintServer::tick(m_t->db());
    QCOMPARE(t.served, Served::Failed);
    QCOMPARE(t.reason, PrintRemote::noStyleText(7));
    QCOMPARE(rows(), 1);
    QCOMPARE(RemoteQueue::nextWaiting(m_t->db())->tries, 1);
    QVERIFY(!QFile::exists(port("server")));
}

// The three rows that print here differ only in the printer kind, and the last differs from the
// first only in printRemote: that setting alone decides who serves.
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
    // Another style than the 0 set by init(), so the bytes show that the server uses the style set
    // now. expected() reads the same setting.
    Settings::live().shared.dotStyle = 2;
    RemoteQueue::add(m_t->db(), 57, "[ DESK ]");
    be("SERVER", port("server"));
    QCOMPARE(PrintServer::tick(m_t->db()).served, serves ? Served::Printed : Served::NotServing);
    QCOMPARE(rows(), serves ? 0 : 1);
    // In its dot-matrix style, whatever its printer kind.
    QCOMPARE(fileBytes(port("server")), serves ? expected(57) : QByteArray());
}

void TstPrintServer::silentServersClaimIsReleased()
{
    // The claim times were written on other computers' clocks (one an hour
    // ahead, one a day behind): they decide nothing. GONE has stopped
    // beating; BUSY beats while it prints.
    m_t->db().exec("INSERT INTO RemPrint (SNO, LC, NBR, USR, ClaimedBy, ClaimedAt, Token) VALUES "
                   "(1, 2, 57, '[ DESK ]', '[ GONE ]', ?, 'g'), (2, 2, 60, '[ DESK ]', '[ BUSY ]', ?, 'b')",
                   {RemoteQueue::stamp(Clock::now().addSecs(3600)), RemoteQueue::stamp(Clock::now().addDays(-1))});
    m_t->db().exec("INSERT INTO PrintBeat (Server, Beat) VALUES ('[ GONE ]', 7), ('[ BUSY ]', 3)");
    // Silence is measured in real time, not on the fixed test clock, so the test really waits: 400
    // ms is past this limit of 300 ms.
    PrintServer::setStaleAfterMs(300);
    be("SERVER", port("server"));
    // The first tick can only note the beats, 7 for GONE and 3 for BUSY. Both requests are
    // claimed, so there is nothing to print, and no claim is given up before a beat has been seen
    // standing still.
    QCOMPARE(PrintServer::tick(m_t->db()).served, Served::Idle);
    QTest::qWait(400);
    // A requesting workstation never gives a claim up.
    Settings::live().options.printRemote = true;
    // GONE is already past the limit here, yet both claims stay. This tick writes no beat either,
    // so the 3 beats counted at the end come from the three serving ticks.
    QCOMPARE(PrintServer::tick(m_t->db()).served, Served::NotServing);
    QCOMPARE(m_t->db().scalar("SELECT COUNT(*) FROM RemPrint WHERE LC = 2").toInt(), 2);
    Settings::live().options.printRemote = false;
    // BUSY goes from 3 to 4, and any change starts its silence anew, however old its claim time
    // looks.
    RemoteQueue::beat(m_t->db(), "[ BUSY ]");
    // GONE's beat stood still for the whole wait on this server's clock.
    QCOMPARE(PrintServer::tick(m_t->db()).invNo, qint64(57));
    QTest::qWait(400);
    RemoteQueue::beat(m_t->db(), "[ BUSY ]");
    // BUSY beat again just before, so its claim outlasts a second wait and invoice 60 is not
    // printed a second time.
    QCOMPARE(PrintServer::tick(m_t->db()).served, Served::Idle);
    QCOMPARE(fileBytes(port("server")), expected(57));
    QCOMPARE(m_t->db().scalar("SELECT ClaimedBy FROM RemPrint").toString(), QString("[ BUSY ]"));
    // The server beat at every tick.
    QCOMPARE(m_t->db().scalar("SELECT Beat FROM PrintBeat WHERE Server = '[ SERVER ]'").toInt(), 3);
}

void TstPrintServer::claimNeverLandsOnALaterRequestOfItsNumber()
{
    // A reads request 1 (invoice 57); B claims, prints and deletes it; the
    // queue is empty, so the next request (invoice 60) is number 1 again.
    std::unique_ptr<Database> b = m_t->openSecond();
    QVERIFY(b);
    Database &a = m_t->db();
    // A request's number is one above the highest in the queue, so an emptied queue starts at 1
    // again. The number alone therefore does not identify a request.
    QCOMPARE(RemoteQueue::add(a, 57, "[ DESK ]"), qint64(1));
    const auto seenByA = RemoteQueue::nextWaiting(a);
    QVERIFY(seenByA);
    be("B", port("b"));
    QCOMPARE(PrintServer::tick(*b).served, Served::Printed);
    QCOMPARE(RemoteQueue::add(*b, 60, "[ DESK ]"), qint64(1));
    // A's claim names what it read: it takes nothing ...
    be("A", port("a"));
    // If the claim matched on the number alone, A would take the row of invoice 60 while holding
    // the data of invoice 57.
    QCOMPARE(PrintServer::serve(a, *seenByA).served, Served::Taken);
    QCOMPARE(rows(), 1);
    // ... and its next tick prints invoice 60.
    const PrintServer::Tick t = PrintServer::tick(a);
    QCOMPARE(t.served, Served::Printed);
    QCOMPARE(t.invNo, qint64(60));
    QCOMPARE(fileBytes(port("b")), expected(57));
    QCOMPARE(fileBytes(port("a")), expected(60));
    QCOMPARE(rows(), 0);
}

void TstPrintServer::printedRequestWhoseClaimWentIsSaid()
{
    RemoteQueue::add(m_t->db(), 57, "[ DESK ]");
    be("SERVER", port("server"));
    // The dereference relies on the request added just above; on an empty queue nextWaiting() has
    // nothing to give.
    const auto mine = RemoteQueue::claim(m_t->db(), *RemoteQueue::nextWaiting(m_t->db()), "[ SERVER ]", Clock::now());
    QVERIFY(mine);
    const PrintServer::Claimed claimed{*mine, PrintRemote::prepare(m_t->db(), mine->invNo)};
    // Taken away meanwhile (the data deletion emptied the queue).
    m_t->db().exec("DELETE FROM RemPrint");
    ScriptedDialogs dialogs;
    // The paper is out, so the result stays Printed although finish() no longer finds its row. The
    // user must be told, because another server may have taken the request too.
    QCOMPARE(PrintServer::finish(m_t->db(), claimed, PrintRemote::send(claimed.job)).served, Served::Printed);
    QCOMPARE(dialogs.shown().size(), 1);
    QCOMPARE(dialogs.last().text, QString("Invoice 57 was printed here, but its request had been taken from this "
                                          "workstation meanwhile: it may be printed once more."));
    QCOMPARE(dialogs.last().title, QString("Print To Remote"));
}

void TstPrintServer::requesterIsToldOnceWhenNoServerTakesIt()
{
    RemoteQueue::add(m_t->db(), 57, "[ COUNTER ]");
    ScriptedDialogs dialogs;
    be("COUNTER", port("counter"));
    Settings::live().options.printRemote = true;
    // The request was added at 14:00:00. This sets 14:09:59, one second short of the limit, and
    // the next step sets 14:10:00, where the notice is due.
    Clock::setFixed(Clock::now().addSecs(10 * 60 - 1));
    PrintServer::tick(m_t->db());
    QVERIFY(dialogs.shown().isEmpty());
    Clock::setFixed(Clock::now().addSecs(1));
    PrintServer::tick(m_t->db());
    // The second tick past the limit must add no notice; the request itself goes on waiting.
    PrintServer::tick(m_t->db());
    QCOMPARE(dialogs.shown().size(), 1);
    QCOMPARE(dialogs.last().text,
             QString("Invoice 57 is waiting for the remote printer: no print server has taken it for 10 minutes."));
    QCOMPARE(rows(), 1);
}

void TstPrintServer::portWriteLeavesTheScreenThreadFree()
{
    // A port nobody reads: the write blocks until a reader comes.
    const QString fifo = m_t->home() + "/lpt1.fifo";
    // Opening a FIFO for writing blocks until somebody opens it for reading, which makes it a
    // printer that accepts nothing for as long as the test likes.
    QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    RemoteQueue::add(m_t->db(), 57, "[ DESK ]");
    be("SERVER", fifo);
    PrintPoll poll(m_t->db());
    QList<PrintServer::Tick> served;
    connect(&poll, &PrintPoll::served, this, [&served](const PrintServer::Tick &t) { served.append(t); });
    QElapsedTimer clock;
    clock.start();
    poll.runTick();
    // The tick has to return while the write is still blocked. Written on this thread, the job
    // would hang here for good, since the reader is opened further down on the same thread.
    QVERIFY(clock.elapsed() < 2000);
    QVERIFY(poll.isPrinting());
    // The claim is already in the database while the job is being written, so other servers leave
    // the request alone.
    QCOMPARE(m_t->db().scalar("SELECT ClaimedBy FROM RemPrint WHERE LC = 2").toString(), QString("[ SERVER ]"));
    // The ticks meanwhile beat and take nothing more.
    RemoteQueue::add(m_t->db(), 60, "[ DESK ]");
    poll.runTick();
    // One beat for each runTick(), also while printing. Without the second, other servers would
    // take this one for silent and release its claim.
    QCOMPARE(m_t->db().scalar("SELECT Beat FROM PrintBeat WHERE Server = '[ SERVER ]'").toInt(), 2);
    QCOMPARE(m_t->db().scalar("SELECT COUNT(*) FROM RemPrint WHERE LC = 1").toInt(), 1);
    // The printer reads: the job ends and its request goes.
    QFile reader(fifo);
    QVERIFY(reader.open(QIODevice::ReadOnly));
    const QByteArray got = reader.readAll(); // up to the writer's close
    // The job's end reaches this thread through its event loop, which the waiting macro keeps
    // running. Only then is request 57 removed and isPrinting() false.
    QTRY_COMPARE_WITH_TIMEOUT(served.size(), 1, 10000);
    QCOMPARE(served.first().served, Served::Printed);
    QCOMPARE(got, expected(57));
    QVERIFY(!poll.isPrinting());
    QCOMPARE(m_t->db().scalar("SELECT NBR FROM RemPrint").toInt(), 60);
}

void TstPrintServer::busyConnectionSkipsTheTick()
{
    RemoteQueue::add(m_t->db(), 57, "[ DESK ]");
    be("SERVER", port("server"));
    {
        // Stands for other work under way on the same connection. It is never committed; leaving
        // the block ends the transaction, so that the tick after it can print.
        WriteTransaction tx(m_t->db());
        QCOMPARE(PrintServer::tick(m_t->db()).served, Served::Busy);
    }
    QVERIFY(!QFile::exists(port("server")));
    // A skipped tick is no failed try: it must not count towards the three failures that bring the
    // requester's notice.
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
    // Attaching only prepares the poll. It must not beat or print before the window has loaded and
    // the user is let in.
    QVERIFY(!poll->isActive());
    w.load();
    // Without a login, load() itself starts the poll; with one, it stays still until login()
    // succeeds.
    QCOMPARE(poll->isActive(), !login);
    if (login) {
        QVERIFY(w.mainMenu()->login());
        QVERIFY(poll->isActive());
    }
    QCOMPARE(poll->interval(), 4000);
}

CNORDA_TEST_MAIN(TstPrintServer)
#include "tst_printserver.moc"
