// The day's jobs (the database check, the dated copy, the month row) count
// as done only once they have run: a program killed at any step of the
// day's first opening, a job that failed, or a workstation that claimed the
// jobs and went silent leaves them to the next opening, which runs them.

#include "core/Database.h"
#include "core/DayKey.h"
#include "core/Info.h"
#include "core/InfoCells.h"
#include "core/Settings.h"
#include "maintenance/Backups.h"
#include "maintenance/StartOfDay.h"
#include "platform/Clock.h"
#include "platform/Paths.h"
#include "platform/Workstation.h"
#include "support/ScriptedDialogs.h"
#include "support/TestDb.h"

#include <QProcess>
#include <QtTest>

#include <csignal>

using namespace cnorda;
using cnorda::test::TestDb;

namespace {

const QDate kToday(2024, 3, 15);
constexpr char kChildDb[] = "CNORDA_DAYJOBS_CHILD_DB";
constexpr char kKillAt[] = "CNORDA_DAYJOBS_KILL_AT";

void setTime(const QTime &t) { Clock::setFixed(QDateTime(kToday, t)); }

// The child process: the day's first opening of an invoice window, as the
// window runs it, killed (no clean-up of any kind) at the step named.
int openFirstWindowAndDie(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    Database db(QStringLiteral("child"));
    if (!db.open(qEnvironmentVariable(kChildDb)))
        return 3;
    Database::setShared(&db);
    setTime(QTime(9, 30));
    Settings::live().options.runDataCheck = true;
    ScriptedDialogs dialogs;
    const QByteArray at = qgetenv(kKillAt);
    const auto die = [] { std::raise(SIGKILL); };
    DayLongJobs jobs;
    // Killed inside the check's transaction: the check reports on its own
    // thread only when it runs on the window's connection.
    jobs.beside = at != "checking";
    jobs.checkProgress = [&](int value, int maximum, bool) {
        if (at == "claimed" && maximum == 0)
            die();
        if (at == "checking" && maximum > 0 && value > 0)
            die();
    };
    StartOfDay::runIfFirstOpeningToday(
        db,
        [&](bool shown) {
            if ((at == "checked" && shown) || (at == "copied" && !shown))
                die();
        },
        jobs);
    return 0;
}

int count(const Database &db, const QString &sql)
{
    return db.scalar(sql).toInt();
}

// What the check mends and the month row job adds, so that a test sees
// whether they ran.
void fixture(Database &db)
{
    db.exec("INSERT INTO ChngStock (SN, Code, CompN) VALUES (1, 'A', ?)", {Workstation::tag()});
    Info::set(db, 17, "2024-02-10");
}

// The next opening runs every job and the day is done; the one after it
// runs nothing.
void nextOpeningRunsWhatWasLeft(TestDb &t)
{
    ScriptedDialogs dialogs;
    DayLongJobs jobs;
    jobs.beside = true;
    const StartOfDayResult r = StartOfDay::runIfFirstOpeningToday(t.db(), {}, jobs);
    QVERIFY(r.jobsRan);
    QVERIFY(r.dataCheckRan);
    QVERIFY(r.dataCheckOk);
    QVERIFY2(r.failedSteps.isEmpty(), qPrintable(r.failedSteps.join(", ")));
    QVERIFY(r.copyMade);
    QCOMPARE(count(t.db(), "SELECT count(*) FROM ChngStock"), 0);
    QCOMPARE(count(t.db(), "SELECT count(*) FROM YearRep WHERE Yr = 2024 AND Mont = 3"), 1);
    Database copy(QStringLiteral("dayCopy"));
    QVERIFY(copy.open(Backups::dailyCopyFile(kToday), nullptr, Database::OpenMode::ReadOnly));
    QCOMPARE(copy.checkIntact(), Database::Intact::Whole);
    QCOMPARE(count(copy, "SELECT count(*) FROM ChngStock"), 0);
    QVERIFY(DayKey::isDay(Info::text(t.db(), InfoCells::StartOfDayKey), kToday));
    QCOMPARE(Info::text(t.db(), InfoCells::StartOfDayClaim), QString());

    QVERIFY(!StartOfDay::runIfFirstOpeningToday(t.db(), {}, jobs).jobsRan);
}

} // namespace

class TstDayJobs : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        setTime(QTime(9, 30));
        Settings::live().options.runDataCheck = true;
    }
    void cleanup()
    {
        Clock::reset();
        Settings::live().options.runDataCheck = false;
        qunsetenv("CNORDA_WORKSTATION");
    }
    void killedOpeningIsRunAgain_data();
    void killedOpeningIsRunAgain();
    void failedJobRunsAgain();
    void silentWorkstationsClaimIsTakenOver();
};

