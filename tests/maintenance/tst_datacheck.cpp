/*
 * Fills test databases with deliberately dirty rows, runs the maintenance code on them and
 * compares what is left in the tables. A test creates a TestDb, inserts rows by SQL, puts a
 * ScriptedDialogs in place where messages are to be checked, calls DataCheck, Backups or a
 * registered menu command, and then reads the rows and the recorded messages back. The clock, the
 * old-data flag and the kept backup folder are state outside the TestDb, so they are set or reset
 * around every test. Table-driven tests take their rows from the function of the same name ending
 * in _data, which Qt Test calls first.
 */
#include "core/Database.h"
#include "core/Info.h"
#include "core/Session.h"
#include "core/Settings.h"
#include "maintenance/Backups.h"
#include "maintenance/DataCheck.h"
#include "maintenance/DataCommands.h"
#include "platform/Clock.h"
#include "support/ScriptedDialogs.h"
#include "platform/Workstation.h"
#include "support/TestDb.h"
#include "ui/ScreenRegistry.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace cnorda;
using cnorda::test::TestDb;

class TstDataCheck : public QObject
{
    Q_OBJECT
private slots:
    // The fixed day decides several expected values below: the YearRep row for 2024 and month 3,
    // the copy name ending in 2024-03-15, and which older copies fall inside the clearing range.
    void init() { Clock::setFixed(QDateTime(QDate(2024, 3, 15), QTime(10, 0))); }
    void cleanup()
    {
        // These three outlive a test's database. An old-data flag left on, for example, would make
        // the next DataCheck::run skip its work and still report ok.
        Clock::reset();
        Session::setOldData(false);
        Settings::live().shared.backupFolder.clear();
    }
    void itemNames_data();
    void itemNames();
    void checkCleansDirtyDatabase();
    void suppliersInUseAreKept();
    void emptyBalancesAreWalked();
    void emptyOwnBalanceIsFilledFromTheWalk_data();
    void emptyOwnBalanceIsFilledFromTheWalk();
    void oldDataChangesNothing();
    void failedCheckChangesNothingAndSaysWhy();
    void doubledExpenses_data();
    void doubledExpenses();
    void threeEqualExpensesNeedTwoRuns();
    void checkForErrorsReportsFailedSteps();
    void folderCopyAsksForFolderWhenNoneKept();
    void folderCopyCancelled();
    void folderCopyIntoKeptFolderRotatesOnlyOwnCopies();
    void failedFolderCopyIsReported();
    void dataMenuCommands();
};

namespace {

// A result that is Null or has no row converts to 0, so a count of 0 and a query without a result
// look the same here.
int count(Database &db, const QString &sql, const QVariantList &binds = {})
{
    return db.scalar(sql, binds).toInt();
}

// Builds the name through the code under test, so the rotation tests follow it. The literal form
// of the name is compared in folderCopyAsksForFolderWhenNoneKept.
QString folderCopyPath(const QString &folder, const QDate &day)
{
    return QDir(folder).filePath(Backups::folderCopyName(day));
}

// A failed QVERIFY leaves this helper and not the calling test; the test is marked failed but goes
// on to its next line. One byte is enough, as the tests ask only whether the files exist.
void touch(const QString &path)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("x");
}

} // namespace

void TstDataCheck::itemNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("clean");
    // Each replaced character gives one space and runs are not collapsed: ")/[" becomes three
    // spaces. Trimming happens before the replacement, so the space made from the last "]" stays
    // at the end.
    QTest::newRow("brackets, parentheses and slash become spaces, trailing one stays")
        << "Syrup (100ml)/[A]" << "Syrup  100ml   A ";
    // The outer spaces go first, leaving it's 2*3;x,y. The star then becomes an x, while the
    // apostrophe, semicolon and comma become spaces.
    QTest::newRow("trimmed, then apostrophe, star, semicolon, comma")
        << "  it's 2*3;x,y  " << "it s 2x3 x y";
    QTest::newRow("empty") << "" << "Unknown";
    QTest::newRow("only spaces") << "    " << "Unknown";
    // A name that is too long is cut to 49 characters, one fewer than the 50 that the last row
    // shows to be still accepted whole.
    QTest::newRow("60 characters keep the first 49") << QString(60, 'B') << QString(49, 'B');
    // The raw name has 2 + 58 = 60 characters. Its first 49 are the 2 spaces and 47 letters, so a
    // cut name keeps its leading spaces while a short one loses them.
    QTest::newRow("long name cut before trimming") << "  " + QString(58, 'C') << "  " + QString(47, 'C');
    // The raw text has 52 characters but is not cut, since 50 remain once the 2 spaces are gone.
    QTest::newRow("50 characters after trimming are kept") << "  " + QString(50, 'D') << QString(50, 'D');
}

void TstDataCheck::itemNames()
{
    QFETCH(QString, name);
    QFETCH(QString, clean);
    QCOMPARE(DataCheck::cleanItemName(name), clean);
}

