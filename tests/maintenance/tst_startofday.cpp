/*
 * Runs the day's first opening against temporary databases and compares what it leaves behind:
 * cells of the info table, rows, copy folders and the dialogs shown. Most tests fix the clock, put
 * a stored key or date into an info cell, call StartOfDay and read the result struct and the cells
 * back. Cell 6 holds the key of the day whose jobs were claimed or done, cells 2 and 3 the day
 * profit's key and amount, cell 17 the date of the last monthly check. The clock, the old-data
 * flag and the live options belong to the whole process, so they are put back around each test. A
 * second connection to the same file plays the other workstation.
 */
#include "maintenance/StartOfDay.h"

#include "core/Database.h"
#include "core/DayKey.h"
#include "core/Info.h"
#include "core/InfoCells.h"
#include "core/Numbers.h"
#include "core/Session.h"
#include "core/Settings.h"
#include "core/WriteTransaction.h"
#include "maintenance/Backups.h"
#include "platform/Clock.h"
#include "platform/Paths.h"
#include "support/DatabaseFaults.h"
#include "support/ScriptedDialogs.h"
#include "platform/Workstation.h"
#include "support/TestDb.h"

#include <QDir>
#include <QFile>
#include <QtTest>

#include <atomic>
#include <barrier>
#include <thread>

using namespace cnorda;
using cnorda::test::TestDb;

class TstStartOfDay : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test calls this before each test and each data row. With the check off, a run shows just
    // the copy's dialog; tests that need the check turn it on themselves.
    void init() { Settings::live().options.runDataCheck = false; }
    // Also called when a test stops at a failed check, so a fixed clock or the old-data flag
    // cannot leak into the next one.
    void cleanup()
    {
        Clock::reset();
        Session::setOldData(false);
        Settings::live().options.runDataCheck = false;
    }
    void jobsRunOncePerDayAcrossWorkstations();
    void simultaneousOpeningsClaimTheDayOnce();
    void oldFormKeyOfTodayRunsNothing();
    void dailyCopyIsValidDatabase();
    void pruningKeepsSixAndOverSixtyDaysAndForeignFiles();
    void failedCopyIsReportedAndOtherJobsGoOn();
    void monthRow_data();
    void monthRow();
    void dataCheckRunsWhenOptionOnAndAddsTheMonthRowOnce();
    void longJobsRunBesideTheScreens();
    void checkVerdictReachesTheScreensConnection_data();
    void checkVerdictReachesTheScreensConnection();
    void dayProfitRecount();
    void dayProfitAtOpening_data();
    void dayProfitAtOpening();
    void oldDataRunsNothing();
};

namespace {

// The expected literals are written out from this day: key 20240315, old key 1532024, folder
// 15-Mar-2024. Changing it means changing them too. Being mid-month, it also leaves the next day
// in the same month, which the data check test relies on.
const QDate kToday(2024, 3, 15);

// The time stands still at 9:30 until the next call or the reset in cleanup.
void setDay(const QDate &d) { Clock::setFixed(QDateTime(d, QTime(9, 30))); }

// A null or absent value reads as 0 here, so a result of 0 does not tell an empty table from a
// query that gave no row.
int count(const Database &db, const QString &sql, const QVariantList &binds = {})
{
    return db.scalar(sql, binds).toInt();
}

// The dialog's text is compared whole, so a change of wording, line break or spacing in the
// program has to be made here as well. The root goes through native separators together with its
// trailing slash.
QString copyMessage(const QDate &day)
{
    return "The system is ready to backup your Database to " + QDir::toNativeSeparators(Paths::backupRoot() + "/")
           + Backups::dayName(day)
           + "\nThis may take 2 or 3 minutes depending on the size of the data Base.\n"
             "Click OK and wait for a while please !";
}

// The date is bound as plain text, which lets a test store a day alone or a day with its time.
void header(Database &db, qint64 inv, qint64 acc, const QString &dat)
{
    db.exec("INSERT INTO InvPar (InvNo, AccNo, Dat) VALUES (?, ?, ?)", {inv, acc, dat});
}

// All nine values are needed: with the invoice number put in front they fill the ten placeholders.
// The line number is fixed at 1, so the tests give each invoice a single line.
void line(Database &db, qint64 inv, const QVariantList &v)
{
    // Qty, Bonus, Ret, BonRet, Disc, TradePrice, Per, Profit, Net
    db.exec("INSERT INTO Invoice (InvNo, Nbr, Qty, Bonus, Ret, BonRet, Disc, TradePrice, Per, Profit, Net) "
            "VALUES (?, 1, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
            QVariantList{inv} + v);
}

} // namespace

