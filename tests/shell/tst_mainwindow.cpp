#include "core/Info.h"
#include "core/Locks.h"
#include "core/Passwords.h"
#include "core/Session.h"
#include "platform/ScriptedDialogs.h"
#include "shell/MainMenuScreen.h"
#include "shell/MainWindow.h"
#include "shell/MenuBuilder.h"
#include "support/TestDb.h"
#include "ui/ScreenRegistry.h"

#include <QAction>
#include <QLabel>
#include <QMdiArea>
#include <QMenu>
#include <QToolBar>
#include <QtTest>

using namespace cnorda;
using cnorda::test::TestDb;

class TstMainWindow : public QObject
{
    Q_OBJECT
private slots:
    void cleanup()
    {
        ScreenRegistry::instance().clear();
        Session::setOldData(false);
    }
    void menusWaitForTheLogin();
    void oldDataKeepsChangingMenusOff();
    void itemsWithoutTheirScreenStayDisabled();
    void closeFormsBeforeOpening();
    void securityMenuFollowsTheRows();
    void disablingTheLoginNeedsTheLoginPassword();
};

namespace {
QMenu *top(MainWindow &w, const char *name) { return w.findChild<QMenu *>(name); }
QAction *act(MainWindow &w, const char *name) { return w.findChild<QAction *>(name); }
void fakeScreen(const char *key)
{
    ScreenRegistry::instance().add(QString::fromLatin1(key), [key](QWidget *parent) {
        auto *l = new QLabel(QString::fromLatin1(key), parent);
        l->setObjectName(QString::fromLatin1(key));
        return static_cast<QWidget *>(l);
    });
}
} // namespace

void TstMainWindow::menusWaitForTheLogin()
{
    TestDb t;
    Info::set(t.db(), 4, "1");
    MainWindow w(t.db());
    w.load();
    QVERIFY(!top(w, "mnuOpen")->menuAction()->isEnabled());
    QVERIFY(!w.findChild<QToolBar *>("Tb1")->isEnabled());
    MainMenuScreen *menu = w.mainMenu();
    QVERIFY(menu);
    QVERIFY(menu->loginShown());
    QVERIFY(menu->login()); // empty password file: the empty box logs in
    QVERIFY(top(w, "mnuOpen")->menuAction()->isEnabled());
    QVERIFY(top(w, "mnuData")->menuAction()->isEnabled());
    QVERIFY(w.findChild<QToolBar *>("Tb1")->isEnabled());
    QVERIFY(w.windowTitle().startsWith("Cavrel Soft       V-"));
    QVERIFY(w.windowTitle().endsWith(" Def Printer : "));
}

void TstMainWindow::oldDataKeepsChangingMenusOff()
{
    TestDb t;
    MainWindow w(t.db());
    w.load();
    Session::setOldData(true);
    w.enableMenusAfterLogin();
    for (const char *on : {"mnuOpen", "mnuRep", "mnuSec"})
        QVERIFY2(top(w, on)->menuAction()->isEnabled(), on);
    for (const char *off : {"mnuAdd", "mnuDist", "mnuColor", "mnuData"})
        QVERIFY2(!top(w, off)->menuAction()->isEnabled(), off);
    QVERIFY(!act(w, "mnuOpt")->isEnabled());
    QVERIFY(!w.findChild<QToolBar *>("Tb1")->isEnabled());
}

void TstMainWindow::itemsWithoutTheirScreenStayDisabled()
{
    fakeScreen("LGR");
    TestDb t;
    MainWindow w(t.db());
    w.load();
    QVERIFY(act(w, "Legr")->isEnabled());
    QVERIFY(act(w, "10a")->isEnabled());
    QVERIFY(act(w, "Legr")->isVisible());
    QVERIFY(!act(w, "Bnk")->isEnabled());
    QVERIFY(act(w, "Bnk")->isVisible());
    QVERIFY(!act(w, "Fresh")->isEnabled());
    QCOMPARE(act(w, "Legr")->shortcut(), QKeySequence("Ctrl+G"));
    act(w, "Legr")->trigger();
    QVERIFY(w.findScreen("LGR"));
}

void TstMainWindow::closeFormsBeforeOpening()
{
    fakeScreen("frmCRDN");
    fakeScreen("LGR");
    fakeScreen("StockChng");
    TestDb t;
    MainWindow w(t.db());
    w.load();
    w.openScreen("LGR");
    w.openScreen("StockChng");
    QVERIFY(w.findScreen("PWRD"));
    // The toolbar's "Crd Dbt" closes nothing.
    act(w, "12c")->trigger();
    QApplication::processEvents();
    QVERIFY(w.findScreen("frmCRDN"));
    QVERIFY(w.findScreen("LGR"));
    w.closeScreens({"frmCRDN"});
    QApplication::processEvents();
    // "Accout Receivable" closes the listed screens first.
    act(w, "Crdt")->trigger();
    QApplication::processEvents();
    QVERIFY(w.findScreen("frmCRDN"));
    QVERIFY(!w.findScreen("LGR"));
    QVERIFY(!w.findScreen("StockChng"));
    QVERIFY(!w.findScreen("PWRD"));
}

void TstMainWindow::securityMenuFollowsTheRows()
{
    TestDb t;
    MainWindow w(t.db());
    w.load();
    QVERIFY(act(w, "LGr2")->isChecked());
    act(w, "LGR1")->trigger();
    QCOMPARE(Info::text(t.db(), 68), QString("1"));
    QVERIFY(act(w, "LGR1")->isChecked());
    // Another workstation switches it off: the marks follow the row.
    auto other = t.openSecond();
    Locks::setLocked(*other, Locks::Section::Ledger, false);
    w.refreshLocks();
    QVERIFY(act(w, "LGr2")->isChecked());
}

void TstMainWindow::disablingTheLoginNeedsTheLoginPassword()
{
    TestDb t;
    QVERIFY(Passwords::setLoginPassword("abc"));
    Info::set(t.db(), 4, "1");
    MainWindow w(t.db());
    w.load();
    ScriptedDialogs dialogs;
    dialogs.answer(QString("wrong"));
    act(w, "PWDIS")->trigger();
    QCOMPARE(dialogs.shown().at(0).title, QString("Old Password"));
    QCOMPARE(dialogs.shown().at(0).text, QString("Enter Password please"));
    QCOMPARE(dialogs.last().text, QString("Invalid Passward. Can not Disable"));
    QCOMPARE(Info::text(t.db(), 4), QString("1"));
    QVERIFY(act(w, "PWEN")->isChecked());
    dialogs.answer(QString("ABC"));
    act(w, "PWDIS")->trigger();
    QCOMPARE(dialogs.last().text, QString("Passward Disabled"));
    QCOMPARE(dialogs.last().title, QString("Password Disabled"));
    QCOMPARE(Info::text(t.db(), 4), QString("0"));
    QVERIFY(act(w, "PWDIS")->isChecked());
}

QTEST_MAIN(TstMainWindow)
#include "tst_mainwindow.moc"
