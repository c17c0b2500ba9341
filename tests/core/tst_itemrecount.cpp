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
    void itemsRecountedAsTheViewCountsThem_data();
    void itemsRecountedAsTheViewCountsThem();
    void itemsRecountReadsEachTableOnce();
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

namespace {

// Items with every kind of row, in quantities whose sums depend on their
// order: openings, purchases, purchase returns, sales with bonus, returns
// on sale lines, return invoices (their Qty does not count, their Ret
// does), codes typed in another case, empty figures, and an item without a
// code.
void busyShop(const Database &db)
{
    db.exec("INSERT INTO Stock (Itemcode, ItemName, OpStock, OpBonus) VALUES "
            "('A', 'A', 10.5, 1), ('B', 'B', NULL, 3), ('C', 'C', 0.1, NULL), ('D', 'D', NULL, NULL), "
            "('E', 'E', 7, 0), (NULL, 'X', 4, 1)");
    db.exec("INSERT INTO PurchM (CRD, Dat, SID) VALUES (1, '2024-01-05', 0), (2, '2024-02-05', 0)");
    db.exec("INSERT INTO StCard (CRD, Sno, Itemcode, Stock, Bonus) VALUES "
            "(1, 1, 'A', 0.1, 0.2), (1, 2, 'A', 0.2, NULL), (2, 1, 'a', 0.3, 0.7), (2, 2, 'B', 5, 1), "
            "(2, 3, 'C', 0.7, 0.1), (2, 4, 'c', 0.2, 0.2), (2, 5, NULL, 9, 9)");
    db.exec("INSERT INTO PRetM (CRD, Dat, SID) VALUES (1, '2024-03-01', 0)");
    db.exec("INSERT INTO StockReturn (CRD, Sno, Itemcode, Stock, Bonus) VALUES "
            "(1, 1, 'A', 0.1, 0), (1, 2, 'b', 2, 0.5), (1, 3, 'C', NULL, 0.3)");
    db.exec("INSERT INTO Invoice (InvNo, Nbr, Itemcode, Qty, Bonus, Ret, BonRet) VALUES "
            "(1, 1, 'A', 3, 1, 1, 0.5), (2, 1, 'a', 0.3, 0.1, 0.1, 0), (3, 1, 'A', 0.2, NULL, NULL, NULL), "
            "(-1, 1, 'A', 2, 2, 1.5, 0.5), (NULL, 1, 'A', 7, 7, 0.2, 0.1), (0, 1, 'B', 4, 4, 1, 1), "
            "(4, 1, 'B', 1, 0, 0, 0), (5, 1, 'C', 0.1, 0.2, 0.3, 0.1), (-2, 1, 'c', 0, 0, 0.2, 0.1), "
            "(6, 1, 'D', NULL, NULL, NULL, NULL), (7, 1, NULL, 5, 5, 5, 5)");
}

// Stock and Bonus of every item, with their kinds (a whole number and a
// number with a point are told apart).
QStringList figuresOf(const Database &db)
{
    QStringList out;
    for (const Row &r : db.rows("SELECT COALESCE(Itemcode, '-'), quote(Stock), quote(Bonus), typeof(Stock), "
                                "typeof(Bonus) FROM Stock ORDER BY ItemName"))
        out << r.value(0).toString() + ": " + r.value(1).toString() + " " + r.value(2).toString() + " "
                   + r.value(3).toString() + " " + r.value(4).toString();
    return out;
}

} // namespace

void TstItemRecount::itemsRecountedAsTheViewCountsThem_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("the invoice's items") << "some";
    QTest::newRow("one by one") << "each";
    QTest::newRow("the lines of an invoice") << "invoice";
    QTest::newRow("every item") << "all";
}

void TstItemRecount::itemsRecountedAsTheViewCountsThem()
{
    QFETCH(QString, how);
    TestDb t;
    auto &db = t.db();
    busyShop(db);
    // The figures as the net-stock view gives them, set by one statement.
    db.exec("UPDATE Stock SET (Stock, Bonus) = "
            "(SELECT q.NQTy, q.NBon FROM QNetStock q WHERE q.Itemcode = Stock.Itemcode)");
    const QStringList viewed = figuresOf(db);
    QCOMPARE(viewed.size(), 6);
    // Some of them right by hand: A 10.5 + 0.6 - 3.5 + 2.8 - 0.1,
    // 1 + 0.9 - 1.1 + 1.1 - 0; B 0 + 5 - 1 + 1 - 2, 3 + 1 - 0 + 1 - 0.5.
    QVERIFY(qAbs(db.scalar("SELECT Stock FROM Stock WHERE Itemcode = 'A'").toDouble() - 10.3) < 1e-9);
    QVERIFY(qAbs(db.scalar("SELECT Bonus FROM Stock WHERE Itemcode = 'A'").toDouble() - 1.9) < 1e-9);
    QCOMPARE(db.rows("SELECT Stock, Bonus FROM Stock WHERE Itemcode = 'B'"), (Rows{{3.0, 4.5}}));

    db.exec("UPDATE Stock SET Stock = 99, Bonus = NULL");
    if (how == "some") {
        QVERIFY(RC::updStockOf(db, {"a", "B", "c", "D", "E", "NOPE"}));
        QVERIFY(RC::updItemStock(db, "A")); // the item without a code is not among them: set by hand
        db.exec("UPDATE Stock SET Stock = NULL WHERE Itemcode IS NULL");
    } else if (how == "each") {
        for (const char *code : {"A", "b", "C", "D", "e"})
            QVERIFY(RC::updItemStock(db, code));
        db.exec("UPDATE Stock SET Stock = NULL WHERE Itemcode IS NULL");
    } else if (how == "invoice") {
        for (qint64 invNo : {1, 4, 5, 6})
            QVERIFY(RC::updStockOfInvoice(db, invNo));
        QVERIFY(RC::updStockOf(db, {"E"}));
        db.exec("UPDATE Stock SET Stock = NULL WHERE Itemcode IS NULL");
    } else {
        QVERIFY(RC::updAllStock(db));
    }
    QCOMPARE(figuresOf(db), viewed);
}

void TstItemRecount::itemsRecountReadsEachTableOnce()
{
    // Each table's rows of an item are read once, through its covering
    // index (the view reads the sales four times); no table is walked.
    TestDb t;
    auto &db = t.db();
    busyShop(db);
    StatementTrace trace(db);
    QVERIFY(RC::updStockOf(db, {"A", "B"}));
    QString sql;
    for (const auto &seen : trace.seen()) {
        if (seen.sql.startsWith("UPDATE Stock SET (Stock, Bonus)"))
            sql = seen.sql;
    }
    QVERIFY(!sql.isEmpty());
    QString plan;
    for (const Row &r : db.rows("EXPLAIN QUERY PLAN " + sql))
        plan += r.value(3).toString() + '\n';
    QVERIFY2(plan.contains("SEARCH Stock USING INDEX ux_Stock_Itemcode (Itemcode=?)"), qPrintable(plan));
    QCOMPARE(plan.count("USING COVERING INDEX ix_Invoice_NetStock (Itemcode=?)"), 1);
    QCOMPARE(plan.count("USING COVERING INDEX ix_StCard_NetStock (Itemcode=?)"), 1);
    QCOMPARE(plan.count("USING COVERING INDEX ix_StockReturn_NetStock (Itemcode=?)"), 1);
    QVERIFY2(!plan.contains(QRegularExpression("SCAN (Invoice|StCard|StockReturn|Stock)\\b")), qPrintable(plan));
}

CNORDA_TEST_GUILESS_MAIN(TstItemRecount)
#include "tst_itemrecount.moc"
