// The statistics by which the planner chooses indexes, measured again at
// start for tables that have outgrown them: a file made new records three
// customers, and years later the name lookup would still walk every
// customer in name order.

#include "core/Database.h"
#include "core/SchemaUpgrade.h"
#include "core/WriteTransaction.h"
#include "support/StatementTrace.h"
#include "support/TestDb.h"

#include <QtTest>

using namespace cnorda;
using cnorda::test::StatementTrace;
using cnorda::test::TestDb;

namespace {

const char *const kLookup = "SELECT AccNo, Name FROM Customer WHERE Name LIKE 'Cust%' ESCAPE '\\' OR AccNo = 7 "
                            "ORDER BY Name, AccNo";

QString planOf(const Database &db, const QString &sql)
{
    QStringList lines;
    for (const Row &r : db.rows(QStringLiteral("EXPLAIN QUERY PLAN ") + sql))
        lines << r.value(3).toString();
    return lines.join(QLatin1Char('\n'));
}

qint64 recorded(const Database &db, const QString &table)
{
    return db.scalar("SELECT MAX(CAST(stat AS INTEGER)) FROM sqlite_stat1 WHERE tbl = ?", {table}).toLongLong();
}

QStringList analyzed(const StatementTrace &trace)
{
    QStringList out;
    for (const StatementTrace::Seen &s : trace.seen()) {
        if (s.sql.startsWith("ANALYZE"))
            out << s.sql;
    }
    return out;
}

void addCustomers(const Database &db, int from, int count)
{
    WriteTransaction tx(db);
    for (int acc = from; acc < from + count; ++acc)
        db.exec("INSERT INTO Customer (AccNo, Name, BALANCE) VALUES (?, ?, 0)", {acc, QString("Customer %1").arg(acc)});
    tx.commit();
}

} // namespace

class TstPlannerStatistics : public QObject
{
    Q_OBJECT
private slots:
    void grownTableMeasuredAgainAtStart();
    void steadyAndSmallTablesLeftAlone();
};

void TstPlannerStatistics::grownTableMeasuredAgainAtStart()
{
    TestDb t;
    auto &db = t.db();
    QCOMPARE(recorded(db, "Customer"), qint64(3));
    addCustomers(db, 10, 600);
    // The new file's statistics, reloaded: the planner takes the customers
    // for three and walks them all.
    db.exec("ANALYZE sqlite_schema");
    QVERIFY2(planOf(db, kLookup).contains("SCAN Customer"), qPrintable(planOf(db, kLookup)));

    StatementTrace trace(db);
    QVERIFY(SchemaUpgrade::dataUpdateGen(db).ok);
    QCOMPARE(analyzed(trace), QStringList{"ANALYZE [Customer]"});
    QVERIFY2(recorded(db, "Customer") > 300 && recorded(db, "Customer") < 1200,
             qPrintable(QString::number(recorded(db, "Customer"))));
    const QString plan = planOf(db, kLookup);
    QVERIFY2(plan.contains("SEARCH Customer USING INDEX ix_Customer_Name (Name>? AND Name<?)"), qPrintable(plan));
    QVERIFY2(plan.contains("SEARCH Customer USING INDEX ux_Customer_AccNo (AccNo=?)"), qPrintable(plan));
}

void TstPlannerStatistics::steadyAndSmallTablesLeftAlone()
{
    TestDb t;
    auto &db = t.db();
    addCustomers(db, 10, 600);
    QVERIFY(SchemaUpgrade::dataUpdateGen(db).ok);
    // Grown by less than four times; a work table whose rows come and go
    // under ever higher numbers; a table of fewer than a hundred rows.
    addCustomers(db, 1000, 900);
    {
        WriteTransaction tx(db);
        for (int i = 0; i < 300; ++i)
            db.exec("INSERT INTO LastInv (CompN, SN, Code) VALUES ('[ A ]', ?, 'X')", {i});
        db.exec("DELETE FROM LastInv WHERE SN >= 5");
        for (int i = 0; i < 60; ++i)
            db.exec("INSERT INTO Saleman (SID, Name) VALUES (?, 'S')", {i + 1});
        tx.commit();
    }
    StatementTrace trace(db);
    QVERIFY(SchemaUpgrade::dataUpdateGen(db).ok);
    QCOMPARE(analyzed(trace), QStringList());
}

CNORDA_TEST_GUILESS_MAIN(TstPlannerStatistics)
#include "tst_plannerstatistics.moc"
