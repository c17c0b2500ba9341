/*
 * Moves one Database object from the live file to a closed period's copy and back, and checks the
 * cases where it must stay put. closedPeriod() leaves one item in the copy and two in the live
 * file, so items() tells which file the connection is reading. The session's old-data flag and the
 * shared report environment live outside the database, so they are checked along with it.
 */
#include "maintenance/OldDataSwitch.h"

#include "core/Database.h"
#include "core/Session.h"
#include "maintenance/DatabaseCopy.h"
#include "support/ScriptedDialogs.h"
#include "reports/ReportEnvironment.h"
#include "support/RecordingHost.h"
#include "support/TestDb.h"

#include <QDir>
#include <QFile>
#include <QtTest>

using namespace cnorda;
using cnorda::test::TestDb;

// "Connect to closing" and "Connect Current Data".
class TstOldDataSwitch : public QObject
{
    Q_OBJECT
private slots:
    // The flag outlasts a test's database. A check that fails while connected to the copy leaves
    // the test at once, and the next test would start in old-data mode.
    void cleanup() { Session::setOldData(false); }
    void toTheCopyAndBack();
    void refusals_data();
    void refusals();
    void windowKeptOpenStopsTheSwitch();
};

namespace {

// The leading number picks the row of Closing by Sno, here 1. The date alone is not enough: the
// same date under number 7 is refused.
const QString kEntry = QStringLiteral("1.      01 - Mar - 2026");

// A closed period whose copy holds one item; the live file gets a second
// one afterwards.
QString closedPeriod(const TestDb &t, Database &db)
{
    db.exec("INSERT INTO Stock (Itemcode, ItemName, Cmp) VALUES ('A1', 'Soap', 0)");
    const QString copy = QFileInfo(t.file()).absolutePath() + QStringLiteral("/Closing/01-Mar-2026/CNordaData.db");
    // An empty path tells the caller that the copy failed; each test checks for it before going
    // on.
    if (!DatabaseCopy::copyTo(db, copy))
        return QString();
    // Addresses are relative to the live file's folder. Period 2 is the one still running, so it
    // has neither an end date nor a copy.
    db.exec("INSERT INTO Closing (Sno, DatStart, DatEnd, Address) VALUES "
            "(1, '2026-02-01', '2026-03-01', 'Closing/01-Mar-2026/CNordaData.db'), (2, '2026-03-01', NULL, NULL)");
    // Must come after the copy is made; otherwise both files would hold two items and could not be
    // told apart.
    db.exec("INSERT INTO Stock (Itemcode, ItemName, Cmp) VALUES ('B2', 'Tea', 0)");
    return copy;
}

int items(const Database &db)
{
    return db.scalar("SELECT COUNT(*) FROM Stock").toInt();
}

} // namespace

void TstOldDataSwitch::toTheCopyAndBack()
{
    TestDb t;
    Database &db = t.db();
    ScriptedDialogs dialogs;
    const QString copy = closedPeriod(t, db);
    QVERIFY(!copy.isEmpty());
    // Kept now, because fileName() follows the connection and will name the copy after the switch.
    const QString live = db.fileName();
    // A report run before the switch keeps no rows of the live file.
    QCOMPARE(ReportEnvironment::shared().run(QStringLiteral("CompStock"), {0}).rows().rows.size(), 2);

    test::RecordingHost host;
    QVERIFY(OldDataSwitch::connectToClosing(db, kEntry, &host));
    QCOMPARE(dialogs.last().text, QStringLiteral("Connected "));
    QCOMPARE(dialogs.last().title, QStringLiteral("Connection"));
    QVERIFY(Session::oldData());
    // Canonical paths are compared, so a link or another spelling of the same folder does not
    // matter.
    QCOMPARE(QFileInfo(db.fileName()).canonicalFilePath(), QFileInfo(copy).canonicalFilePath());
    QCOMPARE(items(db), 1);
    // The same report gave 2 rows on the live file; getting 2 again here would mean rows kept from
    // before the switch.
    QCOMPARE(ReportEnvironment::shared().rerun(QStringLiteral("CompStock")).rows().rows.size(), 1);
    // Nothing writes to the copy.
    QVERIFY_THROWS_EXCEPTION(DbError, db.exec("UPDATE Stock SET Stock = 5"));
    QCOMPARE(OldDataSwitch::liveFile(db), live);

    QVERIFY(OldDataSwitch::connectCurrentData(db, &host));
    QCOMPARE(dialogs.last().text, QStringLiteral("Connected"));
    QCOMPARE(dialogs.last().title, QStringLiteral("Fresh Data"));
    QVERIFY(!Session::oldData());
    QCOMPARE(db.fileName(), live);
    QVERIFY(!db.readOnly());
    QCOMPARE(items(db), 2);
    // The statement that threw on the copy must now pass, which shows the connection can really
    // write again.
    db.exec("UPDATE Stock SET Stock = 5");
    // Pressed again on the live file: opens it again, says so.
    QVERIFY(OldDataSwitch::connectCurrentData(db, &host));
    QCOMPARE(db.fileName(), live);
}

