/*
 * Drives a real MainWindow on a test database and checks what the user can open, see or change
 * while the login is asked, after it, on old data and when writes fail. Every test builds its own
 * TestDb and window, prepares the rows, fake screens or session flag it needs, calls load() and
 * then acts through menu actions, key presses or the window's own methods. Row 4 of info decides
 * whether load() stops at the login, so the login tests write it before load(). The screen
 * registry and the old-data flag outlive a test, which is why cleanup() puts both back.
 */
#include "core/Info.h"
#include "core/Locks.h"
#include "core/Passwords.h"
#include "core/Session.h"
#include "support/ScriptedDialogs.h"
#include "shell/MainMenuControls.h"
#include "shell/MainMenuScreen.h"
#include "shell/MainWindow.h"
#include "shell/MainWindowControls.h"
#include "shell/MenuBuilder.h"
#include "support/TestDb.h"
#include "ui/ScreenRegistry.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QToolBar>
#include <QtTest>

using namespace cnorda;
namespace M = cnorda::MainMenuControls;
namespace W = cnorda::MainWindowControls;
using cnorda::test::TestDb;

// Qt Test runs the private slots as tests, apart from cleanup() and the _data slots, which supply
// the rows for the test they are named after. cleanup() follows each row as well as each test.
class TstMainWindow : public QObject
{
    Q_OBJECT
private slots:
    void cleanup()
    {
        // A failed QVERIFY leaves its test at once, so nothing at the end of a test can be relied
        // on to tidy up. A screen left registered here would enable menu items in the next test.
        ScreenRegistry::instance().clear();
        Session::setOldData(false);
    }
    void menusWaitForTheLogin();
    void oldDataKeepsChangingMenusOff();
    void switchingDataClosesEveryWindow();
    void itemsWithoutTheirScreenStayDisabled();
    void closeFormsBeforeOpening();
    void securityMenuFollowsTheRows();
    void disablingTheLoginNeedsTheLoginPassword();
    void shortcutsWaitForTheLogin_data();
    void shortcutsWaitForTheLogin();
    void loginScreenStaysOpenUntilTheLogin();
    void oldDataLoginKeepsChangingItemsOff();
    void welcome_data();
    void welcome();
    void failedStartStepsAreShownOnce();
    void securityWritesThatFailAreSaid();
};

namespace {
// Both helpers search the whole tree below the window by object name and give null when nothing
// matches. The tests use the result directly, so the name must be one the window really has.
QMenu *top(MainWindow &w, const char *name) { return w.findChild<QMenu *>(name); }
QAction *act(MainWindow &w, const char *name) { return w.findChild<QAction *>(name); }
void fakeScreen(const char *key)
{
    // The lambda keeps the pointer, not a copy of the text, and runs when the screen is opened.
    // The key must therefore live as long as the registry entry; string literals and the static
    // table below do.
    ScreenRegistry::instance().add(QString::fromLatin1(key), [key](QWidget *parent) {
        auto *l = new QLabel(QString::fromLatin1(key), parent);
        // shownScreens() reads the key back from this object name.
        l->setObjectName(QString::fromLatin1(key));
        return static_cast<QWidget *>(l);
    });
}
} // namespace

void TstMainWindow::menusWaitForTheLogin()
{
    TestDb t;
    // With "1" in row 4 load() stops at the login screen and leaves the menus off.
    Info::set(t.db(), 4, "1");
    MainWindow w(t.db());
    w.load();
    // The menuAction() of a top menu is its entry in the menu bar, so this asks whether the menu
    // can be opened at all.
    QVERIFY(!top(w, W::openMenu)->menuAction()->isEnabled());
    QVERIFY(!w.findChild<QToolBar *>(W::toolBar)->isEnabled());
    MainMenuScreen *menu = w.mainMenu();
    QVERIFY(menu);
    QVERIFY(menu->loginShown());
    QVERIFY(menu->login()); // empty password file: the empty box logs in
    QVERIFY(top(w, W::openMenu)->menuAction()->isEnabled());
    QVERIFY(top(w, W::dataMenu)->menuAction()->isEnabled());
    QVERIFY(w.findChild<QToolBar *>(W::toolBar)->isEnabled());
    QVERIFY(w.windowTitle().startsWith("Cavrel Soft       V-"));
    QVERIFY(w.windowTitle().endsWith(" Def Printer : "));
}

