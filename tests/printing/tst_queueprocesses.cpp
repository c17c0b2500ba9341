// The remote print queue between processes on one database file: a print
// server and a requesting workstation whose clock runs ahead, a print queue
// that takes its time, and a server killed while it prints. Each process is
// this test program started as a queue peer; "printing" goes through a
// stand-in for the print command that keeps each job as a file.

#include "SavedInvoiceFixture.h"

#include "core/Settings.h"
#include "platform/Clock.h"
#include "support/ScriptedDialogs.h"
#include "platform/Workstation.h"
#include "printing/PrintPoll.h"
#include "printing/PrintServer.h"
#include "printing/RemoteQueue.h"
#include "support/TestDb.h"

#include <QtTest>
#include <csignal>

using namespace cnorda;
using namespace cnorda::test;

namespace {

// queue_peer <server|requester> <database> <seconds> <poll ms> <stale ms> <clock offset s> <invoice>
int queuePeerMain(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList a = app.arguments();
    if (a.size() < 8)
        return 2;
    const bool server = a.at(1) == "server";
    Database db;
    if (!db.open(a.at(2)))
        return 3;
    ScriptedDialogs dialogs;
    Clock::setFixed(QDateTime::currentDateTime().addSecs(a.at(6).toInt()));
    Settings &s = Settings::live();
    s.options.printRemote = !server;
    s.options.printerKind = Options::PrinterKind::DotMatrix;
    s.shared.dotStyle = 0;
    s.shared.lptPort = 1;
    PrintServer::setStaleAfterMs(a.at(5).toLongLong());
    if (server)
        PrintServer::releaseOwnClaims(db);
    else
        RemoteQueue::add(db, a.at(7).toLongLong(), Workstation::tag());
    PrintPoll poll(db);
    poll.setInterval(a.at(4).toInt());
    poll.start();
    QTimer::singleShot(a.at(3).toInt() * 1000, &app, &QCoreApplication::quit);
    return app.exec();
}

[[maybe_unused]] const bool g_peer = registerTestMain("queue_peer.cpp", &queuePeerMain);

} // namespace

class TstQueueProcesses : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void onePrintWhateverTheClocks_data();
    void onePrintWhateverTheClocks();
    void killedServersRequestPrintedOnceByAnother();

private:
    // A peer acting as workstation `name`; its print command waits `spool` s.
    QProcess *startPeer(const QString &role, const QString &name, int spool, qint64 staleMs, int clockOffset);
    QStringList jobs(const QString &ending) const;
    int rows() { return m_t->db().scalar("SELECT COUNT(*) FROM RemPrint").toInt(); }

    std::unique_ptr<TestDb> m_t;
    KeptSettings m_kept;
    QList<QProcess *> m_peers;
    QString m_bin, m_jobs;
};

