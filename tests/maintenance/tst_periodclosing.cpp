/*
 * Closes a trading period on a temporary database, with the date fixed at 25 March 2026, and
 * checks the figures, the opening rows of the new period, the kept copy and the dialogs. shop()
 * fills a period small enough to work out by hand, loggedIn() returns a closing that has been
 * through the password and ten-day checks, and close() then does the work. The fixed clock is
 * shared state that init() sets and cleanup() resets around each test; the day counts and folder
 * names rest on it. Answers to questions are queued before the call that asks them.
 */
#include "maintenance/PeriodClosing.h"

#include "core/Database.h"
#include "core/Passwords.h"
#include "core/StartupJob.h"
#include "platform/Clock.h"
#include "support/ScriptedDialogs.h"
#include "support/Snapshot.h"
#include "support/TestDb.h"

#include <QDir>
#include <QFile>
#include <QtTest>

using namespace cnorda;
using cnorda::test::TestDb;

// Each test builds its own TestDb, so none needs rows left by another. The administrator password
// lies outside that set-up, and a test that logs in has to set it first.
class TstPeriodClosing : public QObject
{
    Q_OBJECT
private slots:
    // The first sale in shop() is of 10 March, 15 days before this date. Changing it changes the
    // expected days, the 25-Mar-2026 folder and the date of the new rows.
    void init() { Clock::setFixed(QDateTime(QDate(2026, 3, 25), QTime(17, 0))); }
    void cleanup() { Clock::reset(); }
    void figuresAtOpening();
    void tenDayRule_data();
    void tenDayRule();
    void closingCarriesThePeriodOver();
    void closingWithQuantitiesZero();
    void closingCarriesTheRecountedStock_data();
    void closingCarriesTheRecountedStock();
    void failureHalfwayKeepsEveryRow();
    void secondClosingAtOnceIsRefused();
    void killedClosingsLeaveNothingBehind();
    void setQuantityToZero_data();
    void setQuantityToZero();
};

