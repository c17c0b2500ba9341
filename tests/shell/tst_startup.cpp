/*
 * Checks the work done at program start, step by step and as a whole, on a test database and its
 * data folder. Startup::run() goes through the steps in order, and a step that fails is noted in
 * the Result with its reason while the later ones still run. StartupJob does the schema and
 * counting steps on a connection of its own; handOver() and then runRest() finish the start on the
 * program's connection. The loading animation and the options screen have a test each. Steps that
 * depend on the date read Clock, which the tests can pin.
 */
#include "core/ComputerFiles.h"
#include "core/Database.h"
#include "core/DayKey.h"
#include "core/Info.h"
#include "core/Schema.h"
#include "core/Settings.h"
#include "core/Recompute.h"
#include "core/Startup.h"
#include "core/StartupJob.h"
#include "platform/Clock.h"
#include "platform/Paths.h"
#include "shell/LoadingAnimation.h"
#include "shell/OptionsControls.h"
#include "shell/OptionsScreen.h"
#include "support/TestDb.h"

#include <QAbstractButton>
#include <QFileInfo>
#include <QSpinBox>
#include <QtTest>

using namespace cnorda;
namespace O = cnorda::OptionsControls;
using cnorda::test::TestDb;

class TstStartup : public QObject
{
    Q_OBJECT
private slots:
    // The pinned clock is shared by the whole process; without the reset, later tests would run on
    // the date of an earlier one.
    void cleanup() { Clock::reset(); }
    void firstStartMakesFilesSecondChangesNone();
    void dayProfit_data();
    void dayProfit();
    void emptyCashRowsDeleted();
    void waitingRemotePrintsSurvive();
    void startLoadsSettings();
    void failedStepsCarryOnWithTheirReasons();
    void loadingAnimationEndsOnTick61();
    void dataStepsRunOnTheirOwnConnection_data();
    void dataStepsRunOnTheirOwnConnection();
    void optionsScreenIsLiveAndMarksUnsaved();
};

void TstStartup::firstStartMakesFilesSecondChangesNone()
{
    TestDb t;
    QVERIFY(QFileInfo::exists(Paths::databaseFile()));
    const Startup::Result r = Startup::run(t.db());
    QVERIFY2(r.ok(), qPrintable(r.failedSteps.join(", ")));
    QCOMPARE(ComputerFiles::readLine(ComputerFiles::kDotStyle), QString("5"));
    bool exists = false;
    // An empty line does not tell an empty file from a missing one, so the flag is asked for as
    // well.
    QCOMPARE(ComputerFiles::readLine(ComputerFiles::kLoginPassword, &exists), QString());
    QVERIFY(exists);
    for (const char *f : {"DSRStock.txt", "DSRCust.txt", "DSRProducts.txt"})
        QVERIFY(QFileInfo::exists(Paths::dataPath(QString("Data\\DSR\\") + f)));

    // Different from the "5" of the first start, so a second start that wrote its default again
    // would be noticed.
    QVERIFY(ComputerFiles::writeLine(ComputerFiles::kDotStyle, "2"));
    QFile dsr(Paths::dataPath("Data/DSR/DSRCust.txt"));
    QVERIFY(dsr.open(QIODevice::WriteOnly));
    dsr.write("kept");
    dsr.close();
    QVERIFY(Startup::run(t.db()).ok());
    QCOMPARE(ComputerFiles::readLine(ComputerFiles::kDotStyle), QString("2"));
    // The size is read from the file again: 4 bytes, the length of "kept".
    QCOMPARE(QFileInfo(dsr).size(), 4);
}

void TstStartup::dayProfit_data()
{
    QTest::addColumn<QDate>("today");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("profit");
    const QDate nov1(2021, 11, 1);
    QTest::newRow("same day, new form") << nov1 << DayKey::of(nov1) << "250";
    // The old form joins day, month and year without leading zeros: 1, 11 and 2021 give 1112021.
    // 11 January gives the same text.
    QTest::newRow("same day, old form") << nov1 << "1112021" << "250";
    QTest::newRow("other day") << nov1 << "20211031" << "0";
    // The new form starts with the year and pads month and day, so 11 January is 20210111 and
    // cannot be mistaken for 1 November, 20211101.
    QTest::newRow("11 January's new key on 1 November") << nov1 << "20210111" << "0";
    // Without a key no change of day can be seen, and the profit is kept.
    QTest::newRow("empty key") << nov1 << "" << "250";
    // 4 March 2026 in the old form is 4, 3 and 2026, one day before the pinned date, so the profit
    // goes back to 0.
    QTest::newRow("old form of yesterday") << QDate(2026, 3, 5) << "432026" << "0";
}

