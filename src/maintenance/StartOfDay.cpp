#include "StartOfDay.h"

#include "Backups.h"
#include "DataCheck.h"
#include "core/Database.h"
#include "core/DayKey.h"
#include "core/Info.h"
#include "core/InfoCells.h"
#include "core/Numbers.h"
#include "core/Session.h"
#include "core/Settings.h"
#include "core/WriteTransaction.h"

#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "platform/Paths.h"

#include <QDir>

namespace cnorda {

namespace {

// Writes a settings cell, making the row when an older file lacks it: a
// missing row must not make every opening take the day again.
void setCell(const Database &db, InfoCell cell, const QString &value)
{
    if (db.execCount(QStringLiteral("UPDATE info SET Vallu0 = ? WHERE nbr = ?"), {value, cell.nbr}) == 0)
        db.exec(QStringLiteral("INSERT INTO info (nbr, Vallu0) VALUES (?, ?)"), {cell.nbr, value});
}

QString amountText(double value) { return QString::number(value, 'g', 15); }

// Invoice dates are stored as 'yyyy-MM-dd' (or with a time): one day is the
// range from its date up to the next.
QVariantList dayRange(const QDate &day)
{
    return {day.toString(Qt::ISODate), day.addDays(1).toString(Qt::ISODate)};
}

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
    setCell(db, InfoCells::StartOfDayKey, DayKey::of(today));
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
    setCell(db, InfoCells::MonthCheckDate, today.toString(Qt::ISODate));
    tx.commit();
    return !exists;
}

double StartOfDay::recountDayProfit(const Database &db, const QDate &today)
{
    const Rows lines = db.rows(QStringLiteral(
        "SELECT p.InvNo, i.Qty, i.Bonus, i.Ret, i.BonRet, i.Disc, i.TradePrice, i.Per, i.Profit "
        "FROM InvPar p JOIN Invoice i ON i.InvNo = p.InvNo "
        "WHERE p.Dat >= ? AND p.Dat < ?"),
        dayRange(today));
    double sold = 0.0;
    double returned = 0.0;
    for (const Row &l : lines) {
        const auto n = [&l](int i) { return Numbers::toDouble(l[i]); };
        const double qty = n(1), bonus = n(2), ret = n(3), bonRet = n(4);
        const double disc = n(5), price = n(6), per = n(7);
        const double unit = price * (1.0 - disc / 100.0) - per;
        if (l[0].toLongLong() > 0)
            sold += qty * unit - bonus * per;
        if (qty >= ret)
            returned += ret * unit - bonRet * per;
        else if (qty == 0.0)
            returned += n(8); // a return invoice's line: its stored profit
    }
    return sold - returned;
}

double StartOfDay::dayProfitAtOpening(const Database &db, const QDate &today, bool *recounted)
{
    if (recounted)
        *recounted = false;
    WriteTransaction tx(db);
    const QString key = Info::text(db, InfoCells::DayProfitKey).trimmed();
    if (key.isEmpty()) {
        setCell(db, InfoCells::DayProfitKey, DayKey::of(today));
    } else if (!DayKey::isDay(key, today)) {
        setCell(db, InfoCells::DayProfitKey, DayKey::of(today));
        setCell(db, InfoCells::DayProfit, amountText(recountDayProfit(db, today)));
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
