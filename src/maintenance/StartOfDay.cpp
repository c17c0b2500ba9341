#include "StartOfDay.h"

#include "Backups.h"
#include "DataCheck.h"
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

void copyDatabase(const Database &db, const QDate &today, StartOfDayResult &r)
{
    const QString shownRoot = QDir::toNativeSeparators(Paths::backupRoot() + QLatin1Char('/'));
    dialogs().message(QStringLiteral("The system is ready to backup your Database to %1%2\n"
                                     "This may take 2 or 3 minutes depending on the size of the data Base.\n"
                                     "Click OK and wait for a while please !")
                          .arg(shownRoot, Backups::dayName(today)),
                      QStringLiteral("Copying data Base"), Dialogs::Icon::Information);
    Paths::ensureFolder(Paths::backupRoot());
    r.prunedFolders = Backups::pruneDailyCopies(today);
    QString error;
    if (Backups::makeDailyCopy(db, today, &error)) {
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
                                                    const std::function<void(bool shown)> &copyingNotice)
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
        if (Settings::live().options.runDataCheck) {
            r.dataCheckRan = true;
            r.dataCheckOk = DataCheck::run(db).ok;
            if (!r.dataCheckOk)
                r.failedSteps << QStringLiteral("database check");
        }
        if (copyingNotice)
            copyingNotice(true);
        copyDatabase(db, today, r);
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
