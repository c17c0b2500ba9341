// The recount of one item that the lookups run at every key: it writes the
// item's stock when the stored figures differ from what its rows give, and
// writes nothing (so takes no write lock) when they agree.

#include "core/Database.h"
#include "core/Recompute.h"
#include "core/WriteTransaction.h"
#include "support/StatementTrace.h"
#include "support/TestDb.h"

#include <QtTest>

using namespace cnorda;
using cnorda::test::StatementTrace;
using cnorda::test::TestDb;
namespace RC = cnorda::Recompute;

namespace {

// Item A: opening 10 + 1, a purchase of 5 + 1, a sale of 3 + 1 and a
// return of 1 on the sale: 13 + 1 in hand.
void shop(const Database &db)
{
    db.exec("INSERT INTO Stock (Itemcode, ItemName, OpStock, OpBonus, Stock, Bonus) VALUES ('A', 'A', 10, 1, 0, 0)");
    db.exec("INSERT INTO PurchM (CRD, Dat, SID) VALUES (1, '2024-01-05', 0)");
    db.exec("INSERT INTO StCard (CRD, Sno, Itemcode, Stock, Bonus) VALUES (1, 1, 'A', 5, 1)");
    db.exec("INSERT INTO Invoice (InvNo, Nbr, Itemcode, Qty, Bonus, Ret, BonRet) VALUES (1, 1, 'A', 3, 1, 1, 0)");
}

QString stockOf(const Database &db)
{
    return db.scalar("SELECT Stock || '/' || Bonus FROM Stock WHERE Itemcode = 'A'").toString();
}

} // namespace

class TstItemRecount : public QObject
{
    Q_OBJECT
private slots:
    void storedFiguresThatDifferAreWritten_data();
    void storedFiguresThatDifferAreWritten();
    void rightFiguresWriteNothing();
    void insideASaveTheRecountRuns();
    void fullRecountWritesOnlyWhatDiffers_data();
    void fullRecountWritesOnlyWhatDiffers();
    void fullRecountReadsThroughTheCoveringIndexes();
};

void TstItemRecount::storedFiguresThatDifferAreWritten_data()
{
    QTest::addColumn<QString>("stored");
    QTest::newRow("stock off") << "Stock = 12, Bonus = 1";
    QTest::newRow("bonus off") << "Stock = 13, Bonus = 0";
    QTest::newRow("empty") << "Stock = NULL, Bonus = NULL";
}

void TstItemRecount::storedFiguresThatDifferAreWritten()
{
    QFETCH(QString, stored);
    TestDb t;
    auto &db = t.db();
    shop(db);
    db.exec("UPDATE Stock SET " + stored);
    QVERIFY(RC::updItemStock(db, "a")); // codes compare without case
    QCOMPARE(stockOf(db), QString("13.0/1.0"));
}

void TstItemRecount::rightFiguresWriteNothing()
{
    TestDb t;
    auto &db = t.db();
    shop(db);
    QVERIFY(RC::updItemStock(db, "A"));
    QCOMPARE(stockOf(db), QString("13.0/1.0"));
    StatementTrace trace(db);
    QVERIFY(RC::updItemStock(db, "A"));
    QVERIFY(RC::updItemStock(db, "NOPE"));
    QVERIFY(!trace.seen().isEmpty());
    QCOMPARE(trace.writes(), QStringList());
    // A sale stored since: the next lookup writes the new figures.
    db.exec("INSERT INTO Invoice (InvNo, Nbr, Itemcode, Qty, Bonus, Ret, BonRet) VALUES (2, 1, 'A', 4, 0, 0, 0)");
    trace.clear();
    QVERIFY(RC::updItemStock(db, "A"));
    QCOMPARE(trace.writes().size(), 1);
    QCOMPARE(stockOf(db), QString("9.0/1.0"));
}

void TstItemRecount::insideASaveTheRecountRuns()
{
    TestDb t;
    auto &db = t.db();
    shop(db);
    WriteTransaction tx(db);
    db.exec("INSERT INTO Invoice (InvNo, Nbr, Itemcode, Qty, Bonus, Ret, BonRet) VALUES (2, 1, 'A', 4, 0, 0, 0)");
    QVERIFY(RC::updItemStock(db, "A"));
    QCOMPARE(stockOf(db), QString("9.0/1.0"));
    tx.rollback();
    QCOMPARE(stockOf(db), QString("0.0/0.0"));
}