// One run over a database with a fault in nearly every table the check handles. The rows are
// chosen so that the order of the steps shows in the result, above all where one price is filled
// from another.
void TstDataCheck::checkCleansDirtyDatabase()
{
    TestDb t;
    QVERIFY2(t.ok(), qPrintable(t.error()));
    Database &db = t.db();
    const QString mine = Workstation::tag();
    // Both tables get one row of this workstation and one of another. That tells apart a delete by
    // workstation, a delete of the whole table and no delete at all.
    db.exec("INSERT INTO LastInv (SN, Code, CompN) VALUES (1, 'A', ?), (2, 'B', '[ OTHER ]')", {mine});
    db.exec("INSERT INTO ChngStock (SN, Code, CompN) VALUES (1, 'A', ?), (2, 'B', '[ OTHER ]')", {mine});
    // This row carries the other workstation's tag and is still expected to go, because the table
    // is emptied without regard to the tag.
    db.exec("INSERT INTO Lastinv2 (SN, CompN) VALUES (1, '[ OTHER ]')");
    db.exec("INSERT INTO printinv2 (ItemCode) VALUES ('A')");
    db.exec("INSERT INTO PrintInv3 (Itemcode) VALUES ('A')");
    // I1 lacks a retail price and has a trade price of 12.5 to take it from. I2 has a retail price
    // of 6 that must survive its trade price of 4, and no name. I3 only needs trimming.
    db.exec("INSERT INTO Stock (Itemcode, ItemName, Tradeprice, Retail) VALUES ('I1', 'Tab (10)', 12.5, NULL), "
            "('I2', NULL, 4, 6), ('I3', ' Plain ', 1, 1)");
    // Null and empty text are two different kinds of empty in SQLite, so one column gets each;
    // both must end as the number 0.
    db.exec("INSERT INTO Invoice (InvNo, Nbr, Itemcode, Qty, Stax, Disc) VALUES (1, 1, 'I1', 1, NULL, '')");
    db.exec("INSERT INTO Topay (AccNo, Name, AMT) VALUES (7, 'Supplier', 0)");
    db.exec("INSERT INTO PurchM (CRD, Dat, SID) VALUES (1, '2024-03-01', 7)");
    db.exec("INSERT INTO StCard (CRD, Sno, Itemcode, TP, STP, Retail) VALUES (1, 1, 'I1', 4, 5, NULL), "
            "(1, 2, 'I2', 4, NULL, NULL)");
    db.exec("INSERT INTO \"Return\" (Itemcode, Qty) VALUES ('  I1 ', NULL)");
    db.exec("INSERT INTO AccDet (NBR, AccNo, Debit, Entry, Bal) VALUES (1, 5, 100, NULL, NULL)");
    db.exec("INSERT INTO PartyDet (SNO, AccNo, Credit) VALUES (1, 7, NULL)");
    db.exec("INSERT INTO PartyNet (Accno, Amount) VALUES (7, NULL)");

    int maximum = -1;
    int highest = -1;
    bool visibleAtEnd = true;
    // Keeps the last maximum and visibility reported but the highest value of all calls, so an
    // overshoot in the middle of the run is caught even if later values are lower.
    const DataCheck::Progress progress = [&](int value, int max, bool visible) {
        maximum = max;
        highest = std::max(highest, value);
        visibleAtEnd = visible;
    };
    ScriptedDialogs dialogs;
    const DataCheck::Result r = DataCheck::run(db, progress);
    QVERIFY2(r.ok, qPrintable(r.error));
    // A good run called directly stays silent; the closing message belongs to reportCheckResult.
    QVERIFY(dialogs.shown().isEmpty());

    QCOMPARE(maximum, 3 + 300);
    QVERIFY(highest <= maximum);
    // The last progress call must hide the bar, otherwise it would stay on the screen after the
    // run.
    QVERIFY(!visibleAtEnd);

    // This workstation's working rows and the shared print and change
    // tables; its unsaved invoice stays for a restore after a crash.
    QCOMPARE(count(db, "SELECT count(*) FROM LastInv WHERE CompN = ?", {mine}), 1);
    QCOMPARE(count(db, "SELECT count(*) FROM LastInv WHERE CompN = '[ OTHER ]'"), 1);
    QCOMPARE(count(db, "SELECT count(*) FROM ChngStock WHERE CompN = ?", {mine}), 0);
    // With none of this workstation's rows left, a total of 1 means that the other workstation's
    // row was spared.
    QCOMPARE(count(db, "SELECT count(*) FROM ChngStock"), 1);
    // Counts cannot be negative, so a sum of 0 proves all three tables empty.
    QCOMPARE(count(db, "SELECT count(*) FROM Lastinv2") + count(db, "SELECT count(*) FROM printinv2")
                 + count(db, "SELECT count(*) FROM PrintInv3"), 0);

    // Item defaults and names.
    const Row i1 = db.rows("SELECT ItemName, Batch, Pack, CDisc, Grop, Retail, STP FROM Stock WHERE Itemcode = 'I1'").first();
    // Batch, Pack, CDisc and Grop were not given in the insert and come from the defaults. Retail
    // and STP are both taken from the trade price of 12.5.
    QCOMPARE(i1, (Row{"Tab  10 ", "0", 1.0, 15.0, "A", 12.5, 12.5}));
    QCOMPARE(db.scalar("SELECT ItemName FROM Stock WHERE Itemcode = 'I2'").toString(), QString("Unknown"));
    QCOMPARE(db.scalar("SELECT ItemName FROM Stock WHERE Itemcode = 'I3'").toString(), QString("Plain"));
    // A price that is present is not overwritten: 6 stays although the trade price is 4.
    QCOMPARE(db.scalar("SELECT Retail FROM Stock WHERE Itemcode = 'I2'").toDouble(), 6.0);

    QCOMPARE(db.rows("SELECT Stax, Disc FROM Invoice").first(), (Row{0.0, 0.0}));
    // Retail takes STP before an empty STP takes TP.
    QCOMPARE(db.rows("SELECT Retail, STP, Batch, Bonus, CDisc FROM StCard WHERE Sno = 1").first(),
             (Row{5.0, 5.0, "0", 0.0, 0.0}));
    const Row card2 = db.rows("SELECT Retail, STP FROM StCard WHERE Sno = 2").first();
    QVERIFY(card2[0].isNull());
    QCOMPARE(card2[1].toDouble(), 4.0);

    // The item code is trimmed from two leading spaces and one trailing space, so that it matches
    // the code in Stock again.
    QCOMPARE(db.rows("SELECT Itemcode, Qty, Bonus, Amount FROM \"Return\"").first(), (Row{"I1", 0.0, 0.0, 0.0}));
    // The empty Entry gets the number 1. This test inserts no customer 5, so the row's balance
    // becomes 0 and the debit of 100 is not walked into it.
    QCOMPARE(db.rows("SELECT Entry, Bal, CurrAmt, Credit FROM AccDet").first(), (Row{1, 0.0, 0.0, 0.0}));
    // Entry is 1 here as well: the supplier ledger is numbered separately from the customer
    // ledger.
    QCOMPARE(db.rows("SELECT Entry, Credit, Debit, CurrAmt, Bal FROM PartyDet").first(), (Row{1, 0.0, 0.0, 0.0, 0.0}));
    QCOMPARE(db.rows("SELECT Amount, Op FROM PartyNet").first(), (Row{0.0, 0.0}));
    QCOMPARE(count(db, "SELECT count(*) FROM YearRep WHERE Yr = 2024 AND Mont = 3"), 1);
}