void TstStartOfDay::jobsRunOncePerDayAcrossWorkstations()
{
    TestDb t;
    auto second = t.openSecond();
    QVERIFY(second);
    setDay(kToday);
    ScriptedDialogs dialogs;
    QList<bool> notices;
    const StartOfDayResult first = StartOfDay::runIfFirstOpeningToday(t.db(), [&](bool on) { notices << on; });
    QVERIFY(first.jobsRan);
    QVERIFY(first.failedSteps.isEmpty());
    // The notice is switched on and then off again, once each, so a caller's waiting sign does not
    // stay up after the jobs.
    QCOMPARE(notices, (QList<bool>{true, false}));
    QCOMPARE(dialogs.shown().size(), 1);
    QCOMPARE(dialogs.last().title, QString("Copying data Base"));
    QCOMPARE(dialogs.last().text, copyMessage(kToday));
    // Once the jobs are done the cell holds the bare key; while they are under way it holds the
    // key followed by a bar sign.
    QCOMPARE(Info::text(t.db(), 6), QString("20240315"));

    // A second window here and the first one on another workstation: nothing.
    dialogs.clear();
    // The first window's run has already stored today's key, so both connections must find the day
    // taken, the other workstation through the shared file.
    QVERIFY(!StartOfDay::runIfFirstOpeningToday(t.db()).jobsRan);
    QVERIFY(!StartOfDay::runIfFirstOpeningToday(*second).jobsRan);
    QVERIFY(dialogs.shown().isEmpty());

    // 11 January and 1 November share their old key, never the new one.
    setDay(QDate(2024, 11, 1));
    // Written as day, month and year without padding, both days give 1112024. The new keys are
    // 20240111 and 20241101, so the January key stored here must not stop the November jobs.
    Info::set(t.db(), 6, DayKey::of(QDate(2024, 1, 11)));
    QVERIFY(StartOfDay::runIfFirstOpeningToday(*second).jobsRan);
    QCOMPARE(dialogs.shown().size(), 1);
    // This time the other connection did the jobs, so the claim is seen in both directions.
    QVERIFY(!StartOfDay::runIfFirstOpeningToday(t.db()).jobsRan);
}

void TstStartOfDay::simultaneousOpeningsClaimTheDayOnce()
{
    TestDb t;
    const QString file = t.file();
    constexpr int kDays = 15;
    std::atomic<int> claims[kDays] = {};
    std::atomic<int> failures = 0;
    // Two workstations open their first window of each day at the same moment.
    // Both start each day together and finish it before the next.
    std::barrier sync(2);
    // Each thread opens its own connection under its own name. Checks are not made in here: a
    // failure is counted and compared after both threads have joined.
    auto workstation = [&](int id) {
        Database db(QStringLiteral("ws%1").arg(id));
        const bool open = db.open(file);
        // A workstation that could not open the file still goes through all the rounds. If it
        // returned early, the other thread would wait at the barrier for ever.
        if (!open)
            ++failures;
        for (int d = 0; d < kDays; ++d) {
            // Each round has two meetings, one to start the claim together and one to end the day.
            // Every path through the loop must arrive exactly twice, or the threads fall out of
            // step.
            sync.arrive_and_wait();
            if (!open) {
                sync.arrive_and_wait();
                continue;
            }
            // An exception leaving a thread's function would end the whole process, so a database
            // error is turned into a count and the thread goes on to the second meeting.
            try {
                if (StartOfDay::claimDay(db, kToday.addDays(d)))
                    ++claims[d];
            } catch (const DbError &) {
                ++failures;
            }
            sync.arrive_and_wait();
        }
    };
    std::thread a(workstation, 1);
    std::thread b(workstation, 2);
    // Both joins come before the first check, because a failed check returns at once and
    // destroying a thread that is still joinable ends the process.
    a.join();
    b.join();
    QCOMPARE(failures.load(), 0);
    // A count of 0 would mean that both were refused and the day's jobs lost; 2 would mean that
    // they run twice.
    for (int d = 0; d < kDays; ++d)
        QCOMPARE(claims[d].load(), 1);
    // The jobs of the last day are this workstation's, under way.
    QVERIFY(Info::text(t.db(), InfoCells::StartOfDayClaim).startsWith(DayKey::of(kToday.addDays(kDays - 1)) + "|"));
}