void TstOldDataSwitch::refusals_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("address"); // of period 1
    QTest::addColumn<QByteArray>("content"); // written at the address when not empty
    QTest::addColumn<QString>("message");
    const QString missing = QStringLiteral("Old Record does not exists. Can not connect.");
    QTest::newRow("no such period") << "7.      01 - Mar - 2026" << "Closing/01-Mar-2026/CNordaData.db" << QByteArray()
                                    << "Can not connect";
    QTest::newRow("copy missing") << kEntry << "Closing/02-Mar-2026/CNordaData.db" << QByteArray() << missing;
    QTest::newRow("the live file") << kEntry << "CNordaData.db" << QByteArray()
                                   << "The copy of this period is not in the Closing folder. Can not connect.";
    // The address begins with the right folder but its ".." leads back out to the live file, so
    // comparing the start of the text would not be enough.
    QTest::newRow("out through the folder") << kEntry << "Closing/../CNordaData.db" << QByteArray()
                                            << "The copy of this period is not in the Closing folder. Can not connect.";
    // Refused as missing, not as outside the folder: backslashes and a leading one still lead into
    // Closing.
    QTest::newRow("backslashes, missing") << kEntry << "\\Closing\\03-Mar-2026\\CNordaData.db" << QByteArray()
                                          << missing;
    // The file exists and lies in the right folder, so this row gets as far as opening it: 4096
    // bytes of 'x' are no database.
    QTest::newRow("not a database") << kEntry << "Closing/04-Mar-2026/CNordaData.db" << QByteArray(4096, 'x')
                                    << "The copy of this period cannot be opened; the program stays on its data.";
}

void TstOldDataSwitch::refusals()
{
    QFETCH(QString, entry);
    QFETCH(QString, address);
    QFETCH(QByteArray, content);
    QFETCH(QString, message);
    TestDb t;
    Database &db = t.db();
    ScriptedDialogs dialogs;
    QVERIFY(!closedPeriod(t, db).isEmpty());
    // Replaces the good address while the good copy stays on disk, so a refusal comes from the
    // address or, in the first row, from the period number.
    db.exec("UPDATE Closing SET Address = ? WHERE Sno = 1", {address});
    const QString folder = QFileInfo(t.file()).absolutePath() + QLatin1Char('/');
    if (!content.isEmpty()) {
        QDir().mkpath(QFileInfo(folder + address).absolutePath());
        QFile f(folder + address);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(content);
    }
    const QString live = db.fileName();
    QVERIFY(!OldDataSwitch::connectToClosing(db, entry, nullptr));
    // Only the start is compared, as the dialog may add details; a failure prints the whole text.
    QVERIFY2(dialogs.last().text.startsWith(message), qPrintable(dialogs.last().text));
    QCOMPARE(dialogs.last().title, QStringLiteral("Sorry!"));
    QVERIFY(!Session::oldData());
    QCOMPARE(db.fileName(), live);
    QCOMPARE(items(db), 2);
    // Looking for a copy makes no folder.
    QVERIFY(!QFileInfo::exists(folder + QStringLiteral("Closing/03-Mar-2026")));
}

void TstOldDataSwitch::windowKeptOpenStopsTheSwitch()
{
    TestDb t;
    Database &db = t.db();
    ScriptedDialogs dialogs;
    QVERIFY(!closedPeriod(t, db).isEmpty());
    // A host whose windows do not all close (unsaved work kept open).
    class KeepingHost : public test::RecordingHost
    {
    public:
        // Returns false without calling the function it is given, so the work handed over for the
        // switch never runs.
        bool switchData(const std::function<bool()> &) override { return false; }
    } host;
    QVERIFY(!OldDataSwitch::connectToClosing(db, kEntry, &host));
    QVERIFY(!Session::oldData());
    QCOMPARE(items(db), 2);
    // When the host holds the switch back, no further message is shown.
    QVERIFY(dialogs.shown().isEmpty());
}

CNORDA_TEST_MAIN(TstOldDataSwitch)
#include "tst_olddataswitch.moc"
