/*
 * Checks that a gate action whose database write is refused shows one error dialog and leaves the
 * stored values unchanged. Each data row holds the key and caption given to GateDialog::act and
 * the dialog text expected.
 */
#include "core/Info.h"
#include "core/Locks.h"
#include "support/ScriptedDialogs.h"
#include "support/RecordingHost.h"
#include "support/TestDb.h"
#include "ui/GateDialog.h"

#include <QtTest>

using namespace cnorda;
using cnorda::test::RecordingHost;
using cnorda::test::TestDb;

// A gate action whose write fails tells the user, and the host still
// follows the rows as they are.
class TstGateFailures : public QObject
{
    Q_OBJECT
private slots:
    void failedWriteIsShown_data();
    void failedWriteIsShown();
};

void TstGateFailures::failedWriteIsShown_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("text");
    QTest::newRow("switching a lock off") << "i" << " " << "The lock could not be switched off.\ndisk full Unable to fetch row";
    QTest::newRow("profit panels") << "CMWXRF7" << "Show Profit"
                                   << "The profit panels could not be kept on for the next start.\ndisk full Unable to fetch row";
}

void TstGateFailures::failedWriteIsShown()
{
    QFETCH(QString, key);
    QFETCH(QString, caption);
    QFETCH(QString, text);
    TestDb t;
    // Locked first, so that the check at the end can tell a refused switch-off from one that went
    // through.
    Locks::setLocked(t.db(), Locks::Section::Ledger, true);
    const QString profitCell = Info::text(t.db(), 8);
    // RAISE(ABORT) fails an UPDATE that reaches a row of info and undoes that statement; its text
    // "disk full" is what the expected messages carry.
    t.db().exec("CREATE TRIGGER refuse BEFORE UPDATE ON info BEGIN SELECT RAISE(ABORT, 'disk full'); END");
    ScriptedDialogs dialogs;
    RecordingHost host;
    GateDialog::act(host, key, caption);
    QCOMPARE(dialogs.shown().size(), 1);
    QCOMPARE(dialogs.last().text, text);
    QCOMPARE(dialogs.last().title, QString("Database Error"));
    QVERIFY(Locks::isLocked(t.db(), Locks::Section::Ledger));
    QCOMPARE(Info::text(t.db(), 8), profitCell);
}

CNORDA_TEST_MAIN(TstGateFailures)
#include "tst_gatefailures.moc"