void TstStartOfDay::oldFormKeyOfTodayRunsNothing()
{
    TestDb t;
    setDay(kToday);
    // This is 15, 3 and 2024 run together, the old form of today's key. It must count as today, or
    // the jobs would run a second time on a day already done.
    Info::set(t.db(), 6, "1532024");
    ScriptedDialogs dialogs;
    QVERIFY(!StartOfDay::runIfFirstOpeningToday(t.db()).jobsRan);
    QVERIFY(dialogs.shown().isEmpty());
    QVERIFY(!QFileInfo::exists(Backups::dailyFolder(kToday)));
}

void TstStartOfDay::dailyCopyIsValidDatabase()
{
    TestDb t;
    setDay(kToday);
    t.db().exec("INSERT INTO Customer (AccNo, Name, BALANCE) VALUES (50, 'Copied Customer', 125.5)");
    t.db().exec("INSERT INTO Stock (Itemcode, ItemName) VALUES ('C1', 'Copied Item')");
    ScriptedDialogs dialogs;
    const StartOfDayResult r = StartOfDay::runIfFirstOpeningToday(t.db());
    QVERIFY(r.copyMade);
    QCOMPARE(r.copyFile, Paths::backupRoot() + "/15-Mar-2024/CNordaData.db");
    QVERIFY(QFileInfo(r.copyFile).isFile());

    // The copy is opened under its own connection name, beside the live database, whose row counts
    // it is compared with.
    Database copy(QStringLiteral("dailyCopy"));
    QVERIFY(copy.open(r.copyFile));
    QCOMPARE(copy.scalar("PRAGMA integrity_check").toString(), QString("ok"));
    for (const char *table : {"Customer", "Stock", "info", "Topay"})
        QCOMPARE(copy.scalar(QString("SELECT count(*) FROM %1").arg(table)).toInt(),
                 count(t.db(), QString("SELECT count(*) FROM %1").arg(table)));
    QCOMPARE(copy.rows("SELECT Name, BALANCE FROM Customer WHERE AccNo = 50"),
             (Rows{{"Copied Customer", 125.5}}));
    // The copy was taken after the day's jobs were claimed, before they
    // were done.
    QVERIFY(copy.scalar("SELECT Valu FROM info WHERE nbr = 6").toString().startsWith("20240315|"));
    QVERIFY(copy.scalar("SELECT Vallu0 FROM info WHERE nbr = 6").toString() != "20240315");
    // The live file has moved on to the bare key, while the copy keeps the state in the middle of
    // the jobs.
    QCOMPARE(Info::text(t.db(), 6), QString("20240315"));
}

