// While the program's own whole-file work runs beside the screens (the
// day's check and copy), the screens' thread waits for none of its locks:
// the remote print poll's tick is put off until the work has ended and
// then beats, a timer's change on the screens' connection gives up at once
// and says why, and the notice about other workstations is not shown.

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
    QTest::newRow("the print poll's tick") << "poll";
    QTest::newRow("a timer's change") << "change";
}

void TstPollBesideWork::screensWaitForNoneOfTheWorksLocks()
{
    QFETCH(QString, what);
    TestDb t;
    Database &db = t.db();
    Settings::live().options.printRemote = false; // this workstation serves
    PrintPoll poll(db);
    int notices = 0;
    Database::setLockWaitNotice([&](Database::LockWait phase) { notices += phase == Database::LockWait::Begins; });

    qint64 tickMs = -1;
    QString refused;
    bool workHeldTheLock = false;
    // On the screens' thread while the work holds its write transaction.
    QTimer::singleShot(100, [&] {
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
    });
    BackgroundWork::run(db, [&](const Database &own) {
        WriteTransaction tx(own);
        own.exec("UPDATE Stock SET ItemName = ItemName");
        QThread::msleep(600);
        workHeldTheLock = true;
        tx.commit();
    });
    QVERIFY(workHeldTheLock);
    QVERIFY(tickMs >= 0);
    // Nowhere near the 500 ms the work still held the lock for.
    QVERIFY2(tickMs < 250, qPrintable(QString::number(tickMs)));
    QCOMPARE(notices, 0);
    if (what == "poll") {
        // Put off, not lost: it beats as soon as the work has ended.
        QCOMPARE(beats(db), 0);
        QTRY_COMPARE(beats(db), 1);
        return;
    }
    QCOMPARE(refused, QString("This workstation's own work on the whole database (the day's data check or copy) is "
                              "under way; the change waits until it has ended. Try again in a moment."));
    QVERIFY(Info::text(db, 81) != "x");
}

CNORDA_TEST_MAIN(TstPollBesideWork)
#include "tst_pollbesidework.moc"