void TstStartup::dayProfit()
{
    QFETCH(QDate, today);
    QFETCH(QString, key);
    QFETCH(QString, profit);
    TestDb t;
    // Pinned before the reset runs, as the reset compares the key in row 2 with today's date and
    // clears the profit in row 3 when they differ.
    Clock::setFixed(QDateTime(today, QTime(9, 0)));
    Info::set(t.db(), 2, key);
    Info::set(t.db(), 3, "250");
    Startup::resetDayProfitOnNewDay(t.db());
    QCOMPARE(Info::text(t.db(), 3), profit);
    QCOMPARE(Info::text(t.db(), 2), key); // the key itself is the invoice screen's to write
}

void TstStartup::emptyCashRowsDeleted()
{
    TestDb t;
    // Rows 1 and 3 hold no money, and NULL counts as 0 here. Rows 2 and 4 have an amount on one
    // side only, which is enough to keep them.
    t.db().exec("INSERT INTO CashinHand (SNO, Inc, Out) VALUES (1, 0, 0), (2, 10, 0), (3, NULL, NULL), (4, 0, 5)");
    Startup::deleteEmptyCashRows(t.db());
    QCOMPARE(t.db().scalar("SELECT group_concat(SNO) FROM CashinHand").toString(), QString("2,4"));
}

void TstStartup::waitingRemotePrintsSurvive()
{
    TestDb t;
    // Only a row with LC 1 is still waiting. The NULL row has to go too, which a plain "not equal
    // to 1" in SQL would miss, since a comparison with NULL is never true.
    t.db().exec("INSERT INTO RemPrint (SNO, LC, NBR) VALUES (1, 1, 501), (2, 0, 502), (3, NULL, 503)");
    Startup::purgeRemotePrintQueue(t.db());
    QCOMPARE(t.db().scalar("SELECT group_concat(NBR) FROM RemPrint").toString(), QString("501"));
}

void TstStartup::startLoadsSettings()
{
    TestDb t;
    auto &db = t.db();
    // Empties cells that the start has to fill again, row 13 with the schema version among them.
    db.exec("UPDATE info SET Vallu2 = NULL WHERE nbr IN (3, 13)");
    db.exec("UPDATE info SET Vallu0 = NULL WHERE nbr = 57");
    Info::set(db, 1, "ACME");
    QVERIFY(Startup::run(db).ok());
    QCOMPARE(Info::text(db, 3, Info::Col::Vallu2), QString("1"));
    QVERIFY(!Info::isNull(db, 57));
    // An empty version reads as 0 and every upgrade step runs again.
    QCOMPARE(Info::text(db, 13, Info::Col::Vallu2), QString::number(Schema::kCurrentVersion));
    QCOMPARE(Settings::live().shared.bizName, QString("ACME"));
    QCOMPARE(Settings::live().shared.dotStyle, 5);
    // The live settings keep the version the data had before the upgrade, 0 for the empty cell,
    // although the row already holds the current one.
    QCOMPARE(Settings::live().shared.dataSchemaVer, 0);
}

namespace {
// Damages the database the way a half-repaired file can be: the customer
// table refuses every change, and the stock view is gone.
void damage(Database &db)
{
    // Two separate steps are hit: the upgrade wants to fill this empty cell number, and the
    // recount reads the view.
    db.exec("INSERT INTO Customer (AccNo, Name, CellNo) VALUES (40, 'No Cell', '')");
    db.exec("CREATE TRIGGER CustomerDamaged BEFORE UPDATE ON Customer "
            "BEGIN SELECT RAISE(ABORT, 'customer pages damaged'); END");
    db.exec("DROP VIEW QNetStock");
}
} // namespace