void TstItemRecount::fullRecountWritesOnlyWhatDiffers_data()
{
    // The stored figures of A and of B (2 + 0 from its opening, no rows);
    // the rows written, one of them always the item without a code, whose
    // figures the recount empties.
    QTest::addColumn<QString>("storedA");
    QTest::addColumn<QString>("storedB");
    QTest::addColumn<int>("written");
    QTest::newRow("both right") << "Stock = 13, Bonus = 1" << "Stock = 2, Bonus = 0" << 1;
    QTest::newRow("A's stock off") << "Stock = 12, Bonus = 1" << "Stock = 2, Bonus = 0" << 2;
    QTest::newRow("B's bonus off") << "Stock = 13, Bonus = 1" << "Stock = 2, Bonus = 4" << 2;
    QTest::newRow("both empty") << "Stock = NULL, Bonus = NULL" << "Stock = NULL, Bonus = 0" << 3;
}

void TstItemRecount::fullRecountWritesOnlyWhatDiffers()
{
    QFETCH(QString, storedA);
    QFETCH(QString, storedB);
    QFETCH(int, written);
    TestDb t;
    auto &db = t.db();
    shop(db);
    db.exec("INSERT INTO Stock (Itemcode, ItemName, OpStock, OpBonus) VALUES ('B', 'B', 2, 0)");
    // An item without a code: nothing counts for it.
    db.exec("INSERT INTO Stock (Itemcode, ItemName, OpStock, OpBonus, Stock, Bonus) VALUES (NULL, 'X', 4, 0, 3, 1)");
    db.exec("UPDATE Stock SET " + storedA + " WHERE Itemcode = 'A'");
    db.exec("UPDATE Stock SET " + storedB + " WHERE Itemcode = 'B'");
    const int before = sqlite3_total_changes(db.sqlite());
    QString error;
    QVERIFY2(RC::updAllStock(db, &error), qPrintable(error));
    QCOMPARE(sqlite3_total_changes(db.sqlite()) - before, written);
    QCOMPARE(stockOf(db), QString("13.0/1.0"));
    QCOMPARE(db.scalar("SELECT Stock || '/' || Bonus FROM Stock WHERE Itemcode = 'B'").toString(), QString("2.0/0.0"));
    QCOMPARE(db.scalar("SELECT COALESCE(Stock, 'null') || '/' || COALESCE(Bonus, 'null') FROM Stock "
                       "WHERE Itemcode IS NULL").toString(),
             QString("null/null"));
}

void TstItemRecount::fullRecountReadsThroughTheCoveringIndexes()
{
    // A slice of items from the code index, each item's rows from the
    // covering indexes of the recount: no table walked whole.
    TestDb t;
    auto &db = t.db();
    shop(db);
    StatementTrace trace(db);
    QVERIFY(RC::updAllStock(db));
    int slices = 0;
    for (const auto &seen : trace.seen()) {
        if (!seen.sql.contains("QNetStock"))
            continue;
        ++slices;
        QString plan;
        for (const Row &r : db.rows("EXPLAIN QUERY PLAN " + seen.sql))
            plan += r.value(3).toString() + '\n';
        QVERIFY2(plan.contains("SEARCH s USING INDEX ux_Stock_Itemcode"), qPrintable(plan));
        QVERIFY2(plan.contains("USING COVERING INDEX ix_Invoice_NetStock (Itemcode=?"), qPrintable(plan));
        QVERIFY2(plan.contains("USING COVERING INDEX ix_StCard_NetStock (Itemcode=?"), qPrintable(plan));
        QVERIFY2(!plan.contains(QRegularExpression("SCAN (Invoice|StCard|StockReturn|i|c|r)\\b")), qPrintable(plan));
    }
    QVERIFY(slices > 0);
}

CNORDA_TEST_GUILESS_MAIN(TstItemRecount)
#include "tst_itemrecount.moc"
