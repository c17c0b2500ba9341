#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace cnorda {

class Database;

// Upkeep of the database file: clears this workstation's working rows (its
// unsaved invoice excepted, which stays for a restore) and
// the shared print and change work tables, fills empty cells with their
// defaults, walks the ledgers of the accounts whose amounts or balances
// (a ledger row's, or the customer's or supplier's own) were empty, cleans
// the item names and rewrites the month summary.
//
// The whole check is one write transaction: it either applies completely or,
// when a statement fails, leaves the file as it was and says why.
class DataCheck
{
public:
    // Progress of the check: the bar's value and maximum; visible false hides
    // the bar again. The maximum is the number of items + 300.
    using Progress = std::function<void(int value, int maximum, bool visible)>;

    struct Result {
        bool ok = true;
        bool skipped = false; // a closed period's copy: nothing is checked
        QString error;        // "<error number> : <description>" of the failure
        // What the check of the file's pages found, when it ran: the
        // connection it ran on is marked so, and the screens' one must be
        // too when the check ran beside them.
        std::optional<bool> whole;
    };

    // Runs the check. A busy database (another workstation holding the write
    // lock past the wait) or an error reading or writing the file gets one
    // more try from the start. Only a check of the file's pages that read
    // them all and found damage marks the file damaged; an error reaching
    // the file that came back at the second try is told as such
    // (Database::ioErrorText, number 10), and saves go on. Any failure is
    // shown as "Data Check Error" and returned.
    static Result run(const Database &db, const Progress &progress = {});
    // The same in two halves: the check, which shows nothing (so it may run
    // beside the screens, on a connection of its own), and the message of
    // a failure, on the screens' thread.
    static Result check(const Database &db, const Progress &progress = {});
    static void tell(const Result &result);

    // The item name as the check stores it: "Unknown" for a blank name; a
    // name longer than 50 characters once its spaces at both ends are gone
    // keeps its first 49 characters as they stand; any other is trimmed.
    // Then the characters that break statements and printouts are replaced:
    // ' / ; , ] [ ) ( by a space and * by x.
    static QString cleanItemName(const QString &name);

    // Deletes doubled expense rows: walking the expenses by Sno and date, a
    // row whose Sno and Amount equal the previous row's (as whole units,
    // halves to even) goes. The row after a deleted one is taken as the new
    // previous row without being compared itself, so of three equal rows one
    // run removes only the second. Returns the number of rows deleted.
    static int removeDoubledExpenses(const Database &db);

    // The "Check Database for Errors" item: the check, the engine's lock
    // limit and the removal of doubled expenses, each going on past a failure
    // of the one before. Returns the names of the steps that failed.
    static QStringList checkForErrors(const Database &db, const Progress &progress = {});
    // The closing message of that item: completion, or which steps failed.
    static void reportCheckResult(const QStringList &failedSteps);

    // SQLite keeps no lock limit per file: raising it has nothing to do.
    static void setMaxLocks() {}
};

} // namespace cnorda