void TstStartup::failedStepsCarryOnWithTheirReasons()
{
    TestDb t;
    auto &db = t.db();
    damage(db);
    db.exec("INSERT INTO CashinHand (SNO, Inc, Out) VALUES (1, 0, 0), (2, 10, 0)");
    db.exec("UPDATE info SET Vallu2 = NULL WHERE nbr = 3");
    Clock::setFixed(QDateTime(QDate(2024, 5, 2), QTime(9, 0)));
    // Yesterday's key beside a profit of 75: the 0 found later proves that the day reset ran after
    // the failed steps.
    Info::set(db, 2, "20240501");
    Info::set(db, 3, "75");
    Info::set(db, 1, "ACME");

    const Startup::Result r = Startup::run(db);
    // The failures stand in the order of the steps, and failures[i] carries the reason for the
    // i-th name.
    QCOMPARE(r.failedSteps, (QStringList{"Schema upgrade", "Stock recount"}));
    QCOMPARE(r.failures.size(), 2);
    QVERIFY2(r.failures[0].reason.contains("customer pages damaged"), qPrintable(r.failures[0].reason));
    QVERIFY2(r.failures[1].reason.contains("QNetStock"), qPrintable(r.failures[1].reason));
    // Every later step still ran.
    QCOMPARE(db.scalar("SELECT group_concat(SNO) FROM CashinHand").toString(), QString("2"));
    QCOMPARE(Info::text(db, 3), QString("0"));
    QCOMPARE(Info::text(db, 3, Info::Col::Vallu2), QString("1"));
    QVERIFY(QFileInfo::exists(Paths::dataPath("Data\\DSR\\DSRStock.txt")));
    QCOMPARE(Settings::live().shared.bizName, QString("ACME"));

    const QString text = Startup::failureText(r);
    QVERIFY(text.startsWith("These start-up steps failed; the program has carried on without them:\n\n"));
    QVERIFY(text.contains("\nSchema upgrade: Filling the empty cell numbers failed: customer pages damaged"));
    QVERIFY(text.contains("\nStock recount: no such table: QNetStock"));
    // No failure gives no text.
    QCOMPARE(Startup::failureText(Startup::Result()), QString());
}

void TstStartup::loadingAnimationEndsOnTick61()
{
    LoadingAnimation a;
    int ticks = 0;
    while (!a.tick())
        ++ticks;
    // The loop counts the ticks that return false, 60 of them; the one that ends it returns true
    // and is added here.
    QCOMPARE(ticks + 1, 61);
    QCOMPARE(a.status, QString("Complete"));
    QVERIFY(!a.spinnerVisible);
    QVERIFY(a.spinner.isEmpty());
    LoadingAnimation b;
    for (int i = 0; i < 11; ++i)
        b.tick();
    // The eleventh tick starts the dots again.
    QCOMPARE(b.status, QString("Loading "));
    // The dots are empty after tick 11 and grow by one with the next tick.
    QCOMPARE(b.dots, QString(""));
    b.tick();
    QCOMPARE(b.dots, QString("."));
}

void TstStartup::optionsScreenIsLiveAndMarksUnsaved()
{
    TestDb t;
    OptionsScreen screen(t.db());
    QVERIFY(!screen.isDirty());
    auto *thermal = screen.findChild<QAbstractButton *>(O::thermal);
    auto *cash = screen.findChild<QAbstractButton *>(O::alwaysCash);
    auto *blank = screen.findChild<QSpinBox *>(O::blankLines);
    QVERIFY(thermal && cash && blank);
    // Each of these three changes goes straight into Settings::live(), while the rows of info wait
    // for save().
    thermal->click();
    cash->click();
    blank->stepUp();
    QVERIFY(screen.isDirty());
    QCOMPARE(screen.saveFrameColor(), QColor(Qt::red));
    // The rest of the program follows at once, before any save.
    QCOMPARE(Settings::live().options.printerKind, Options::PrinterKind::Thermal);
    QCOMPARE(Settings::live().options.paymentMode, Options::PaymentMode::AlwaysCash);
    QCOMPARE(Settings::live().options.blankLines, 1);
    // Still the stored value, although the live setting has changed; after save() the same row
    // reads "2".
    QCOMPARE(Info::text(t.db(), 77), QString("1"));
    QVERIFY(screen.save());
    QVERIFY(!screen.isDirty());
    QCOMPARE(Info::text(t.db(), 77), QString("2"));
    QCOMPARE(Info::text(t.db(), 52, Info::Col::Vallu2), QString("2"));
    QCOMPARE(Info::text(t.db(), 39), QString("1"));
    OptionsScreen again(t.db());
    QVERIFY(again.findChild<QAbstractButton *>(O::thermal)->isChecked());
    QVERIFY(again.findChild<QAbstractButton *>(O::alwaysCash)->isChecked());
}

