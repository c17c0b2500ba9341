// The remote print queue: what the invoice window queues (a saved invoice
// only), the numbers of the requests, the start-up's care of waiting and
// claimed requests, and the schema step that brings an older queue table
// to the current layout.

#include "SavedInvoiceFixture.h"

#include "app/ReprintSetup.h"
#include "core/SchemaUpgrade.h"
#include "core/Startup.h"
#include "platform/Clock.h"
#include "support/ScriptedDialogs.h"
#include "platform/Workstation.h"
#include "printing/InvoicePrint.h"
#include "printing/RemoteQueue.h"
#include "support/TestDb.h"

#include <QtTest>

using namespace cnorda;
using namespace cnorda::test;

class TstRemoteQueue : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void invoiceWindowQueuesOnlyASavedInvoice_data();
    void invoiceWindowQueuesOnlyASavedInvoice();
    void numbersFromTwoWorkstations();
    void startUpKeepsWaitingRequestsAndReleasesClaims();
    void schemaStepBringsAnOlderQueueUpToDate();

private:
    std::unique_ptr<TestDb> m_t;
    KeptSettings m_kept;
};

void TstRemoteQueue::init()
{
    m_kept.keep();
    m_t = std::make_unique<TestDb>();
    QVERIFY(m_t->ok());
    seedShop(m_t->db());
    saveInvoice(m_t->db(), 57, savedLines());
    qputenv("CNORDA_WORKSTATION", "DESK-1");
    Clock::setFixed(QDateTime(QDate(2024, 3, 9), QTime(14, 0)));
}

void TstRemoteQueue::cleanup()
{
    PrintLayouts::clear();
    m_t.reset();
    m_kept.restore();
    qunsetenv("CNORDA_WORKSTATION");
    Clock::reset();
}

void TstRemoteQueue::invoiceWindowQueuesOnlyASavedInvoice_data()
{
    QTest::addColumn<qint64>("invNo");
    QTest::addColumn<bool>("saved");
    QTest::addColumn<bool>("queued");
    QTest::newRow("saved invoice") << qint64(57) << true << true;
    QTest::newRow("unsaved: the forecast number") << qint64(58) << false << false;
    // An unsaved change to a saved invoice would print the old one.
    QTest::newRow("saved number, unsaved work") << qint64(57) << false << false;
    QTest::newRow("number without saved lines") << qint64(58) << true << false;
}

void TstRemoteQueue::invoiceWindowQueuesOnlyASavedInvoice()
{
    QFETCH(qint64, invNo);
    QFETCH(bool, saved);
    QFETCH(bool, queued);
    setPrintOptions(false, 0);
    Settings::live().options.printRemote = true;
    installRemotePrinting();
    InvoiceToPrint inv = threeLines();
    inv.invNo = invNo;
    inv.saved = saved;
    ScriptedDialogs dialogs;
    InvoicePrint::prt(m_t->db(), inv);
    const Rows rows = m_t->db().rows("SELECT SNO, LC, NBR, USR, Tries, Told FROM RemPrint");
    if (!queued) {
        QVERIFY(rows.isEmpty());
        QCOMPARE(dialogs.shown().size(), 1);
        QCOMPARE(dialogs.last().text,
                 QString("This invoice is not saved yet. Save it before printing it on the remote printer."));
        QCOMPARE(dialogs.last().title, QString("Print To Remote"));
        return;
    }
    QVERIFY(dialogs.shown().isEmpty());
    QCOMPARE(rows, (Rows{{1, 1.0, 57, QString("[ DESK-1 ]"), 0, 0}}));
}

void TstRemoteQueue::numbersFromTwoWorkstations()
{
    // Each request takes the next number in the transaction that adds it,
    // whichever workstation asks; the key refuses a second row of a number.
    std::unique_ptr<Database> other = m_t->openSecond();
    QVERIFY(other);
    QCOMPARE(RemoteQueue::add(m_t->db(), 57, "[ A ]"), qint64(1));
    QCOMPARE(RemoteQueue::add(*other, 57, "[ B ]"), qint64(2));
    QCOMPARE(RemoteQueue::add(m_t->db(), 57, "[ A ]"), qint64(3));
    QVERIFY(!m_t->db().tryExec("INSERT INTO RemPrint (SNO, LC, NBR) VALUES (2, 1, 57)"));
    QCOMPARE(RemoteQueue::nextWaiting(*other)->sno, qint64(1));
    // An empty queue starts again at 1.
    m_t->db().exec("DELETE FROM RemPrint");
    QCOMPARE(RemoteQueue::add(*other, 57, "[ B ]"), qint64(1));
}