void TstMainWindow::oldDataKeepsChangingMenusOff()
{
    // An item whose screen is not registered is disabled anyway. Registering these first makes
    // sure that the checks below see the effect of the old-data flag and not of a missing screen.
    fakeScreen("Clos");
    fakeScreen("DataChng");
    TestDb t;
    MainWindow w(t.db());
    w.load();
    Session::setOldData(true);
    // The menus are set from the flag when this is called, so it has to follow setOldData().
    w.enableMenusAfterLogin();
    // The loops pass the item's name as the failure message; otherwise a failure would not tell
    // which of the items was wrong.
    for (const char *on : {W::openMenu, W::reportMenu, W::securityMenu})
        QVERIFY2(top(w, on)->menuAction()->isEnabled(), on);
    for (const char *off : {W::addMenu, W::distMenu, W::colourMenu})
        QVERIFY2(!top(w, off)->menuAction()->isEnabled(), off);
    QVERIFY(!act(w, W::options)->isEnabled());
    QVERIFY(!w.findChild<QToolBar *>(W::toolBar)->isEnabled());
    // The Data menu keeps only the way back to the present data.
    QVERIFY(top(w, W::dataMenu)->menuAction()->isEnabled());
    QVERIFY(act(w, W::closing)->isEnabled());
    for (const char *off : {W::editDatabase, W::databaseSettings, W::databaseUpdate, W::tableView, W::dataImport})
        QVERIFY2(!act(w, off)->isEnabled(), off);
    // The running period's reports are hidden.
    for (const char *hidden : {W::yearReport, W::closingReport, W::stockBeforeToday})
        QVERIFY2(!act(w, hidden)->isVisible(), hidden);
    // Going back to the present data must undo both effects, the disabled items and the hidden
    // reports, so one of each is looked at again.
    Session::setOldData(false);
    w.enableMenusAfterLogin();
    QVERIFY(act(w, W::editDatabase)->isEnabled());
    QVERIFY(act(w, W::yearReport)->isVisible());
}

void TstMainWindow::switchingDataClosesEveryWindow()
{
    fakeScreen("LGR");
    fakeScreen("STR");
    TestDb t;
    MainWindow w(t.db());
    w.load();
    w.openScreen("LGR");
    w.openScreen("STR");
    bool ran = false;
    // switchData() closes the screens first, then runs the callback and returns its result. The
    // look at the screens has to happen inside the callback, because afterwards nobody could tell
    // whether they were closed before or after the switch.
    QVERIFY(w.switchData([&] {
        // Nothing of the other file is left open when the switch runs.
        ran = !w.findScreen("LGR") && !w.findScreen("STR");
        Session::setOldData(true);
        return true;
    }));
    QVERIFY(ran);
    QVERIFY(w.mainMenu());
    QVERIFY(!top(w, W::addMenu)->menuAction()->isEnabled());
    QVERIFY(top(w, W::openMenu)->menuAction()->isEnabled());
    // The second switch starts from old data, so the Add menu must come back without any further
    // call from the test.
    QVERIFY(w.switchData([] {
        Session::setOldData(false);
        return true;
    }));
    QVERIFY(top(w, W::addMenu)->menuAction()->isEnabled());
    // A switch that fails leaves the menus as they are.
    QVERIFY(!w.switchData([] { return false; }));
    QVERIFY(top(w, W::addMenu)->menuAction()->isEnabled());
}

void TstMainWindow::itemsWithoutTheirScreenStayDisabled()
{
    // Only this one screen is registered: the items that open it are enabled, and the others show
    // how a missing screen is handled.
    fakeScreen("LGR");
    TestDb t;
    MainWindow w(t.db());
    w.load();
    QVERIFY(act(w, W::ledger)->isEnabled());
    QVERIFY(act(w, W::searchButton)->isEnabled());
    QVERIFY(act(w, W::ledger)->isVisible());
    QVERIFY(!act(w, W::bankLedger)->isEnabled());
    // A missing screen greys the item but leaves it in the menu; hiding is kept apart from this,
    // as for the reports on old data.
    QVERIFY(act(w, W::bankLedger)->isVisible());
    QVERIFY(!act(w, W::stockPurchase)->isEnabled());
    QCOMPARE(act(w, W::ledger)->shortcut(), QKeySequence("Ctrl+G"));
    act(w, W::ledger)->trigger();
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
    // PWRD is the main menu screen, opened by load(). It matters here because the menu item
    // further down has to close it too.
    QVERIFY(w.findScreen("PWRD"));
    // The toolbar's "Crd Dbt" closes nothing.
    act(w, W::creditDebitButton)->trigger();
    // Lets work that the action has posted to the event loop finish before the screens are looked
    // up.
    QApplication::processEvents();
    QVERIFY(w.findScreen("frmCRDN"));
    QVERIFY(w.findScreen("LGR"));
    // The screen must be gone before the menu item is tried; otherwise finding it later would not
    // show that the item had opened it.
    w.closeScreens({"frmCRDN"});
    QApplication::processEvents();
    // "Accout Receivable" closes the listed screens first.
    act(w, W::receivable)->trigger();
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
    QVERIFY(act(w, W::ledgerOpen)->isChecked());
    // Each click on a Security item writes its row at once: in row 68 "1" stands for locked and
    // "0" for open. The mark of the pair then moves to the item that matches the row.
    act(w, W::ledgerLocked)->trigger();
    QCOMPARE(Info::text(t.db(), 68), QString("1"));
    QVERIFY(act(w, W::ledgerLocked)->isChecked());
    // Another workstation switches it off: the marks follow the row.
    auto other = t.openSecond();
    Locks::setLocked(*other, Locks::Section::Ledger, false);
    // The row was changed through a second connection, so the window has to read it again before
    // its marks can be compared.
    w.refreshLocks();
    QVERIFY(act(w, W::ledgerOpen)->isChecked());
}

