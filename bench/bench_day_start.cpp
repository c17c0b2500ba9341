// How long the screens' thread stands still on the five-year file at the
// two moments that read the whole file: the day's first opening of an
// invoice window (the database check and the daily copy) and an invoice
// window opened while the start's own steps still run (the missing-ledger
// check). A timer on the screens' thread ticks every 5 ms; the longest gap
// between its ticks is the longest the screens stood still.
//
//   bench_day_start [--scale F] [--runs N] [--cache FILE] [--fresh]
//
// day_jobs_longest_freeze         the day's jobs with the database check,
//                                 as the invoice window runs them: beside
//                                 the screens, with the remote print poll
//                                 on as the program has it (its ticks every
//                                 10 ms here, so that some certainly fall
//                                 while the jobs run) (goal < 100 ms)
// start_longest_freeze            the start as the program runs it: the
//                                 schema steps on their own thread, then the
//                                 main window's steps and the settings on
//                                 the screens' connection while the reads of
//                                 the whole file run beside them, the print
//                                 poll ticking (goal < 100 ms)
// day_jobs_longest_freeze_inline  the same jobs in one call on the screens'
//                                 connection, as they ran before
// day_jobs_beside                 how long the jobs took beside the screens
// opening_check_while_start_runs  the missing-ledger check of an invoice
//                                 window opened while the start checks
//                                 every invoice (goal < 100 ms)
// opening_check_reading_all       the same check reading every invoice, as
//                                 it did while the start ran
// start_steps_on_screens          the start's steps the main window runs on
//                                 the screens' connection (goal < 100 ms)
//
// The generated database is kept in a cache file (bench-data/day-start-<scale>.db
// beside this program) and copied for the run.

#include "BenchData.h"

#include "core/Recompute.h"
#include "core/Settings.h"
#include "core/Startup.h"
#include "core/StartupJob.h"
#include "maintenance/StartOfDay.h"
#include "platform/Clock.h"
#include "printing/PrintPoll.h"
#include "support/ScriptedDialogs.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

using namespace cnorda;
using namespace cnorda::bench;