namespace {

// The "wrong password" row of tenDayRule_data() differs from this only in the case of one letter.
const QString kAdmin = QStringLiteral("Adm1n-Pass");

// A period from 10 March 2026: a sale and a return, customers and
// suppliers with balances either way, cash in and out, a purchase card,
// a batch, and the month summary's row of March with 100 closed earlier.
void shop(const Database &db)
{
    // One balance of each kind: -250 must give a Debit opening row, 400 a Credit one, and 0 none.
    db.exec("INSERT INTO Customer (AccNo, Name, BALANCE) VALUES (10, 'Ahmad', -250), (11, 'Bilal', 400), "
            "(12, 'Chand', 0)");
    // Account 2 is a counter account. Its 30 must appear neither in the opening rows nor in the
    // assets.
    db.exec("UPDATE Customer SET BALANCE = 30 WHERE AccNo = 2");
    // The signs count the other way for suppliers: -250 is what Khan owes the shop, an asset, and
    // 400 is what the shop owes Zia, a liability.
    db.exec("INSERT INTO Topay (AccNo, Name, AMT) VALUES (20, 'Khan', -250), (21, 'Zia', 400)");
    db.exec("INSERT INTO AccDet (NBR, AccNo, Invno, CurrAmt, Credit, Bal) VALUES (1, 11, 1, 400, 400, 400), "
            "(2, 11, 0, 0, 0, 400)");
    db.exec("INSERT INTO PartyDet (SNO, AccNo, CurrAmt, Credit, Bal) VALUES (1, 21, 400, 0, 400)");
    // A negative number marks a return. The closed period counts both invoices, but saleInvoices
    // counts only the first.
    db.exec("INSERT INTO InvPar (InvNo, AccNo, Dat) VALUES (1, 11, '2026-03-10'), (-1, 11, '2026-03-12')");
    // The return's amounts are stored as positive numbers and subtracted: sale 1000 - 200 = 800,
    // profit 100 - 20 = 80.
    db.exec("INSERT INTO Invoice (InvNo, Nbr, Itemcode, Qty, Net, Profit) VALUES (1, 1, 'A1', 10, 1000, 100), "
            "(-1, 1, 'A1', 0, 200, 20)");
    // The stored stock agrees with its rows, so a recount leaves it alone: 20 opening + 2 bought -
    // 10 sold = 12, and bonus 0 + 1 = 1.
    db.exec("INSERT INTO Stock (Itemcode, ItemName, Stock, Bonus, OpStock, OpBonus, Perpr, Track) "
            "VALUES ('A1', 'Soap', 12, 1, 20, 0, 5, 1)");
    db.exec("INSERT INTO PurchM (CRD, Dat, SID) VALUES (1, '2026-03-11', 21)");
    db.exec("INSERT INTO StCard (CRD, Sno, Itemcode, Stock, Bonus) VALUES (1, 1, 'A1', 2, 1)");
    db.exec("INSERT INTO Batch (Itemcode, Batch, Qty) VALUES ('A1', 'B7', 12)");
    db.exec("INSERT INTO Expiry (Itemcode, Batch, Qty) VALUES ('A1', 'B7', 12)");
    // One expense lies in March and one before the first invoice. The period takes both, 75, while
    // the month summary of March takes only 70.
    db.exec("INSERT INTO Expenses (Sno, Dat, Amount) VALUES (1, '2026-03-15', 70), (2, '2026-02-15', 5)");
    // The two rows differ in LOC, yet the closing must bring them together in one: 5000 - 1200 =
    // 3800.
    db.exec("INSERT INTO CashinHand (SNO, LOC, Dat, Inc, Out) VALUES (1, 0, '2026-03-10', 5000, 0), "
            "(2, 1, '2026-03-11', 0, 1200)");
    // Sale and Profit are the open columns, Csale and Cprofit the closed ones. The closing adds
    // the period's own 800 to 100, and does not add the 50 standing in Sale.
    db.exec("INSERT INTO YearRep (Yr, Mont, Sale, Csale, Profit, Cprofit) VALUES (2026, 3, 50, 100, 5, 10)");
}

// Call it after shop(), since login() also applies the ten-day rule to the invoices in the
// database. The result of login() is not passed on; a test that depends on it asks loggedIn().
PeriodClosing loggedIn(const Database &db)
{
    PeriodClosing c;
    Passwords::setAdminPassword(kAdmin);
    c.login(db, kAdmin);
    return c;
}

// The folder carries the date set in init(), so the two must be changed together.
QString copyOfToday(const TestDb &t)
{
    return QFileInfo(t.file()).absolutePath() + QStringLiteral("/Closing/25-Mar-2026/CNordaData.db");
}

} // namespace

void TstPeriodClosing::figuresAtOpening()
{
    TestDb t;
    shop(t.db());
    const PeriodClosing::Figures f = PeriodClosing::figures(t.db());
    QCOMPARE(f.sale, 800.0);
    QCOMPARE(f.profit, 80.0);
    QCOMPARE(f.days, 15);
    // Only the 400 owed to supplier 21 counts. The -250 of customer 10 is not added, and the
    // figure is a text with two decimals.
    QCOMPARE(f.liabilities, QStringLiteral("400.00"));
    QCOMPARE(f.saleInvoices, 1);
    // False while the period still has its invoices; closingCarriesThePeriodOver() expects true
    // once they are gone.
    QVERIFY(!f.canZero);
    QVERIFY(f.periods.isEmpty());
    QCOMPARE(PeriodClosing::periodEntry(3, QDate(2021, 1, 14)), QStringLiteral("3.      14 - Jan - 2021"));
}