void TstStartOfDay::pruningKeepsSixAndOverSixtyDaysAndForeignFiles()
{
    TestDb t;
    setDay(kToday);
    // One folder for each of the last 70 days, each with an empty file under the copy's name. The
    // files hold no database, so pruning has to go by names and not by content.
    for (int age = 1; age <= 70; ++age) {
        const QString folder = Backups::dailyFolder(kToday.addDays(-age));
        QVERIFY(QDir().mkpath(folder));
        QFile f(folder + "/CNordaData.db");
        QVERIFY(f.open(QIODevice::WriteOnly));
    }
    // Not the program's: a note beside an old copy, a folder of another
    // name, a file named like a day.
    const QString withNote = Backups::dailyFolder(kToday.addDays(-10));
    QFile note(withNote + "/note.txt");
    QVERIFY(note.open(QIODevice::WriteOnly));
    note.close();
    const QString otherName = Paths::backupRoot() + "/" + kToday.addDays(-20).toString("yyyy-MM-dd");
    QVERIFY(QDir().mkpath(otherName));
    QFile dayFile(Backups::dailyFolder(kToday.addDays(-30)) + ".db");
    QVERIFY(dayFile.open(QIODevice::WriteOnly));
    dayFile.close();

    ScriptedDialogs dialogs;
    const StartOfDayResult r = StartOfDay::runIfFirstOpeningToday(t.db());
    QVERIFY(r.copyMade);
    // Ages 7 to 60 are 54 folders; the one of age 10 stays because of the note in it, which leaves
    // 53.
    QCOMPARE(r.prunedFolders.size(), 53);
    for (int age = 1; age <= 70; ++age) {
        // The limits are exact: age 6 stays and 7 goes, 60 goes and 61 stays.
        const bool kept = age <= 6 || age > 60 || age == 10;
        QVERIFY2(QFileInfo::exists(Backups::dailyFolder(kToday.addDays(-age))) == kept,
                 qPrintable(QString("age %1").arg(age)));
    }
    QVERIFY(QFileInfo::exists(withNote + "/note.txt"));
    // A folder with a foreign file is left whole: the old copy in it is not taken out either.
    QVERIFY(QFileInfo::exists(withNote + "/CNordaData.db"));
    QVERIFY(QFileInfo::exists(otherName));
    QVERIFY(QFileInfo::exists(dayFile.fileName()));
    QVERIFY(QFileInfo::exists(Backups::dailyCopyFile(kToday)));
}

void TstStartOfDay::failedCopyIsReportedAndOtherJobsGoOn()
{
    TestDb t;
    // A plain file under the root's name makes creating the day's folder fail on any platform,
    // with no need to change permissions.
    setDay(kToday);
    // The backup root cannot be a folder: a file holds its name.
    QFile blocker(Paths::backupRoot());
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    ScriptedDialogs dialogs;
    const StartOfDayResult r = StartOfDay::runIfFirstOpeningToday(t.db());
    QVERIFY(r.jobsRan);
    QVERIFY(!r.copyMade);
    QVERIFY(!r.copyError.isEmpty());
    QCOMPARE(r.failedSteps, QStringList{"database copy"});
    // The usual notice before the copy comes first, then the message of its failure.
    QCOMPARE(dialogs.shown().size(), 2);
    QCOMPARE(dialogs.last().title, QString("Copying data Base"));
    QCOMPARE(dialogs.last().icon, Dialogs::Icon::Critical);
    QVERIFY(dialogs.last().text.startsWith("The copy of the database could not be made in "));
    // The month's row was added all the same, so the failed copy did not end the run.
    QVERIFY(r.monthRowAdded);
}

void TstStartOfDay::monthRow_data()
{
    QTest::addColumn<QString>("lastCheck");
    QTest::addColumn<bool>("rowBefore");
    QTest::addColumn<bool>("added");
    QTest::newRow("new month, no row") << "2024-02-29" << false << true;
    QTest::newRow("new month, row already there") << "2024-02-29" << true << false;
    QTest::newRow("never checked") << "" << false << true;
    // Comparing the month number alone would take March 2023 for the current month and skip the
    // row.
    QTest::newRow("same month of another year") << "2023-03-20" << false << true;
    // No row exists and none is added: the stored date decides, not the table.
    QTest::newRow("same month: nothing to do") << "2024-03-01" << false << false;
}

