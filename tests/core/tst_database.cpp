/*
 * Runs the database layer against SQLite files and checks what a caller relies on: values bound
 * unchanged, matching without regard to case, errors thrown or swallowed, transactions, lock waits
 * and statements kept for reuse. A test makes a TestDb of its own, so rows do not carry over from
 * one to the next. Tests of two workstations open the same file a second time, through
 * openSecond() or through a thread with its own Database, and let the two connections compete for
 * SQLite's locks. The lock wait notice is set for the whole class Database and not for one
 * connection, so a test that sets it clears it again before its locals go.
 */
#include "core/Database.h"
#include "core/Info.h"
#include "core/Routines.h"
#include "core/WriteTransaction.h"
#include "support/DatabaseFaults.h"
#include "support/TestDb.h"

#include <QElapsedTimer>
#include <QThread>
#include <QtTest>
#include <atomic>
#include <optional>
#include <sqlite3.h>

using namespace cnorda;
using cnorda::test::TestDb;

// Qt Test runs the private slots in the order they are declared here. A slot ending in _data fills
// a table first, and the slot of the same name then runs once for each row of it.
class TstDatabase : public QObject
{
    Q_OBJECT
private slots:
    void valuesRoundTripUnchanged_data();
    void valuesRoundTripUnchanged();
    void textMatchesWithoutCase();
    void prefixSearchMatchesOnlyWhatIsTyped_data();
    void prefixSearchMatchesOnlyWhatIsTyped();
    void scalarIsEmptyWhenNothingFound();
    void failedStatementThrows();
    void transactionRollsBackWhenNotCommitted();
    void nestedTransactionRollsBackOnlyItsPart();
    void twoWorkstationsNumberingAtOnce();
    void failedReadThrowsOnlyInsideATransaction_data();
    void failedReadThrowsOnlyInsideATransaction();
    void transactionEndedByTheDatabaseStopsEveryStatement();
    void givesUpWaitingWithinTheLimit();
    void keptReadsLeaveTheFileFree_data();
    void keptReadsLeaveTheFileFree();
    void keptStatementsFollowTheSchema();
    void bindsThatDoNotFitAreRefused();
    void oneWaitingAllowanceForTheWholeTransaction();
};

// Texts that would break or change a statement if they were pasted into the SQL instead of bound.
void TstDatabase::valuesRoundTripUnchanged_data()
{
    QTest::addColumn<QString>("value");
    QTest::newRow("quotes") << "O'Neil \"the\" trader";
    QTest::newRow("percent") << "100% cotton_50%";
    QTest::newRow("semicolons") << "a; DROP TABLE Customer; --";
    QTest::newRow("unicode") << QString::fromUtf8("Ḱarachi – ٹیسٹ");
    // The search by name in the test matters for this row: Qt takes a null and an empty string as
    // equal, so the first comparison would pass even if NULL were stored, but SQL's = finds no
    // NULL.
    QTest::newRow("empty") << "";
}

void TstDatabase::valuesRoundTripUnchanged()
{
    QFETCH(QString, value);
    TestDb t;
    QVERIFY2(t.ok(), qPrintable(t.error()));
    t.db().exec("INSERT INTO Customer (AccNo, Name) VALUES (?, ?)", {10, value});
    QCOMPARE(t.db().scalar("SELECT Name FROM Customer WHERE AccNo = ?", {10}).toString(), value);
    QCOMPARE(t.db().scalar("SELECT AccNo FROM Customer WHERE Name = ?", {value}).toInt(), 10);
    // Three customers come with the TestDb and the insert makes four. Had the semicolon row run as
    // SQL, the table would be gone.
    QCOMPARE(t.db().scalar("SELECT count(*) FROM Customer").toInt(), 4);
}

void TstDatabase::textMatchesWithoutCase()
{
    TestDb t;
    t.db().exec("INSERT INTO Stock (Itemcode, ItemName) VALUES (?, ?)", {"ab12", "Panadol"});
    // SQLite's = tells upper from lower case unless a collation says otherwise, so this match,
    // like the refused duplicate below, hangs on how the schema declares Itemcode.
    QCOMPARE(t.db().scalar("SELECT ItemName FROM Stock WHERE Itemcode = ?", {"AB12"}).toString(),
             QString("Panadol"));
    QCOMPARE(t.db().scalar("SELECT count(*) FROM Stock WHERE ItemName LIKE ?", {"pana%"}).toInt(), 1);
    // The item code is unique whatever its case.
    QVERIFY(!t.db().tryExec("INSERT INTO Stock (Itemcode) VALUES (?)", {"AB12"}));
}

