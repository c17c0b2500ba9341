#pragma once

#include "DataCheck.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>

namespace cnorda {

class Database;

// What the opening of an invoice window did about the day.
struct StartOfDayResult
{
    bool jobsRan = false;        // this opening claimed the day's jobs: the jobs below ran here
    bool dataCheckRan = false;   // the option "Run Data Check and Backup Data in First Start" was on
    bool dataCheckOk = true;
    bool copyMade = false;       // today's copy of the database is in copyFile
    QString copyFile;
    QString copyError;           // why the copy could not be made (already shown to the user)
    QStringList prunedFolders;   // daily copies 7 to 60 days old that were removed
    bool monthRowAdded = false;  // a month summary row for the new month
    bool profitRecounted = false;
    double dayProfit = 0.0;      // the day's running profit (settings row 3) after the opening
    QStringList failedSteps;     // names of the jobs that failed
};

// How the day's jobs that read the whole file run (see
// StartOfDay::runIfFirstOpeningToday).
struct DayLongJobs
{
    bool beside = false;
    DataCheck::Progress checkProgress;
};

// The jobs that the day's first opening of an invoice window, on any
// workstation, runs, and the day's profit that every opening brings up to
// date.
class StartOfDay
{
public:
    // Call once at every opening of an invoice window, after its state, colours
    // and salesman list are set up and before the day's profit panel and the
    // invoice number are shown.
    //
    // The day's first opening (on whichever workstation claims the day first;
    // until they have all run, every later opening whose claim is not under
    // way elsewhere) runs the start-of-day jobs: the database check when its option is on,
    // the message "The system is ready to backup your Database to ...", the
    // dated copy of the database with the clearing of copies 7 to 60 days old,
    // and the new month's summary row. Every opening then brings the day's
    // profit up to date (recounted on a new day).
    //
    // What the caller does with the result: show the day's profit in panel 14
    // as Numbers::fmt0 (result.dayProfit, which settings row 3 also holds
    // now); nothing else needs showing, as the messages (the copy message, a
    // failed copy, a failed check) were shown through dialogs().
    // To show the main menu screen's label "Copying Data Base. Please Wait
    // ....." (Label14) while the copy runs, pass copyingNotice: it is called
    // with true before the copy message and with false once the copy is over;
    // hide the label again at the end of the opening in any case.
    //
    // On a closed period's copy nothing is run or written; dayProfit is read.
    //
    // The database check and the copy read the whole file. With
    // longJobs.beside they run beside the screens (BackgroundWork), each on
    // a connection of its own, while the windows repaint and the check's
    // bar (longJobs.checkProgress, called on the screens' thread; first with
    // 0 of 0 before the check starts) moves;
    // otherwise they run on db in this call. The messages are shown on the
    // caller's thread either way.
    static StartOfDayResult runIfFirstOpeningToday(const Database &db,
                                                   const std::function<void(bool shown)> &copyingNotice = {},
                                                   const DayLongJobs &longJobs = {});

    // The pieces of the day's jobs, each on its own.
    //
    // Takes the day's jobs for this workstation: in one write transaction,
    // unless row 6 holds today's key (the jobs are done) or another claim
    // of today's jobs is under way, writes this workstation's claim. True
    // only for the workstation that wrote it, so two workstations opening
    // at once never both run the jobs. A claim is under way while the run
    // of the program that made it has not finished the jobs, or, when
    // another workstation made it, for ten minutes; a claim left by a run
    // that was ended midway (killed, a power cut) is taken over.
    static bool claimDay(const Database &db, const QDate &today);
    // The end of the claimed jobs: done writes today's key into row 6 (the
    // day's jobs ran; no later opening runs them); the claim is given up
    // either way, so that jobs that failed run again at the next opening.
    static void finishDay(const Database &db, const QDate &today, bool done);
    // Adds the month summary row (all figures 0) when row 17 names another
    // month and the month has no row yet; row 17 then holds today. True when
    // a row was added.
    static bool addMonthRow(const Database &db, const QDate &today);
    // The day's profit from today's invoices (Recompute::dayProfit).
    static double recountDayProfit(const Database &db, const QDate &today);
    // Row 3 as the window shows it: on a new day (row 2 holds another day's
    // key) it is recounted first; an empty row 2 only takes today's key.
    static double dayProfitAtOpening(const Database &db, const QDate &today, bool *recounted = nullptr);
};

} // namespace cnorda