void TstPeriodClosing::tenDayRule_data()
{
    QTest::addColumn<QString>("firstInvoice"); // empty: only a return invoice
    QTest::addColumn<QString>("stored");       // the administrator password
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("in");
    QTest::addColumn<QStringList>("messages");
    const QString days = QStringLiteral("Closing is not allowed before 10 days");
    const QString wrong = QStringLiteral("PassWord Invalid. Can not Log in");
    const QString notSet = QStringLiteral("No administrator password is set. Set one at Open > Administrator first.");
    QTest::newRow("15 days") << "2026-03-10" << kAdmin << kAdmin << true << QStringList{};
    // The limit itself is allowed: 15 to 25 March is 10 days and passes, while 16 March gives 9
    // and is refused.
    QTest::newRow("exactly 10") << "2026-03-15" << kAdmin << kAdmin << true << QStringList{};
    QTest::newRow("9 days") << "2026-03-16" << kAdmin << kAdmin << false << QStringList{days};
    // The return of 1 January is 83 days old but starts no period, so the rule refuses.
    QTest::newRow("returns only") << QString() << kAdmin << kAdmin << false << QStringList{days};
    QTest::newRow("wrong password") << "2026-03-10" << kAdmin << "adm1n-pass" << false << QStringList{wrong};
    // A wrong password does not end the login at once: the ten-day rule is still applied, and both
    // messages appear in this order.
    QTest::newRow("wrong and too early") << "2026-03-20" << kAdmin << "x" << false << QStringList{wrong, days};
    // Stored and typed are both empty and so equal, but a missing password must refuse and not
    // match.
    QTest::newRow("none set") << "2026-03-10" << QString() << QString() << false << QStringList{notSet};
}

void TstPeriodClosing::tenDayRule()
{
    QFETCH(QString, firstInvoice);
    QFETCH(QString, stored);
    QFETCH(QString, typed);
    QFETCH(bool, in);
    QFETCH(QStringList, messages);
    TestDb t;
    ScriptedDialogs dialogs;
    Passwords::setAdminPassword(stored);
    // Present in each row of the data, with the lowest number and the earliest date, to show that
    // a return never sets the start of the period.
    t.db().exec("INSERT INTO InvPar (InvNo, Dat) VALUES (-4, '2026-01-01')");
    // Invoice 9 is dated earlier than invoice 7. Since the "9 days" row must still be refused, the
    // period starts at the date of the lowest positive number, not at the earliest date.
    if (!firstInvoice.isEmpty())
        t.db().exec("INSERT INTO InvPar (InvNo, Dat) VALUES (7, ?), (9, '2026-01-02')", {firstInvoice});
    PeriodClosing c;
    QCOMPARE(c.login(t.db(), typed), in);
    // The whole list is compared, so an extra message or another order fails as well.
    QStringList shown;
    for (const auto &s : dialogs.shown())
        shown << s.text;
    QCOMPARE(shown, messages);
}