// Every search by the beginning of a name goes through this pair: the
// wildcards a user types match only themselves.
void TstDatabase::prefixSearchMatchesOnlyWhatIsTyped_data()
{
    // A row holds the typed text, the pattern likePrefix() must make of it, and the names found in
    // sorted order. Backslashes are doubled once more by the C++ literals.
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("bound");
    QTest::addColumn<QStringList>("found");
    QTest::newRow("plain, any case") << "pana" << "pana%" << QStringList{"Panadol"};
    // The typed percent is escaped and the last one is the wildcard. Unescaped, 50%% would also
    // bring "500 Tabs".
    QTest::newRow("percent") << "50%" << "50\\%%" << QStringList{"50% Off"};
    // A bare underscore stands for any one character and would let "AXB" through.
    QTest::newRow("underscore") << "A_" << "A\\_%" << QStringList{"A_B"};
    QTest::newRow("backslash") << "C\\" << "C\\\\%" << QStringList{"C\\D"};
    QTest::newRow("wildcard only") << "%" << "\\%%" << QStringList{};
    // An empty prefix leaves the lone wildcard, so all seven names come back. Their order is that
    // of a comparison without case: SQLite folds X to x (120), which puts the underscore (95) and
    // the backslash (92) before it. By plain byte order X (88) would come first and "AXB" would
    // precede "A_B".
    QTest::newRow("nothing typed") << "" << "%"
                                   << QStringList{"50% Off", "500 Tabs", "A_B", "AXB", "C\\D", "CXD", "Panadol"};
}

void TstDatabase::prefixSearchMatchesOnlyWhatIsTyped()
{
    QFETCH(QString, typed);
    QFETCH(QString, bound);
    QFETCH(QStringList, found);
    TestDb t;
    int code = 0;
    for (const char *name : {"Panadol", "50% Off", "500 Tabs", "A_B", "AXB", "C\\D", "CXD"})
        t.db().exec("INSERT INTO Stock (Itemcode, ItemName) VALUES (?, ?)", {QString::number(++code), name});
    QCOMPARE(Database::likePrefix(typed), bound);
    QStringList names;
    // likeCondition() and likePrefix() belong together: LIKE has no escape character in SQLite
    // unless the condition names one, so a pattern with backslashes fits no hand-written LIKE.
    for (const Row &r : t.db().rows("SELECT ItemName FROM Stock WHERE " + Database::likeCondition("ItemName")
                                        + " ORDER BY ItemName",
                                    {Database::likePrefix(typed)}))
        names << r.value(0).toString();
    QCOMPARE(names, found);
}

void TstDatabase::scalarIsEmptyWhenNothingFound()
{
    TestDb t;
    // A search without a hit gives an invalid QVariant, and so does the failed read in the next
    // line. Outside a transaction a caller cannot tell the two apart from the value alone.
    QVERIFY(!t.db().scalar("SELECT Name FROM Customer WHERE AccNo = ?", {999}).isValid());
    QVERIFY(!t.db().scalar("SELECT Name FROM NoSuchTable").isValid());
}

void TstDatabase::failedStatementThrows()
{
    TestDb t;
    // exec() reports a failure by throwing, while tryExec() below returns false and hands the text
    // over through its last argument.
    QVERIFY_THROWS_EXCEPTION(DbError, t.db().exec("SELECT nope FROM Customer"));
    QString err;
    QVERIFY(!t.db().tryExec("INSERT INTO NoSuchTable VALUES (1)", {}, &err));
    QVERIFY(err.contains("NoSuchTable"));
}

void TstDatabase::transactionRollsBackWhenNotCommitted()
{
    TestDb t;
    try {
        WriteTransaction tx(t.db());
        t.db().exec("INSERT INTO Company (Sno, Name) VALUES (?, ?)", {5, "Alpha"});
        // The second row with code 5 throws before commit() is reached. Leaving the try block
        // destroys tx, which takes "Alpha" back as well.
        t.db().exec("INSERT INTO Company (Sno, Name) VALUES (?, ?)", {5, "Duplicate"});
        tx.commit();
        QFAIL("the duplicate code must be refused");
    } catch (const DbError &) {
    }
    QCOMPARE(t.db().scalar("SELECT count(*) FROM Company WHERE Sno = 5").toInt(), 0);
    // The depth must be back at 0, or the next WriteTransaction would count as a nested one and
    // its commit would not end anything.
    QCOMPARE(t.db().transactionDepth(), 0);
    // The connection is usable again afterwards.
    WriteTransaction tx(t.db());
    // Code 5 is used again on purpose: a row left over from the first try would make this insert
    // fail.
    t.db().exec("INSERT INTO Company (Sno, Name) VALUES (?, ?)", {5, "Alpha"});
    tx.commit();
    QCOMPARE(t.db().scalar("SELECT Name FROM Company WHERE Sno = 5").toString(), QString("Alpha"));
}