void TstRemoteQueue::startUpKeepsWaitingRequestsAndReleasesClaims()
{
    const QString now = RemoteQueue::stamp(Clock::now().addSecs(-60));
    const QString old = RemoteQueue::stamp(Clock::now().addSecs(-6 * 60));
    m_t->db().exec("INSERT INTO RemPrint (SNO, LC, NBR, USR, ClaimedBy, ClaimedAt) VALUES "
                   "(1, 1, 501, '[ OTHER ]', NULL, NULL),"     // waiting, queued by another workstation
                   "(2, 2, 502, '[ OTHER ]', '[ DESK-1 ]', ?)," // claimed here before a stop
                   "(3, 2, 503, '[ OTHER ]', '[ SERVER ]', ?)," // being printed by another server
                   // Claimed long ago by this computer's clock: the claiming
                   // server's beat, not this clock, decides (the print servers).
                   "(4, 2, 504, '[ OTHER ]', '[ SERVER ]', ?),"
                   "(5, 0, 505, NULL, NULL, NULL)",            // no one serves it any more
                   {now, now, old});
    Startup::purgeRemotePrintQueue(m_t->db());
    QStringList rows;
    for (const Row &r : m_t->db().rows("SELECT NBR, LC, COALESCE(ClaimedBy, '-') FROM RemPrint ORDER BY SNO"))
        rows << QString("%1 %2 %3").arg(r.value(0).toInt()).arg(r.value(1).toInt()).arg(r.value(2).toString());
    QCOMPARE(rows, QStringList({"501 1 -", "502 1 -", "503 2 [ SERVER ]", "504 2 [ SERVER ]"}));
}

void TstRemoteQueue::schemaStepBringsAnOlderQueueUpToDate()
{
    auto &db = m_t->db();
    const QString info = "SELECT * FROM pragma_table_info('RemPrint')";
    QStringList fresh;
    for (const Row &r : db.rows(info))
        fresh << r.value(1).toString() + " " + r.value(2).toString() + " " + r.value(4).toString();

    // The queue as files made before the claims have it: no key, and two
    // requests that share a number, one without any.
    db.execScript("DROP TABLE RemPrint;"
                  "CREATE TABLE RemPrint (SNO INTEGER, LC REAL, NBR INTEGER, USR TEXT COLLATE NOCASE);"
                  "CREATE INDEX ix_RemPrint_SNO ON RemPrint(SNO);"
                  "INSERT INTO RemPrint VALUES (1, 1, 501, '[ A ]'), (2, 1, 504, NULL), (1, 1, 502, ''),"
                  "  (NULL, 1, 503, '');");
    const UpgradeResult r = SchemaUpgrade::dataUpdateGen(db);
    QVERIFY2(r.ok, qPrintable(r.errors.join('\n')));
    QVERIFY(r.changed);
    QStringList upgraded;
    for (const Row &row : db.rows(info))
        upgraded << row.value(1).toString() + " " + row.value(2).toString() + " " + row.value(4).toString();
    QCOMPARE(upgraded, fresh);
    QVERIFY(db.scalar("SELECT 1 FROM sqlite_master WHERE name = 'ux_RemPrint_SNO'").isValid());
    QVERIFY(!db.scalar("SELECT 1 FROM sqlite_master WHERE name = 'ix_RemPrint_SNO'").isValid());
    // Every request kept, numbered again in its order, waiting with no try.
    QCOMPARE(db.scalar("SELECT group_concat(SNO) FROM (SELECT SNO FROM RemPrint ORDER BY SNO)").toString(),
             QString("1,2,3,4"));
    QCOMPARE(db.scalar("SELECT SNO FROM RemPrint WHERE NBR = 504").toInt(), 3);
    QCOMPARE(db.scalar("SELECT SNO FROM RemPrint WHERE NBR = 503").toInt(), 4);
    QCOMPARE(db.scalar("SELECT COUNT(*) FROM RemPrint WHERE NBR IN (501, 502) AND SNO IN (1, 2)").toInt(), 2);
    QCOMPARE(db.scalar("SELECT USR FROM RemPrint WHERE NBR = 501").toString(), QString("[ A ]"));
    QCOMPARE(db.scalar("SELECT COUNT(*) FROM RemPrint WHERE Tries = 0 AND Told = 0 AND LC = 1").toInt(), 4);

    // A second run finds everything in place.
    const UpgradeResult again = SchemaUpgrade::dataUpdateGen(db);
    QVERIFY(again.ok);
    QVERIFY(!again.changed);
}

CNORDA_TEST_MAIN(TstRemoteQueue)
#include "tst_remotequeue.moc"