void TstStartOfDay::monthRow()
{
    QFETCH(QString, lastCheck);
    QFETCH(bool, rowBefore);
    QFETCH(bool, added);
    TestDb t;
    Info::set(t.db(), 17, lastCheck);
    if (rowBefore)
        t.db().exec("INSERT INTO YearRep (Yr, Mont, Sale, Profit) VALUES (2024, 3, 10, 2)");
    QCOMPARE(StartOfDay::addMonthRow(t.db(), kToday), added);
    // The condition covers both flags together: one row if it was there or was added, none in the
    // case where the month was already checked. A second row beside an existing one would give 2.
    QCOMPARE(count(t.db(), "SELECT count(*) FROM YearRep WHERE Yr = 2024 AND Mont = 3"),
             rowBefore || added ? 1 : 0);
    if (added)
        QCOMPARE(t.db().rows("SELECT Sale, Csale, Profit, Cprofit, Exp, Assets, Liab FROM YearRep"),
                 (Rows{{0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0}}));
    // The date moves on to today even when the row was already there; within the same month it
    // stays as it was, so 2024-03-01 is not replaced by 2024-03-15.
    const bool sameMonth = lastCheck.startsWith("2024-03");
    QCOMPARE(Info::text(t.db(), 17), sameMonth ? lastCheck : QString("2024-03-15"));
}

void TstStartOfDay::dataCheckRunsWhenOptionOnAndAddsTheMonthRowOnce()
{
    TestDb t;
    setDay(kToday);
    Info::set(t.db(), 17, "2024-02-10");
    // The row carries this workstation's tag. Whether it is still there afterwards shows if the
    // check did its work.
    t.db().exec("INSERT INTO ChngStock (SN, Code, CompN) VALUES (1, 'A', ?)", {Workstation::tag()});
    ScriptedDialogs dialogs;

    Settings::live().options.runDataCheck = false;
    StartOfDayResult r = StartOfDay::runIfFirstOpeningToday(t.db());
    QVERIFY(!r.dataCheckRan);
    QCOMPARE(count(t.db(), "SELECT count(*) FROM ChngStock"), 1);

    // Today's jobs are claimed by the first run, so the second needs a new day. That run also
    // moved the monthly date on and added the month's row; both are undone here to make the month
    // due again.
    setDay(kToday.addDays(1));
    Info::set(t.db(), 17, "2024-02-10");
    t.db().exec("DELETE FROM YearRep");
    Settings::live().options.runDataCheck = true;
    r = StartOfDay::runIfFirstOpeningToday(t.db());
    QVERIFY(r.dataCheckRan);
    QVERIFY(r.dataCheckOk);
    QCOMPARE(count(t.db(), "SELECT count(*) FROM ChngStock"), 0);
    // The check wrote the month's row first; the new-month job adds none.
    QVERIFY(!r.monthRowAdded);
    QCOMPARE(count(t.db(), "SELECT count(*) FROM YearRep WHERE Yr = 2024 AND Mont = 3"), 1);
}

void TstStartOfDay::dayProfitRecount()
{
    TestDb t;
    Database &db = t.db();
    // The stored profit of each of today's lines counts as it stands: a
    // return in the view lowers the line's own profit, so one returned unit
    // leaves the line at 2.25.
    header(db, 1, 5, "2024-03-15");
    line(db, 1, {10, 2, 1, 0, 5, 25.5, 20, 2.25, 242.25});
    // A sale stored with its time: 8.
    header(db, 2, 1, "2024-03-15 17:45:00");
    line(db, 2, {4, 0, 0, 0, 0, 10, 8, 8, 40});
    // A return invoice today: its line's stored profit 7.5 comes off.
    header(db, -1, 5, "2024-03-15");
    line(db, -1, {0, 0, 3, 0, 0, 12, 9.5, 7.5, 36});
    // Yesterday's sale counts nothing.
    header(db, 3, 5, "2024-03-14");
    line(db, 3, {100, 0, 0, 0, 0, 10, 1, 900, 1000});
    // 2.25 + 8 - 7.5 = 2.75. Counting yesterday's line as well would give 902.75, and adding the
    // return instead of taking it off 17.75.
    QCOMPARE(StartOfDay::recountDayProfit(db, kToday), 2.75);
    // A day without invoices gives a plain zero.
    QCOMPARE(StartOfDay::recountDayProfit(db, QDate(2024, 3, 16)), 0.0);
}

void TstStartOfDay::dayProfitAtOpening_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<double>("profit");
    QTest::addColumn<bool>("recounted");
    QTest::newRow("same day") << "20240315" << 250.0 << false;
    QTest::newRow("same day, old form") << "1532024" << 250.0 << false;
    // With no key the stored amount is taken as today's, so 250 stays although the invoices add up
    // to 8.
    QTest::newRow("empty key takes today's without a recount") << "" << 250.0 << false;
    QTest::newRow("another day: recounted") << "20240314" << 8.0 << true;
}

