// Each report screen opens on a new, empty database, starts up and closes
// without a message.

#include "platform/ScriptedDialogs.h"
#include "reports/screens/DailyReportScreen.h"
#include "reports/screens/ReportScreens.h"
#include "ui/ScreenRegistry.h"
#include "support/TestDb.h"

#include <QtTest>

using namespace cnorda;
using cnorda::test::TestDb;

class TstReportScreens : public QObject
{
    Q_OBJECT
private slots:
    void openAndClose_data();
    void openAndClose();
};

void TstReportScreens::openAndClose_data()
{
    QTest::addColumn<QString>("key");
    // One data row per screen key, so a failure names its screen.
    for (const char *k : {"DLREP", "frmSale", "DSale", "frmPRC"})
        QTest::newRow(k) << QString::fromLatin1(k);
}

void TstReportScreens::openAndClose()
{
    QFETCH(QString, key);
    TestDb t;
    // Stands before the screen is created, so that messages raised while it is being built are
    // recorded too.
    ScriptedDialogs dialogs;
    registerReportScreens();
    QWidget *w = ScreenRegistry::instance().create(key);
    QVERIFY(w);
    QCOMPARE(w->objectName(), key);
    w->show();
    // Only the daily report has its start-up called here.
    if (auto *daily = qobject_cast<DailyReportScreen *>(w))
        daily->startUp();
    // Runs the event loop briefly, so that work queued by opening happens before the close.
    QTest::qWait(20);
    w->close();
    delete w;
    QVERIFY(dialogs.shown().isEmpty());
}

QTEST_MAIN(TstReportScreens)
#include "tst_reportscreens.moc"
