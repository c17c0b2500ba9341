// A window opened from the menus over any screen of the main window's
// workspace (offscreen): it comes in front with the keys and keeps them once
// everything has settled, whatever the screen under it does when the
// workspace shows it afresh for the new window.

#include "WorkspaceFixture.h"

#include "core/Settings.h"
#include "platform/widgets/ReportViewer.h"
#include "support/ScriptedDialogs.h"
#include "support/TestDb.h"
#include "ui/Routes.h"
#include "ui/ScreenRegistry.h"

#include <QMdiArea>
#include <QtTest>

using namespace cnorda;
using namespace cnorda::test::workspace;
using cnorda::test::TestDb;

class TstWindowsOver : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { AppSetup::registerAll(); }
    void init();
    void cleanup();
    void windowOpenedOverAScreenHasTheKeys_data();
    void windowOpenedOverAScreenHasTheKeys();

private:
    std::unique_ptr<TestDb> m_t;
    std::unique_ptr<MainWindow> m_window;
    Options m_options;
};

void TstWindowsOver::init()
{
    m_options = Settings::live().options;
    Clock::setFixed(QDateTime(QDate(2026, 3, 5), QTime(10, 0)));
    m_t = std::make_unique<TestDb>();
    QVERIFY2(m_t->ok(), qPrintable(m_t->error()));
    m_window = open(m_t->db());
    QVERIFY(m_window);
}

void TstWindowsOver::cleanup()
{
    Settings::live().options = m_options;
    m_window.reset();
    QApplication::processEvents();
    m_t.reset();
    Clock::reset();
}

void TstWindowsOver::windowOpenedOverAScreenHasTheKeys_data()
{
    AppSetup::registerAll();
    QTest::addColumn<QString>("under");  // the screen the user is in, maximised
    QTest::addColumn<QString>("route");  // what he opens over it, as the menu opens it
    QTest::addColumn<QString>("opened"); // the window that opens
    for (const QString &key : ScreenRegistry::instance().keys()) {
        if (!ScreenRegistry::instance().has(key) || key == QLatin1String("PWRD"))
            continue;
        QTest::addRow("Total Stock over %s", qPrintable(key)) << key << "TotStock" << "TotStk";
    }
    QTest::newRow("Stock Amount Details over the invoice view") << "frmInvVw1" << "Stk" << "StockRep";
    QTest::newRow("the print preview of F4 over the invoice view") << "frmInvVw1" << "F4" << "rptInv2";
    QTest::newRow("Sale Reports over the invoice view") << "frmInvVw1" << "mnusalerep" << "frmSale";
    QTest::newRow("Company Wise Stock over the invoice view") << "frmInvVw1" << "mnuCompStock" << "frmCompStock";
}

// A window opened from the menus over any screen of the workspace comes in
// front with the keys and keeps them once everything has settled: the
// screen under it does not take them back (its window is shown afresh as
// the workspace restores it for the new one).
void TstWindowsOver::windowOpenedOverAScreenHasTheKeys()
{
    QFETCH(QString, under);
    QFETCH(QString, route);
    QFETCH(QString, opened);
    ScriptedDialogs dialogs;
    QMdiArea *area = m_window->mdiArea();
    QVERIFY(m_window->openTarget(ScreenTarget{under, ShowMode::Max, {}}));
    QWidget *screen = m_window->findScreen(under);
    if (!screen)
        QSKIP("a window of its own, not one of the workspace's");
    QTRY_COMPARE(area->activeSubWindow(), frameOf(screen));
    QTest::qWait(50); // settled, its keys where it puts them
    dialogs.clear();

    if (route == QLatin1String("F4")) {
        // Invoice 1 shown in the view and printed, a preview first.
        Options o = Settings::loadOptions(m_t->db());
        o.printerKind = Options::PrinterKind::Laser;
        o.laserStyle = Settings::laserCodeOfChoice(0);
        o.printDirectly = false;
        Settings::saveOptions(m_t->db(), o);
        Settings::live().options = o;
        QLineEdit *number = keysInTheViewNumber(screen);
        QVERIFY(number);
        number->setText("1");
        QTest::keyClick(number, Qt::Key_Return);
        QTest::keyClick(number, Qt::Key_F4);
    } else {
        QVERIFY(Routes::find(route));
        m_window->runRoute(route);
    }
    QWidget *front = m_window->findScreen(opened);
    if (!front)
        front = ReportViewer::window(opened);
    QVERIFY2(front, qPrintable(opened + QStringLiteral(" did not open; said: ")
                               + (dialogs.shown().isEmpty() ? QString() : dialogs.last().text)));
    QTRY_COMPARE(area->activeSubWindow(), frameOf(front));
    QTest::qWait(100);
    QApplication::processEvents();
    QCOMPARE(area->activeSubWindow(), frameOf(front));
    QVERIFY2(front->isAncestorOf(focus()),
             qPrintable(QStringLiteral("the keys are in ") + (focus() ? focus()->objectName() : QString("nothing"))));
    QVERIFY(frameOf(front)->isMaximized());
}

CNORDA_TEST_MAIN(TstWindowsOver)
#include "tst_windowsover.moc"