void TstPeriodClosing::closingCarriesThePeriodOver()
{
    TestDb t;
    Database &db = t.db();
    ScriptedDialogs dialogs;
    shop(db);
    PeriodClosing c = loggedIn(db);
    QVERIFY(c.loggedIn());
    // Gives the group read and write rights, so that the comparison below tests rights carried
    // over from the live file and not just those a new file happens to get.
    QFile::setPermissions(t.file(), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::WriteGroup);
    dialogs.answer(true);
    // False keeps the quantities; closingWithQuantitiesZero() passes true.
    const PeriodClosing::Outcome out = c.close(db, false);
    QCOMPARE(out.kind, PeriodClosing::Outcome::Done);
    QCOMPARE(dialogs.last().text, QStringLiteral("Closing Completed Successfully"));
    QCOMPARE(dialogs.last().title, QStringLiteral("Closing Complete"));

    // The copy beside the database holds the period as it was, readable by
    // whoever may read the live file.
    QCOMPARE(out.copyFile, copyOfToday(t));
    QCOMPARE(QFile::permissions(out.copyFile), QFile::permissions(t.file()));
    {
        Database copy;
        QVERIFY(copy.open(out.copyFile, nullptr, Database::OpenMode::ReadOnly));
        QCOMPARE(copy.scalar("SELECT COUNT(*) FROM InvPar").toInt(), 2);
        QCOMPARE(copy.scalar("SELECT COUNT(*) FROM CashinHand").toInt(), 2);
        // The copy has no Closing row because it is taken before the period's own row is written.
        QCOMPARE(copy.scalar("SELECT COUNT(*) FROM Closing").toInt(), 0);
    }

    // The closed period and the open one.
    QCOMPARE(db.rows("SELECT Sno, DatStart, DatEnd, Address, Days, Sale, Profit, Stock, Exp, Liab, Invoices "
                     "FROM Closing ORDER BY Sno"),
             (Rows{{1, "2026-03-10", "2026-03-25", "Closing/25-Mar-2026/CNordaData.db", 15.0, 800.0, 80.0, 1.0, 75.0,
                    400.0, 2.0},
                   {2, "2026-03-25", "", "", "", "", "", "", "", "", ""}}));
    // The comparison above gives the unfilled columns as empty text; this asks SQLite itself
    // whether they are NULL.
    QCOMPARE(db.scalar("SELECT COUNT(*) FROM Closing WHERE Sno = 2 AND DatEnd IS NULL AND Sale IS NULL").toInt(), 1);
    // Assets: stock at cost 60, customer 400, supplier owing 250.
    QCOMPARE(db.scalar("SELECT Assets FROM Closing WHERE Sno = 1").toDouble(), 710.0);

    // The month keeps the sale and profit of March so far in its closed columns.
    QCOMPARE(db.rows("SELECT Sale, Csale, Profit, Cprofit, Exp FROM YearRep WHERE Yr = 2026 AND Mont = 3"),
             (Rows{{0.0, 900.0, 0.0, 90.0, 70.0}}));

    // One opening row per balance, counter sales left out.
    QCOMPARE(db.rows("SELECT AccNo, NBR, Detail, Debit, Credit, Bal, Entry FROM AccDet ORDER BY AccNo"),
             (Rows{{10, 1, "Opening Balance", 250.0, 0.0, -250.0, 1}, {11, 1, "Opening Balance", 0.0, 400.0, 400.0, 2}}));
    // Suppliers use the opposite sides: -250 goes to Credit as 250, and 400 to Debit.
    QCOMPARE(db.rows("SELECT AccNo, SNO, Debit, Credit, Bal FROM PartyDet ORDER BY AccNo"),
             (Rows{{20, 1, 0.0, 250.0, -250.0}, {21, 1, 400.0, 0.0, 400.0}}));

    for (const char *table : {"InvPar", "Invoice", "Expenses", "StCard", "PurchM"})
        QCOMPARE(db.scalar(QStringLiteral("SELECT COUNT(*) FROM ") + QLatin1String(table)).toInt(), 0);
    // The opening quantities change from 20 and 0 to what is there now, 12 and 1, and Track goes
    // back to 0.
    QCOMPARE(db.rows("SELECT Stock, Bonus, OpStock, OpBonus, Track FROM Stock"), (Rows{{12.0, 1.0, 12.0, 1.0, 0}}));
    // The batch stays because the quantities were kept; a closing to zero removes it.
    QCOMPARE(db.scalar("SELECT COUNT(*) FROM Batch").toInt(), 1);
    QCOMPARE(db.rows("SELECT LOC, Detail, Inc, Out, Bal, Dat FROM CashinHand"),
             (Rows{{0, "Correction of Op Bal", 3800.0, 0.0, 3800.0, "2026-03-25"}}));

    // The next opening: nothing to close for ten days, the period listed.
    const PeriodClosing::Figures f = PeriodClosing::figures(db);
    // The open period began today, so another closing would be refused by the ten-day rule.
    QCOMPARE(f.days, 0);
    QCOMPARE(f.periods, QStringList{QStringLiteral("1.      25 - Mar - 2026")});
    QVERIFY(f.canZero);
}