void TstDayJobs::killedOpeningIsRunAgain_data()
{
    QTest::addColumn<QByteArray>("at");
    QTest::newRow("claimed, nothing run") << QByteArray("claimed");
    QTest::newRow("inside the check") << QByteArray("checking");
    QTest::newRow("checked, no copy") << QByteArray("checked");
    QTest::newRow("copied, month row not added") << QByteArray("copied");
}

void TstDayJobs::killedOpeningIsRunAgain()
{
    QFETCH(QByteArray, at);
    TestDb t;
    fixture(t.db());
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromLatin1(kChildDb), t.file());
    env.insert(QString::fromLatin1(kKillAt), QString::fromLatin1(at));
    child.setProcessEnvironment(env);
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("tst_dayjobs")});
    QVERIFY(child.waitForStarted());
    QVERIFY(child.waitForFinished(30000));
    QCOMPARE(child.exitStatus(), QProcess::CrashExit);
    // The killed run had claimed the day; it is not done.
    QVERIFY(Info::text(t.db(), InfoCells::StartOfDayClaim).startsWith(DayKey::of(kToday) + "|"));
    QVERIFY(!DayKey::isDay(Info::text(t.db(), InfoCells::StartOfDayKey), kToday));

    // A little later, the same workstation started again.
    setTime(QTime(9, 31));
    nextOpeningRunsWhatWasLeft(t);
}

void TstDayJobs::failedJobRunsAgain()
{
    TestDb t;
    fixture(t.db());
    // The backup root cannot be a folder: a file holds its name.
    QFile blocker(Paths::backupRoot());
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    {
        ScriptedDialogs dialogs;
        const StartOfDayResult r = StartOfDay::runIfFirstOpeningToday(t.db());
        QVERIFY(r.jobsRan);
        QCOMPARE(r.failedSteps, QStringList{"database copy"});
        QVERIFY(dialogs.last().text.startsWith("The copy of the database could not be made in "));
    }
    QVERIFY(!DayKey::isDay(Info::text(t.db(), InfoCells::StartOfDayKey), kToday));
    QCOMPARE(Info::text(t.db(), InfoCells::StartOfDayClaim), QString());

    QVERIFY(QFile::remove(Paths::backupRoot()));
    t.db().exec("INSERT INTO ChngStock (SN, Code, CompN) VALUES (2, 'B', ?)", {Workstation::tag()});
    nextOpeningRunsWhatWasLeft(t);
}

void TstDayJobs::silentWorkstationsClaimIsTakenOver()
{
    TestDb t;
    fixture(t.db());
    // Another workstation claimed today's jobs at 9:25.
    Info::put(t.db(), InfoCells::StartOfDayClaim, DayKey::of(kToday) + "|[ COUNTER2 ]|2024-03-15T09:25:00");
    ScriptedDialogs dialogs;
    setTime(QTime(9, 30));
    QVERIFY(!StartOfDay::runIfFirstOpeningToday(t.db()).jobsRan);
    QVERIFY(dialogs.shown().isEmpty());
    QCOMPARE(count(t.db(), "SELECT count(*) FROM ChngStock"), 1);
    // Nine minutes on, it is still under way.
    setTime(QTime(9, 34));
    QVERIFY(!StartOfDay::runIfFirstOpeningToday(t.db()).jobsRan);

    // Ten minutes on it has not finished: the jobs are taken over.
    setTime(QTime(9, 36));
    nextOpeningRunsWhatWasLeft(t);

    // Yesterday's claim left behind does not hold back today's jobs.
    const QDate tomorrow = kToday.addDays(1);
    Clock::setFixed(QDateTime(tomorrow, QTime(8, 0)));
    Info::put(t.db(), InfoCells::StartOfDayClaim, DayKey::of(kToday) + "|[ COUNTER2 ]|2024-03-15T23:59:00");
    QVERIFY(StartOfDay::runIfFirstOpeningToday(t.db()).jobsRan);
}

// Started with the child's database named, the program is the killed
// first opening of the day.
static int dayJobsMain(int argc, char *argv[])
{
    if (qEnvironmentVariableIsSet(kChildDb))
        return openFirstWindowAndDie(argc, argv);
    return cnorda::test::runTest<TstDayJobs, QApplication>(argc, argv, __FILE__);
}
CNORDA_TEST_CUSTOM_MAIN(dayJobsMain)
#include "tst_dayjobs.moc"
