// While the program's own whole-file work runs beside the screens (the
// day's check and copy, the start's reads of the whole file), the screens'
// thread waits for none of its locks: the remote print poll's tick is put
// off until the work has ended and then beats; while the day's jobs hold
// the user's input back, a timer's change on the screens' connection gives
// up at once and says why; the user's own save during the start waits its
// turn; the notice about other workstations is never shown for it.

#include "core/BackgroundWork.h"
#include "core/Database.h"
#include "core/Info.h"
#include "core/Settings.h"
#include "core/WriteTransaction.h"
#include "platform/Workstation.h"
#include "printing/PrintPoll.h"
#include "support/TestDb.h"

#include <QElapsedTimer>
#include <QThread>
#include <QTimer>
#include <QtTest>

#include <atomic>
#include <thread>

using namespace cnorda;
using cnorda::test::TestDb;

class TstPollBesideWork : public QObject
{
    Q_OBJECT
private slots:
    void cleanup() { Database::setLockWaitNotice({}); }
    void screensWaitForNoneOfTheWorksLocks_data();
    void screensWaitForNoneOfTheWorksLocks();
};

namespace {

int beats(const Database &db)
{
    return db.scalar("SELECT COALESCE(SUM(Beat), 0) FROM PrintBeat WHERE Server = ?", {Workstation::tag()}).toInt();
}

} // namespace

void TstPollBesideWork::screensWaitForNoneOfTheWorksLocks_data()
{
    QTest::addColumn<QString>("what");
    QTest::addColumn<bool>("holdsInput");
    QTest::newRow("the day's jobs, the print poll's tick") << "poll" << true;
    QTest::newRow("the day's jobs, a timer's change") << "change" << true;
    QTest::newRow("the start's reads, the print poll's tick") << "poll" << false;
    QTest::newRow("the start's reads, the user's save") << "change" << false;
}

void TstPollBesideWork::screensWaitForNoneOfTheWorksLocks()
{
    QFETCH(QString, what);
    QFETCH(bool, holdsInput);
    TestDb t;
    Database &db = t.db();
    Settings::live().options.printRemote = false; // this workstation serves
    PrintPoll poll(db);
    int notices = 0;
    Database::setLockWaitNotice([&](Database::LockWait phase) { notices += phase == Database::LockWait::Begins; });

    qint64 tickMs = -1;
    QString refused;
    std::atomic<bool> workHeldTheLock = false, locked = false;
    int beatsDuringWork = 0;
    // On the screens' thread while the work holds its write transaction.
    const auto tick = [&] {
        QElapsedTimer clock;
        clock.start();
        if (what == "poll") {
            poll.runTick();
        } else {
            try {
                WriteTransaction tx(db);
                db.exec("UPDATE info SET Vallu0 = 'x' WHERE nbr = 81");
                tx.commit();
            } catch (const DbError &e) {
                refused = e.message();
            }
        }
        tickMs = clock.elapsed();
    };
    const auto work = [&](const Database &own) {
        WriteTransaction tx(own);
        own.exec("UPDATE Stock SET ItemName = ItemName");
        locked = true;
        QThread::msleep(600);
        workHeldTheLock = true;
        tx.commit();
    };
    if (holdsInput) {
        QTimer::singleShot(100, tick);
        BackgroundWork::run(db, work);
    } else {
        // The start's reads of the whole file on their own thread, the
        // screens' event loop going on.
        std::atomic<bool> ended = false;
        std::thread start([&] {
            Database own(QStringLiteral("startReads"));
            if (own.open(t.file())) {
                const BackgroundWork::Beside beside(t.file(), false);
                work(own);
            }
            ended = true;
        });
        // The tick once the work holds its lock, however slowly its thread
        // got there on a busy machine.
        QTRY_VERIFY_WITH_TIMEOUT(locked || ended, 10000);
        tick();
        beatsDuringWork = beats(db);
        QTRY_VERIFY_WITH_TIMEOUT(ended && tickMs >= 0, 10000);
        start.join();
    }
    QVERIFY(workHeldTheLock);
    QVERIFY(tickMs >= 0);
    QCOMPARE(notices, 0);
    if (what == "poll") {
        // Nowhere near the 500 ms the work still held the lock for; put
        // off, not lost: it beats as soon as the work has ended.
        QVERIFY2(tickMs < 250, qPrintable(QString::number(tickMs)));
        QCOMPARE(holdsInput ? beats(db) : beatsDuringWork, 0);
        QTRY_COMPARE(beats(db), 1);
        return;
    }
    if (!holdsInput) {
        // The user's own save waits its turn and is made.
        QCOMPARE(refused, QString());
        QCOMPARE(Info::text(db, 81), QString("x"));
        return;
    }
    QVERIFY2(tickMs < 250, qPrintable(QString::number(tickMs)));
    QCOMPARE(refused, QString("This workstation's own work on the whole database (the day's data check or copy) is "
                              "under way; the change waits until it has ended. Try again in a moment."));
    QVERIFY(Info::text(db, 81) != "x");
}

CNORDA_TEST_MAIN(TstPollBesideWork)
#include "tst_pollbesidework.moc"