void TstDatabase::nestedTransactionRollsBackOnlyItsPart()
{
    TestDb t;
    WriteTransaction outer(t.db());
    t.db().exec("INSERT INTO Company (Sno, Name) VALUES (1, 'Kept')");
    {
        // Goes out of scope without a commit, which undoes "Dropped" while the outer transaction
        // stays open and can still commit "Kept".
        WriteTransaction inner(t.db());
        t.db().exec("INSERT INTO Company (Sno, Name) VALUES (2, 'Dropped')");
    }
    outer.commit();
    // Sno > 0 leaves out company 0, "General", which a new database already holds.
    QCOMPARE(t.db().scalar("SELECT group_concat(Name) FROM Company WHERE Sno > 0").toString(),
             QString("Kept"));
}

namespace {
// One workstation saving invoices: each takes "highest plus one" inside its
// write transaction and inserts the header.
class Saver : public QThread
{
public:
    // Takes the path and not a Database, because the connection has to be made in run().
    Saver(QString file, int count) : m_file(std::move(file)), m_count(count) {}
    std::atomic<int> failures{0};
    // A plain QString is enough here: the thread writes it, and the test reads it after wait() has
    // returned.
    QString lastError;

protected:
    void run() override
    {
        // Opened on this thread, since a Qt SQL connection may be used only by the thread that
        // created it.
        Database db;
        if (!db.open(m_file, &lastError)) {
            // Without a connection no invoice can be saved, so the whole share counts as failed
            // and the test shows the reason.
            failures = m_count;
            return;
        }
        for (int i = 0; i < m_count; ++i) {
            try {
                WriteTransaction tx(db);
                // The number is read after the write lock is taken. If the lock came only with the
                // insert, two threads could both read 41 as the highest number and both try to
                // save 42.
                const int next = db.scalar("SELECT COALESCE(MAX(InvNo), 0) + 1 FROM InvPar").toInt();
                db.exec("INSERT INTO InvPar (InvNo, AccNo) VALUES (?, ?)", {next, 1});
                tx.commit();
            } catch (const DbError &e) {
                lastError = e.message();
                // Counts the failure and goes on with the next invoice; the rolled back number is
                // free to be taken again.
                ++failures;
            }
        }
    }

private:
    QString m_file;
    int m_count;
};
} // namespace

void TstDatabase::twoWorkstationsNumberingAtOnce()
{
    TestDb t;
    const QString file = t.file();
    Saver a(file, 150), b(file, 150);
    a.start();
    b.start();
    QVERIFY(a.wait(120000));
    QVERIFY(b.wait(120000));
    QVERIFY2(a.failures == 0, qPrintable(a.lastError));
    QVERIFY2(b.failures == 0, qPrintable(b.lastError));
    // The three checks work together: 300 rows, 300 different numbers and a highest number of 300
    // mean that 1 to 300 were given out without a gap or a double.
    QCOMPARE(t.db().scalar("SELECT count(*) FROM InvPar").toInt(), 300);
    QCOMPARE(t.db().scalar("SELECT count(DISTINCT InvNo) FROM InvPar").toInt(), 300);
    QCOMPARE(t.db().scalar("SELECT MAX(InvNo) FROM InvPar").toInt(), 300);
}

void TstDatabase::failedReadThrowsOnlyInsideATransaction_data()
{
    QTest::addColumn<int>("lookup");
    QTest::addColumn<bool>("inTransaction");
    // The position in this list is the case number in the switch of found(); a new lookup needs
    // its name here, its case there and a higher loop limit.
    const char *names[] = {"scalar", "tableExists", "columns", "getVal", "recCount", "Info::get"};
    for (int i = 0; i < 6; ++i) {
        QTest::addRow("%s outside", names[i]) << i << false;
        QTest::addRow("%s inside", names[i]) << i << true;
    }
}

