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

QTEST_GUILESS_MAIN(TstItemRecount)
#include "tst_itemrecount.moc"