void TstPeriodClosing::closingWithQuantitiesZero()
{
    TestDb t;
    Database &db = t.db();
    ScriptedDialogs dialogs;
    shop(db);
    // The open period the data setting tool leaves is completed, not doubled.
    db.exec("INSERT INTO Closing (Sno, DatStart) VALUES (1, '2026-03-01')");
    PeriodClosing c = loggedIn(db);
    dialogs.answer(true);
    // True sets the quantities to zero as part of the closing.
    QCOMPARE(c.close(db, true).kind, PeriodClosing::Outcome::Done);
    QCOMPARE(db.rows("SELECT Stock, Bonus, OpStock, OpBonus FROM Stock"), (Rows{{0.0, 0.0, 0.0, 0.0}}));
    // Counts cannot be negative, so a sum of 0 means that both tables are empty.
    QCOMPARE(db.scalar("SELECT COUNT(*) FROM Batch").toInt() + db.scalar("SELECT COUNT(*) FROM Expiry").toInt(), 0);
    // The days run from the open period's own start, 1 to 25 March = 24, and not from the first
    // invoice, which would give 15.
    QCOMPARE(db.rows("SELECT Sno, DatStart, Days FROM Closing ORDER BY Sno"),
             (Rows{{1, "2026-03-01", 24.0}, {2, "2026-03-25", ""}}));
}

void TstPeriodClosing::closingCarriesTheRecountedStock_data()
{
    QTest::addColumn<bool>("startRunning");
    QTest::newRow("stored stock wrong") << false;
    QTest::newRow("closing at once after a start") << true;
}

// Items whose stored Stock and Bonus are not what their rows give (the
// start's recount has not run yet, or an older program left them so): the
// closing carries the recount into the new period's opening, and the
// closed period's copy holds it too, however the start's own steps run
// beside it.
void TstPeriodClosing::closingCarriesTheRecountedStock()
{
    QFETCH(bool, startRunning);
    TestDb t;
    Database &db = t.db();
    ScriptedDialogs dialogs;
    shop(db);
    // 40 items: opening 10 + 2, bought 5 + 1, sold 3 + 1: 12 and 2. Stored: 99 and 7.
    db.exec("INSERT INTO PurchM (CRD, Dat, SID) VALUES (2, '2026-03-12', 21)");
    for (int i = 0; i < 40; ++i) {
        // Codes W00 to W39. The first letter lets the queries below pick these items and leave out
        // A1.
        const QString code = QStringLiteral("W%1").arg(i, 2, 10, QLatin1Char('0'));
        db.exec("INSERT INTO Stock (Itemcode, ItemName, OpStock, OpBonus, Stock, Bonus, Perpr) "
                "VALUES (?, 'Wrong', 10, 2, 99, 7, 1)",
                {code});
        db.exec("INSERT INTO StCard (CRD, Sno, Itemcode, Stock, Bonus) VALUES (2, ?, ?, 5, 1)", {i + 1, code});
        db.exec("INSERT INTO Invoice (InvNo, Nbr, Itemcode, Qty, Bonus, Net) VALUES (1, ?, ?, 3, 1, 30)",
                {i + 2, code});
    }
    // Declared outside the if so that the job outlives close() and can run beside it. It is given
    // the file's name and not this connection.
    std::unique_ptr<StartupJob> job;
    if (startRunning) {
        job = std::make_unique<StartupJob>(db.fileName());
        job->start({}, {});
    }
    PeriodClosing c = loggedIn(db);
    dialogs.answer(true);
    const PeriodClosing::Outcome out = c.close(db, false);
    QCOMPARE(out.kind, PeriodClosing::Outcome::Done);
    // QTRY_VERIFY keeps the event loop running while it waits, up to 60 seconds. The checks come
    // after the job is done, so they also see anything it changed late.
    if (job)
        QTRY_VERIFY_WITH_TIMEOUT(job->isDone(), 60000);

    // Equal MIN and MAX over 40 rows show that every item has the same quantity: 10 + 5 - 3 = 12
    // and 2 + 1 - 1 = 2. The opening columns must hold the recounted values, not the old 10.
    QCOMPARE(db.rows("SELECT COUNT(*), MIN(Stock), MAX(Stock), MIN(Bonus), MAX(Bonus), MIN(OpStock), MAX(OpStock), "
                     "MIN(OpBonus), MAX(OpBonus) FROM Stock WHERE Itemcode LIKE 'W%'"),
             (Rows{{40, 12.0, 12.0, 2.0, 2.0, 12.0, 12.0, 2.0, 2.0}}));
    // The period's assets count the recounted stock at cost: 40 x 12 + 60.
    QCOMPARE(db.scalar("SELECT Assets FROM Closing WHERE Sno = 1").toDouble(), 480.0 + 710.0);
    Database copy;
    QVERIFY(copy.open(out.copyFile, nullptr, Database::OpenMode::ReadOnly));
    // Finding 12 and 2 here, and not the stored 99 and 7, shows that the recount came before the
    // copy.
    QCOMPARE(copy.rows("SELECT COUNT(*), MIN(Stock), MAX(Stock), MIN(Bonus), MAX(Bonus) FROM Stock "
                       "WHERE Itemcode LIKE 'W%'"),
             (Rows{{40, 12.0, 12.0, 2.0, 2.0}}));
}