void TstMainWindow::disablingTheLoginNeedsTheLoginPassword()
{
    TestDb t;
    // The password is stored and row 4 set before the window loads, so that the login is asked and
    // needs this password.
    QVERIFY(Passwords::setLoginPassword("abc"));
    Info::set(t.db(), 4, "1");
    MainWindow w(t.db());
    w.load();
    // The Security menu works once the user is in.
    w.mainMenu()->findChild<QLineEdit *>(M::password)->setText("abc");
    QVERIFY(w.mainMenu()->login());
    ScriptedDialogs dialogs;
    // The answer is queued before the click, because trigger() returns only after the dialogs have
    // been answered.
    dialogs.answer(QString("wrong"));
    act(w, W::loginDisable)->trigger();
    // One click brings two dialogs, the question at index 0 and the outcome as the last one.
    QCOMPARE(dialogs.shown().at(0).title, QString("Old Password"));
    QCOMPARE(dialogs.shown().at(0).text, QString("Enter Password please"));
    QCOMPARE(dialogs.last().text, QString("Invalid Passward. Can not Disable"));
    // A wrong password must leave both the row and the mark untouched.
    QCOMPARE(Info::text(t.db(), 4), QString("1"));
    QVERIFY(act(w, W::loginEnable)->isChecked());
    // The stored password is "abc", so accepting "ABC" shows that upper and lower case are treated
    // alike.
    dialogs.answer(QString("ABC"));
    act(w, W::loginDisable)->trigger();
    QCOMPARE(dialogs.last().text, QString("Passward Disabled"));
    QCOMPARE(dialogs.last().title, QString("Password Disabled"));
    QCOMPARE(Info::text(t.db(), 4), QString("0"));
    QVERIFY(act(w, W::loginDisable)->isChecked());
}

namespace {
// The screens a shortcut of the main window could open, and the login
// screen: every one registered, so a shortcut that acts leaves a trace.
const char *const kShortcutScreens[] = {"LGR",    "frmInvVw1", "StockChng", "StCard",     "ShStCard",
                                        "StCardEx", "Stock",   "shStock",   "StockEx",    "STR",
                                        "BankSt", "DLREP",     "frmCRDN",   "frmCRDNSup", "FrmAdd"};

// The child windows shown in the main window, by their screen's key.
QStringList shownScreens(MainWindow &w)
{
    // Counts visible child windows that hold a widget, so a screen that exists but is hidden does
    // not appear in the list.
    QStringList keys;
    for (QMdiSubWindow *sub : w.mdiArea()->subWindowList())
        if (sub->isVisible() && sub->widget())
            keys << sub->widget()->objectName();
    // Sorted, so that two lists compare equal whatever the order of the child windows.
    keys.sort();
    return keys;
}
} // namespace