// A supplier without a name or without a balance is removed unless a ledger row or purchase card
// still refers to it. So 10, 13 and 14 go. 11 and 12 are in use, and 15 has a name and a balance,
// which is enough without any ledger.
void TstDataCheck::suppliersInUseAreKept()
{
    TestDb t;
    Database &db = t.db();
    db.exec("INSERT INTO Topay (AccNo, Name, AMT) VALUES (10, NULL, 5), (11, '', 5), (12, 'Kept', NULL), "
            "(13, 'Gone', NULL), (14, '  ', 0), (15, 'Fine', 3)");
    // 11 has a ledger, 12 a purchase card and a ledger: both stay.
    db.exec("INSERT INTO PartyDet (SNO, AccNo, CurrAmt, Debit, Credit, Bal) VALUES (1, 11, 0, 20, 0, 20)");
    db.exec("INSERT INTO PurchM (CRD, Dat, SID) VALUES (3, '2024-03-01', 12)");
    // The stored balance of this row is 0, yet supplier 12 ends with 70: its empty AMT is worked
    // out from the amounts, 100 debit less 30 credit.
    db.exec("INSERT INTO PartyDet (SNO, AccNo, CurrAmt, Debit, Credit, Bal) VALUES (1, 12, 0, 100, 30, 0)");
    ScriptedDialogs dialogs;
    QVERIFY(DataCheck::run(db).ok);
    // The lower bound leaves out supplier 0, which a new test database already holds.
    const Rows left = db.rows("SELECT AccNo, Name, AMT FROM Topay WHERE AccNo >= 10 ORDER BY AccNo");
    // Supplier 11 gets a name made from its number and keeps its own 5, although its ledger says
    // 20: an AMT that is filled in is not replaced when the ledger row is whole.
    QCOMPARE(left, (Rows{{11, "Account 11", 5.0}, {12, "Kept", 70.0}, {15, "Fine", 3.0}}));
    QCOMPARE(count(db, "SELECT count(*) FROM PartyDet"), 2);
}

