/*
 * Runs the program's main window: start-up, the login gate and the child windows that hold the
 * screens. load() does the start-up steps or takes over those a StartupJob has finished, makes the
 * hidden options window and shows the main menu screen, whose loggedIn signal then turns the menus
 * on. Screens are not kept in members but looked up by object name through subWindowOf(), so a
 * screen's name has to match the key it is opened by. m_waitingForLogin changes together with the
 * menu state and reaches each child window through adopt().
 */
#include "MainWindow.h"
#include "MainMenuControls.h"
#include "MainMenuScreen.h"
#include "MenuBuilder.h"
#include "OptionsScreen.h"
#include "core/Database.h"
#include "core/Locks.h"
#include "core/Session.h"
#include "core/Settings.h"
#include "core/Startup.h"
#include "core/StartupJob.h"
#include "reports/PrinterQueue.h"
#include "ui/RouteRunner.h"
#include "ui/ScreenKeys.h"
#include "ui/ScreenRegistry.h"
#include "ui/ScreenWindow.h"

#include "platform/Dialogs.h"

#include <QCoreApplication>
#include <QDialog>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QShortcut>

namespace cnorda {

MainWindow::MainWindow(const Database &db, QWidget *parent)
    : QMainWindow(parent), m_db(db), m_mdi(new QMdiArea(this))
{
    setObjectName(QStringLiteral("frmMD"));
    setWindowTitle(QStringLiteral("INVOICE SOFTWARE"));
    trackScreenFocus();
    installScreenKeys();
    m_mdi->setObjectName(QStringLiteral("mdiArea"));
    m_mdi->setBackground(QColor(0xE1, 0xF3, 0xF7)); // &H00F7F3E1
    m_mdi->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_mdi->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setCentralWidget(m_mdi);
    // Every child window passes through adopt() before it is first shown.
    m_mdi->viewport()->installEventFilter(this);
    // The builder fills the menu bar and tool bar in its constructor and leaves them switched off,
    // which agrees with m_waitingForLogin starting as true.
    m_menus = new MenuBuilder(*this);
    // One Ctrl+F4 for the whole workspace: the child windows' own menus
    // each had one, and a key claimed twice does nothing.
    auto *closeChild = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_F4), this);
    closeChild->setObjectName(QStringLiteral("closeChild"));
    connect(closeChild, &QShortcut::activated, this, &MainWindow::closeActiveChild);
}

MainWindow::~MainWindow() = default;

void MainWindow::load(const StartupJob *job)
{
    Startup::Result started;
    // The job's schema work is used only when it succeeded; otherwise the whole start-up runs
    // here, so that a failure shows up in started. Counts that are still running are left to
    // countsDone().
    if (job && job->schemaSucceeded()) {
        started = job->schemaResult();
        Startup::runRest(m_db, started);
        if (job->isDone())
            takeCounts(*job, started);
        else
            m_countsPending = true;
    } else {
        started = Startup::run(m_db);
    }
    setMenusEnabled(false);
    m_options = new OptionsScreen(m_db);
    m_optionsWindow = m_mdi->addSubWindow(m_options);
    // Only hidden, since m_options and m_optionsWindow are never made a second time; switchData()
    // passes over this window for the same reason.
    m_optionsWindow->hide();
    const bool login = Locks::loginInUse(m_db);
    MainMenuScreen *menu = showMainMenu(login);
    // With no login in use the loggedIn signal is not waited for, so the steps that
    // enableMenusAfterLogin() would do, userIn included, are done here.
    if (!login) {
        setMenusEnabled(true);
        menu->showWelcome();
        emit userIn();
    }
    refreshLocks();
    setDefaultPrinterCaption(Settings::live().shared.queuePrinterName);
    if (!started.ok())
        dialogs().message(Startup::failureText(started), Startup::failureTitle(), Dialogs::Icon::Warning);
}