void TstStartOfDay::dayProfitAtOpening()
{
    QFETCH(QString, key);
    QFETCH(double, profit);
    QFETCH(bool, recounted);
    TestDb t;
    Database &db = t.db();
    header(db, 1, 1, "2024-03-15");
    line(db, 1, {4, 0, 0, 0, 0, 10, 8, 8, 40});
    Info::set(db, 2, key);
    // The stored 250 differs from the 8 that today's one line would give, so the amount returned
    // tells which way was taken.
    Info::set(db, 3, "250");
    // The flag starts as the opposite of what is expected, so the test fails if the call leaves it
    // unwritten.
    bool did = !recounted;
    QCOMPARE(StartOfDay::dayProfitAtOpening(db, kToday, &did), profit);
    QCOMPARE(did, recounted);
    // Whichever way was taken, the cells afterwards hold today's key, in either form, and the
    // amount returned, ready for the next opening.
    QVERIFY(DayKey::isDay(Info::text(db, 2), kToday));
    QCOMPARE(Numbers::toDouble(Info::text(db, 3)), profit);
}

void TstStartOfDay::oldDataRunsNothing()
{
    TestDb t;
    setDay(kToday);
    // Both keys are of an earlier day, so without the old-data flag the jobs would be due and the
    // profit recounted.
    Info::set(t.db(), 6, "20240301");
    Info::set(t.db(), 2, "20240301");
    Info::set(t.db(), 3, "40");
    Session::setOldData(true);
    ScriptedDialogs dialogs;
    const StartOfDayResult r = StartOfDay::runIfFirstOpeningToday(t.db());
    QVERIFY(!r.jobsRan);
    // The stored amount is handed back although its key is not today's. A recount would give 0,
    // since there are no invoices.
    QCOMPARE(r.dayProfit, 40.0);
    QVERIFY(dialogs.shown().isEmpty());
    QCOMPARE(Info::text(t.db(), 6), QString("20240301"));
    QCOMPARE(Info::text(t.db(), 2), QString("20240301"));
    QVERIFY(!QFileInfo::exists(Backups::dailyFolder(kToday)));
}
// The check and the copy run beside the screens: while the check waits for
// another workstation's write, the screens' thread goes on (here it is what
// ends that write); the bar and the messages come on the screens' thread,
// the notice before the check starts; the check's work and the copy are done.
void TstStartOfDay::longJobsRunBesideTheScreens()
{
    TestDb t;
    setDay(kToday);
    Settings::live().options.runDataCheck = true;
    t.db().exec("INSERT INTO ChngStock (SN, Code, CompN) VALUES (1, 'A', ?)", {Workstation::tag()});
    t.db().exec("INSERT INTO Customer (AccNo, Name, BALANCE) VALUES (50, 'Zain', 0)");
    // A single credit of 700 with no running balance, for a customer whose balance is 0. The check
    // has to fill in both as 700.
    t.db().exec("INSERT INTO AccDet (NBR, AccNo, CurrAmt, Debit, Credit, Bal) VALUES (1, 50, 0, 0, 700, NULL)");
    auto other = t.openSecond();
    QVERIFY(other);
    // Declared after the connection it writes through, so that it is destroyed first if the test
    // returns early.
    std::optional<WriteTransaction> otherWrite;
    bool otherWrote = false;

    struct Report {
        int value, maximum;
        bool visible, onScreens;
    };
    QList<Report> reports;
    DayLongJobs jobs;
    jobs.beside = true;
    // This works on the test's own variables by reference, without a lock, which holds because the
    // reports arrive on the screens' thread; each report records whether that was so.
    jobs.checkProgress = [&](int value, int maximum, bool visible) {
        reports.append({value, maximum, visible, QThread::currentThread() == qApp->thread()});
        // Another workstation writes as the check starts, until the
        // screens' thread ends it.
        if (!otherWrote) {
            otherWrote = true;
            otherWrite.emplace(*other);
            // The timer fires only if this thread's event loop turns during the run. If the run
            // blocked the thread, the other write would not end while the check waits for it.
            QTimer::singleShot(300, [&] { otherWrite.reset(); });
        }
    };
    ScriptedDialogs dialogs;
    const StartOfDayResult r = StartOfDay::runIfFirstOpeningToday(t.db(), {}, jobs);
    QVERIFY(otherWrote);
    QVERIFY(!otherWrite);
    QVERIFY(r.dataCheckRan);
    QVERIFY2(r.dataCheckOk, qPrintable(r.failedSteps.join(',')));
    QVERIFY(r.copyMade);
    QCOMPARE(count(t.db(), "SELECT count(*) FROM ChngStock"), 0);
    QCOMPARE(t.db().scalar("SELECT Bal FROM AccDet").toDouble(), 700.0);
    QCOMPARE(t.db().scalar("SELECT BALANCE FROM Customer WHERE AccNo = 50").toDouble(), 700.0);
    // The copy already holds the recounted 700, so it was taken after the check and not beside it.
    Database copy(QStringLiteral("dailyCopy"));
    QVERIFY(copy.open(r.copyFile));
    QCOMPARE(copy.scalar("SELECT Bal FROM AccDet").toDouble(), 700.0);

    // At least the notice before the start, one report during the work and the one that hides the
    // bar.
    QVERIFY(reports.size() >= 3);
    // A maximum of 0 means that the amount of work is not known yet; Qt shows such a bar as busy.
    QCOMPARE(reports.first().maximum, 0);
    QVERIFY(reports.first().visible);
    QVERIFY(!reports.last().visible);
    for (const Report &rep : reports) {
        QVERIFY(rep.onScreens);
        QVERIFY(rep.value <= rep.maximum);
    }
    QCOMPARE(dialogs.shown().size(), 1);
    QCOMPARE(dialogs.last().text, copyMessage(kToday));
}