// An empty balance (as an import or an older program leaves it) becomes
// the walk of its account's ledger, never a bare 0; so does every balance of
// an account whose amounts were empty. Rows of an account that is gone get 0.
void TstDataCheck::emptyBalancesAreWalked()
{
    TestDb t;
    Database &db = t.db();
    // Customer 5 starts with 900, a balance that disagrees with its ledger, and customer 6 with 0.
    // Both must follow the walk, since their ledger rows contain empty fields.
    db.exec("INSERT INTO Customer (AccNo, Name, BALANCE) VALUES (5, 'Zain', 900), (6, 'Bilal', 0)");
    // Account 5 walks 0 + 1000 = 1000, then - 100 = 900, then + 250 = 1150, with the Null debit
    // taken as 0. The 250 stands in both CurrAmt and Credit of the invoice row and counts once.
    // Account 6 has an empty CurrAmt and still walks to its credit of 40. Account 9 has no
    // customer.
    db.exec("INSERT INTO AccDet (NBR, AccNo, Invno, CurrAmt, Debit, Credit, Bal, Entry) VALUES "
            "(1, 5, 0, 0, 0, 1000, NULL, 1), (2, 5, 0, 0, 100, 0, '', 2), (3, 5, 4, 250, NULL, 250, 0, 3), "
            "(1, 6, 7, '', 0, 40, 40, 4), (1, 9, 0, 0, 0, 70, NULL, 5)");
    db.exec("INSERT INTO Topay (AccNo, Name, AMT) VALUES (8, 'Khan', 500)");
    // Supplier 8 walks to 600 and then to 499.6, which is kept as 500. Supplier 13 has no Topay
    // row, so its debit of 30 gives no balance.
    db.exec("INSERT INTO PartyDet (SNO, AccNo, CurrAmt, Debit, Credit, Bal, Entry) VALUES "
            "(1, 8, 0, 600, 0, NULL, 1), (2, 8, 0, 0, 100.4, 0, 2), (1, 13, 0, 30, 0, NULL, 3)");
    ScriptedDialogs dialogs;
    QVERIFY(DataCheck::run(db).ok);
    // The third row of account 5 held a filled-in 0 and still becomes 1150, because the Null debit
    // beside it makes the whole account be walked again.
    QCOMPARE(db.rows("SELECT AccNo, NBR, Bal FROM AccDet ORDER BY AccNo, NBR"),
             (Rows{{5, 1, 1000.0}, {5, 2, 900.0}, {5, 3, 1150.0}, {6, 1, 40.0}, {9, 1, 0.0}}));
    QCOMPARE(db.rows("SELECT AccNo, BALANCE FROM Customer WHERE AccNo IN (5, 6) ORDER BY AccNo"),
             (Rows{{5, 1150.0}, {6, 40.0}}));
    // The supplier's walk keeps whole units at every step; a supplier that
    // is gone is not made again by a walk.
    QCOMPARE(db.rows("SELECT AccNo, SNO, Bal FROM PartyDet ORDER BY AccNo, SNO"),
             (Rows{{8, 1, 600.0}, {8, 2, 500.0}, {13, 1, 0.0}}));
    QCOMPARE(db.scalar("SELECT AMT FROM Topay WHERE AccNo = 8").toDouble(), 500.0);
    // The scalar is invalid when no row is found, which is the proof that no supplier 13 was
    // created.
    QVERIFY(!db.scalar("SELECT 1 FROM Topay WHERE AccNo = 13").isValid());
}

void TstDataCheck::emptyOwnBalanceIsFilledFromTheWalk_data()
{
    QTest::addColumn<QString>("owners");    // the table holding the account's own balance
    QTest::addColumn<QString>("stored");    // "NULL" or "''"
    QTest::addColumn<bool>("withLedger");
    QTest::addColumn<double>("balance");
    // Whole ledger rows (each with its walked balance): 1000 owed, 250.5
    // paid, 63.25 more owed.
    QTest::newRow("customer, Null balance") << "Customer" << "NULL" << true << 812.75;
    QTest::newRow("customer, empty text") << "Customer" << "''" << true << 812.75;
    // Without ledger rows there is nothing to walk, so the empty balance becomes 0 and not an
    // error or a Null.
    QTest::newRow("customer without ledger rows") << "Customer" << "NULL" << false << 0.0;
    // The supplier's walk keeps whole units at every step.
    QTest::newRow("supplier, Null balance") << "Topay" << "NULL" << true << 813.0;
    QTest::newRow("supplier, empty text") << "Topay" << "''" << true << 813.0;
}

