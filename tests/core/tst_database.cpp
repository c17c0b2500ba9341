#include "core/Database.h"
#include "core/WriteTransaction.h"
#include "support/TestDb.h"

#include <QThread>
#include <QtTest>
#include <atomic>

using namespace cnorda;
using cnorda::test::TestDb;

class TstDatabase : public QObject
{
    Q_OBJECT
private slots:
    void valuesRoundTripUnchanged_data();
    void valuesRoundTripUnchanged();
    void textMatchesWithoutCase();
    void scalarIsEmptyWhenNothingFound();
    void failedStatementThrows();
    void transactionRollsBackWhenNotCommitted();
    void nestedTransactionRollsBackOnlyItsPart();
    void twoWorkstationsNumberingAtOnce();
};

void TstDatabase::valuesRoundTripUnchanged_data()
{
    QTest::addColumn<QString>("value");
    QTest::newRow("quotes") << "O'Neil \"the\" trader";
    QTest::newRow("percent") << "100% cotton_50%";
    QTest::newRow("semicolons") << "a; DROP TABLE Customer; --";
    QTest::newRow("unicode") << QString::fromUtf8("Ḱarachi – ٹیسٹ");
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
    QCOMPARE(t.db().scalar("SELECT count(*) FROM Customer").toInt(), 4);
}

void TstDatabase::textMatchesWithoutCase()
{
    TestDb t;
    t.db().exec("INSERT INTO Stock (Itemcode, ItemName) VALUES (?, ?)", {"ab12", "Panadol"});
    QCOMPARE(t.db().scalar("SELECT ItemName FROM Stock WHERE Itemcode = ?", {"AB12"}).toString(),
             QString("Panadol"));
    QCOMPARE(t.db().scalar("SELECT count(*) FROM Stock WHERE ItemName LIKE ?", {"pana%"}).toInt(), 1);
    // The item code is unique whatever its case.
    QVERIFY(!t.db().tryExec("INSERT INTO Stock (Itemcode) VALUES (?)", {"AB12"}));
}

void TstDatabase::scalarIsEmptyWhenNothingFound()
{
    TestDb t;
    QVERIFY(!t.db().scalar("SELECT Name FROM Customer WHERE AccNo = ?", {999}).isValid());
    QVERIFY(!t.db().scalar("SELECT Name FROM NoSuchTable").isValid());
}

void TstDatabase::failedStatementThrows()
{
    TestDb t;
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
        t.db().exec("INSERT INTO Company (Sno, Name) VALUES (?, ?)", {5, "Duplicate"});
        tx.commit();
        QFAIL("the duplicate code must be refused");
    } catch (const DbError &) {
    }
    QCOMPARE(t.db().scalar("SELECT count(*) FROM Company WHERE Sno = 5").toInt(), 0);
    QCOMPARE(t.db().transactionDepth(), 0);
    // The connection is usable again afterwards.
    WriteTransaction tx(t.db());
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
        WriteTransaction inner(t.db());
        t.db().exec("INSERT INTO Company (Sno, Name) VALUES (2, 'Dropped')");
    }
    outer.commit();
    QCOMPARE(t.db().scalar("SELECT group_concat(Name) FROM Company WHERE Sno > 0").toString(),
             QString("Kept"));
}

namespace {
// One workstation saving invoices: each takes "highest plus one" inside its
// write transaction and inserts the header.
class Saver : public QThread
{
public:
    Saver(QString file, int count) : m_file(std::move(file)), m_count(count) {}
    std::atomic<int> failures{0};
    QString lastError;

protected:
    void run() override
    {
        Database db;
        if (!db.open(m_file, &lastError)) {
            failures = m_count;
            return;
        }
        for (int i = 0; i < m_count; ++i) {
            try {
                WriteTransaction tx(db);
                const int next = db.scalar("SELECT COALESCE(MAX(InvNo), 0) + 1 FROM InvPar").toInt();
                db.exec("INSERT INTO InvPar (InvNo, AccNo) VALUES (?, ?)", {next, 1});
                tx.commit();
            } catch (const DbError &e) {
                lastError = e.message();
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
    QCOMPARE(t.db().scalar("SELECT count(*) FROM InvPar").toInt(), 300);
    QCOMPARE(t.db().scalar("SELECT count(DISTINCT InvNo) FROM InvPar").toInt(), 300);
    QCOMPARE(t.db().scalar("SELECT MAX(InvNo) FROM InvPar").toInt(), 300);
}

QTEST_GUILESS_MAIN(TstDatabase)
#include "tst_database.moc"
