// The expenses the sale summary reads: a file of the previous layout, whose
// Exp was a table nothing wrote, gets the saved query over Expenses; one
// whose table holds rows keeps them.

#include "core/Schema.h"
#include "core/SchemaUpgrade.h"
#include "support/TestDb.h"

#include <QtTest>

using namespace cnorda;
using namespace cnorda::test;

class TstExpView : public QObject
{
    Q_OBJECT
private slots:
    void upgrade_data();
    void upgrade();
};

void TstExpView::upgrade_data()
{
    QTest::addColumn<bool>("oldRows");
    QTest::newRow("empty table becomes the view") << false;
    QTest::newRow("a table with rows is kept") << true;
}

void TstExpView::upgrade()
{
    QFETCH(bool, oldRows);
    TestDb t;
    QVERIFY2(t.ok(), qPrintable(t.error()));
    const Database &db = t.db();
    db.exec("INSERT INTO Expenses (Sno, Dat, EHead, Details, Amount) VALUES (1, '2024-03-05', 1, 'Fuel', 120.5)");
    QCOMPARE(db.rows("SELECT Dat, Amount, Detail FROM Exp"), Rows({{"2024-03-05", 120.5, "Fuel"}}));

    db.exec("DROP VIEW Exp");
    db.exec("CREATE TABLE Exp (Dat TEXT, Amount REAL, Detail TEXT)");
    if (oldRows)
        db.exec("INSERT INTO Exp VALUES ('2024-01-01', 7, 'Old')");
    db.exec("UPDATE info SET Vallu2 = '3' WHERE nbr = 13");
    const UpgradeResult r = SchemaUpgrade::dataUpdateGen(db, 3);
    QVERIFY2(r.ok, qPrintable(r.errors.join('\n')));
    QCOMPARE(r.version, Schema::kCurrentVersion);
    QCOMPARE(db.scalar("SELECT type FROM sqlite_master WHERE name = 'Exp'").toString(),
             QString(oldRows ? "table" : "view"));
    QCOMPARE(db.scalar("SELECT SUM(Amount) FROM Exp").toDouble(), oldRows ? 7.0 : 120.5);
}

CNORDA_TEST_MAIN(TstExpView)
#include "tst_expview.moc"