// The check run from the menu: an empty balance of a customer or supplier
// whose ledger rows are whole takes the walk's balance; the other accounts
// keep theirs.
void TstDataCheck::emptyOwnBalanceIsFilledFromTheWalk()
{
    QFETCH(QString, owners);
    QFETCH(QString, stored);
    QFETCH(bool, withLedger);
    QFETCH(double, balance);
    TestDb t;
    Database &db = t.db();
    const bool customer = owners == "Customer";
    const QString column = customer ? "BALANCE" : "AMT";
    // The stored value is put in as SQL text, so NULL is a real Null and two quotes are empty
    // text; a bound string would store the letters instead. Account 6 already has its right
    // balance and serves as the control.
    db.exec(QString("INSERT INTO %1 (AccNo, Name, %2) VALUES (5, 'Zain', %3), (6, 'Bilal', 40)")
                .arg(owners, column, stored));
    if (withLedger) {
        // The two ledgers have opposite sides: a credit raises what a customer owes, a debit
        // raises what is owed to a supplier. The same three amounts therefore change columns
        // between the two inserts.
        if (customer)
            db.exec("INSERT INTO AccDet (NBR, AccNo, Invno, CurrAmt, Debit, Credit, Bal, Entry) VALUES "
                    "(1, 5, 3, 1000, 0, 1000, 1000, 1), (2, 5, 0, 0, 250.5, 0, 749.5, 2), "
                    "(3, 5, 4, 63.25, 0, 63.25, 812.75, 3), (1, 6, 7, 40, 0, 40, 40, 4)");
        else
            db.exec("INSERT INTO PartyDet (SNO, AccNo, CurrAmt, Debit, Credit, Bal, Entry) VALUES "
                    "(1, 5, 0, 1000, 0, 1000, 1), (2, 5, 0, 0, 250.5, 750, 2), (3, 5, 0, 63.25, 0, 813, 3), "
                    "(1, 6, 0, 40, 0, 40, 4)");
    }
    ScriptedDialogs dialogs;
    ScreenRegistry &registry = ScreenRegistry::instance();
    registerDataCommands();
    QVERIFY(registry.runCommand("mnuCheckData", nullptr));
    // The registry is one instance for the whole program, so the commands are taken out before the
    // comparisons, any of which ends the test when it fails.
    registry.clear();
    QCOMPARE(dialogs.last().text, QString("Data checking complete."));
    QCOMPARE(db.rows(QString("SELECT AccNo, %1 FROM %2 WHERE AccNo IN (5, 6) ORDER BY AccNo").arg(column, owners)),
             (Rows{{5, balance}, {6, 40.0}}));
}

// With old data open the check must refuse to write. That counts as a success with the skipped
// flag set, not as a failure, so a caller has to look at both fields.
void TstDataCheck::oldDataChangesNothing()
{
    TestDb t;
    Database &db = t.db();
    db.exec("INSERT INTO LastInv (SN, Code, CompN) VALUES (1, 'A', ?)", {Workstation::tag()});
    // Cleaning would turn this name into "a b", so the unchanged slash proves that the item step
    // did not run.
    db.exec("INSERT INTO Stock (Itemcode, ItemName) VALUES ('I1', 'a/b')");
    Session::setOldData(true);
    const DataCheck::Result r = DataCheck::run(db);
    QVERIFY(r.ok);
    QVERIFY(r.skipped);
    QCOMPARE(count(db, "SELECT count(*) FROM LastInv"), 1);
    QCOMPARE(db.scalar("SELECT ItemName FROM Stock").toString(), QString("a/b"));
}

// A missing table makes a step of the check fail. The run must then roll back, show one message
// and return the same text to the caller.
void TstDataCheck::failedCheckChangesNothingAndSaysWhy()
{
    TestDb t;
    Database &db = t.db();
    // This row would be deleted by a good run. It lies in a table that is still there, so its
    // survival shows that the rollback worked.
    db.exec("INSERT INTO printinv2 (ItemCode) VALUES ('A')");
    db.exec("DROP TABLE Lastinv2");
    ScriptedDialogs dialogs;
    const DataCheck::Result r = DataCheck::run(db);
    QVERIFY(!r.ok);
    QCOMPARE(dialogs.shown().size(), 1);
    QCOMPARE(dialogs.last().title, QString("Data Check Error"));
    QCOMPARE(dialogs.last().icon, Dialogs::Icon::Critical);
    QCOMPARE(dialogs.last().text, r.error);
    QVERIFY2(r.error.startsWith("1 : ") && r.error.contains("Lastinv2"), qPrintable(r.error));
    // The steps before the failure are undone with it.
    QCOMPARE(count(db, "SELECT count(*) FROM printinv2"), 1);
    // A transaction left open would take in the next save, which would then be lost or held back
    // with it.
    QCOMPARE(db.transactionDepth(), 0);
}

