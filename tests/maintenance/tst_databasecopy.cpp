#include "maintenance/DatabaseCopy.h"

#include "core/Database.h"
#include "core/WriteTransaction.h"
#include "maintenance/Backups.h"
#include "platform/Paths.h"
#include "support/ScriptedDialogs.h"
#include "support/TestDb.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace cnorda;
using cnorda::test::TestDb;

namespace {

const QByteArray kOldCopy = "the copy made yesterday";

void write(const QString &file, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(file).absolutePath());
    QFile f(file);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

QByteArray bytesOf(const QString &file)
{
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Every entry of the folder: a copy must leave nothing half-made behind.
QStringList entries(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
}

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
    QFile f(file);
    QVERIFY(f.open(QIODevice::ReadWrite));
    QVERIFY(f.setFileTime(QDateTime::currentDateTimeUtc().addSecs(-60LL * minutes), QFileDevice::FileModificationTime));
}

} // namespace

class TstDatabaseCopy : public QObject
{
    Q_OBJECT
private slots:
    void newCopyTakesThePlaceOfTheOld_data();
    void newCopyTakesThePlaceOfTheOld();
    void failedRenameKeepsTheOldCopy();
    void busyDatabaseGivesUpAndSaysSo();
    void copyBeforeAChange_data();
    void copyBeforeAChange();
    void eveningCopy_data();
    void eveningCopy();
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
    QCOMPARE(QFileInfo(target).permissions() & (QFile::ReadOther | QFile::WriteOther | QFile::ReadGroup),
             QFile::Permissions());
}

void TstDatabaseCopy::failedRenameKeepsTheOldCopy()
{
    TestDb t;
    const QString target = Paths::backupRoot() + "/CNordaData.db";
    write(target, kOldCopy);
    DatabaseCopy::Options options;
    QString renamedFrom;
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
    other->exec("BEGIN EXCLUSIVE");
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
    int shownBefore = -1;
    const DatabaseCopy::ChangeCopy run{QStringLiteral("imported"), QStringLiteral("Import"),
                                       [&] { shownBefore = int(dialogs.shown().size()); }};
    QString error = QStringLiteral("untouched");

    WriteTransaction tx(db);
    db.exec("INSERT INTO Company (Sno, Name) VALUES (7, 'Inside the run')");
    const bool made = DatabaseCopy::copyBeforeChange(db, tx, target, run, &error, options);

    QCOMPARE(made, copies);
    QCOMPARE(QFile::exists(target), copies);
    if (copies) {
        QVERIFY(db.inTransaction());
        QCOMPARE(error, QStringLiteral("untouched"));
        QVERIFY(dialogs.shown().isEmpty());
        QCOMPARE(shownBefore, -1);
        tx.commit();
        return;
    }
    // Rolled back: the lock is given up and the run's rows are gone.
    QVERIFY(!db.inTransaction());
    QVERIFY(!db.scalar("SELECT 1 FROM Company WHERE Sno = 7").isValid());
    QCOMPARE(error, "Cannot put the copy in place of " + target + ": No space left on device");
    QCOMPARE(shownBefore, 0);
    QCOMPARE(dialogs.shown().size(), 1);
    QCOMPARE(dialogs.last().title, QStringLiteral("Import"));
    QCOMPARE(dialogs.last().text, "The database could not be copied to " + QDir::toNativeSeparators(target)
                                      + ", so nothing was imported.\n" + error);
}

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
    QCOMPARE(DatabaseCopy::eveningCopy(t.db(), QDateTime(QDate(2024, 3, 15), time)), made);
    QCOMPARE(QFileInfo::exists(Paths::backupRoot() + "/CNordaData.db"), made);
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

void TstDatabaseCopy::staleParts_data()
{
    QTest::addColumn<int>("which");
    QTest::addColumn<QStringList>("left");
    const QStringList notOurs = {"CNordaData.db", "CNordaData.db.A-3dE9.part", "CNordaData.db.Ab3dE9.part.bak",
                                 "CNordaData.db.part", "Other.db.Zz9zZ9.part", "notes.txt"};
    // Parts of another workstation's copy in progress (written a moment
    // ago, or only its journal just now) stay unless the caller holds what
    // every such copy holds.
    QStringList untouched = notOurs + QStringList{"CNordaData.db.Fr3sh1.part", "CNordaData.db.Jn1Liv.part",
                                                  "CNordaData.db.Jn1Liv.part-journal"};
    untouched.sort();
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
    const int old = DatabaseCopy::kStalePartMinutes + 5;
    for (const char *name : {"CNordaData.db", "CNordaData.db.A-3dE9.part", "CNordaData.db.Ab3dE9.part.bak",
                             "CNordaData.db.part", "Other.db.Zz9zZ9.part", "notes.txt", "CNordaData.db.K1lled.part",
                             "CNordaData.db.K1lled.part-journal", "CNordaData.db.0nlyJn.part-journal",
                             "CNordaData.db.Jn1Liv.part"}) {
        write(folder + QLatin1Char('/') + QLatin1String(name), "pages");
        age(folder + QLatin1Char('/') + QLatin1String(name), old);
    }
    write(folder + "/CNordaData.db.Fr3sh1.part", "pages");
    write(folder + "/CNordaData.db.Jn1Liv.part-journal", "pages");
    const QStringList removed =
        DatabaseCopy::removeStaleParts(folder, QStringLiteral("CNordaData.db"), DatabaseCopy::StaleParts(which));
    QCOMPARE(entries(folder), left);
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
    write(today + "/CNordaData.db.Lv7Cpy.part", "a copy in progress");
    for (const QString &f : {yesterday + "/CNordaData.db.Ab3dE9.part", yesterday + "/CNordaData.db.Ab3dE9.part-journal",
                             today + "/CNordaData.db.Cd4eF5.part"})
        age(f, DatabaseCopy::kStalePartMinutes + 1);
    QString error;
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
    const QStringList killed = {"CNordaData_2024-03-14.db.Ab3dE9.part", "CNordaData_2024-03-14.db.Ab3dE9.part-journal",
                                "CNordaData_2024-02-01.db.Zz9zZ9.part"};
    const QStringList kept = {"CNordaData_2024-03-14.db",           "CNordaData_2024-03-13.db.Lv7Cpy.part",
                              "CNordaData_2024-03-12.db.Ab3dE9.part.bak", "CNordaData_yesterday.db.Ab3dE9.part",
                              "Other_2024-03-14.db.Ab3dE9.part",     "CNordaData_2024-03-14.db.part",
                              "notes.txt"};
    for (const QString &f : killed + kept)
        write(folder + '/' + f, "bytes");
    for (const QString &f : killed + kept)
        if (!f.contains("Lv7Cpy"))
            age(folder + '/' + f, DatabaseCopy::kStalePartMinutes + 1);
    QString error;
    QVERIFY2(Backups::copyIntoFolder(t.db(), folder, day, &error), qPrintable(error));
    QStringList left = kept + QStringList{"CNordaData_2024-03-15.db"};
    left.sort();
    QCOMPARE(entries(folder), left);
}

CNORDA_TEST_GUILESS_MAIN(TstDatabaseCopy)
#include "tst_databasecopy.moc"