void TstMainWindow::shortcutsWaitForTheLogin_data()
{
    QTest::addColumn<QKeySequence>("keys");
    QTest::addColumn<QString>("opens"); // after the login; one of these
    QTest::newRow("Ctrl+W") << QKeySequence("Ctrl+W") << "frmInvVw1";
    QTest::newRow("Ctrl+G") << QKeySequence("Ctrl+G") << "LGR";
    QTest::newRow("Ctrl+S") << QKeySequence("Ctrl+S") << "StockChng";
    // Keys with several variants of a screen list them with a bar between; the test is content
    // with whichever one is shown.
    QTest::newRow("Ctrl+A") << QKeySequence("Ctrl+A") << "StCard|ShStCard|StCardEx";
    QTest::newRow("Ctrl+K") << QKeySequence("Ctrl+K") << "Stock|shStock|StockEx";
    QTest::newRow("Ctrl+J") << QKeySequence("Ctrl+J") << "STR";
    QTest::newRow("Ctrl+N") << QKeySequence("Ctrl+N") << "BankSt";
    QTest::newRow("Ctrl+B") << QKeySequence("Ctrl+B") << "frmCRDN";
    QTest::newRow("Ctrl+L") << QKeySequence("Ctrl+L") << "frmCRDNSup";
    QTest::newRow("Ctrl+H") << QKeySequence("Ctrl+H") << "FrmAdd";
    QTest::newRow("Ctrl+M") << QKeySequence("Ctrl+M") << "PWRD";
    // No fake is registered under this key, so the main window has to bring the screen itself.
    QTest::newRow("Ctrl+F1") << QKeySequence("Ctrl+F1") << "frmSplash";
    // Window keys of the child windows: nothing to open, and before the
    // login they must not close or switch the login screen either.
    QTest::newRow("Ctrl+F4") << QKeySequence("Ctrl+F4") << "";
    QTest::newRow("Ctrl+Tab") << QKeySequence("Ctrl+Tab") << "";
}

void TstMainWindow::shortcutsWaitForTheLogin()
{
    QFETCH(QKeySequence, keys);
    QFETCH(QString, opens);
    for (const char *key : kShortcutScreens)
        fakeScreen(key);
    TestDb t;
    // In place before load(), so that a dialog during loading would be recorded too.
    ScriptedDialogs dialogs;
    Info::set(t.db(), 4, "1");
    MainWindow w(t.db());
    w.show();
    w.load();
    // Shortcuts reach only the active window. Without this wait the key before the login could go
    // nowhere, and its silence would prove nothing.
    QVERIFY(QTest::qWaitForWindowActive(&w));
    MainMenuScreen *menu = w.mainMenu();
    QVERIFY(menu);
    const QStringList before = shownScreens(w);
    QCOMPARE(before, QStringList{"PWRD"});
    // Kept to notice a window key that moves the focus to another child window without closing
    // anything.
    QMdiSubWindow *active = w.mdiArea()->activeSubWindow();
    QVERIFY(active);

    // Each row holds a single key combination, so the first entry is the whole shortcut.
    // keyClick() wants it in two parts: Ctrl+F4 becomes the key F4 and the Control modifier.
    const QKeyCombination combo = keys[0];
    QTest::keyClick(&w, combo.key(), combo.keyboardModifiers());
    QApplication::processEvents();
    QCOMPARE(shownScreens(w), before);
    QCOMPARE(w.mdiArea()->activeSubWindow(), active);
    // The same pointer as before: the login screen was not closed and built again.
    QCOMPARE(w.mainMenu(), menu);
    QVERIFY(menu->loginShown());
    QVERIFY(menu->isVisible());
    QVERIFY(dialogs.shown().isEmpty());
    // Nothing of the menus or the toolbar can act before the login.
    for (QAction *a : w.findChildren<QAction *>()) {
        // Separators and actions without a name are passed over, as they are not items of
        // MainWindowControls.
        if (a->isSeparator() || a->objectName().isEmpty())
            continue;
        // The action itself has to be off, whatever the state of the menu it sits in.
        QVERIFY2(!a->isEnabled(), qPrintable(a->objectName()));
    }

    QVERIFY(menu->login());
    // The window keys have no screen to open, so their rows end here.
    if (opens.isEmpty())
        return;
    QTest::keyClick(&w, combo.key(), combo.keyboardModifiers());
    QApplication::processEvents();
    const QStringList shown = shownScreens(w);
    // For Ctrl+A the text splits into StCard, ShStCard and StCardEx, and one of them among the
    // shown screens is enough. Other screens may be open beside it, such as the main menu.
    QVERIFY2(std::any_of(shown.begin(), shown.end(), [&](const QString &k) { return opens.split('|').contains(k); }),
             qPrintable(shown.join(", ")));
}

