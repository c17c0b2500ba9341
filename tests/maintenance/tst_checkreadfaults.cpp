// A read of the disk that fails while the data check runs says nothing
// about the file's pages: the check tries again, the file is never called
// damaged, and saves go on. Driven through the two entries that run the
// check, the day's first invoice window and the menu's "Check Database",
// with the fault at reads spread over the whole of the check.

#include "core/BackgroundWork.h"
#include "core/Database.h"
#include "core/Session.h"
#include "core/Settings.h"
#include "core/WriteTransaction.h"
#include "maintenance/DataCheck.h"
#include "maintenance/DataCommands.h"
#include "maintenance/StartOfDay.h"
#include "platform/Clock.h"
#include "support/DiskFaults.h"
#include "support/ScriptedDialogs.h"
#include "support/TestDb.h"
#include "ui/ScreenRegistry.h"

#include <QDir>
#include <QtTest>

#include <algorithm>

using namespace cnorda;
using cnorda::test::DiskFaults;
using cnorda::test::TestDb;

namespace {

const QDate kToday(2024, 3, 15);

enum class Entry { DayOpening, Menu };

// Enough rows for the file's trees to have inner pages, and ledgers whose
// empty balances the check walks.
void fill(Database &db)
{
    WriteTransaction tx(db);
    db.exec("INSERT INTO Stock (Itemcode, ItemName) VALUES ('A1', 'Soap Bar')");
    for (int n = 1; n <= 2500; ++n)
        db.exec("INSERT INTO Invoice (InvNo, Nbr, Itemcode, ItemName, Qty, Net) VALUES (?, 1, 'A1', 'Soap Bar', 2, 20)",
                {n});
    db.exec("INSERT INTO Customer (AccNo, Name, BALANCE) VALUES (50, 'Zain', 0)");
    db.exec("INSERT INTO AccDet (NBR, AccNo, CurrAmt, Debit, Credit, Bal) VALUES (1, 50, 0, 0, 700, NULL), "
            "(2, 50, 0, 150, 0, NULL)");
    tx.commit();
}

// The program's connection as a start leaves it: nothing of the file in
// its cache yet.
bool reopenCold(TestDb &t)
{
    const QString file = t.file();
    t.db().close();
    return t.db().open(file);
}

// Runs the check through the entry; the read faults are armed (arm) as the
// check begins.
void runCheck(Entry entry, Database &db, const std::function<void()> &arm)
{
    if (entry == Entry::DayOpening) {
        DayLongJobs jobs;
        jobs.beside = true;
        bool armed = false;
        jobs.checkProgress = [&](int, int maximum, bool) {
            if (maximum == 0 && !armed) {
                armed = true;
                arm();
            }
        };
        StartOfDay::runIfFirstOpeningToday(db, {}, jobs);
        return;
    }
    arm();
    ScreenRegistry::instance().runCommand("mnuCheckData", nullptr);
}

// The reads of the check at a cold start, fault-free.
int readsOfCheck(Entry entry)
{
    TestDb t;
    fill(t.db());
    if (!reopenCold(t))
        return 0;
    ScriptedDialogs dialogs;
    if (entry == Entry::DayOpening) {
        // The check alone, on the connection of its own it runs on.
        StartOfDay::claimDay(t.db(), kToday);
        DiskFaults::countReads();
        BackgroundWork::run(t.db(), [](const Database &own) { DataCheck::check(own); });
    } else {
        DiskFaults::countReads();
        ScreenRegistry::instance().runCommand("mnuCheckData", nullptr);
    }
    const int seen = DiskFaults::readsSeen();
    DiskFaults::clear();
    return seen;
}

} // namespace

class TstCheckReadFaults : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        DiskFaults::install();
        QVERIFY(DiskFaults::installed());
        registerDataCommands();
    }
    void init()
    {
        Clock::setFixed(QDateTime(kToday, QTime(9, 30)));
        Settings::live().options.runDataCheck = true;
    }
    void cleanup()
    {
        DiskFaults::clear();
        Clock::reset();
        Settings::live().options.runDataCheck = false;
    }
    void cleanupTestCase() { ScreenRegistry::instance().clear(); }
    void readFaultIsNeverDamage_data();
    void readFaultIsNeverDamage();
};

