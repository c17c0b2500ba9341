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

#include <QDir>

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

bool StartOfDay::claimDay(const Database &db, const QDate &today)
{
    WriteTransaction tx(db);
    if (DayKey::isDay(Info::text(db, InfoCells::StartOfDayKey), today))
        return false;
    Info::put(db, InfoCells::StartOfDayKey, DayKey::of(today));
    tx.commit();
    return true;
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
    } catch (const DbError &) {
        r.failedSteps << QStringLiteral("day key");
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
                check.ok = false;
                check.error = e.message();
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
