// The connection's own General1: the report command CompGr reads it as it
// read the shared table, and another connection sees none of its rows.

#include "platform/Workstation.h"
#include "reports/General1Table.h"
#include "reports/ReportEnvironment.h"
#include "support/TestDb.h"

#include <QtTest>

using namespace cnorda;
using cnorda::test::TestDb;

class TstGeneral1Table : public QObject
{
    Q_OBJECT
private slots:
    void commandReadsTheConnectionsRows();
};

void TstGeneral1Table::commandReadsTheConnectionsRows()
{
    TestDb t;
    QVERIFY2(t.ok(), qPrintable(t.error()));
    Database &db = t.db();
    std::unique_ptr<Database> other = t.openSecond();
    QVERIFY(other);

    General1Table::prepare(db);
    General1Table::prepare(db); // twice is harmless
    db.exec("INSERT INTO General1 (SNO, A1, A2, B1, B2, C2, CompN) VALUES (1, '7', 'Alpha Co', '5', 'A1', 'Soap', ?)",
            {Workstation::tag()});

    ReportEnvironment env;
    const ReportData d = env.run("CompGr").data();
    QCOMPARE(d.groups.size(), 1);
    QCOMPARE(d.groups[0].parent, QVariantList({"7", "Alpha Co"}));
    QCOMPARE(d.groups[0].children.rows.size(), 1);

    QCOMPARE(db.scalar("SELECT COUNT(*) FROM main.General1").toInt(), 0);
    QCOMPARE(other->scalar("SELECT COUNT(*) FROM General1").toInt(), 0);
}

CNORDA_TEST_MAIN(TstGeneral1Table)
#include "tst_general1table.moc"