void TstStartup::dataStepsRunOnTheirOwnConnection_data()
{
    QTest::addColumn<bool>("damaged");
    QTest::newRow("stock and ledger put right") << false;
    QTest::newRow("a step fails") << true;
}

void TstStartup::dataStepsRunOnTheirOwnConnection()
{
    QFETCH(bool, damaged);
    TestDb t;
    auto &db = t.db();
    // Stock stored wrong, and a credit invoice that lost its ledger row.
    db.exec("INSERT INTO Stock (Itemcode, ItemName, OpStock, OpBonus, Stock, Bonus) VALUES ('A1', 'A', 10, 0, 99, 5)");
    // The balance of 0 does not include the invoice below, whose ledger row is missing.
    db.exec("INSERT INTO Customer (AccNo, Name, CellNo, BALANCE) VALUES (100, 'Cust', '000', 0)");
    // Rec is the 20 already received; it becomes the debit of the ledger row that the job has to
    // add.
    db.exec("INSERT INTO InvPar (InvNo, AccNo, Dat, Rec) VALUES (7, 100, '2024-03-05', 20)");
    db.exec("INSERT INTO Invoice (InvNo, Nbr, Itemcode, Qty, Bonus, Net) VALUES (7, 1, 'A1', 2, 1, 150)");
    if (damaged)
        db.exec("DROP VIEW QNetStock");

    // The job gets the file name and not db, because it opens its own connection.
    StartupJob job(db.fileName());
    QStringList told;
    job.start([&] { told << "schema"; }, [&] { told << "done"; });
    // The job runs on after start() returns. The macro keeps the event loop going while it waits,
    // for 60 seconds at most.
    QTRY_VERIFY_WITH_TIMEOUT(job.isDone(), 60000);
    QCOMPARE(told, (QStringList{"schema", "done"}));
    QVERIFY(job.schemaSucceeded());
    QVERIFY(job.schemaResult().ok());
    // A result without a version turns into -1 and fails the comparison.
    QCOMPARE(job.schemaResult().schemaVersion.value_or(-1), Schema::kCurrentVersion);
    // The missing view harms the counting steps alone; the schema part succeeds in both rows.
    QCOMPARE(job.countsSucceeded(), !damaged);
    if (damaged) {
        // The main window then meets the failure again on its own connection.
        QCOMPARE(job.countsResult().failedSteps, QStringList{"Stock recount"});
        Startup::Result again;
        // runCounts() adds its failures to the Result it is given.
        Startup::runCounts(db, again);
        QCOMPARE(again.failedSteps, QStringList{"Stock recount"});
        QVERIFY(Startup::failureText(again).contains("Stock recount: no such table: QNetStock"));
        // With the recount failed, the corrected amounts checked below do not apply.
        return;
    }
    // Opening stock 10 less 2 sold is 8, and opening bonus 0 less 1 given is -1; the stored 99 and
    // 5 are replaced.
    QCOMPARE(db.scalar("SELECT Stock || '/' || Bonus FROM Stock WHERE Itemcode = 'A1'").toString(), QString("8.0/-1.0"));
    // Net 150 with 20 received leaves 130 as the credit.
    QCOMPARE(db.scalar("SELECT CurrAmt || '/' || Debit || '/' || Credit FROM AccDet WHERE Invno = 7").toString(),
             QString("150.0/20.0/130.0"));

    // The program's connection takes over the check's mark and runs the rest.
    QCOMPARE(Recompute::missingLedgerCheckedUpTo(db), qint64(-1));
    // Before this the program's connection has no mark and reads -1. Afterwards it knows that
    // invoices up to number 7 have been checked.
    job.handOver(db);
    QCOMPARE(Recompute::missingLedgerCheckedUpTo(db), qint64(7));
    // runRest() carries on from the job's result, which brings the schema version with it.
    Startup::Result r = job.schemaResult();
    // A value no schema has, so the current version found below must have been set by runRest().
    Settings::live().shared.dataSchemaVer = -1;
    Startup::runRest(db, r);
    QVERIFY2(r.ok(), qPrintable(Startup::failureText(r)));
    QCOMPARE(Settings::live().shared.dataSchemaVer, Schema::kCurrentVersion);
    QVERIFY(QFileInfo::exists(Paths::dataPath("Data\\DSR\\DSRStock.txt")));
}

CNORDA_TEST_MAIN(TstStartup)
#include "tst_startup.moc"
