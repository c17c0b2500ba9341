// Each report screen opens on a new, empty database, starts up and closes
// without a message.

#include "reportscreens/DailyReportScreen.h"
#include "reportscreens/ReportScreens.h"
#include "reportscreens/ShortDailySaleControls.h"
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
    // Each key is used three ways: as the row's name, as the key given to the registry and as the
    // object name expected of the widget.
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
    // The daily report's start-up is called directly here; the other screens get nothing beyond
    // being shown.
    if (auto *daily = qobject_cast<DailyReportScreen *>(w))
        daily->startUp();
    // Runs the event loop for a moment, so that work queued by showing the screen happens before
    // it closes and any message it raises is counted.
    QTest::qWait(20);
    w->close();
    // The registry hands back a plain pointer with no parent given, so the test deletes the widget
    // itself.
    delete w;
    QVERIFY(dialogs.shown().isEmpty());
}

// The short daily sale opens on "&Today" with "Summary"; a period clicked
// afterwards is the only one ticked, and the report kind stays as it was
// (and the other way round).
void TstReportScreens::shortDailySalePeriods_data()
{
    QTest::addColumn<bool>("detail"); // "Detail Report" clicked first
    // The number fills the %1 in the period buttons' name pattern, and the same numbering is used
    // for the ticked column.
    QTest::addColumn<int>("clicked"); // -1: as opened
    QTest::addColumn<int>("ticked");
    QTest::addColumn<bool>("datesShown");
    QTest::newRow("as opened") << false << -1 << 0 << false;
    QTest::newRow("this month") << false << 1 << 1 << false;
    QTest::newRow("detail, date wise") << true << 2 << 2 << true;
    // Clicking a period that is already ticked must leave it ticked, and must not bring the kind
    // back to "Summary".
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
    // The screen has to be shown for the last checks: isVisible is false for a child whose window
    // is hidden, whatever the child's own setting.
    w->show();
    const auto button = [&w](const QString &name) { return w->findChild<QRadioButton *>(name); };
    if (detail)
        button(ShortDailySaleControls::detail)->click();
    // The period is clicked after the report kind, so a period button that shared a group with the
    // kind buttons would untick "Detail Report" and fail below.
    if (clicked >= 0)
        button(QString::fromLatin1(ShortDailySaleControls::period).arg(clicked))->click();
    // Looks at all three periods, not just the expected one, so two ticked at once is caught.
    for (int i = 0; i < 3; ++i)
        QCOMPARE(button(QString::fromLatin1(ShortDailySaleControls::period).arg(i))->isChecked(), i == ticked);
    QCOMPARE(button(ShortDailySaleControls::summary)->isChecked(), !detail);
    QCOMPARE(button(ShortDailySaleControls::detail)->isChecked(), detail);
    QCOMPARE(w->findChild<QWidget *>(ShortDailySaleControls::from)->isVisible(), datesShown);
    QCOMPARE(w->findChild<QWidget *>(ShortDailySaleControls::to)->isVisible(), datesShown);
    QVERIFY(dialogs.shown().isEmpty());
}

CNORDA_TEST_MAIN(TstReportScreens)
#include "tst_reportscreens.moc"