void TstStartOfDay::checkVerdictReachesTheScreensConnection_data()
{
    QTest::addColumn<bool>("beside");
    QTest::newRow("check on the screens' connection") << false;
    QTest::newRow("check beside the screens") << true;
}

// The day's check of the file's pages decides for the screens' connection
// wherever it ran: a damaged file takes no more saves from the screens,
// though they have read nothing damaged yet.
void TstStartOfDay::checkVerdictReachesTheScreensConnection()
{
    QFETCH(bool, beside);
    TestDb t;
    setDay(kToday);
    Settings::live().options.runDataCheck = true;
    t.db().exec("INSERT INTO Stock (Itemcode, ItemName) VALUES ('A1', 'Soap Bar')");
    {
        // Enough lines for the zeroed pages to fall among them.
        WriteTransaction tx(t.db());
        for (int n = 1; n <= 3000; ++n)
            t.db().exec("INSERT INTO Invoice (InvNo, Nbr, Itemcode, ItemName, Qty, Net) VALUES (?, 1, 'A1', "
                        "'Soap Bar', 2, 20)",
                        {n});
        // The lines must be committed and the connection closed before the pages are zeroed in the
        // file itself.
        tx.commit();
    }
    const QString file = t.file();
    t.db().close();
    // If no page were zeroed, the file would be whole and the checks below would be testing
    // nothing.
    QVERIFY(zeroPages(file, 8) > 0);

    Database screens;
    // Opening succeeds in spite of the damage, so it is the day's check that has to find it.
    QVERIFY(screens.open(file));
    ScriptedDialogs dialogs;
    DayLongJobs jobs;
    jobs.beside = beside;
    const StartOfDayResult r = StartOfDay::runIfFirstOpeningToday(screens, {}, jobs);
    QVERIFY(r.dataCheckRan);
    QVERIFY(!r.dataCheckOk);
    // With the check beside the screens, the damage was found through another connection, and the
    // verdict still has to arrive at this one.
    QVERIFY(screens.isDamaged());
    QVERIFY(!screens.tryExec("UPDATE Stock SET ItemName = 'Soap' WHERE Itemcode = 'A1'"));
}

CNORDA_TEST_MAIN(TstStartOfDay)
#include "tst_startofday.moc"