void TstCheckReadFaults::readFaultIsNeverDamage_data()
{
    QTest::addColumn<int>("entry");
    QTest::addColumn<int>("failAt");
    QTest::addColumn<bool>("stays");
    for (const Entry entry : {Entry::DayOpening, Entry::Menu}) {
        const char *name = entry == Entry::DayOpening ? "day's opening" : "menu";
        const int reads = readsOfCheck(entry);
        QVERIFY2(reads > 20, "the check read too little of the file to place faults in");
        // The first reads (the connection's opening, the header, the first
        // pages of the scan), reads spread over the scan and the steps, and
        // the last ones.
        QList<int> at = {1, 2, 3, 4};
        for (int i = 1; i < 10; ++i)
            at << 4 + (reads - 8) * i / 10;
        at << reads - 2 << reads - 1;
        for (const int n : at)
            QTest::addRow("%s, read %d of %d, once", name, n, reads) << int(entry) << n << false;
        for (const int n : {1, reads / 3, reads - 1})
            QTest::addRow("%s, read %d of %d on, every one", name, n, reads) << int(entry) << n << true;
    }
}

void TstCheckReadFaults::readFaultIsNeverDamage()
{
    QFETCH(int, entry);
    QFETCH(int, failAt);
    QFETCH(bool, stays);
    TestDb t;
    Database &db = t.db();
    fill(db);
    QVERIFY(reopenCold(t));
    ScriptedDialogs dialogs;
    runCheck(Entry(entry), db, [&] { DiskFaults::failRead(failAt, stays); });
    const int failed = DiskFaults::readsFailed();
    DiskFaults::clear();
    QVERIFY(failed >= 1);

    for (const ScriptedDialogs::Shown &s : dialogs.shown())
        QVERIFY2(!s.text.contains("damaged", Qt::CaseInsensitive) || s.text.contains("not marked damaged"),
                 qPrintable(s.text));
    QVERIFY(!db.isDamaged());
    // Saves go on.
    {
        WriteTransaction tx(db);
        db.exec("INSERT INTO InvPar (InvNo, AccNo, Dat) VALUES (9001, 50, '2024-03-15')");
        tx.commit();
    }
    QCOMPARE(db.scalar("SELECT count(*) FROM InvPar WHERE InvNo = 9001").toInt(), 1);

    const QStringList texts = [&] {
        QStringList l;
        for (const ScriptedDialogs::Shown &s : dialogs.shown())
            l << s.text;
        return l;
    }();
    if (!stays) {
        // One passing fault: the second try went through, and the check's
        // work is done.
        QCOMPARE(db.scalar("SELECT BALANCE FROM Customer WHERE AccNo = 50").toDouble(), 550.0);
        QCOMPARE(db.rows("SELECT NBR, Bal FROM AccDet ORDER BY NBR"), (Rows{{1, 700.0}, {2, 550.0}}));
        for (const QString &text : texts)
            QVERIFY2(!text.startsWith("10 : "), qPrintable(text));
        if (Entry(entry) == Entry::Menu)
            QCOMPARE(texts, QStringList{"Data checking complete."});
        return;
    }
    // A fault that stays: the check says it could not reach the file, with
    // the engine's number of an I/O error, and changed nothing.
    const QString told = "10 : The data check could not read or write the database file "
                         + QDir::toNativeSeparators(t.file()) + " (";
    QVERIFY2(std::any_of(texts.cbegin(), texts.cend(), [&](const QString &s) { return s.startsWith(told); }),
             qPrintable(texts.join("\n---\n")));
    QCOMPARE(db.scalar("SELECT BALANCE FROM Customer WHERE AccNo = 50").toDouble(), 0.0);
}

CNORDA_TEST_MAIN(TstCheckReadFaults)
#include "tst_checkreadfaults.moc"