namespace {

// The longest time between two turns of this thread's event loop while f
// runs, in milliseconds.
double longestFreeze(const std::function<void()> &f)
{
    QElapsedTimer clock;
    clock.start();
    qint64 last = 0;
    qint64 longest = 0;
    const auto tick = [&] {
        const qint64 now = clock.nsecsElapsed();
        longest = std::max(longest, now - last);
        last = now;
    };
    QTimer timer;
    timer.setInterval(5);
    QObject::connect(&timer, &QTimer::timeout, tick);
    timer.start();
    QCoreApplication::processEvents();
    last = clock.nsecsElapsed();
    f();
    tick();
    return double(longest) / 1e6;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const BenchArgs args = parseArgs(app.arguments());
    int runs = 3;
    QString cache;
    bool fresh = false;
    const QStringList list = app.arguments();
    for (int i = 1; i < list.size(); ++i) {
        if (list[i] == "--runs" && i + 1 < list.size())
            runs = qMax(1, list[++i].toInt());
        else if (list[i] == "--cache" && i + 1 < list.size())
            cache = list[++i];
        else if (list[i] == "--fresh")
            fresh = true;
    }
    if (cache.isEmpty())
        cache = QCoreApplication::applicationDirPath() + QStringLiteral("/bench-data/day-start-")
              + QString::number(args.scale) + QStringLiteral(".db");
    const Sizes s = sizesAt(args.scale);

    QTemporaryDir dir;
    // Every path of the program (the daily copies too) under the run's folder.
    qputenv("CNORDA_HOME", dir.path().toUtf8());
    if (!prepare(cache, dir.path(), s, fresh))
        return 1;
    Database db(QStringLiteral("DbConn"));
    if (!openDatabase(db, dir.path()))
        return 1;
    Database::setShared(&db);
    ScriptedDialogs dialogs;
    print("invoice_lines", db.scalar("SELECT count(*) FROM Invoice").toDouble(), "rows");
    print("cash_book_rows", db.scalar("SELECT count(*) FROM CashinHand").toDouble(), "rows");

    // The start's steps the main window runs on the screens' connection
    // (Startup::runRest), timed alone: the steps that read the whole file,
    // which the program runs beside them on a thread of their own, do not
    // run here.
    Samples rest;
    for (int run = 0; run < runs; ++run) {
        Startup::Result started;
        rest.add(timeMs([&] { Startup::runRest(db, started); }));
    }
    print("start_steps_on_screens", rest.median(), "ms (goal < 100 ms)");

    // The remote print poll, on as the program has it once the user is in.
    PrintPoll poll(db);
    poll.setInterval(10);

    // The start as main() runs it, on a file whose page cache is cold.
    Samples startFreeze;
    for (int run = 0; run < runs; ++run) {
        StartupJob job(db.fileName());
        QEventLoop loop;
        startFreeze.add(longestFreeze([&] {
            job.start(
                [&] {
                    Startup::Result r = job.schemaResult();
                    Startup::runRest(db, r);
                    Settings::loadOptions(db);
                    poll.start();
                },
                [&] { loop.quit(); });
            loop.exec();
        }));
        poll.stop();
    }
    print("start_longest_freeze", startFreeze.median(), "ms (goal < 100 ms)");

    // The day's jobs with the check, each run on a day of its own.
    Settings::live().options.runDataCheck = true;
    Samples beside, inlined, besideTotal;
    QDate day(2026, 1, 5);
    for (int run = 0; run < runs; ++run) {
        for (const bool asProgram : {true, false}) {
            day = day.addDays(1);
            Clock::setFixed(QDateTime(day, QTime(9, 0)));
            DayLongJobs jobs;
            jobs.beside = asProgram;
            jobs.checkProgress = [](int, int, bool) {};
            StartOfDayResult r;
            double total = 0;
            poll.start();
            const double freeze = longestFreeze([&] {
                total = timeMs([&] { r = StartOfDay::runIfFirstOpeningToday(db, {}, jobs); });
                // The ticks put off while the jobs ran come now.
                QCoreApplication::processEvents();
            });
            poll.stop();
            if (!r.jobsRan || !r.dataCheckOk || !r.copyMade) {
                std::fprintf(stderr, "the day's jobs failed: %s\n", qPrintable(r.failedSteps.join(", ")));
                return 1;
            }
            (asProgram ? beside : inlined).add(freeze);
            if (asProgram)
                besideTotal.add(total);
        }
    }
    Clock::reset();
    print("day_jobs_longest_freeze", beside.median(), "ms (goal < 100 ms)");
    print("day_jobs_longest_freeze_inline", inlined.median(), "ms");
    print("day_jobs_beside", besideTotal.median(), "ms");

    // An invoice window's check on a connection that has checked nothing
    // yet, while the start's check of every invoice runs on its own.
    Samples during, reading;
    for (int run = 0; run < runs; ++run) {
        Database start(QStringLiteral("DbStartup"));
        Database screens(QStringLiteral("DbScreens%1").arg(run));
        if (!start.open(db.fileName()) || !screens.open(db.fileName()))
            return 1;
        Recompute::startCheckBegins(start);
        during.add(timeMs([&] { Recompute::fixMissingInvOfNewInvoices(screens); }));
        Recompute::startCheckEnds(db.fileName());
        Database other(QStringLiteral("DbOther%1").arg(run));
        if (!other.open(db.fileName()))
            return 1;
        reading.add(timeMs([&] { Recompute::fixMissingInvOfNewInvoices(other); }));
    }
    print("opening_check_while_start_runs", during.median(), "ms (goal < 100 ms)");
    print("opening_check_reading_all", reading.median(), "ms");
    return 0;
}