// When the job's counts succeeded, r is left as it came in; only the run on this connection can
// add failures to it. Both callers check r afterwards to decide whether to show the message.
void MainWindow::takeCounts(const StartupJob &job, Startup::Result &r)
{
    if (job.countsSucceeded())
        job.handOver(m_db);
    else
        Startup::runCounts(m_db, r); // met again on this connection, and told from it
}

// Does something only when load() found the job's counts unfinished. The flag is cleared first, so
// a second call is without effect, and a fresh Result keeps failures that load() has already told
// from being told again.
void MainWindow::countsDone(const StartupJob &job)
{
    if (!m_countsPending)
        return;
    m_countsPending = false;
    Startup::Result r;
    takeCounts(job, r);
    if (!r.ok())
        dialogs().message(Startup::failureText(r), Startup::failureTitle(), Dialogs::Icon::Warning);
}

void MainWindow::setDefaultPrinterCaption(const QString &printerName)
{
    setWindowTitle(PrinterQueue::mainCaption(QCoreApplication::applicationVersion(), printerName));
}

// The state before a login and its opposite: both menu groups go the same way, and the child
// windows' own menus follow. Old-data mode is not looked at here; enableMenusAfterLogin() and
// switchData() handle it.
void MainWindow::setMenusEnabled(bool on)
{
    m_menus->setTopMenusEnabled(on, on);
    setWaitingForLogin(!on);
}

void MainWindow::enableMenusAfterLogin()
{
    m_menus->setTopMenusEnabled(true, !Session::oldData());
    setWaitingForLogin(false);
    emit userIn();
}

void MainWindow::setWaitingForLogin(bool waiting)
{
    m_waitingForLogin = waiting;
    // Windows already open took over the earlier state when they were adopted, so each is adopted
    // again to pick up the new one.
    for (QMdiSubWindow *sub : m_mdi->subWindowList())
        adopt(sub);
}

// May run many times for one window: when it is polished and at each change of the login state.
// Taking the filter off before putting it on keeps it installed once.
void MainWindow::adopt(QMdiSubWindow *sub)
{
    watchScreenWindow(sub);
    sub->removeEventFilter(this);
    sub->installEventFilter(this);
    QMenu *system = sub->systemMenu();
    if (!system)
        return;
    for (QAction *a : system->actions()) {
        // Ctrl+W is "Sale Invoice View" of the Open menu; a child window
        // closes by the main window's Ctrl+F4 only.
        QList<QKeySequence> keys = a->shortcuts();
        // The counts are added, not joined with ||, because both removals must run: a close action
        // holding both keys gives 1 + 1 = 2 and ends with no shortcut, while || would stop after
        // the first.
        if (keys.removeAll(QKeySequence(Qt::CTRL | Qt::Key_W)) + keys.removeAll(QKeySequence(Qt::CTRL | Qt::Key_F4)) > 0)
            a->setShortcuts(keys);
        a->setEnabled(!m_waitingForLogin);
    }
}