void TstPeriodClosing::failureHalfwayKeepsEveryRow()
{
    TestDb t;
    Database &db = t.db();
    ScriptedDialogs dialogs;
    shop(db);
    // The cash book's new row, one of the last steps, is refused.
    db.exec("CREATE TRIGGER refuse_cash BEFORE INSERT ON CashinHand BEGIN SELECT RAISE(ABORT, 'disk full'); END");
    PeriodClosing c = loggedIn(db);
    // Taken after the trigger and the login, so close() alone can account for a difference.
    const QString before = test::snapshot(db);
    dialogs.answer(true);
    const PeriodClosing::Outcome out = c.close(db, true);
    QCOMPARE(out.kind, PeriodClosing::Outcome::Failed);
    QCOMPARE(dialogs.last().title, QStringLiteral("Closing"));
    QVERIFY(dialogs.last().text.contains(QStringLiteral("disk full")));
    QCOMPARE(test::snapshot(db), before);
    // A failed closing must not leave a copy that looks like a closed period's.
    QVERIFY(!QFileInfo::exists(copyOfToday(t)));
}

void TstPeriodClosing::secondClosingAtOnceIsRefused()
{
    TestDb t;
    ScriptedDialogs dialogs;
    shop(t.db());
    // Two workstations logged in while the period was still open.
    auto other = t.openSecond();
    QVERIFY(other);
    PeriodClosing first = loggedIn(t.db());
    // Both logins have to pass before the first closing; afterwards the second would be refused at
    // the login and close() would not be tested.
    PeriodClosing second = loggedIn(*other);
    QVERIFY(second.loggedIn());
    dialogs.answer(true);
    QCOMPARE(first.close(t.db(), false).kind, PeriodClosing::Outcome::Done);
    dialogs.answer(true);
    // close() must apply the ten-day rule again to the present rows and not rely on the login. The
    // period now starts on 25 March, which is 0 days.
    QCOMPARE(second.close(*other, false).kind, PeriodClosing::Outcome::Refused);
    QCOMPARE(dialogs.last().text, QStringLiteral("Closing is not allowed before 10 days"));
    // One closed and one open period; a second closing would have added a third row.
    QCOMPARE(t.db().scalar("SELECT COUNT(*) FROM Closing").toInt(), 2);
    QCOMPARE(t.db().scalar("SELECT COUNT(*) FROM CashinHand").toInt(), 1);
}