// The walk remembers the Sno and the rounded amount of the row before. A row that equals both is
// deleted, and the row after a deleted one is kept without a comparison.
void TstDataCheck::doubledExpenses_data()
{
    // Rows as (Sno, date, amount) in walking order; the amounts of the rows
    // that stay, in the same order.
    QTest::addColumn<QList<QVariantList>>("rows");
    QTest::addColumn<QList<double>>("kept");
    QTest::newRow("equal pair loses the second")
        << QList<QVariantList>{{1, "2024-03-01", 100.0}, {1, "2024-03-02", 100.0}} << QList<double>{100};
    QTest::newRow("other Sno is no double")
        << QList<QVariantList>{{1, "2024-03-01", 100.0}, {2, "2024-03-01", 100.0}} << QList<double>{100, 100};
    // 10.5 is remembered as 10, and the next 10.5 is not equal to 10, so both rows stay although
    // they are the same.
    QTest::newRow("amount with a fraction never doubles")
        << QList<QVariantList>{{1, "2024-03-01", 10.5}, {1, "2024-03-02", 10.5}} << QList<double>{10.5, 10.5};
    // 100.5 is remembered as 100, the even neighbour, so the following 100 counts as its double
    // and is deleted.
    QTest::newRow("remembered amount rounds halves to even")
        << QList<QVariantList>{{1, "2024-03-01", 100.5}, {1, "2024-03-02", 100.0}} << QList<double>{100.5};
    // The half goes to the even neighbour again, this time upwards to 102, which differs from 101.
    QTest::newRow("101.5 rounds to 102, so 101 stays")
        << QList<QVariantList>{{1, "2024-03-01", 101.5}, {1, "2024-03-02", 101.0}} << QList<double>{101.5, 101};
    // The second row goes as a double of the first. The third is passed over without a comparison
    // and is then remembered, so the fourth goes as its double: two of four remain.
    QTest::newRow("row after a deleted one is not compared")
        << QList<QVariantList>{{1, "2024-03-01", 5.0}, {1, "2024-03-02", 5.0}, {1, "2024-03-03", 5.0},
                               {1, "2024-03-04", 5.0}}
        << QList<double>{5, 5};
    // In the order of insertion no neighbours share a Sno. Sorted, the rows are Sno 1, then Sno 2
    // of 1 March and of 9 March, and the last is removed.
    QTest::newRow("walk by Sno, then date")
        << QList<QVariantList>{{2, "2024-03-01", 7.0}, {1, "2024-03-05", 7.0}, {2, "2024-03-09", 7.0}}
        << QList<double>{7, 7};
}

void TstDataCheck::doubledExpenses()
{
    QFETCH(QList<QVariantList>, rows);
    QFETCH(QList<double>, kept);
    TestDb t;
    Database &db = t.db();
    for (const QVariantList &r : rows)
        db.exec("INSERT INTO Expenses (Sno, Dat, Amount) VALUES (?, ?, ?)", r);
    // The return value is the number of rows deleted, so it must equal the difference between the
    // two lists.
    QCOMPARE(DataCheck::removeDoubledExpenses(db), int(rows.size() - kept.size()));
    QList<double> left;
    // Reads in the same order as the walk, by Sno and then date; the kept list relies on it.
    for (const Row &r : db.rows("SELECT Amount FROM Expenses ORDER BY Sno, Dat"))
        left << r[0].toDouble();
    QCOMPARE(left, kept);
}

void TstDataCheck::threeEqualExpensesNeedTwoRuns()
{
    TestDb t;
    Database &db = t.db();
    // The date is also written to Details, because the three rows are otherwise equal and the test
    // must know which of them was deleted.
    for (const char *d : {"2024-03-01", "2024-03-02", "2024-03-03"})
        db.exec("INSERT INTO Expenses (Sno, Dat, Amount, Details) VALUES (4, ?, 250, ?)", {d, d});
    // The first run deletes 2 March and passes over 3 March. That leaves 1 and 3 March as
    // neighbours, so the second run deletes 3 March, and the third finds a single row.
    QCOMPARE(DataCheck::removeDoubledExpenses(db), 1);
    QCOMPARE(db.rows("SELECT Details FROM Expenses ORDER BY Dat"), (Rows{{"2024-03-01"}, {"2024-03-03"}}));
    QCOMPARE(DataCheck::removeDoubledExpenses(db), 1);
    QCOMPARE(DataCheck::removeDoubledExpenses(db), 0);
    QCOMPARE(count(db, "SELECT count(*) FROM Expenses"), 1);
}