bool MainWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_mdi->viewport()) {
        // ChildPolished is used and not ChildAdded, since at ChildAdded the child may still be
        // under construction and the cast to QMdiSubWindow would fail.
        if (event->type() == QEvent::ChildPolished)
            if (auto *sub = qobject_cast<QMdiSubWindow *>(static_cast<QChildEvent *>(event)->child()))
                adopt(sub);
        return QMainWindow::eventFilter(watched, event);
    }
    auto *sub = qobject_cast<QMdiSubWindow *>(watched);
    if (!sub || !m_waitingForLogin)
        return QMainWindow::eventFilter(watched, event);
    // Before the login the login screen is the only way on: its close box
    // does not close it either.
    if (event->type() == QEvent::Close && sub->widget() && sub->widget() == mainMenu()) {
        // The ignored event tells Qt that the window stays open; returning true keeps the event
        // from the window itself, which would otherwise handle the close.
        event->ignore();
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

// Case does not count, so "pwrd" finds the screen named "PWRD". The first match wins, and windows
// without a widget are passed over.
QMdiSubWindow *MainWindow::subWindowOf(const QString &key) const
{
    for (QMdiSubWindow *sub : m_mdi->subWindowList()) {
        if (sub->widget() && sub->widget()->objectName().compare(key, Qt::CaseInsensitive) == 0)
            return sub;
    }
    return nullptr;
}

QWidget *MainWindow::findScreen(const QString &key) const
{
    QMdiSubWindow *sub = subWindowOf(key);
    return sub ? sub->widget() : nullptr;
}

QWidget *MainWindow::openScreen(const QString &key, ShowMode mode, const QVariantMap &args)
{
    QWidget *screen = ScreenRegistry::instance().create(key, nullptr, args);
    if (!screen)
        return nullptr;
    // A screen that brings no name gets its key, or subWindowOf() could not find it and
    // openTarget() would open a second copy. A name of its own is kept.
    if (screen->objectName().isEmpty())
        screen->setObjectName(key);
    return showScreen(screen, mode);
}

QWidget *MainWindow::showScreen(QWidget *screen, ShowMode mode)
{
    screen->setAttribute(Qt::WA_DeleteOnClose);
    // A QDialog becomes a window of its own in every mode; another widget does so only for Modal,
    // and else goes into the workspace.
    if (auto *dialog = qobject_cast<QDialog *>(screen); dialog || mode == ShowMode::Modal) {
        // Separate windows of their own, modal when asked.
        screen->setParent(this, Qt::Dialog);
        if (dialog && mode == ShowMode::Modal)
            dialog->exec();
        else {
            // A plain widget has no exec(), so it is made modal through its window modality, set
            // before show(). Unlike exec(), this returns at once.
            if (mode == ShowMode::Modal)
                screen->setWindowModality(Qt::ApplicationModal);
            screen->show();
        }
        return screen;
    }
    QMdiSubWindow *sub = m_mdi->addSubWindow(screen);
    // The frame is to go with the screen; left alive, a closed window would stay hidden in the
    // list that subWindowOf() searches.
    sub->setAttribute(Qt::WA_DeleteOnClose);
    if (mode == ShowMode::Max)
        sub->showMaximized();
    else
        sub->show();
    m_mdi->setActiveSubWindow(sub);
    return screen;
}

bool MainWindow::openTarget(const ScreenTarget &target)
{
    const QString key = resolveScreenKey(target.key, Settings::live().options, m_db);
    // If the open copy refuses to close, it is found again below and gets the new arguments in
    // place of being loaded afresh.
    if (target.args.value(QStringLiteral("reopen")).toBool())
        closeScreens({key});
    if (ScreenRegistry::instance().has(key)) {
        // A screen already open is brought to the front instead of a second
        // copy, except where the route loads it afresh.
        if (QMdiSubWindow *sub = subWindowOf(key)) {
            // A screen that takes arguments (a tab to show) gets the new ones.
            QMetaObject::invokeMethod(sub->widget(), "applyArgs", Q_ARG(QVariantMap, target.args));
            if (target.mode == ShowMode::Max)
                sub->showMaximized();
            else
                sub->show();
            m_mdi->setActiveSubWindow(sub);
            return true;
        }
        return openScreen(key, target.mode, target.args) != nullptr;
    }
    // A key with no screen is tried as a command, and its result tells the caller whether the
    // target was handled.
    return ScreenRegistry::instance().runCommand(key, this, target.args);
}

void MainWindow::closeScreens(const QStringList &keys)
{
    for (const QString &key : keys) {
        // Loops because several windows can bear one name. A refusal ends the work on this key
        // only; the remaining keys are still closed.
        while (QMdiSubWindow *sub = subWindowOf(key)) {
            sub->close();
            if (subWindowOf(key) == sub) // refused to close
                break;
        }
    }
}

void MainWindow::closeActiveChild()
{
    if (QMdiSubWindow *sub = m_mdi->activeSubWindow())
        sub->close();
}

void MainWindow::showProfitPanels()
{
    emit notifier()->profitPanelsShown();
}

void MainWindow::showYearReport()
{
    ScreenRegistry::instance().runCommand(QStringLiteral("YearReport"), this);
}

void MainWindow::refreshLocks()
{
    m_menus->refreshLockMarks();
}

void MainWindow::showOptions(bool maximised)
{
    if (!m_optionsWindow)
        return;
    // Closing the frame also closes the widget inside it, so the widget has to be shown itself or
    // the frame would come back empty.
    m_options->show();
    if (maximised)
        m_optionsWindow->showMaximized();
    else
        m_optionsWindow->show();
    m_mdi->setActiveSubWindow(m_optionsWindow);
}

void MainWindow::showCopyingNotice(bool shown)
{
    if (MainMenuScreen *menu = mainMenu()) {
        if (auto *label = menu->findChild<QLabel *>(QLatin1String(MainMenuControls::copying)))
            label->setVisible(shown);
    }
}

void MainWindow::hideMainMenu()
{
    if (MainMenuScreen *menu = mainMenu())
        hideScreenWindow(menu);
}

// False means that a window stayed open or that switchOver itself failed. Windows that did close
// are not opened again in either case.
bool MainWindow::switchData(const std::function<bool()> &switchOver)
{
    // No window may go on with rows of the other file, and an open entry
    // screen would save into a closed period's copy: every child window
    // closes first, and one that keeps unsaved work open stops the switch.
    bool allClosed = true;
    for (QMdiSubWindow *sub : m_mdi->subWindowList()) {
        // A refusal does not end the loop: the other windows still close, and only switchOver is
        // held back.
        if (sub != m_optionsWindow && !sub->close())
            allClosed = false;
    }
    if (!allClosed)
        return false;
    if (!switchOver())
        return false;
    if (Session::oldData()) {
        // The main menu screen is loaded again, with its login when one is
        // in use; a login then enables only what reads.
        const bool login = Locks::loginInUse(m_db);
        // The loop above has closed the old main menu screen, so this makes a new one. With a
        // login, the window waits again until loggedIn; without one, it goes straight to the state
        // with the changing menus off.
        showMainMenu(login);
        if (login) {
            setMenusEnabled(false);
        } else {
            m_menus->setTopMenusEnabled(true, false);
            setWaitingForLogin(false);
        }
    } else {
        m_menus->setTopMenusEnabled(true, true);
    }
    return true;
}

MainMenuScreen *MainWindow::mainMenu() const
{
    return qobject_cast<MainMenuScreen *>(findScreen(QStringLiteral("PWRD")));
}

MainMenuScreen *MainWindow::showMainMenu(bool loginShown)
{
    MainMenuScreen *menu = mainMenu();
    if (!menu) {
        menu = new MainMenuScreen(m_db, *this);
        menu->setAttribute(Qt::WA_DeleteOnClose);
        // Connected for each new screen, as closing deletes the screen and its connection; a
        // screen that is still open already has it.
        connect(menu, &MainMenuScreen::loggedIn, this, &MainWindow::enableMenusAfterLogin);
        QMdiSubWindow *sub = m_mdi->addSubWindow(menu);
        sub->setAttribute(Qt::WA_DeleteOnClose);
        sub->showMaximized();
    } else if (QMdiSubWindow *sub = subWindowOf(QStringLiteral("PWRD"))) {
        sub->showMaximized();
        m_mdi->setActiveSubWindow(sub);
    }
    menu->setLoginShown(loginShown);
    return menu;
}

void MainWindow::runRoute(const QString &routeId)
{
    RouteRunner::run(*this, m_db, routeId, Session::oldData(), this);
}

} // namespace cnorda
