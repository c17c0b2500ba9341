// Each report screen opens on a new, empty database, starts up and closes
// without a message.

#include "reportscreens/DailyReportScreen.h"
#include "reportscreens/ReportScreens.h"
#include "support/ScriptedDialogs.h"
#include "support/TestDb.h"
#include "ui/ScreenRegistry.h"

#include <QRadioButton>
#include <QtTest>
#include <memory>

using namespace cnorda;
using cnorda::test::TestDb;

class TstReportScreens : public QObject
{
    Q_OBJECT
private slots:
    void openAndClose_data();
    void openAndClose();
    void shortDailySalePeriods_data();
    void shortDailySalePeriods();
};

void TstReportScreens::openAndClose_data()
{
    QTest::addColumn<QString>("key");
    for (const char *k : {"DLREP", "frmSale", "DSale", "frmPRC"})
        QTest::newRow(k) << QString::fromLatin1(k);
}

void TstReportScreens::openAndClose()
{
    QFETCH(QString, key);
    TestDb t;
    ScriptedDialogs dialogs;
    registerReportScreens();
    QWidget *w = ScreenRegistry::instance().create(key);
    QVERIFY(w);
    QCOMPARE(w->objectName(), key);
    w->show();
    if (auto *daily = qobject_cast<DailyReportScreen *>(w))
        daily->startUp();
    QTest::qWait(20);
    w->close();
    delete w;
    QVERIFY(dialogs.shown().isEmpty());
}

// The short daily sale opens on "&Today" with "Summary"; a period clicked
// afterwards is the only one ticked, and the report kind stays as it was
// (and the other way round).
void TstReportScreens::shortDailySalePeriods_data()
{
    QTest::addColumn<bool>("detail"); // "Detail Report" clicked first
    QTest::addColumn<int>("clicked"); // -1: as opened
    QTest::addColumn<int>("ticked");
    QTest::addColumn<bool>("datesShown");
    QTest::newRow("as opened") << false << -1 << 0 << false;
    QTest::newRow("this month") << false << 1 << 1 << false;
    QTest::newRow("detail, date wise") << true << 2 << 2 << true;
    QTest::newRow("detail, today again") << true << 0 << 0 << false;
    QTest::newRow("today again") << false << 0 << 0 << false;
}

void TstReportScreens::shortDailySalePeriods()
{
    QFETCH(bool, detail);
    QFETCH(int, clicked);
    QFETCH(int, ticked);
    QFETCH(bool, datesShown);
    TestDb t;
    ScriptedDialogs dialogs;
    registerReportScreens();
    std::unique_ptr<QWidget> w(ScreenRegistry::instance().create(QStringLiteral("DSale")));
    QVERIFY(w);
    w->show();
    const auto button = [&w](const QString &name) { return w->findChild<QRadioButton *>(name); };
    if (detail)
        button(QStringLiteral("Option2_1"))->click();
    if (clicked >= 0)
        button(QStringLiteral("Option1_%1").arg(clicked))->click();
    for (int i = 0; i < 3; ++i)
        QCOMPARE(button(QStringLiteral("Option1_%1").arg(i))->isChecked(), i == ticked);
    QCOMPARE(button(QStringLiteral("Option2_0"))->isChecked(), !detail);
    QCOMPARE(button(QStringLiteral("Option2_1"))->isChecked(), detail);
    QCOMPARE(w->findChild<QWidget *>(QStringLiteral("DTP1"))->isVisible(), datesShown);
    QCOMPARE(w->findChild<QWidget *>(QStringLiteral("DtP2"))->isVisible(), datesShown);
    QVERIFY(dialogs.shown().isEmpty());
}

CNORDA_TEST_MAIN(TstReportScreens)
#include "tst_reportscreens.moc"