// Closings killed midway on earlier days and today left their parts; the
// next closing removes them (and a day's folder that held nothing else)
// before it copies, and keeps every finished copy.
void TstPeriodClosing::killedClosingsLeaveNothingBehind()
{
    TestDb t;
    Database &db = t.db();
    ScriptedDialogs dialogs;
    shop(db);
    const QString root = QFileInfo(t.file()).absolutePath() + QStringLiteral("/Closing");
    // Makes the folder if needed and returns false on a failed open or a short write, so each call
    // is wrapped in QVERIFY.
    const auto put = [](const QString &file, const QByteArray &bytes) {
        QDir().mkpath(QFileInfo(file).absolutePath());
        QFile f(file);
        return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
    };
    QFile live(t.file());
    QVERIFY(live.open(QIODevice::ReadOnly));
    // Half of the live file looks like a copy that was cut off while being written.
    const QByteArray half = live.read(live.size() / 2);
    // Three cases follow: a day with leftovers only, whose folder must go too; a day with a
    // finished copy, which must stay; and today's folder, where the new copy is written.
    QVERIFY(put(root + "/10-Mar-2026/CNordaData.db.Ab3dE9.part", half));
    QVERIFY(put(root + "/10-Mar-2026/CNordaData.db.Ab3dE9.part-journal", "journal"));
    QVERIFY(put(root + "/01-Mar-2026/CNordaData.db", "a closing kept earlier"));
    QVERIFY(put(root + "/01-Mar-2026/CNordaData.db.Xy7zW8.part", half));
    QVERIFY(put(root + "/25-Mar-2026/CNordaData.db.Qq1rR2.part", half));
    PeriodClosing c = loggedIn(db);
    dialogs.answer(true);
    QCOMPARE(c.close(db, false).kind, PeriodClosing::Outcome::Done);
    // Lists hidden entries and subfolders as well, so that no leftover can escape the comparison.
    const auto entries = [](const QString &folder) {
        return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
    };
    QCOMPARE(entries(root), (QStringList{"01-Mar-2026", "25-Mar-2026"}));
    QCOMPARE(entries(root + "/01-Mar-2026"), QStringList{"CNordaData.db"});
    QCOMPARE(entries(root + "/25-Mar-2026"), QStringList{"CNordaData.db"});
    Database copy(QStringLiteral("copyOfToday"));
    QVERIFY(copy.open(copyOfToday(t), nullptr, Database::OpenMode::ReadOnly));
    // Both invoice lines are there, so today's file is the full copy and not the half-written one.
    QCOMPARE(copy.scalar("SELECT COUNT(*) FROM Invoice").toInt(), 2);
}

void TstPeriodClosing::setQuantityToZero_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("yeses");
    QTest::addColumn<bool>("zeroed");
    QTest::addColumn<QString>("last");
    QTest::newRow("ten times yes") << kAdmin << 10 << true << "Completed .....";
    // The questions count down, so the tenth one carries the number 1. Nine yeses are not enough,
    // and nothing may change.
    QTest::newRow("no at the last") << kAdmin << 9 << false << "NO : 1\nAre you sure to DELEDTE all the STOCK?";
    // Ten yeses are queued here too, but the refusal comes before the first question.
    QTest::newRow("wrong password") << "secret" << 10 << false << "Password Invalid. Can not make empty";
}

void TstPeriodClosing::setQuantityToZero()
{
    QFETCH(QString, typed);
    QFETCH(int, yeses);
    QFETCH(bool, zeroed);
    QFETCH(QString, last);
    TestDb t;
    ScriptedDialogs dialogs;
    Passwords::setAdminPassword(kAdmin);
    t.db().exec("INSERT INTO Stock (Itemcode, Stock, Bonus, OpStock, OpBonus) VALUES ('A1', 5, 1, 5, 1)");
    // Answers are used in the order they are queued: first the typed password, then the yeses.
    dialogs.answer(typed);
    for (int i = 0; i < yeses; ++i)
        dialogs.answer(true);
    // With nine yeses this is the answer to the tenth question; with ten it is left over.
    dialogs.answer(false);
    QCOMPARE(PeriodClosing::setQuantityToZero(t.db()), zeroed);
    QCOMPARE(dialogs.last().text, last);
    // 5 + 1 + 5 + 1 = 12 when nothing was changed. No quantity here is negative, so 0 means that
    // all four columns were cleared.
    QCOMPARE(t.db().scalar("SELECT Stock + Bonus + OpStock + OpBonus FROM Stock").toDouble(), zeroed ? 0.0 : 12.0);
}

// Supplies main() for this file, so these tests form a program of their own.
CNORDA_TEST_GUILESS_MAIN(TstPeriodClosing)
#include "tst_periodclosing.moc"
