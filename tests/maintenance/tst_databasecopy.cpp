/*
 * Checks that a database copy either takes its target's place whole or leaves the earlier copy
 * untouched. The tests plant known bytes at the target, run one of the program's copying entries,
 * and then compare the target's bytes, the folder's listing, the error text and the dialogs shown.
 * Failures are brought about through the hooks in DatabaseCopy::Options, a second connection
 * holding a lock, a blocked folder or refused disk writes. The last tests age files by hand to
 * check which leftover parts of killed copies are cleared and which stay.
 */
#include "maintenance/DatabaseCopy.h"

#include "core/Database.h"
#include "core/WriteTransaction.h"
#include "core/Info.h"
#include "maintenance/Backups.h"
#include "platform/Clock.h"
#include "platform/Paths.h"
#include "support/ScriptedDialogs.h"
#include "maintenance/PeriodClosing.h"
#include "support/TestDb.h"
#include "support/DiskFaults.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <sqlite3.h>

using namespace cnorda;
using cnorda::test::TestDb;

namespace {

// Not a database, so a target that still equals these bytes was not replaced, and one that
// companyIn() can read was.
const QByteArray kOldCopy = "the copy made yesterday";

// Makes the folders on the way first, so a target may lie in a folder that does not exist yet; an
// earlier file is truncated. A failed QVERIFY leaves only this helper: the calling test is marked
// failed but runs on.
void write(const QString &file, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(file).absolutePath());
    QFile f(file);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// A missing or unreadable file gives an empty array, which differs from kOldCopy, so a lost copy
// fails the comparison.
QByteArray bytesOf(const QString &file)
{
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Every entry of the folder: a copy must leave nothing half-made behind.
QStringList entries(const QString &folder)
{
    // Sorted by name, so expected lists of several names have to be sorted too. A folder that does
    // not exist gives an empty list, just as an empty one does.
    return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
}

// Reads one company's name from the finished copy on a separate Database object. A copy that does
// not open gives a text no test expects, so the comparison fails and shows the reason.
QString companyIn(const QString &copy, int sno)
{
    Database c(QStringLiteral("readCopy"));
    if (!c.open(copy))
        return QStringLiteral("(cannot open)");
    return c.scalar("SELECT Name FROM Company WHERE Sno = ?", {sno}).toString();
}

// Makes the file look untouched for that long.
void age(const QString &file, int minutes)
{
    // The file must be open for its time to be set, and ReadWrite keeps the contents where
    // WriteOnly alone would truncate them.
    QFile f(file);
    QVERIFY(f.open(QIODevice::ReadWrite));
    // The time goes back by 60 seconds a minute: 10 minutes set it 600 seconds before now.
    QVERIFY(f.setFileTime(QDateTime::currentDateTimeUtc().addSecs(-60LL * minutes), QFileDevice::FileModificationTime));
}

// Writes bytes over the start of the file, leaving the rest as it is.
void overwrite(const QString &file, qint64 at, const QByteArray &bytes)
{
    // ReadWrite again, since WriteOnly alone would empty the file before the seek.
    QFile f(file);
    QVERIFY(f.open(QIODevice::ReadWrite));
    QVERIFY(f.seek(at));
    QCOMPARE(f.write(bytes), qint64(bytes.size()));
}

// A small database of one table on five pages of 4096 bytes whose first
// table page has its header spoilt: what the engine's check finds in it
// does not depend on the program's tables.
QByteArray spoiltTablePage()
{
    // Builds the file with the bare engine in a folder of its own, which goes when the function
    // returns; only the bytes are handed on.
    QTemporaryDir dir;
    const QByteArray file = QFile::encodeName(dir.filePath("spoilt.db"));
    sqlite3 *db = nullptr;
    sqlite3_open(file.constData(), &db);
    sqlite3_exec(db,
                 "PRAGMA page_size = 4096; CREATE TABLE t(a, b); "
                 "WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c WHERE x < 200) "
                 "INSERT INTO t SELECT x, printf('%040d', x) FROM c",
                 nullptr, nullptr, nullptr);
    sqlite3_close(db);
    QFile f(QFile::decodeName(file));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    // Page 2 starts at byte 4096, and 16 bytes are replaced by 16, so the size stays 5 * 4096 =
    // 20480. With another page count the bytes are returned unspoilt, which the caller's size
    // check catches.
    QByteArray bytes = f.readAll();
    if (bytes.size() == 5 * 4096)
        bytes.replace(4096, 16, QByteArray(16, '\xff'));
    return bytes;
}

// Counted in the source database, to fill in the number of pages a copy should have held.
int pagesOf(const Database &db) { return db.scalar("PRAGMA page_count").toInt(); }

} // namespace

// Qt Test calls a slot's _data() function first and then runs the slot once for each row. The
// class has no fields: a test that needs a database makes its own TestDb, so the database tests do
// not build on one another's rows.
class TstDatabaseCopy : public QObject
{
    Q_OBJECT
private slots:
    void newCopyTakesThePlaceOfTheOld_data();
    void newCopyTakesThePlaceOfTheOld();
    void failedRenameKeepsTheOldCopy();
    void spoiltCopyKeepsTheOldCopy_data();
    void spoiltCopyKeepsTheOldCopy();
    void spoiltCopySaysWhatWasFound_data();
    void spoiltCopySaysWhatWasFound();
    void busyDatabaseGivesUpAndSaysSo();
    void copyBeforeAChange_data();
    void copyBeforeAChange();
    void eveningCopy_data();
    void eveningCopy();
    void fullDiskLeavesNothingBeside_data();
    void fullDiskLeavesNothingBeside();
    void staleParts_data();
    void staleParts();
    void dailyCopyClearsKilledCopies();
    void folderCopyClearsKilledCopiesOfEveryDay();
};

void TstDatabaseCopy::newCopyTakesThePlaceOfTheOld_data()
{
    QTest::addColumn<bool>("daily");
    QTest::newRow("copy") << false;
    QTest::newRow("dated copy of the day") << true;
}

// The company is inserted just before the copy, so reading "Today" from the target shows both that
// the old bytes are gone and that the copy holds the current data.
void TstDatabaseCopy::newCopyTakesThePlaceOfTheOld()
{
    QFETCH(bool, daily);
    TestDb t;
    t.db().exec("INSERT INTO Company (Sno, Name) VALUES (5, 'Today')");
    const QDate day(2024, 3, 15);
    const QString target = daily ? Backups::dailyCopyFile(day) : Paths::backupRoot() + "/CNordaData.db";
    write(target, kOldCopy);
    QString error;
    const bool made = daily ? Backups::makeDailyCopy(t.db(), day, &error) : DatabaseCopy::copyTo(t.db(), target, &error);
    QVERIFY2(made, qPrintable(error));
    QCOMPARE(companyIn(target, 5), QString("Today"));
    QCOMPARE(entries(QFileInfo(target).absolutePath()), QStringList{"CNordaData.db"});
    // None of these bits may be set: others can neither read nor write the copy, and the group
    // cannot read it.
    QCOMPARE(QFileInfo(target).permissions() & (QFile::ReadOther | QFile::WriteOther | QFile::ReadGroup),
             QFile::Permissions());
}

// Replaces the last step, putting the finished copy in place, with one that refuses. The copy
// itself has succeeded by then, so this covers the moment when a good part and the old copy lie
// side by side.
void TstDatabaseCopy::failedRenameKeepsTheOldCopy()
{
    TestDb t;
    const QString target = Paths::backupRoot() + "/CNordaData.db";
    write(target, kOldCopy);
    DatabaseCopy::Options options;
    QString renamedFrom;
    // Keeps the path of the part for the checks below; the reason given in why has to come back at
    // the end of the error text.
    options.replace = [&renamedFrom](const QString &from, const QString &, QString *why) {
        renamedFrom = from;
        *why = QStringLiteral("Permission denied");
        return false;
    };
    QString error;
    QVERIFY(!DatabaseCopy::copyTo(t.db(), target, &error, options));
    QCOMPARE(error, "Cannot put the copy in place of " + target + ": Permission denied");
    // The finished copy was written beside the old one, not over it.
    QCOMPARE(QFileInfo(renamedFrom).absolutePath(), Paths::backupRoot());
    QVERIFY(renamedFrom != target);
    QCOMPARE(bytesOf(target), kOldCopy);
    // The refused part must be removed as well, although it was complete.
    QCOMPARE(entries(Paths::backupRoot()), QStringList{"CNordaData.db"});
}

// Every kind of copy the program makes: a copy whose file does not read back
// whole (spoilt here between the writing and the reading back) never takes
// the place of the earlier copy, leaves no part behind, and the caller says
// why in its own words.
void TstDatabaseCopy::spoiltCopyKeepsTheOldCopy_data()
{
    // The value picks the branch in the test. "deleted", "imported" and "closed" are also the word
    // put into the expected message, "so nothing was deleted", so they cannot be renamed freely.
    QTest::addColumn<QString>("caller");
    QTest::newRow("copy") << "copy";
    QTest::newRow("daily copy") << "daily";
    QTest::newRow("evening copy") << "evening";
    QTest::newRow("copy into the backup folder") << "folder";
    QTest::newRow("copy before a deletion") << "deleted";
    QTest::newRow("copy before an import") << "imported";
    QTest::newRow("copy of the closed period") << "closed";
}

void TstDatabaseCopy::spoiltCopyKeepsTheOldCopy()
{
    QFETCH(QString, caller);
    TestDb t;
    const Database &db = t.db();
    ScriptedDialogs dialogs;
    const QString folder = t.home() + "/Backups";
    // The daily and the folder copy work out their file name from the day, so the old copy has to
    // be planted under exactly that name; the other callers use one fixed file in the backup root.
    const QString target = caller == "daily"    ? Backups::dailyCopyFile(Clock::today())
                           : caller == "folder" ? folder + '/' + Backups::folderCopyName(Clock::today())
                                                : Paths::backupRoot() + "/CNordaData.db";
    write(target, kOldCopy);
    DatabaseCopy::Options options;
    QString spoilt;
    // Runs when the part is written but not yet read back. The 16 bytes cover the whole text that
    // opens an SQLite file, so the engine no longer takes it for a database.
    options.beforeReadBack = [&spoilt](const QString &part) {
        spoilt = part;
        overwrite(part, 0, "not a database!!");
    };
    const QString why = "The copy did not read back whole, so " + QDir::toNativeSeparators(target)
                        + " was left as it was: file is not a database";

    // Stays empty for the evening and the folder copy, which are not given it and report by dialog
    // alone.
    QString error;
    bool made = true;
    QString text;   // the caller's message, when it shows one
    QString title;
    if (caller == "copy") {
        made = DatabaseCopy::copyTo(db, target, &error, options);
    } else if (caller == "daily") {
        made = Backups::makeDailyCopy(db, Clock::today(), &error, options);
    } else if (caller == "evening") {
        // 21:00 lies after the hour from which the evening copy is made; at 18:00 or before it
        // would return false without trying.
        made = DatabaseCopy::eveningCopy(db, QDateTime(Clock::today(), QTime(21, 0)), options);
        text = "The copy of the database could not be made in " + QDir::toNativeSeparators(Paths::backupRoot())
               + ".\n" + why;
        title = "Copying data Base";
    } else if (caller == "folder") {
        // copyToBackupFolder() is not told the folder, so it is stored beforehand. The closing
        // slash shows again in the expected text.
        Info::set(db, 81, folder + '/');
        made = Backups::copyToBackupFolder(db, {}, options) == Backups::FolderCopy::Copied;
        text = "The database could not be copied to " + folder + "/.\n" + why;
        title = "Manual Data Copy";
    } else {
        title = "Before " + caller;
        WriteTransaction tx(db);
        made = DatabaseCopy::copyBeforeChange(db, tx, target, {caller, title, {}}, &error, options);
        // tx is still in scope here, so the rollback came from copyBeforeChange() and not from the
        // end of the transaction object.
        QVERIFY(!db.inTransaction());
        text = "The database could not be copied to " + QDir::toNativeSeparators(target) + ", so nothing was " + caller
               + ".\n" + why;
    }

    QVERIFY(!made);
    // Shows that the hook ran, and that the part was written in the target's own folder.
    QCOMPARE(QFileInfo(spoilt).absolutePath(), QFileInfo(target).absolutePath());
    QCOMPARE(bytesOf(target), kOldCopy);
    QCOMPARE(entries(QFileInfo(target).absolutePath()), QStringList{QFileInfo(target).fileName()});
    // No text means the plain or the daily copy: these hand the reason back through error and must
    // not open a dialog.
    if (text.isEmpty()) {
        QCOMPARE(error, why);
        QVERIFY(dialogs.shown().isEmpty());
        return;
    }
    if (!error.isEmpty())
        QCOMPARE(error, why);
    QCOMPARE(dialogs.shown().size(), 1);
    QCOMPARE(dialogs.last().text, text);
    QCOMPARE(dialogs.last().title, title);
    QCOMPARE(dialogs.last().icon, Dialogs::Icon::Critical);
}

// What the reading back found, in the words of the engine's check, or the
// pages missing from a file that checks as a whole but empty database.
void TstDatabaseCopy::spoiltCopySaysWhatWasFound_data()
{
    QTest::addColumn<QString>("spoil");
    QTest::addColumn<QString>("found");
    QTest::newRow("header overwritten") << "header" << "file is not a database";
    // The whole part is exchanged for the small file of spoiltTablePage(), so the page numbers are
    // that file's own. Code 11 is the engine's SQLITE_CORRUPT.
    QTest::newRow("table page spoilt") << "page"
                                       << "Page 2: btreeInitPage() returns error code 11; Page 3 is never used; "
                                          "Page 4 is never used";
    // The %1 is filled in by the test, as the page count depends on the program's tables.
    QTest::newRow("emptied") << "empty" << "it holds 0 of the %1 pages written";
    QTest::newRow("cut short") << "cut" << "database disk image is malformed";
}

void TstDatabaseCopy::spoiltCopySaysWhatWasFound()
{
    QFETCH(QString, spoil);
    QFETCH(QString, found);
    TestDb t;
    const QString target = Paths::backupRoot() + "/CNordaData.db";
    write(target, kOldCopy);
    const QByteArray page = spoiltTablePage();
    // Guards the expected page numbers: a file of another size would not have been spoilt at all.
    QCOMPARE(page.size(), 5 * 4096);
    DatabaseCopy::Options options;
    // A failed QVERIFY in here leaves only the hook, and the copy goes on with the part as it is.
    options.beforeReadBack = [&](const QString &part) {
        QFile f(part);
        if (spoil == "header") {
            overwrite(part, 0, "not a database!!");
        } else if (spoil == "page") {
            // Truncated first, so nothing of the real copy remains behind the five pages. The
            // bytes reach the disk when f is destroyed at the end of the hook, before the reading
            // back.
            QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(page);
        } else if (spoil == "empty") {
            QVERIFY(f.resize(0));
        } else {
            // The header in the first half still gives the full page count, which the shortened
            // file cannot meet.
            QVERIFY(f.resize(f.size() / 2));
        }
    };
    QString error;
    QVERIFY(!DatabaseCopy::copyTo(t.db(), target, &error, options));
    // arg() is called only for the text with a place marker, because it warns when there is none.
    QCOMPARE(error, "The copy did not read back whole, so " + QDir::toNativeSeparators(target) + " was left as it was: "
                        + (found.contains("%1") ? found.arg(pagesOf(t.db())) : found));
    QCOMPARE(bytesOf(target), kOldCopy);
    QCOMPARE(entries(Paths::backupRoot()), QStringList{"CNordaData.db"});
}

void TstDatabaseCopy::busyDatabaseGivesUpAndSaysSo()
{
    TestDb t;
    t.db().exec("INSERT INTO Company (Sno, Name) VALUES (6, 'After the lock')");
    const QString target = Paths::backupRoot() + "/CNordaData.db";
    write(target, kOldCopy);
    // Another workstation holds the database locked for writing; this one
    // waits only briefly for each try.
    auto other = t.openSecond();
    QVERIFY(other);
    // Taken after the company is inserted, which the lock would otherwise hold up.
    other->exec("BEGIN EXCLUSIVE");
    // A single try gives up after 50 ms, well within the 400 ms allowed for the copy as a whole,
    // so the limit is reached over several tries. The 400 ms appear in the message as 0.4 s.
    t.db().exec("PRAGMA busy_timeout = 50");
    DatabaseCopy::Options options;
    options.busyWaitMs = 400;
    QString error;
    QVERIFY(!DatabaseCopy::copyTo(t.db(), target, &error, options));
    QCOMPARE(error, QString("Other workstations kept the database locked for more than 0.4 s; "
                            "the copy was not made. Try again later."));
    QCOMPARE(bytesOf(target), kOldCopy);
    QCOMPARE(entries(Paths::backupRoot()), QStringList{"CNordaData.db"});

    // Once the lock is gone the copy is made.
    other->exec("ROLLBACK");
    // Uses the same target and options, so the earlier failure must not have left anything that
    // blocks a new try.
    QVERIFY2(DatabaseCopy::copyTo(t.db(), target, &error, options), qPrintable(error));
    QCOMPARE(companyIn(target, 6), QString("After the lock"));
}

// The deletion, the import and the closing copy the file under their write
// lock before they change anything; a copy that fails ends the run unchanged.
void TstDatabaseCopy::copyBeforeAChange_data()
{
    QTest::addColumn<bool>("copies");
    QTest::newRow("copy made") << true;
    QTest::newRow("copy failed") << false;
}

// Follows one run through both outcomes: with a copy made, the transaction stays open for the
// change to come; with a failed one, the run is ended and the user told.
void TstDatabaseCopy::copyBeforeAChange()
{
    QFETCH(bool, copies);
    TestDb t;
    ScriptedDialogs dialogs;
    const Database &db = t.db();
    const QString target = Paths::backupRoot() + "/Before.db";
    DatabaseCopy::Options options;
    if (!copies) {
        options.replace = [](const QString &, const QString &, QString *why) {
            *why = QStringLiteral("No space left on device");
            return false;
        };
    }
    // Stays at -1 as long as the callback below has not run, which keeps "not called" apart from
    // "called before any dialog", 0.
    int shownBefore = -1;
    const DatabaseCopy::ChangeCopy run{QStringLiteral("imported"), QStringLiteral("Import"),
                                       [&] { shownBefore = int(dialogs.shown().size()); }};
    // Filled beforehand, so the check can tell that a successful copy does not write to it.
    QString error = QStringLiteral("untouched");

    WriteTransaction tx(db);
    // A change inside the transaction, whose disappearance later proves the rollback.
    db.exec("INSERT INTO Company (Sno, Name) VALUES (7, 'Inside the run')");
    const bool made = DatabaseCopy::copyBeforeChange(db, tx, target, run, &error, options);

    QCOMPARE(made, copies);
    QCOMPARE(QFile::exists(target), copies);
    if (copies) {
        // The write lock must outlast the copy, or another workstation could change the data
        // between the copy and the change it precedes.
        QVERIFY(db.inTransaction());
        QCOMPARE(error, QStringLiteral("untouched"));
        QVERIFY(dialogs.shown().isEmpty());
        QCOMPARE(shownBefore, -1);
        tx.commit();
        return;
    }
    // Rolled back: the lock is given up and the run's rows are gone.
    QVERIFY(!db.inTransaction());
    // A query without a row gives an invalid value.
    QVERIFY(!db.scalar("SELECT 1 FROM Company WHERE Sno = 7").isValid());
    QCOMPARE(error, "Cannot put the copy in place of " + target + ": No space left on device");
    // 0 and not -1: the callback ran, and it ran before the message was shown.
    QCOMPARE(shownBefore, 0);
    QCOMPARE(dialogs.shown().size(), 1);
    QCOMPARE(dialogs.last().title, QStringLiteral("Import"));
    QCOMPARE(dialogs.last().text, "The database could not be copied to " + QDir::toNativeSeparators(target)
                                      + ", so nothing was imported.\n" + error);
}

// The limit is exclusive: 18:00 makes no copy, 18:01 does. The last row is late enough but has its
// folder blocked.
void TstDatabaseCopy::eveningCopy_data()
{
    QTest::addColumn<QTime>("time");
    QTest::addColumn<bool>("blocked");
    QTest::addColumn<bool>("made");
    QTest::newRow("6 pm: none") << QTime(18, 0) << false << false;
    QTest::newRow("after 6 pm") << QTime(18, 1) << false << true;
    QTest::newRow("after 6 pm, folder blocked") << QTime(21, 0) << true << false;
}

void TstDatabaseCopy::eveningCopy()
{
    QFETCH(QTime, time);
    QFETCH(bool, blocked);
    QFETCH(bool, made);
    TestDb t;
    if (blocked)
        write(Paths::backupRoot(), "a file where the folder should be");
    ScriptedDialogs dialogs;
    // False stands both for "too early" and for "failed"; the dialogs checked below tell the two
    // apart. In the blocked row a plain file lies at the folder's path, so the folder cannot be
    // created.
    QCOMPARE(DatabaseCopy::eveningCopy(t.db(), QDateTime(QDate(2024, 3, 15), time)), made);
    QCOMPARE(QFileInfo::exists(Paths::backupRoot() + "/CNordaData.db"), made);
    // Neither a copy made nor an hour too early is worth a message.
    if (!blocked) {
        QVERIFY(dialogs.shown().isEmpty());
        return;
    }
    QCOMPARE(dialogs.shown().size(), 1);
    QCOMPARE(dialogs.last().title, QString("Copying data Base"));
    QCOMPARE(dialogs.last().icon, Dialogs::Icon::Critical);
    QCOMPARE(dialogs.last().text, "The copy of the database could not be made in " + Paths::backupRoot()
                                      + ".\nCannot create the folder " + Paths::backupRoot());
}

void TstDatabaseCopy::fullDiskLeavesNothingBeside_data()
{
    // Every copy, the disk full at its first write or further on: the
    // copy there stays byte for byte, and neither the part, nor its
    // journal, nor a folder made for it stays beside it.
    QTest::addColumn<QString>("caller");
    QTest::addColumn<int>("failing"); // the write the disk refuses first
    // Seven callers with the failing writes 1, 2 and 4 make 21 rows; name only labels the row,
    // while caller picks the branch.
    const struct {
        const char *name, *caller;
    } callers[] = {{"copy", "copy"},
                   {"daily copy", "daily"},
                   {"evening copy", "evening"},
                   {"copy into the backup folder", "folder"},
                   {"copy before a deletion", "deleted"},
                   {"copy before an import", "imported"},
                   {"copy of the closed period into its day's folder", "closed"}};
    for (const auto &c : callers)
        for (const int n : {1, 2, 4})
            QTest::addRow("%s, write %d", c.name, n) << QString::fromLatin1(c.caller) << n;
}

void TstDatabaseCopy::fullDiskLeavesNothingBeside()
{
    QFETCH(QString, caller);
    QFETCH(int, failing);
    test::DiskFaults::install();
    // Without the faults in place no write would be refused, and the run would prove nothing.
    QVERIFY(test::DiskFaults::installed());
    TestDb t;
    const Database &db = t.db();
    ScriptedDialogs dialogs;
    const QString folder = t.home() + "/Backups";
    const QString closing = PeriodClosing::closingRoot(db.fileName()) + "/17-Dec-2026";
    const QString target = caller == "daily"    ? Backups::dailyCopyFile(Clock::today())
                           : caller == "folder" ? folder + '/' + Backups::folderCopyName(Clock::today())
                           : caller == "closed" ? closing + "/CNordaData.db"
                                                : Paths::backupRoot() + "/CNordaData.db";
    // The closing's day folder is made for its copy; the others hold an
    // earlier copy.
    if (caller != "closed")
        write(target, kOldCopy);
    // Listed after the old copy is planted, so a difference at the end can only come from the
    // copying.
    const QStringList rootBefore = entries(QFileInfo(db.fileName()).absolutePath());
    const QString full = "the disk is full";

    test::DiskFaults::failFrom(failing, SQLITE_FULL);
    QString error;
    bool made = true;
    QString text;
    if (caller == "copy") {
        made = DatabaseCopy::copyTo(db, target, &error);
    } else if (caller == "daily") {
        made = Backups::makeDailyCopy(db, Clock::today(), &error);
    } else if (caller == "evening") {
        made = DatabaseCopy::eveningCopy(db, QDateTime(Clock::today(), QTime(21, 0)));
        text = "The copy of the database could not be made in " + QDir::toNativeSeparators(Paths::backupRoot())
               + ".\n" + full;
    } else if (caller == "folder") {
        // Storing the folder writes to the database itself and could meet the fault meant for the
        // copy. The fault is therefore lifted for this step and set anew, which starts the count
        // at the copy.
        test::DiskFaults::clear();
        Info::set(db, 81, folder + '/');
        test::DiskFaults::failFrom(failing, SQLITE_FULL);
        made = Backups::copyToBackupFolder(db, {}) == Backups::FolderCopy::Copied;
        text = "The database could not be copied to " + folder + "/.\n" + full;
    } else {
        WriteTransaction tx(db);
        made = DatabaseCopy::copyBeforeChange(db, tx, target, {caller, "Before " + caller, {}}, &error);
        text = "The database could not be copied to " + QDir::toNativeSeparators(target) + ", so nothing was "
               + caller + ".\n" + full;
    }
    // Read before the faults are cleared, and both come before the checks: a failed check returns
    // at once and would otherwise leave the disk refusing writes in the tests that follow.
    const bool fired = test::DiskFaults::fired();
    test::DiskFaults::clear();

    // Ties the failure to the refused write; a copy that failed for another reason, or made fewer
    // writes than the row's number, does not pass.
    QVERIFY(fired);
    QVERIFY(!made);
    if (!error.isEmpty())
        QCOMPARE(error, full);
    if (!text.isEmpty())
        QCOMPARE(dialogs.last().text, text);
    // No earlier copy was planted here. The day's folder and the closing root above it were both
    // missing before the run, so both must be gone again.
    if (caller == "closed") {
        QVERIFY2(!QFileInfo::exists(closing), qPrintable(entries(closing).join(',')));
        QVERIFY(!QFileInfo::exists(QFileInfo(closing).absolutePath()));
    } else {
        QCOMPARE(bytesOf(target), kOldCopy);
        QCOMPARE(entries(QFileInfo(target).absolutePath()), QStringList{QFileInfo(target).fileName()});
    }
    QCOMPARE(entries(QFileInfo(db.fileName()).absolutePath()), rootBefore);
}

void TstDatabaseCopy::staleParts_data()
{
    QTest::addColumn<int>("which");
    QTest::addColumn<QStringList>("left");
    // Near misses that must survive: a dash among the six characters, a further ending, no middle
    // part, another database. Real parts have six letters or digits there, as in K1lled.
    const QStringList notOurs = {"CNordaData.db", "CNordaData.db.A-3dE9.part", "CNordaData.db.Ab3dE9.part.bak",
                                 "CNordaData.db.part", "Other.db.Zz9zZ9.part", "notes.txt"};
    // Parts of another workstation's copy in progress (written a moment
    // ago, or only its journal just now) stay unless the caller holds what
    // every such copy holds.
    QStringList untouched = notOurs + QStringList{"CNordaData.db.Fr3sh1.part", "CNordaData.db.Jn1Liv.part",
                                                  "CNordaData.db.Jn1Liv.part-journal"};
    untouched.sort();
    // Under the write lock no other copy can be in progress, so the fresh parts go too and only
    // the foreign names are left.
    QStringList all = notOurs;
    all.sort();
    QTest::newRow("untouched for a while") << int(DatabaseCopy::StaleParts::Untouched) << untouched;
    QTest::newRow("all, under the write lock") << int(DatabaseCopy::StaleParts::All) << all;
}

void TstDatabaseCopy::staleParts()
{
    QFETCH(int, which);
    QFETCH(QStringList, left);
    QTemporaryDir dir;
    const QString folder = dir.path();
    // Five minutes past the limit, so the time the test itself takes does not matter.
    const int old = DatabaseCopy::kStalePartMinutes + 5;
    for (const char *name : {"CNordaData.db", "CNordaData.db.A-3dE9.part", "CNordaData.db.Ab3dE9.part.bak",
                             "CNordaData.db.part", "Other.db.Zz9zZ9.part", "notes.txt", "CNordaData.db.K1lled.part",
                             "CNordaData.db.K1lled.part-journal", "CNordaData.db.0nlyJn.part-journal",
                             "CNordaData.db.Jn1Liv.part"}) {
        // The foreign names are aged as well, so they survive by their name and not by their time.
        // 0nlyJn is a journal without its part and has to go too.
        write(folder + QLatin1Char('/') + QLatin1String(name), "pages");
        age(folder + QLatin1Char('/') + QLatin1String(name), old);
    }
    write(folder + "/CNordaData.db.Fr3sh1.part", "pages");
    // Written now, while its part was aged above: one recent file of the pair is enough to keep
    // both.
    write(folder + "/CNordaData.db.Jn1Liv.part-journal", "pages");
    const QStringList removed =
        DatabaseCopy::removeStaleParts(folder, QStringLiteral("CNordaData.db"), DatabaseCopy::StaleParts(which));
    QCOMPARE(entries(folder), left);
    // Ten files from the loop and two fresh ones make 12. With 9 left, 3 were removed; with 6
    // left, 6.
    QCOMPARE(removed.size(), 12 - left.size());
}

// A daily copy killed yesterday and one killed today leave nothing once the
// day's copy is made; another workstation's copy in progress keeps its part.
void TstDatabaseCopy::dailyCopyClearsKilledCopies()
{
    TestDb t;
    const QDate day(2024, 3, 15);
    const QString yesterday = QFileInfo(Backups::dailyCopyFile(day.addDays(-1))).absolutePath();
    const QString today = QFileInfo(Backups::dailyCopyFile(day)).absolutePath();
    write(yesterday + "/CNordaData.db.Ab3dE9.part", "half a copy");
    write(yesterday + "/CNordaData.db.Ab3dE9.part-journal", "its journal");
    write(today + "/CNordaData.db.Cd4eF5.part", "half a copy");
    // Not aged below, which is what marks it as still being written.
    write(today + "/CNordaData.db.Lv7Cpy.part", "a copy in progress");
    for (const QString &f : {yesterday + "/CNordaData.db.Ab3dE9.part", yesterday + "/CNordaData.db.Ab3dE9.part-journal",
                             today + "/CNordaData.db.Cd4eF5.part"})
        age(f, DatabaseCopy::kStalePartMinutes + 1);
    QString error;
    // Making the copy for the 15th is the only call; it has to clear the folder of the 14th as
    // well as its own.
    QVERIFY2(Backups::makeDailyCopy(t.db(), day, &error), qPrintable(error));
    QCOMPARE(entries(yesterday), QStringList());
    QCOMPARE(entries(today), (QStringList{"CNordaData.db", "CNordaData.db.Lv7Cpy.part"}));
    // The folder of yesterday's killed copy is an empty day folder now, which
    // the clearing of old copies takes in its time.
}

// A copy into the backup folder killed on an earlier day leaves nothing
// once a later day's copy is made there; a copy in progress of another
// day, the copies themselves and what is not this program's stay.
void TstDatabaseCopy::folderCopyClearsKilledCopiesOfEveryDay()
{
    TestDb t;
    const QDate day(2024, 3, 15);
    const QString folder = t.home() + "/Backups";
    // Two different days, both before the copy's own, so clearing by the current file name alone
    // would not be enough.
    const QStringList killed = {"CNordaData_2024-03-14.db.Ab3dE9.part", "CNordaData_2024-03-14.db.Ab3dE9.part-journal",
                                "CNordaData_2024-02-01.db.Zz9zZ9.part"};
    // Kept in turn: a finished copy, a part just written, a further ending, a word where the date
    // belongs, another database, no middle part, and an unrelated file.
    const QStringList kept = {"CNordaData_2024-03-14.db",           "CNordaData_2024-03-13.db.Lv7Cpy.part",
                              "CNordaData_2024-03-12.db.Ab3dE9.part.bak", "CNordaData_yesterday.db.Ab3dE9.part",
                              "Other_2024-03-14.db.Ab3dE9.part",     "CNordaData_2024-03-14.db.part",
                              "notes.txt"};
    for (const QString &f : killed + kept)
        write(folder + '/' + f, "bytes");
    // Lv7Cpy alone stays fresh. The other kept files are as old as the killed ones, so only their
    // names can save them.
    for (const QString &f : killed + kept)
        if (!f.contains("Lv7Cpy"))
            age(folder + '/' + f, DatabaseCopy::kStalePartMinutes + 1);
    QString error;
    QVERIFY2(Backups::copyIntoFolder(t.db(), folder, day, &error), qPrintable(error));
    // The new copy is named after the day passed in, and sorting puts it where entries() lists it.
    QStringList left = kept + QStringList{"CNordaData_2024-03-15.db"};
    left.sort();
    QCOMPARE(entries(folder), left);
}

// The class with Q_OBJECT is defined in this source file, so its generated moc code has to be
// included below, after the class.
CNORDA_TEST_GUILESS_MAIN(TstDatabaseCopy)
#include "tst_databasecopy.moc"