void TstQueueProcesses::init()
{
    m_kept.keep();
    m_t = std::make_unique<TestDb>();
    QVERIFY(m_t->ok());
    seedShop(m_t->db());
    saveInvoice(m_t->db(), 57, savedLines());
    m_bin = m_t->home() + "/bin";
    m_jobs = m_t->home() + "/jobs";
    QVERIFY(QDir().mkpath(m_bin) && QDir().mkpath(m_jobs));
    // The job is read whole, kept aside while the queue "works", then
    // put down as printed.
    QFile lp(m_bin + "/lp");
    QVERIFY(lp.open(QIODevice::WriteOnly));
    lp.write("#!/bin/sh\n"
             "cat > \"$LP_JOBS/job.$$.part\"\n"
             "sleep \"$LP_SPOOL\" & s=$!\n"
             "trap 'kill $s; exit 1' TERM\n"
             "wait $s\n"
             "mv \"$LP_JOBS/job.$$.part\" \"$LP_JOBS/job.$$.prn\"\n");
    lp.close();
    QVERIFY(lp.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
}

void TstQueueProcesses::cleanup()
{
    for (QProcess *p : std::as_const(m_peers)) {
        p->kill();
        p->waitForFinished(5000);
        delete p;
    }
    m_peers.clear();
    // Print commands left by a killed peer.
    for (const QString &part : jobs(".part"))
        ::kill(part.section('.', 1, 1).toInt(), SIGTERM);
    m_t.reset();
    m_kept.restore();
}

QProcess *TstQueueProcesses::startPeer(const QString &role, const QString &name, int spool, qint64 staleMs,
                                       int clockOffset)
{
    auto *p = new QProcess;
    m_peers.append(p);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("PATH", m_bin + ":" + env.value("PATH"));
    env.insert("LP_JOBS", m_jobs);
    env.insert("LP_SPOOL", QString::number(spool));
    env.insert("CNORDA_HOME", m_t->home());
    env.insert("CNORDA_WORKSTATION", name);
    env.insert("CNORDA_PORT_LPT1", "cups:counter");
    env.insert("QT_QPA_PLATFORM", "offscreen");
    p->setProcessEnvironment(env);
    p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p->start(QCoreApplication::applicationFilePath(),
             {"queue_peer", role, m_t->file(), "20", "200", QString::number(staleMs), QString::number(clockOffset),
              "57"});
    return p;
}

QStringList TstQueueProcesses::jobs(const QString &ending) const
{
    QStringList out;
    for (const QString &f : QDir(m_jobs).entryList(QDir::Files))
        if (f.endsWith(ending))
            out << f;
    return out;
}

void TstQueueProcesses::onePrintWhateverTheClocks_data()
{
    QTest::addColumn<int>("clockAhead");
    QTest::addColumn<int>("spool");
    QTest::newRow("clocks agree, quick queue") << 0 << 0;
    QTest::newRow("clocks agree, slow queue") << 0 << 2;
    QTest::newRow("requester 6 min ahead, quick queue") << 6 * 60 << 0;
    QTest::newRow("requester 6 min ahead, slow queue") << 6 * 60 << 2;
}

void TstQueueProcesses::onePrintWhateverTheClocks()
{
    QFETCH(int, clockAhead);
    QFETCH(int, spool);
    QProcess *requester = startPeer("requester", "COUNTER", 0, 300000, clockAhead);
    QVERIFY(requester->waitForStarted(5000));
    QTRY_COMPARE_WITH_TIMEOUT(rows(), 1, 10000);
    startPeer("server", "SERVER", spool, 300000, 0);
    QTRY_VERIFY_WITH_TIMEOUT(rows() == 0 && !jobs(".prn").isEmpty(), 15000);
    // Several more ticks of both: nothing prints again.
    QTest::qWait(1500);
    QCOMPARE(jobs(".prn").size(), 1);
    QVERIFY(jobs(".part").isEmpty());
    QCOMPARE(rows(), 0);
    QVERIFY(QFileInfo(m_jobs + "/" + jobs(".prn").first()).size() > 0);
}

void TstQueueProcesses::killedServersRequestPrintedOnceByAnother()
{
    RemoteQueue::add(m_t->db(), 57, "[ COUNTER ]");
    // A's print hangs in the queue command; A is killed there.
    QProcess *a = startPeer("server", "A", 60, 1500, 0);
    QTRY_COMPARE_WITH_TIMEOUT(m_t->db().scalar("SELECT ClaimedBy FROM RemPrint WHERE LC = 2").toString(),
                              QString("[ A ]"), 10000);
    QTRY_COMPARE_WITH_TIMEOUT(jobs(".part").size(), 1, 5000);
    // B watches A beat: while A lives its claim stands.
    startPeer("server", "B", 0, 1500, 0);
    QTest::qWait(2500);
    QCOMPARE(m_t->db().scalar("SELECT ClaimedBy FROM RemPrint WHERE LC = 2").toString(), QString("[ A ]"));
    a->kill();
    QVERIFY(a->waitForFinished(5000));
    // After A's silence, B prints it once.
    QTRY_VERIFY_WITH_TIMEOUT(rows() == 0 && jobs(".prn").size() == 1, 15000);
    QTest::qWait(1000);
    QCOMPARE(jobs(".prn").size(), 1);
    QCOMPARE(rows(), 0);
}

CNORDA_TEST_MAIN(TstQueueProcesses)
#include "tst_queueprocesses.moc"
