#include "StartOfDay.h"

#include "Backups.h"
#include "DataCheck.h"
#include "core/BackgroundWork.h"
#include "core/Database.h"
#include "core/DayKey.h"
#include "core/Info.h"
#include "core/InfoCells.h"
#include "core/Numbers.h"
#include "core/Recompute.h"
#include "core/Session.h"
#include "core/Settings.h"
#include "core/WriteTransaction.h"

#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "platform/Paths.h"
#include "platform/Workstation.h"

#include <QDateTime>
#include <QDir>
#include <QMutex>
#include <QSet>

#include <sqlite3.h>

namespace cnorda {

namespace {

// Runs one of the day's long jobs: beside the screens on a connection of
// its own, or on db in this call.
using LongJob = std::function<void(const std::function<void(const Database &)> &)>;

void copyDatabase(const QDate &today, StartOfDayResult &r, const LongJob &longJob)
{
    const QString shownRoot = QDir::toNativeSeparators(Paths::backupRoot() + QLatin1Char('/'));
    dialogs().message(QStringLiteral("The system is ready to backup your Database to %1%2\n"
                                     "This may take 2 or 3 minutes depending on the size of the data Base.\n"
                                     "Click OK and wait for a while please !")
                          .arg(shownRoot, Backups::dayName(today)),
                      QStringLiteral("Copying data Base"), Dialogs::Icon::Information);
    QString error;
    bool made = false;
    try {
        longJob([&](const Database &own) {
            Paths::ensureFolder(Paths::backupRoot());
            r.prunedFolders = Backups::pruneDailyCopies(today);
            made = Backups::makeDailyCopy(own, today, &error);
        });
    } catch (const DbError &e) {
        error = e.message();
    }
    if (made) {
        r.copyMade = true;
        r.copyFile = Backups::dailyCopyFile(today);
        return;
    }
    r.copyError = error;
    r.failedSteps << QStringLiteral("database copy");
    dialogs().message(QStringLiteral("The copy of the database could not be made in %1.\n%2")
                          .arg(QDir::toNativeSeparators(Backups::dailyFolder(today)), error),
                      QStringLiteral("Copying data Base"), Dialogs::Icon::Critical);
}

// The check's bar as the screens show it: reports from the check's thread
// are passed on to the screens' thread, one for each hundredth of the way
// (the check reports every item).
DataCheck::Progress relayed(const DataCheck::Progress &shown)
{
    if (!shown)
        return {};
    return [shown, last = -1, lastVisible = false](int value, int maximum, bool visible) mutable {
        const int hundredth = maximum > 0 ? int(qint64(value) * 100 / maximum) : 0;
        if (hundredth == last && visible == lastVisible)
            return;
        last = hundredth;
        lastVisible = visible;
        BackgroundWork::toCaller([shown, value, maximum, visible] { shown(value, maximum, visible); });
    };
}

} // namespace

namespace {

// A claim of another workstation that has not finished its jobs within
// this time is taken as given up (the program was ended or the computer
// went off meanwhile): the day's jobs take 2 or 3 minutes at most.
constexpr qint64 kClaimGivenUpSecs = 10 * 60;

// The days whose jobs this run of the program has claimed and not yet
// finished, by database file: a claim of this workstation that this run
// did not make was left by an earlier run that was ended midway.
QMutex g_runningMutex;
QSet<QString> &runningHere()
{
    static QSet<QString> running;
    return running;
}

QString runningKey(const Database &db, const QString &dayKey)
{
    return db.fileName() + QLatin1Char('|') + dayKey;
}

void setRunningHere(const QString &key, bool running)
{
    QMutexLocker lock(&g_runningMutex);
    if (running)
        runningHere().insert(key);
    else
        runningHere().remove(key);
}

bool isRunningHere(const QString &key)
{
    QMutexLocker lock(&g_runningMutex);
    return runningHere().contains(key);
}

struct Claim
{
    QString dayKey, workstation;
    QDateTime at;
};

Claim claimOf(const QString &text)
{
    const QStringList parts = text.split(QLatin1Char('|'));
    if (parts.size() != 3)
        return {};
    return {parts[0], parts[1], QDateTime::fromString(parts[2], Qt::ISODate)};
}

// True when the jobs of the day stored in the claim are under way now.
bool underWay(const Database &db, const Claim &held, const QString &dayKey)
{
    if (held.dayKey != dayKey)
        return false;
    if (held.workstation == Workstation::tag())
        return isRunningHere(runningKey(db, dayKey));
    // Clocks of two computers may differ a little either way.
    return held.at.isValid() && qAbs(held.at.secsTo(Clock::now())) < kClaimGivenUpSecs;
}

} // namespace

bool StartOfDay::claimDay(const Database &db, const QDate &today)
{
    WriteTransaction tx(db);
    if (DayKey::isDay(Info::text(db, InfoCells::StartOfDayKey), today))
        return false;
    const QString dayKey = DayKey::of(today);
    if (underWay(db, claimOf(Info::text(db, InfoCells::StartOfDayClaim)), dayKey))
        return false;
    Info::put(db, InfoCells::StartOfDayClaim,
              dayKey + QLatin1Char('|') + Workstation::tag() + QLatin1Char('|')
                  + Clock::now().toString(Qt::ISODate));
    // Known as this run's before the claim is seen by anyone: a second
    // window of this run then leaves the jobs to the first.
    const QString key = runningKey(db, dayKey);
    setRunningHere(key, true);
    try {
        tx.commit();
    } catch (...) {
        setRunningHere(key, false);
        throw;
    }
    return true;
}

void StartOfDay::finishDay(const Database &db, const QDate &today, bool done)
{
    const QString dayKey = DayKey::of(today);
    const QString key = runningKey(db, dayKey);
    try {
        WriteTransaction tx(db);
        if (done)
            Info::put(db, InfoCells::StartOfDayKey, dayKey);
        // Another workstation may have taken over a claim that looked given
        // up: its claim stays.
        const Claim held = claimOf(Info::text(db, InfoCells::StartOfDayClaim));
        if (held.dayKey == dayKey && held.workstation == Workstation::tag())
            Info::put(db, InfoCells::StartOfDayClaim, QString());
        tx.commit();
    } catch (...) {
        // The claim stays this workstation's: its next opening, in this run
        // or the next, runs the jobs again.
        setRunningHere(key, false);
        throw;
    }
    setRunningHere(key, false);
}

bool StartOfDay::addMonthRow(const Database &db, const QDate &today)
{
    WriteTransaction tx(db);
    // Kept as 'yyyy-MM-dd'; a value in any other form counts as another
    // month (the row is still added only when the month has none).
    const QDate last = QDate::fromString(Info::text(db, InfoCells::MonthCheckDate).trimmed().left(10), Qt::ISODate);
    if (last.isValid() && last.year() == today.year() && last.month() == today.month())
        return false;
    const bool exists = db.scalar(QStringLiteral("SELECT 1 FROM YearRep WHERE Yr = ? AND Mont = ?"),
                                  {today.year(), today.month()}).isValid();
    if (!exists)
        db.exec(QStringLiteral("INSERT INTO YearRep (Yr, Mont, Sale, Csale, Profit, Cprofit, Exp, Assets, Liab) "
                               "VALUES (?, ?, 0, 0, 0, 0, 0, 0, 0)"),
                {today.year(), today.month()});
    Info::put(db, InfoCells::MonthCheckDate, today.toString(Qt::ISODate));
    tx.commit();
    return !exists;
}

double StartOfDay::recountDayProfit(const Database &db, const QDate &today)
{
    return Recompute::dayProfit(db, today);
}

double StartOfDay::dayProfitAtOpening(const Database &db, const QDate &today, bool *recounted)
{
    if (recounted)
        *recounted = false;
    WriteTransaction tx(db);
    const QString key = Info::text(db, InfoCells::DayProfitKey).trimmed();
    if (key.isEmpty()) {
        Info::put(db, InfoCells::DayProfitKey, DayKey::of(today));
    } else if (!DayKey::isDay(key, today)) {
        Recompute::refreshDayProfit(db, today);
        if (recounted)
            *recounted = true;
    }
    const double profit = Numbers::toDouble(Info::text(db, InfoCells::DayProfit));
    tx.commit();
    return profit;
}

StartOfDayResult StartOfDay::runIfFirstOpeningToday(const Database &db,
                                                    const std::function<void(bool shown)> &copyingNotice,
                                                    const DayLongJobs &longJobs)
{
    StartOfDayResult r;
    const QDate today = Clock::today();
    if (Session::oldData()) {
        // A closed period's copy: its jobs ran when it was live, and a copy
        // of it must not take the place of today's copy of the live data.
        r.dayProfit = Numbers::toDouble(Info::text(db, InfoCells::DayProfit));
        return r;
    }

    bool claimed = false;
    try {
        claimed = claimDay(db, today);
    } catch (const DbError &e) {
        r.failedSteps << QStringLiteral("day key");
        dialogs().message(QStringLiteral("The day's database check and copy did not run: %1\n"
                                         "They run when an invoice window is opened again.")
                              .arg(e.message()),
                          QStringLiteral("Copying data Base"), Dialogs::Icon::Warning);
    }
    if (claimed) {
        r.jobsRan = true;
        const LongJob longJob = [&](const std::function<void(const Database &)> &work) {
            if (longJobs.beside)
                BackgroundWork::run(db, work);
            else
                work(db);
        };
        if (Settings::live().options.runDataCheck) {
            r.dataCheckRan = true;
            DataCheck::Result check;
            // The notice first: the check reads the whole file before its
            // bar has a length.
            if (longJobs.checkProgress)
                longJobs.checkProgress(0, 0, true);
            const DataCheck::Progress progress =
                longJobs.beside ? relayed(longJobs.checkProgress) : longJobs.checkProgress;
            try {
                longJob([&](const Database &own) { check = DataCheck::check(own, progress); });
            } catch (const DbError &e) {
                // The check's own connection could not be opened: nothing
                // is known of the file's pages.
                check.ok = false;
                check.error = QString::number(SQLITE_IOERR) + QStringLiteral(" : ") + db.ioErrorText(e.message());
            }
            // A damaged file takes no more saves from the screens either; a
            // whole one takes them again.
            if (check.whole)
                db.markChecked(*check.whole);
            DataCheck::tell(check);
            r.dataCheckOk = check.ok;
            if (!r.dataCheckOk)
                r.failedSteps << QStringLiteral("database check");
        }
        if (copyingNotice)
            copyingNotice(true);
        copyDatabase(today, r, longJob);
        if (copyingNotice)
            copyingNotice(false);
        try {
            r.monthRowAdded = addMonthRow(db, today);
        } catch (const DbError &) {
            r.failedSteps << QStringLiteral("month summary row");
        }
        // The day counts as done only when every job is: one that failed
        // (and was told) runs again at the next opening.
        try {
            finishDay(db, today, r.failedSteps.isEmpty());
        } catch (const DbError &) {
            r.failedSteps << QStringLiteral("day key");
        }
    }

    try {
        r.dayProfit = dayProfitAtOpening(db, today, &r.profitRecounted);
    } catch (const DbError &) {
        r.failedSteps << QStringLiteral("day's profit");
        r.dayProfit = Numbers::toDouble(Info::text(db, InfoCells::DayProfit));
    }
    return r;
}

} // namespace cnorda