// checkForErrors returns the names of the steps that failed, and an empty list means success. The
// first half runs on a whole database, the second with a table missing.
void TstDataCheck::checkForErrorsReportsFailedSteps()
{
    TestDb t;
    Database &db = t.db();
    db.exec("INSERT INTO Expenses (Sno, Dat, Amount) VALUES (1, '2024-03-01', 9), (1, '2024-03-02', 9)");
    ScriptedDialogs dialogs;
    QCOMPARE(DataCheck::checkForErrors(db), QStringList());
    QCOMPARE(count(db, "SELECT count(*) FROM Expenses"), 1);
    DataCheck::reportCheckResult({});
    QCOMPARE(dialogs.last().text, QString("Data checking complete."));
    QCOMPARE(dialogs.last().title, QString("Data Check"));

    // Forgets the messages of the good run, so that the count of two below covers the failed run
    // alone.
    dialogs.clear();
    db.exec("DROP TABLE Chngstock3");
    // Gives the row kept from 1 March a new double, so the expenses step has something to delete
    // in the second run.
    db.exec("INSERT INTO Expenses (Sno, Dat, Amount) VALUES (1, '2024-03-03', 9)");
    const QStringList failed = DataCheck::checkForErrors(db);
    QCOMPARE(failed, QStringList{"database check"});
    // The expenses step still ran after the failed check.
    QCOMPARE(count(db, "SELECT count(*) FROM Expenses"), 1);
    DataCheck::reportCheckResult(failed);
    // Two messages: the first comes from the check itself when it fails, the second from
    // reportCheckResult with the list of steps.
    QCOMPARE(dialogs.shown().size(), 2);
    QCOMPARE(dialogs.shown().first().title, QString("Data Check Error"));
    QCOMPARE(dialogs.last().text, QString("Data checking is not complete. These steps failed: database check."));
    QCOMPARE(dialogs.last().icon, Dialogs::Icon::Critical);
}

void TstDataCheck::folderCopyAsksForFolderWhenNoneKept()
{
    TestDb t;
    Database &db = t.db();
    db.exec("INSERT INTO Customer (AccNo, Name) VALUES (40, 'Copied')");
    QTemporaryDir target;
    // This subfolder does not exist yet and the path has no closing slash. The copy has to create
    // the folder, and the path is kept with a slash added.
    const QString chosen = target.path() + "/backups";
    ScriptedDialogs dialogs;
    int asked = 0;
    // The callback counts its calls to show that the folder is asked for once and not again for
    // the same copy.
    const auto outcome = Backups::copyToBackupFolder(db, [&] { ++asked; return chosen; });
    QCOMPARE(outcome, Backups::FolderCopy::Copied);
    QCOMPARE(asked, 1);
    QCOMPARE(dialogs.shown().size(), 2);
    QCOMPARE(dialogs.shown()[0].text, QString("Location is not available. Set a new location please."));
    QCOMPARE(dialogs.shown()[0].title, QString("Location??"));
    QCOMPARE(dialogs.shown()[1].text, QString("Copying Data completed"));
    QCOMPARE(dialogs.shown()[1].title, QString("Manual Data Copy"));
    // The chosen folder is kept in two places, cell 81 of the database and the live settings; both
    // must hold the same text.
    QCOMPARE(Info::text(db, 81), chosen + "/");
    QCOMPARE(Settings::live().shared.backupFolder, chosen + "/");

    const QString file = folderCopyPath(chosen, QDate(2024, 3, 15));
    QVERIFY(file.endsWith("/CNordaData_2024-03-15.db"));
    // The copy is opened under a connection name of its own, so that the test database stays open
    // beside it and can be compared with it.
    Database copy(QStringLiteral("folderCopy"));
    QVERIFY(copy.open(file));
    QCOMPARE(copy.scalar("PRAGMA integrity_check").toString(), QString("ok"));
    QCOMPARE(copy.scalar("SELECT Name FROM Customer WHERE AccNo = 40").toString(), QString("Copied"));
    // Compared with the source and not with a fixed number, since a new test database brings
    // customers of its own.
    QCOMPARE(copy.scalar("SELECT count(*) FROM Customer").toInt(), count(db, "SELECT count(*) FROM Customer"));
}

void TstDataCheck::folderCopyCancelled()
{
    TestDb t;
    Database &db = t.db();
    // A folder is kept but does not exist, which leads to the same question as no folder at all.
    Info::set(db, 81, t.home() + "/gone/");
    ScriptedDialogs dialogs;
    // An empty answer means that the user cancelled. No second message follows, and nothing is
    // created on the disk.
    QCOMPARE(Backups::copyToBackupFolder(db, [] { return QString(); }), Backups::FolderCopy::Cancelled);
    QCOMPARE(dialogs.shown().size(), 1);
    QCOMPARE(dialogs.last().title, QString("Location??"));
    // The path that no longer works is replaced by a single space, so the next copy asks again.
    QCOMPARE(Info::text(db, 81), QString(" "));
    QVERIFY(!QFileInfo::exists(t.home() + "/gone"));
}