void TstMainWindow::loginScreenStaysOpenUntilTheLogin()
{
    TestDb t;
    Info::set(t.db(), 4, "1");
    MainWindow w(t.db());
    w.load();
    QVERIFY(w.waitingForLogin());
    // QMdiArea wraps a screen in a child window, which becomes the screen's parent. close() on
    // that wrapper does what its close box does and returns false when the screen refuses.
    auto *sub = qobject_cast<QMdiSubWindow *>(w.mainMenu()->parentWidget());
    QVERIFY(sub);
    // Its close box: refused while the login is asked.
    QVERIFY(!sub->close());
    // Gives a close that was merely put off the chance to happen, so the next line would notice
    // it.
    QApplication::processEvents();
    QVERIFY(w.mainMenu());
    QVERIFY(w.mainMenu()->loginShown());
    QVERIFY(w.mainMenu()->login());
    QVERIFY(!w.waitingForLogin());
    // The same child window as before the login: logging in changes what it allows and does not
    // replace it.
    QVERIFY(sub->close());
    QApplication::processEvents();
    QVERIFY(!w.mainMenu());
}

void TstMainWindow::oldDataLoginKeepsChangingItemsOff()
{
    // Both screens are registered, so a key that stays silent below is held back by old data and
    // not by a missing screen.
    fakeScreen("LGR");
    fakeScreen("FrmAdd");
    TestDb t;
    Info::set(t.db(), 4, "1");
    MainWindow w(t.db());
    w.show();
    w.load();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    // Set after load() but before the login, so the login has to take the flag into account when
    // it enables the menus.
    Session::setOldData(true);
    QVERIFY(w.mainMenu()->login());
    QVERIFY(act(w, W::ledger)->isEnabled());
    // searchButton needs no more than LGR to be enabled on present data, so here the old-data flag
    // is what keeps it off.
    for (const char *off : {W::addCompany, W::addCustomer, W::searchButton, W::mainButton, W::options})
        QVERIFY2(!act(w, off)->isEnabled(), off);
    // "Custom&er" (Ctrl+H) of the Add menu stays silent; "Led&ger" works.
    QTest::keyClick(&w, Qt::Key_H, Qt::ControlModifier);
    QApplication::processEvents();
    QVERIFY(!w.findScreen("FrmAdd"));
    // This key also shows that key presses reach the window, so the silence of Ctrl+H above was
    // not for want of focus.
    QTest::keyClick(&w, Qt::Key_G, Qt::ControlModifier);
    QApplication::processEvents();
    QVERIFY(w.findScreen("LGR"));
}

void TstMainWindow::welcome_data()
{
    QTest::addColumn<QString>("loginRow");
    QTest::addColumn<bool>("loginAsked");
    QTest::newRow("no login password") << "0" << false;
    QTest::newRow("login password") << "1" << true;
    // A row without a value asks for the login just as "1" does; of the values tried here "0"
    // alone skips it.
    QTest::newRow("empty row") << "" << true;
}

void TstMainWindow::welcome()
{
    QFETCH(QString, loginRow);
    QFETCH(bool, loginAsked);
    TestDb t;
    Info::set(t.db(), 4, loginRow);
    ScriptedDialogs dialogs;
    MainWindow w(t.db());
    w.load();
    QVERIFY(dialogs.shown().isEmpty()); // a sound start has nothing to report
    MainMenuScreen *menu = w.mainMenu();
    QVERIFY(menu);
    auto *label = menu->findChild<QLabel *>(M::welcome);
    QVERIFY(label);
    QCOMPARE(label->text(), QString("Welcome !"));
    QCOMPARE(menu->loginShown(), loginAsked);
    QCOMPARE(menu->welcomeShown(), !loginAsked);
    // isHidden() and not isVisible(): this window is never shown, so isVisible() would be false in
    // every row.
    QCOMPARE(label->isHidden(), loginAsked);
    // The fields of the screen are locked together with the menus, so all of them have to follow
    // the same row.
    QCOMPARE(menu->findChild<QLineEdit *>(M::saleInvoiceKey)->isEnabled(), !loginAsked);
    QCOMPARE(act(w, W::mainPassword)->isEnabled(), !loginAsked);
    QCOMPARE(act(w, W::options)->isEnabled(), !loginAsked);
    if (loginAsked) {
        QVERIFY(menu->login());
        QVERIFY(menu->welcomeShown());
        QVERIFY(act(w, W::mainPassword)->isEnabled());
    }
}