void TstDatabase::failedReadThrowsOnlyInsideATransaction()
{
    QFETCH(int, lookup);
    QFETCH(bool, inTransaction);
    TestDb t;
    const Database &db = t.db();
    // Each lookup finds something when its read works.
    const auto found = [&]() -> bool {
        switch (lookup) {
        case 0: return db.scalar("SELECT Name FROM Customer WHERE AccNo = ?", {1}).isValid();
        case 1: return db.tableExists("Customer");
        case 2: return !db.columns("Customer").isEmpty();
        case 3: return Routines::getVal(db, "Customer", "Name", "AccNo = ?", {1}).isValid();
        case 4: return Routines::recCount(db, "Customer", "AccNo > ?", {0}).isValid();
        default: return Info::get(db, 1).isValid();
        }
    };
    // Shows that the lookup finds something while reads work. Without this, an empty answer
    // further down could come from a wrong query and not from the fault.
    QVERIFY(found());
    // Filled for the "inside" rows only. It is not committed and is declared after t, so it rolls
    // back while the connection still exists.
    std::optional<WriteTransaction> tx;
    if (inTransaction)
        tx.emplace(db);
    // Set after the transaction has begun, so that the lookup is what meets the fault and not the
    // begin.
    DatabaseFaults::failRead(db, 1, false);
    if (inTransaction) {
        try {
            found();
            QFAIL("a failed read inside a transaction must throw");
        } catch (const DbError &e) {
            // This is SQLite's own text for an I/O error, passed on unchanged.
            QCOMPARE(e.message(), QString("disk I/O error"));
        }
    } else {
        QVERIFY(!found()); // the documented empty fallback
    }
    // One read was seen, so the lookup gave up at the fault and did not try again.
    QCOMPARE(DatabaseFaults::readsSeen(db), 1);
    DatabaseFaults::clear(db);
}

// SQLite returns to autocommit once a transaction is gone. If statements still ran then, "Line"
// would be saved by itself although its "Header" had been rolled back.
void TstDatabase::transactionEndedByTheDatabaseStopsEveryStatement()
{
    TestDb t;
    Database &db = t.db();
    {
        WriteTransaction tx(db);
        db.exec("INSERT INTO Company (Sno, Name) VALUES (7, 'Header')");
        // What SQLite does by itself after a failed read of the disk.
        QCOMPARE(sqlite3_exec(db.sqlite(), "ROLLBACK", nullptr, nullptr, nullptr), SQLITE_OK);
        const QString ended = "The database ended the transaction after an earlier error.";
        // True only for a DbError with exactly this text. A statement that goes through, or that
        // fails for another reason, gives false or the wrong message and fails the check.
        const auto refused = [&](const std::function<void()> &f) {
            try {
                f();
            } catch (const DbError &e) {
                return e.message() == ended;
            }
            return false;
        };
        QVERIFY(refused([&] { db.exec("INSERT INTO Company (Sno, Name) VALUES (8, 'Line')"); }));
        QVERIFY(refused([&] { db.scalar("SELECT COUNT(*) FROM Company"); }));
        // Elsewhere tryExec() answers a failure with false. Here it must throw, because a caller
        // that ignores the result would carry on as if the transaction still stood.
        QVERIFY(refused([&] { db.tryExec("INSERT INTO Company (Sno, Name) VALUES (9, 'Ledger')"); }));
        QVERIFY(refused([&] { WriteTransaction nested(db); }));
        // The commit must fail too, or the caller would take the lost header for saved.
        QVERIFY(refused([&] { tx.commit(); }));
    }
    // The destructor of tx has to count down to 0 even though SQLite had no transaction left to
    // roll back.
    QCOMPARE(db.transactionDepth(), 0);
    QCOMPARE(db.scalar("SELECT COUNT(*) FROM Company WHERE Sno > 0").toInt(), 0);
    // The connection carries on.
    WriteTransaction again(db);
    db.exec("INSERT INTO Company (Sno, Name) VALUES (7, 'Header')");
    again.commit();
    QCOMPARE(db.scalar("SELECT COUNT(*) FROM Company WHERE Sno > 0").toInt(), 1);
}

