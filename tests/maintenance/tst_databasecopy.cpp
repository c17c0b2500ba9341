#include "maintenance/DatabaseCopy.h"

#include "core/Database.h"
#include "maintenance/Backups.h"
#include "platform/Paths.h"
#include "platform/ScriptedDialogs.h"
#include "support/TestDb.h"

#include <QDir>
#include <QFile>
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

} // namespace

class TstDatabaseCopy : public QObject
{
    Q_OBJECT
private slots:
    void newCopyTakesThePlaceOfTheOld_data();
    void newCopyTakesThePlaceOfTheOld();
    void failedRenameKeepsTheOldCopy();
    void busyDatabaseGivesUpAndSaysSo();
    void eveningCopy_data();
    void eveningCopy();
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

QTEST_GUILESS_MAIN(TstDatabaseCopy)
#include "tst_databasecopy.moc"