void TstMainWindow::failedStartStepsAreShownOnce()
{
    fakeScreen("LGR");
    TestDb t;
    auto &db = t.db();
    // The empty cell number gives the schema upgrade a row to change. SQLite fires the trigger for
    // each updated row, so without this row the upgrade would meet no error.
    db.exec("INSERT INTO Customer (AccNo, Name, CellNo) VALUES (40, 'No Cell', '')");
    db.exec("CREATE TRIGGER CustomerDamaged BEFORE UPDATE ON Customer "
            "BEGIN SELECT RAISE(ABORT, 'customer pages damaged'); END");
    db.exec("DROP VIEW QNetStock");
    // A cash row with both amounts 0 is deleted by a step after the failing ones; that it is gone
    // at the end shows that the start went on.
    db.exec("INSERT INTO CashinHand (SNO, Inc, Out) VALUES (1, 0, 0)");
    Info::set(db, 4, "0");
    ScriptedDialogs dialogs;
    MainWindow w(db);
    w.load();
    // Two steps fail, yet they share a single dialog.
    QCOMPARE(dialogs.shown().size(), 1);
    const auto shown = dialogs.shown().first();
    QCOMPARE(shown.title, QString("Start-up"));
    QCOMPARE(shown.icon, Dialogs::Icon::Warning);
    QVERIFY2(shown.text.contains("Schema upgrade: Filling the empty cell numbers failed: customer pages damaged"),
             qPrintable(shown.text));
    QVERIFY2(shown.text.contains("Stock recount: no such table: QNetStock"), qPrintable(shown.text));
    // Two failed steps give three line breaks: two after the heading, which make the blank line,
    // and one between the steps.
    QCOMPARE(shown.text.count('\n'), 3); // heading, blank line, one line per step
    // The load went on: later steps and the main window's own.
    QCOMPARE(db.scalar("SELECT count(*) FROM CashinHand").toInt(), 0);
    QVERIFY(w.mainMenu());
    QVERIFY(w.mainMenu()->welcomeShown());
    QVERIFY(act(w, W::ledger)->isEnabled());
    QVERIFY(w.windowTitle().endsWith(" Def Printer : "));
}

void TstMainWindow::securityWritesThatFailAreSaid()
{
    TestDb t;
    auto &db = t.db();
    MainWindow w(db);
    w.load();
    QVERIFY(act(w, W::loginDisable)->isChecked());
    QVERIFY(act(w, W::ledgerOpen)->isChecked());
    // The trigger stops updates only, so the window can still read the rows it shows in its marks.
    db.exec("CREATE TRIGGER InfoLocked BEFORE UPDATE ON info BEGIN SELECT RAISE(ABORT, 'settings locked'); END");
    ScriptedDialogs dialogs;
    for (const char *item : {W::loginEnable, W::ledgerLocked}) {
        dialogs.clear();
        // A checkable QAction moves its mark before its handler runs. After a failed write the
        // window must therefore set the marks from the rows again.
        act(w, item)->trigger();
        QCOMPARE(dialogs.shown().size(), 1);
        QCOMPARE(dialogs.last().title, QString("Security"));
        QVERIFY2(dialogs.last().text.startsWith("The setting could not be stored; it stays as it was.\n"),
                 qPrintable(dialogs.last().text));
        QVERIFY(dialogs.last().text.contains("settings locked"));
    }
    // The marks show what is stored.
    QVERIFY(act(w, W::loginDisable)->isChecked());
    QVERIFY(act(w, W::ledgerOpen)->isChecked());
    QCOMPARE(Info::text(db, 68), QString("0"));

    // Switching the login off: not "Disabled" when it stayed on.
    db.exec("DROP TRIGGER InfoLocked");
    // The trigger would stop this write as well, so it is lifted for it and put back before the
    // click.
    Info::set(db, 4, "1");
    // The row was written without the window's help; this moves the mark to loginEnable, the state
    // the click starts from.
    w.refreshLocks();
    db.exec("CREATE TRIGGER InfoLocked BEFORE UPDATE ON info BEGIN SELECT RAISE(ABORT, 'settings locked'); END");
    dialogs.clear();
    dialogs.answer(QString(""));
    act(w, W::loginDisable)->trigger();
    // The question and the failure message. A third dialog would mean that the success notice had
    // been shown as well.
    QCOMPARE(dialogs.shown().size(), 2);
    QVERIFY(dialogs.last().text.contains("settings locked"));
    QCOMPARE(Info::text(db, 4), QString("1"));
    QVERIFY(act(w, W::loginEnable)->isChecked());
}

// The Q_OBJECT class is declared in this source file, so its moc output is included here, after
// the class.
CNORDA_TEST_MAIN(TstMainWindow)
#include "tst_mainwindow.moc"