void TstDatabase::givesUpWaitingWithinTheLimit()
{
    TestDb t;
    auto second = t.openSecond();
    QVERIFY(second);
    second->setLockWaitLimit(500);
    // The notice holds a reference to this list, so it is cleared before the function ends.
    QList<Database::LockWait> told;
    Database::setLockWaitNotice([&told](Database::LockWait w) { told.append(w); });

    // Both connections live on this thread, so nobody can release the lock while second waits: the
    // wait can end only through its limit.
    WriteTransaction holder(t.db());
    t.db().exec("INSERT INTO Company (Sno, Name) VALUES (5, 'Held')");
    QElapsedTimer clock;
    clock.start();
    try {
        WriteTransaction tx(*second);
        second->exec("INSERT INTO Company (Sno, Name) VALUES (6, 'Waiting')");
        tx.commit();
        QFAIL("the write lock is held by the other connection");
    } catch (const DbError &e) {
        QCOMPARE(e.message(), second->busyText());
    }
    // Far above the 0.5 s limit to allow for a slow machine, yet it still catches a limit that is
    // ignored.
    QVERIFY(clock.elapsed() < 10000);
    QCOMPARE(second->transactionDepth(), 0);
    // A statement on its own gives up the same way.
    QVERIFY_THROWS_EXCEPTION(DbError, second->exec("INSERT INTO Company (Sno, Name) VALUES (6, 'Waiting')"));
    Database::setLockWaitNotice({});

    // Both waits were shown on the screen and ended there.
    QCOMPARE(told.count(Database::LockWait::Begins), 2);
    QCOMPARE(told.count(Database::LockWait::Ends), 2);
    QCOMPARE(told.first(), Database::LockWait::Begins);
    QCOMPARE(told.last(), Database::LockWait::Ends);
    QVERIFY(told.count(Database::LockWait::Continues) > 0);

    holder.commit();
    QCOMPARE(second->scalar("SELECT group_concat(Name) FROM Company WHERE Sno > 0").toString(), QString("Held"));
    // The limit of 500 ms is told to the user as 0.5 seconds.
    QCOMPARE(second->busyText(),
             QString("Another workstation kept the database busy for more than 0.5 seconds; gave up waiting. "
                     "Try again in a moment."));
}

void TstDatabase::keptReadsLeaveTheFileFree_data()
{
    QTest::addColumn<QString>("read");
    QTest::newRow("scalar") << "scalar";
    QTest::newRow("rows") << "rows";
    QTest::newRow("statement") << "statement";
}

// A read's statement is kept for the next run, but reset after it: a read
// left open would keep another workstation from committing.
void TstDatabase::keptReadsLeaveTheFileFree()
{
    QFETCH(QString, read);
    TestDb t;
    Database &db = t.db();
    db.exec("INSERT INTO Company (Sno, Name) VALUES (1, 'One'), (2, 'Two'), (3, 'Three')");
    auto second = t.openSecond();
    QVERIFY(second);
    second->setLockWaitLimit(300);
    // Bound to 0 this gives three names with "One" first, bound to 1 it gives two. Sno < 10 keeps
    // the "Later" rows, 10 and 11, out of the second run's result.
    const QString sql = "SELECT Name FROM Company WHERE Sno > ? AND Sno < 10 ORDER BY Sno";
    Statement statement(db, sql);
    for (int run = 0; run < 2; ++run) {
        // Twice: the second run is the kept statement's.
        if (read == "scalar")
            QCOMPARE(db.scalar(sql, {0}).toString(), QString("One"));
        else if (read == "rows")
            QCOMPARE(db.rows(sql, {0}).size(), 3);
        else
            QCOMPARE(statement.rows({1}).size(), 2);
        // If the read above still held its lock, this would give up after 300 ms with a DbError,
        // which nothing catches here.
        WriteTransaction tx(*second);
        second->exec("INSERT INTO Company (Sno, Name) VALUES (?, 'Later')", {10 + run});
        tx.commit();
    }
    QCOMPARE(db.scalar("SELECT count(*) FROM Company WHERE Name = 'Later'").toInt(), 2);
}

void TstDatabase::keptStatementsFollowTheSchema()
{
    TestDb t;
    Database &db = t.db();
    db.exec("CREATE TABLE Kept (a INTEGER)");
    db.exec("INSERT INTO Kept (a) VALUES (?)", {1});
    // Leaves a statement for this text behind with one column. The same text is run again after
    // each change of the table and must then show the new columns.
    QCOMPARE(db.rows("SELECT * FROM Kept"), (Rows{{1}}));
    db.exec("ALTER TABLE Kept ADD COLUMN b TEXT");
    db.exec("UPDATE Kept SET b = ?", {"x"});
    QCOMPARE(db.rows("SELECT * FROM Kept"), (Rows{{1, "x"}}));
    // The new table has the old name but other columns, three instead of two, so a kept column
    // count or type would show up in the last comparison.
    db.execScript("DROP TABLE Kept; CREATE TABLE Kept (c REAL, d REAL, e REAL);");
    db.exec("INSERT INTO Kept (c, d, e) VALUES (?, ?, ?)", {1.5, 2.5, 3.5});
    QCOMPARE(db.rows("SELECT * FROM Kept"), (Rows{{1.5, 2.5, 3.5}}));
}