void TstDataCheck::folderCopyIntoKeptFolderRotatesOnlyOwnCopies()
{
    TestDb t;
    Database &db = t.db();
    QTemporaryDir folder;
    Info::set(db, 81, folder.path() + "/");
    const QDate today(2024, 3, 15);
    // These ages lie on both sides of each limit of the clearing range. Counted from 15 March
    // 2024, 7 days back is 8 March and 60 days back is 15 January; those two are deleted, while 9
    // March and 14 January stay.
    for (int age : {6, 7, 60, 61})
        touch(folderCopyPath(folder.path(), today.addDays(-age)));
    // Files that resemble a copy but are not named exactly like one. 1 February is 43 days back,
    // inside the clearing range, so only the ending or the lower-case letters keep those two files
    // from being deleted.
    const QStringList foreign = {"Basic notes.txt", "CNordaData.db", "CNordaData_2024-02-01.db.bak",
                                 "cnordadata_2024-02-01.db", Backups::dayName(today.addDays(-10)) + ".bak"};
    for (const QString &f : foreign)
        touch(folder.filePath(f));
    ScriptedDialogs dialogs;
    // The kept folder exists, so the callback must not run. The single message below confirms it,
    // as asking would first show the message about the location.
    QCOMPARE(Backups::copyToBackupFolder(db, [] { return QStringLiteral("/must/not/be/asked"); }),
             Backups::FolderCopy::Copied);
    QCOMPARE(dialogs.shown().size(), 1);
    QCOMPARE(dialogs.last().text, QString("Copying Data completed"));

    QVERIFY(QFileInfo::exists(folderCopyPath(folder.path(), today)));
    QVERIFY(QFileInfo::exists(folderCopyPath(folder.path(), today.addDays(-6))));
    QVERIFY(QFileInfo::exists(folderCopyPath(folder.path(), today.addDays(-61))));
    QVERIFY(!QFileInfo::exists(folderCopyPath(folder.path(), today.addDays(-7))));
    QVERIFY(!QFileInfo::exists(folderCopyPath(folder.path(), today.addDays(-60))));
    for (const QString &f : foreign)
        QVERIFY2(QFileInfo::exists(folder.filePath(f)), qPrintable(f));
}

void TstDataCheck::failedFolderCopyIsReported()
{
    TestDb t;
    Database &db = t.db();
    QTemporaryDir folder;
    Info::set(db, 81, folder.path() + "/");
    // Today's copy cannot take the place of a folder of the same name.
    QVERIFY(QDir().mkpath(folderCopyPath(folder.path(), QDate(2024, 3, 15))));
    // Seven days old, so a successful copy would have deleted this one.
    touch(folderCopyPath(folder.path(), QDate(2024, 3, 15).addDays(-7)));
    ScriptedDialogs dialogs;
    // The callback can be empty here because the kept folder exists and nothing has to be asked.
    QCOMPARE(Backups::copyToBackupFolder(db, {}), Backups::FolderCopy::Failed);
    QCOMPARE(dialogs.shown().size(), 1);
    QCOMPARE(dialogs.last().title, QString("Manual Data Copy"));
    QCOMPARE(dialogs.last().icon, Dialogs::Icon::Critical);
    QVERIFY(dialogs.last().text.startsWith("The database could not be copied to " + folder.path() + "/"));
    // No clearing of older copies after a failed one.
    QVERIFY(QFileInfo::exists(folderCopyPath(folder.path(), QDate(2024, 3, 15).addDays(-7))));
}

void TstDataCheck::dataMenuCommands()
{
    TestDb t;
    Database &db = t.db();
    ScreenRegistry &registry = ScreenRegistry::instance();
    registerDataCommands();
    for (const char *key : {"mnuCheckData", "mnuFixQty", "CopyData"})
        QVERIFY(registry.hasCommand(key));

    // "Fix Stock Quantity" recounts every item, without a message.
    db.exec("INSERT INTO Stock (Itemcode, ItemName, OpStock, OpBonus, Stock, Bonus) VALUES ('F1', 'F', 12, 1, 999, 999)");
    ScriptedDialogs dialogs;
    QVERIFY(registry.runCommand("mnuFixQty", nullptr));
    QCOMPARE(db.rows("SELECT Stock, Bonus FROM Stock WHERE Itemcode = 'F1'").first(), (Row{12.0, 1.0}));
    QVERIFY(dialogs.shown().isEmpty());

    db.exec("INSERT INTO Expenses (Sno, Dat, Amount) VALUES (2, '2024-03-01', 9), (2, '2024-03-02', 9)");
    QVERIFY(registry.runCommand("mnuCheckData", nullptr));
    QCOMPARE(count(db, "SELECT count(*) FROM Expenses"), 1);
    // One message for both commands so far, so the stock recount before it stayed silent.
    QCOMPARE(dialogs.shown().size(), 1);
    QCOMPARE(dialogs.last().text, QString("Data checking complete."));

    QTemporaryDir folder;
    Info::set(db, 81, folder.path() + "/");
    QVERIFY(registry.runCommand("CopyData", nullptr));
    QCOMPARE(dialogs.last().text, QString("Copying Data completed"));
    QVERIFY(QFileInfo::exists(folderCopyPath(folder.path(), QDate(2024, 3, 15))));
    // Takes the commands out of the shared registry again, so that a later test starts without
    // them.
    registry.clear();
}

// The class with Q_OBJECT is declared in this source file and not in a header, so the generated
// moc code has to be included after it; without it the program would not link.
CNORDA_TEST_MAIN(TstDataCheck)
#include "tst_datacheck.moc"