// A kept statement never runs with values left from its last run.
void TstDatabase::bindsThatDoNotFitAreRefused()
{
    TestDb t;
    Database &db = t.db();
    QCOMPARE(db.scalar("SELECT ? + 1", {41}).toInt(), 42);
    // Same text as above but no value: if 41 were still bound, the answer would be 42 instead of
    // an error.
    QVERIFY_THROWS_EXCEPTION(DbError, db.rows("SELECT ? + 1"));
    db.exec("INSERT INTO Company (Sno, Name) VALUES (?, ?)", {7, "Seven"});
    // One value for two places. A name left from the last run would save company 8 as "Seven",
    // which the next line would show.
    QVERIFY_THROWS_EXCEPTION(DbError, db.exec("INSERT INTO Company (Sno, Name) VALUES (?, ?)", {8}));
    QCOMPARE(db.rows("SELECT Sno, Name FROM Company WHERE Sno > 6"), (Rows{{7, "Seven"}}));
}

namespace {
// A workstation that waits for the write lock, works a moment inside its
// transaction and commits one row.
class SlowSaver : public QThread
{
public:
    SlowSaver(QString file, int limitMs) : m_file(std::move(file)), m_limit(limitMs) {}
    QString error;
    bool saved = false;

protected:
    void run() override
    {
        Database db;
        if (!db.open(m_file, &error))
            return;
        // Holds for the waits after this call; the open above ran without it.
        db.setLockWaitLimit(m_limit);
        try {
            WriteTransaction tx(db);
            // The pause also gives the test time to open its reader before the commit below.
            QThread::msleep(300); // working, not waiting
            db.exec("INSERT INTO Company (Sno, Name) VALUES (9, 'Late')");
            tx.commit();
            // Reached only when commit() has returned without throwing.
            saved = true;
        } catch (const DbError &e) {
            error = e.message();
        }
    }

private:
    QString m_file;
    int m_limit;
};
} // namespace

void TstDatabase::oneWaitingAllowanceForTheWholeTransaction()
{
    // The saver waits about 1.6 s of its 2 s for the write lock, then its
    // commit finds a reader: the 0.4 s left run out long before the reader
    // ends, although the commit alone would have waited less than 2 s.
    TestDb t;
    std::atomic<bool> waiting{false};
    Database::setLockWaitNotice([&waiting](Database::LockWait w) {
        if (w == Database::LockWait::Begins)
            waiting = true;
    });
    // An optional, so that the transaction can be ended in the middle of the test.
    std::optional<WriteTransaction> holder(std::in_place, t.db());
    SlowSaver saver(t.file(), 2000);
    saver.start();
    QTRY_VERIFY_WITH_TIMEOUT(waiting, 10000); // it has waited 0.3 s
    // 0.3 s and 1.3 s make the 1.6 s of waiting, which leave 0.4 s of the 2 s.
    QThread::msleep(1300);
    holder->commit();
    holder.reset();
    // The query is left standing before its end, which keeps SQLite's read lock on the file and
    // holds up the saver's commit.
    QSqlQuery reading = t.db().exec("SELECT AccNo FROM Customer ORDER BY AccNo");
    QVERIFY(reading.isActive());
    // The saver should end after about 0.3 s of work and 0.4 s of waiting, 0.7 s in all, well
    // within 1.5 s. With a fresh 2 s for the commit it would need about 2.3 s and still be running
    // here.
    const bool endedWhileReading = saver.wait(1500);
    // The result is kept and checked later: first the reader ends, the thread finishes and the
    // notice is cleared, since a failed check leaves the function at once.
    reading.finish();
    QVERIFY(saver.wait(30000));
    Database::setLockWaitNotice({});

    QVERIFY(endedWhileReading);
    QVERIFY(!saver.saved);
    // Not opened; it serves to build the text that belongs to a limit of 2000 ms.
    Database limits;
    limits.setLockWaitLimit(2000);
    QCOMPARE(saver.error, limits.busyText());
    QCOMPARE(t.db().scalar("SELECT COUNT(*) FROM Company WHERE Sno = 9").toInt(), 0);
}

// The .moc file is included below because the class with Q_OBJECT stands in a .cpp file.
CNORDA_TEST_GUILESS_MAIN(TstDatabase)
#include "tst_database.moc"
